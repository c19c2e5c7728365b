#include "shell/SolutionCreditGate.h"

#include "platform/foundation/Localization.h"
#include "platform/ui/Alert.h"
#include "platform/ui/Screen.h"

SolutionGateHost::SolutionGateHost(ui::Screen& scanningScreen)
    : m_scanningScreen(scanningScreen.weak_from_this()) {}

std::shared_ptr<RewardedCreditHost> SolutionGateHost::host() const {
    return std::dynamic_pointer_cast<RewardedCreditHost>(m_scanningScreen.lock());
}

void SolutionGateHost::askWatchingRewardedAd(const std::string& promptIconImage,
                                             const std::string& promptText,
                                             std::function<void(bool)> completion) {
    if (const auto scanning = host()) {
        scanning->askWatchingRewardedAd(promptIconImage, promptText, std::move(completion));
    } else {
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
    in.whenUncovered([weak = in.weak_from_this()] {
        const auto screen = weak.lock();
        if (!screen) {
            return;
        }
        auto alert = std::make_shared<ui::Alert>(foundation::localized("Could not load Ad"),
                                                 foundation::localized("Check your internet connection"));
        alert->addAction({foundation::localized("CLOSE"), ui::AlertAction::Style::Default, {}});
        screen->present(alert, true, alert->presentation());
    });
}
