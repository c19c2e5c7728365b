/*
 * Works out the settings sheet's frame in a closure that looks at both screens only when it runs,
 * so it uses their state at that moment and copes with either being gone.
 */
#include "play/GameSettingsVCPresentationController.h"

#include "platform/ui/Screen.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

GameSettingsVCPresentationController::GameSettingsVCPresentationController(
    std::weak_ptr<ui::Screen> presented, std::weak_ptr<ui::Screen> presenting)
    : m_presented(std::move(presented)), m_presenting(std::move(presenting)) {}

QRectF GameSettingsVCPresentationController::frameOfPresentedViewInContainerView(
    const QSizeF& windowSize, const QRectF& presentingFrame, const FittingSize& fitting) {
    // A window of 1000 by 800 gives a target of 950 by 640. Without a fitting function the target
    // itself becomes the size.
    const QSizeF target(0.95 * windowSize.width(), 0.8 * windowSize.height());
    const QSizeF size = fitting ? fitting(target) : target;
    const QPointF origin(presentingFrame.x() + (presentingFrame.width() - size.width()) / 2,
                         presentingFrame.y() + (presentingFrame.height() - size.height()) / 2);
    return {origin, size};
}

ui::Presentation GameSettingsVCPresentationController::presentation() const {
    return ui::Presentation::sheet(
        [presented = m_presented, presenting = m_presenting](const QSizeF& container) {
            // The container's own rectangle is the fallback, so the sheet is centred in the window
            // when the presenting screen is gone or has no view yet.
            QRectF presentingFrame(QPointF(), container);
            if (const auto screen = presenting.lock(); screen && screen->isViewLoaded()) {
                presentingFrame = screen->view().frame();
            }
            FittingSize fitting;
            if (const auto screen = presented.lock()) {
                // The closure holds the screen strongly, but it is a local, so the hold ends when
                // the frame is returned.
                fitting = [screen](const QSizeF& target) { return screen->view().sizeThatFits(target); };
            }
            return frameOfPresentedViewInContainerView(container, presentingFrame, fitting);
        });
}
