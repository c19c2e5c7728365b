/*
 * Converts colours between the foundation type and QColor, passing red, green, blue and alpha
 * through as fractions.
 */
#pragma once

#include "platform/foundation/Color.h"

#include <QColor>

namespace ui {

inline QColor toQColor(const foundation::Color& c) {
    return QColor::fromRgbF(c.r, c.g, c.b, c.a);
}

inline foundation::Color fromQColor(const QColor& c) {
    return {c.redF(), c.greenF(), c.blueF(), c.alphaF()};
}

} // namespace ui
