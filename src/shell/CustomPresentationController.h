#pragma once

#include "platform/ui/Presentation.h"

#include <QRectF>
#include <QSizeF>
#include <functional>
#include <memory>

namespace ui {
class Screen;
}

// Sizes the sheets the main menu presents: as large as the sheet's fitting size for 90 % x 80 % of the
// safe area, at most 95 % x 90 % of it, centred on the safe area's size measured from the container's
// origin.
class CustomPresentationController {
public:
    // The presented view's fitting size for a target size; empty when there is no presented view.
    using FittingSize = std::function<QSizeF(const QSizeF& target)>;

    CustomPresentationController(std::weak_ptr<ui::Screen> presented, std::weak_ptr<ui::Screen> presenting);

    // `safeArea` is the container's safe-area size (zero without a container).
    static QRectF frameOfPresentedViewInContainerView(const QSizeF& safeArea, const FittingSize& fitting);
    // The sheet whose frame follows the rule above in the presenting screen's window.
    ui::Presentation presentation() const;

private:
    std::weak_ptr<ui::Screen> m_presented;
    std::weak_ptr<ui::Screen> m_presenting;
};
