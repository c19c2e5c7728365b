#pragma once

#include "platform/foundation/Color.h"

#include <QRectF>
#include <QSizeF>
#include <functional>

namespace ui {

// How a presented screen is shown. A full-screen presentation covers the window and makes the presenter
// disappear; a sheet takes the frame its rule gives for the window's size and leaves the presenter on
// screen under a dimming layer that swallows every touch outside the sheet.
struct Presentation {
    enum class Style { FullScreen, Sheet };

    Style style{Style::FullScreen};
    std::function<QRectF(const QSizeF& container)> frameOfPresentedView;
    foundation::Color dimming{0.0, 0.0, 0.0, 0.4};

    static Presentation fullScreen() { return {}; }
    static Presentation sheet(std::function<QRectF(const QSizeF&)> frameRule) {
        return {Style::Sheet, std::move(frameRule)};
    }
    // A sheet of a fixed size in the middle of the window, never larger than the window.
    static Presentation centredSheet(const QSizeF& size);
};

} // namespace ui
