/*
 * Works out where a sheet goes in its container and packs that rule into a ui::Presentation. The
 * closure made by presentation() takes the container's size, subtracts the window's insets, and
 * passes the result with the presented view's fitting function to the static frame method. It
 * copies the two weak pointers, so it does not depend on this object's lifetime and keeps neither
 * screen alive.
 */
#include "shell/CustomPresentationController.h"

#include "platform/foundation/Log.h"
#include "platform/ui/Screen.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

#include <algorithm>

CustomPresentationController::CustomPresentationController(std::weak_ptr<ui::Screen> presented,
                                                           std::weak_ptr<ui::Screen> presenting)
    : m_presented(std::move(presented)), m_presenting(std::move(presenting)) {}

QRectF CustomPresentationController::frameOfPresentedViewInContainerView(const QSizeF& safeArea,
                                                                         const FittingSize& fitting) {
    foundation::logLine("CustomPresentationController:: frameOfPresentedViewInContainerView!");
    const double W = safeArea.width();
    const double H = safeArea.height();
    // These limits are the size itself when there is no fitting function.
    double w = 0.95 * W;
    double h = 0.9 * H;
    if (fitting) {
        // For a safe area of 400 x 800 the view is asked to fit 360 x 640; an answer of 390 x 700
        // is cut to 380 x 700 and placed at (10, 50).
        const QSizeF fits = fitting(QSizeF(0.9 * W, 0.8 * H));
        w = std::min(fits.width(), 0.95 * W);
        h = std::min(fits.height(), 0.9 * H);
    }
    return {(W - w) / 2, (H - h) / 2, w, h};
}

ui::Presentation CustomPresentationController::presentation() const {
    auto presentation = ui::Presentation::sheet(
        [presented = m_presented, presenting = m_presenting](const QSizeF& container) {
            QSizeF safeArea = container;
            // Without a presenting screen in a window, the whole container counts as safe area.
            if (const auto screen = presenting.lock(); screen && screen->window()) {
                const ui::Insets insets = screen->window()->safeAreaInsets();
                safeArea = QSizeF(container.width() - insets.left - insets.right,
                                  container.height() - insets.top - insets.bottom);
            }
            FittingSize fitting;
            if (const auto screen = presented.lock()) {
                // Holds the screen strongly, but only until this one frame is computed.
                fitting = [screen](const QSizeF& target) { return screen->view().sizeThatFits(target); };
            }
            return frameOfPresentedViewInContainerView(safeArea, fitting);
        });
    // The menu darkens the screen under the sheet with a blur of its own.
    presentation.dimming = {0, 0, 0, 0};
    return presentation;
}
