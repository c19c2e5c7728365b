/*
 * Puts the watch-an-ad question and the not-loaded alert on a given screen. The question checks
 * the stored choice first, then the screen, and only then presents the dialog over a blur. The
 * dialog's handler removes the blur, stores the checkbox, dismisses the dialog and answers last,
 * so that the caller can present something else, such as the ad, in the same screen.
 */
#include "ads/WatchingRewardedAdHelper.h"

#include "ads/ConfirmWatchingAdVideoVC.h"
#include "ads/StrictNumbers.h"
#include "platform/foundation/DefaultsStore.h"
#include "platform/foundation/Localization.h"
#include "platform/foundation/Log.h"
#include "platform/services/UrlOpener.h"
#include "platform/ui/Alert.h"
#include "platform/ui/BlurView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/View.h"

using foundation::localized;
using foundation::logLine;

ui::Presentation WatchingRewardedAdCustomPresentationController::presentation(
    std::weak_ptr<ConfirmWatchingAdVideoVC> presented, const QSizeF& presenterBounds) {
    // The frame is worked out from the presenter's bounds captured here, not from the size passed
    // in. The dialog is held weakly, so the presentation does not keep it alive.
    ui::Presentation p = ui::Presentation::sheet([presented, presenterBounds](const QSizeF&) {
        logLine("CustomPresentationController:: frameOfPresentedViewInContainerView called!");
        // For bounds of 390 x 844 the target is 370.5 x 506.4. A dialog that fits in 300 x 400 is
        // then placed at (45, 222).
        const QSizeF target(0.95 * presenterBounds.width(), 0.6 * presenterBounds.height());
        const auto dialog = presented.lock();
        const QSizeF size = dialog ? dialog->fittingSize(target) : target;
        return QRectF(QPointF((presenterBounds.width() - size.width()) / 2,
                              (presenterBounds.height() - size.height()) / 2),
                      size);
    });
    // The blur under the dialog darkens the screen already.
    p.dimming = {0, 0, 0, 0};
    return p;
}

void WatchingRewardedAdHelper::askWatchingRewardedAdInVC(const std::shared_ptr<ui::Screen>& vc,
                                                         const QImage& promptIconImage,
                                                         const std::string& promptText,
                                                         std::function<void(bool)> completion) {
    // An absent key or a value of another type gives nullopt, which is not equal to true, so the
    // player is asked. This comes before the screen check, so a stored yes is answered even
    // without a screen.
    if (storedBool(foundation::DefaultsStore::standard(), noAskingAgainKey) == true) {
        completion(true);
        return;
    }
    if (!vc) {
        completion(false);
        return;
    }
    auto dialog = std::make_shared<ConfirmWatchingAdVideoVC>();
    dialog->view();
    dialog->imageView().setImage(promptIconImage);
    dialog->labelViewAmountReward().setText(promptText);

    auto blur = std::make_shared<ui::BlurView>();
    blur->setName("watchingAdBlur");
    blur->setFrame(vc->view().bounds());
    vc->view().addSubview(blur);

    // Weak, so that the handler kept by the dialog does not itself keep the screen or the blur
    // alive.
    const std::weak_ptr<ui::Screen> weakVC = vc;
    const std::weak_ptr<ui::View> weakBlur = blur;
    dialog->setCompletionHandler([weakVC, weakBlur, completion](bool confirmed, bool doNotAskAgain) {
        if (const auto view = weakBlur.lock())
            view->removeFromSuperview();
        // Declining leaves the stored choice untouched. Confirming with the box unticked stores
        // false, so the question comes again next time.
        if (confirmed)
            foundation::DefaultsStore::standard().setBool(noAskingAgainKey, doNotAskAgain);
        const auto presenter = weakVC.lock();
        // With the presenter gone there is nothing to dismiss, but the answer is still passed on.
        if (!presenter) {
            completion(confirmed);
            return;
        }
        // Answers from the dismissal's completion, because an ad presented earlier would meet a
        // screen that is still presenting the dialog.
        presenter->dismiss(true, [completion, confirmed] { completion(confirmed); });
    });
    const ui::Presentation presentation =
        WatchingRewardedAdCustomPresentationController::presentation(dialog, vc->view().bounds().size());
    // A dialog that was never shown cannot run its handler, so the blur is removed and the answer
    // given here.
    if (!vc->present(dialog, true, presentation)) {
        logLine("WatchingRewardedAdHelper:: the watch-an-ad question could not be shown");
        blur->removeFromSuperview();
        completion(false);
    }
}

void WatchingRewardedAdHelper::alertUserAwardedAdNotLoadedInVC(const std::shared_ptr<ui::Screen>& vc) {
    if (!vc)
        return;
    auto alert = std::make_shared<ui::Alert>(localized("Could not load Ad"),
                                             localized("Check your internet connection"));
    alert->addAction({localized("CLOSE"), ui::AlertAction::Style::Default, {}});
    if (const auto settings = services::UrlOpener::shared().applicationSettingsURL();
        settings && services::canOpenURL(*settings)) {
        // The address is copied into the action because `settings` lives only as long as this if
        // statement, while the button is pressed later.
        alert->addAction({localized("Settings"), ui::AlertAction::Style::Default,
                          [url = *settings] { services::UrlOpener::shared().openURL(url); }});
    }
    if (!vc->present(alert, true, alert->presentation()))
        logLine("WatchingRewardedAdHelper:: the not-loaded alert could not be shown");
}
