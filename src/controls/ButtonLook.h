#pragma once

#include "platform/foundation/Color.h"

#include <QImage>
#include <string>

// The shades, tint and font fitting the button family and the move keyboard draw with.
namespace controls::look {

// Red, green and blue moved by `amount`, none below 0 (and, for lighter shades, none capped); alpha kept.
foundation::Color shifted(const foundation::Color& color, double amount);
inline foundation::Color shiftedDarker(const foundation::Color& c) {
    return shifted(c, -0.2);
}
inline foundation::Color shiftedDarkerStrong(const foundation::Color& c) {
    return shifted(c, -0.3);
}
inline foundation::Color darker(const foundation::Color& c) {
    return shifted(c, -0.3);
}

// The first size, counting down by one from `initial`, at which `text` fits strictly inside the box in
// the named font, never below the first step that reaches `minimum`. A font that does not exist is
// reported and answers `initial`.
double calculateFontSize(const std::string& text, const std::string& fontName, double boxWidth,
                         double boxHeight, double initial, double minimum);

// The picture in one colour, keeping its alpha: for tool icons.
QImage imageTintedWithColor(const QImage& image, const foundation::Color& color);

} // namespace controls::look
