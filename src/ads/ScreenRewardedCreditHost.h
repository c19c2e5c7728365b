#pragma once

#include "ads/RewardedCreditHost.h"

#include <functional>
#include <memory>

namespace ui {
class Screen;
}

// The credit rule's questions, ads and alerts, shown in one screen: the watch-an-ad dialog, the rewarded
// loader of the unit, and the not-loaded alert. Holds the screen weakly; with the screen gone the dialog
// answers no and nothing is shown.
class ScreenRewardedCreditHost final : public RewardedCreditHost {
public:
    using CreditChanged = std::function<void(MeteredFeature, std::int64_t credit)>;

    explicit ScreenRewardedCreditHost(std::weak_ptr<ui::Screen> screen, CreditChanged creditChanged = {})
        : m_screen(std::move(screen)), m_creditChanged(std::move(creditChanged)) {}

    void askWatchingRewardedAd(const std::string& promptIconImage, const std::string& promptText,
                               std::function<void(bool confirmed)> completion) override;
    void presentRewardedAd(const std::string& adUnit, std::function<void(bool rewarded)> completion) override;
    void alertUserAwardedAdNotLoaded() override;
    void creditDidChange(MeteredFeature feature, std::int64_t credit) override;

private:
    std::weak_ptr<ui::Screen> m_screen;
    CreditChanged m_creditChanged;
};
