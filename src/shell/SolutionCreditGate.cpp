/*
 * Passes a credit gate's question, ad and credit updates on to a host in the scanning screen,
 * which is held only weakly. Each call looks the host up again through host(), so a screen that
 * closes between the question and the ad is noticed.
 */
#include "shell/SolutionCreditGate.h"

#include "ads/ScreenRewardedCreditHost.h"
#include "ads/WatchingRewardedAdHelper.h"
#include "platform/ui/Screen.h"

// weak_from_this() is empty until a shared_ptr owns the screen, so this must not run from that
// screen's constructor.
SolutionGateHost::SolutionGateHost(ui::Screen& scanningScreen)
    : m_scanningScreen(scanningScreen.weak_from_this()),
      m_askInScanningScreen(std::make_shared<ScreenRewardedCreditHost>(m_scanningScreen)) {}

std::shared_ptr<RewardedCreditHost> SolutionGateHost::host() const {
    const auto scanning = m_scanningScreen.lock();
    if (!scanning) {
        return nullptr;
    }
    if (auto own = std::dynamic_pointer_cast<RewardedCreditHost>(scanning)) {
        return own;
    }
    return m_askInScanningScreen;
}

void SolutionGateHost::askWatchingRewardedAd(const std::string& promptIconImage,
                                             const std::string& promptText,
                                             std::function<void(bool)> completion) {
    if (const auto scanning = host()) {
        scanning->askWatchingRewardedAd(promptIconImage, promptText, std::move(completion));
    } else {
        // The caller still gets its answer when the screen is gone; false counts as declined.
        completion(false);
    }
}

void SolutionGateHost::presentRewardedAd(const std::string& adUnit, std::function<void(bool)> completion) {
    if (const auto scanning = host()) {
        scanning->presentRewardedAd(adUnit, std::move(completion));
    } else {
        completion(false);
    }
}

void SolutionGateHost::creditDidChange(MeteredFeature feature, std::int64_t credit) {
    if (const auto scanning = host()) {
        scanning->creditDidChange(feature, credit);
    }
}

void presentAdNotLoadedAlert(ui::Screen& in) {
    // The action may run later, so it holds the screen weakly and does nothing if it has closed.
    in.whenUncovered([weak = in.weak_from_this()] {
        const auto screen = weak.lock();
        if (!screen) {
            return;
        }
        WatchingRewardedAdHelper::alertUserAwardedAdNotLoadedInVC(screen);
    });
}
