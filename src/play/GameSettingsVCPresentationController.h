#pragma once

#include "platform/ui/Presentation.h"

#include <QRectF>
#include <QSizeF>
#include <functional>
#include <memory>

namespace ui {
class Screen;
}

// Sizes the settings sheet: the sheet's fitting size for 95 % of the window's width and 80 % of its
// height, centred on the presenting screen's frame. The window stands in for the phone's screen: a desktop
// screen can be many times the window.
class GameSettingsVCPresentationController {
public:
    using FittingSize = std::function<QSizeF(const QSizeF& target)>;

    GameSettingsVCPresentationController(std::weak_ptr<ui::Screen> presented,
                                         std::weak_ptr<ui::Screen> presenting);

    static QRectF frameOfPresentedViewInContainerView(const QSizeF& windowSize, const QRectF& presentingFrame,
                                                      const FittingSize& fitting);
    ui::Presentation presentation() const;

private:
    std::weak_ptr<ui::Screen> m_presented;
    std::weak_ptr<ui::Screen> m_presenting;
};
