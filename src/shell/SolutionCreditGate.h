#pragma once

#include "ads/RewardedCreditHost.h"

#include <memory>

namespace ui {
class Screen;
}

// The camera solution's credit gate runs in the scanning screen, but its outcome changes the root screen:
// this host asks the question and shows the ad in the scanning screen (through the scanning screen itself
// when it is a host) and leaves the not-loaded alert to the menu, which shows it on the screen the player
// goes back to. With the scanning screen gone, the question is declined.
class SolutionGateHost final : public RewardedCreditHost {
public:
    explicit SolutionGateHost(ui::Screen& scanningScreen);

    void askWatchingRewardedAd(const std::string& promptIconImage, const std::string& promptText,
                               std::function<void(bool)> completion) override;
    void presentRewardedAd(const std::string& adUnit, std::function<void(bool)> completion) override;
    void alertUserAwardedAdNotLoaded() override {}
    void creditDidChange(MeteredFeature feature, std::int64_t credit) override;

private:
    std::shared_ptr<RewardedCreditHost> host() const;

    std::weak_ptr<ui::Screen> m_scanningScreen;
    std::shared_ptr<RewardedCreditHost> m_askInScanningScreen;
};

// The alert for a rewarded ad that could not be shown, presented from `in` once it is on screen.
void presentAdNotLoadedAlert(ui::Screen& in);
