#pragma once

#include "platform/ui/Presentation.h"

#include <QImage>
#include <functional>
#include <memory>
#include <string>

class ConfirmWatchingAdVideoVC;

namespace ui {
class Screen;
}

// Asks the player whether to watch a rewarded ad, and tells them when one could not be shown. Main thread
// only.
class WatchingRewardedAdHelper {
public:
    static constexpr const char* noAskingAgainKey{"KEY_NO_ASKING_CONFIRM_WATCHING_AD_AGAIN"};

    // Shows the watch-an-ad dialog centred over a dark blur of `vc` and calls `completion` with the answer
    // once the dialog has gone. Confirming stores the checkbox under noAskingAgainKey; once that holds the
    // boolean true, the completion gets true at once and nothing is shown. A screen that cannot present
    // the dialog (gone, or already presenting another) answers false at once.
    static void askWatchingRewardedAdInVC(const std::shared_ptr<ui::Screen>& vc,
                                          const QImage& promptIconImage, const std::string& promptText,
                                          std::function<void(bool)> completion);

    // The alert "Could not load Ad" with a "CLOSE" button, and a "Settings" button when the platform has an
    // application-settings address to open.
    static void alertUserAwardedAdNotLoadedInVC(const std::shared_ptr<ui::Screen>& vc);
};

// The dialog's frame: its fitting size within 95 % of the presenter's width and 60 % of its height,
// centred on the presenter's bounds.
class WatchingRewardedAdCustomPresentationController {
public:
    static ui::Presentation presentation(std::weak_ptr<ConfirmWatchingAdVideoVC> presented,
                                         const QSizeF& presenterBounds);
};
