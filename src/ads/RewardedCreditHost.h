#pragma once

#include "ads/MeteredFeature.h"

#include <cstdint>
#include <functional>
#include <string>

// What a screen offers the credit rule, each presented in that screen: the watch-an-ad question, the
// rewarded ad of a unit, and the alert for an ad that could not be shown.
class RewardedCreditHost {
public:
    virtual ~RewardedCreditHost() = default;

    // Calls `completion` with true when the player agrees to watch (at once when they chose not to be asked
    // again).
    virtual void askWatchingRewardedAd(const std::string& promptIconImage, const std::string& promptText,
                                       std::function<void(bool confirmed)> completion) = 0;

    // Presents the rewarded ad of `adUnit`; `completion` gets true once the reward is earned and false when
    // the ad could not be shown. An ad closed before its reward calls nothing.
    virtual void presentRewardedAd(const std::string& adUnit,
                                   std::function<void(bool rewarded)> completion) = 0;

    virtual void alertUserAwardedAdNotLoaded() = 0;

    // Told after the rule has changed a credit, so that a badge can follow.
    virtual void creditDidChange(MeteredFeature, std::int64_t) {}
};
