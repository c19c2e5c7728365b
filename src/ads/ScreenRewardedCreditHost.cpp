/*
 * Passes the credit rule's requests on to the ad helpers, locking the weak screen only at the
 * moment of each call. When the screen has gone, the helpers receive a null pointer and decide
 * what that means.
 */
#include "ads/ScreenRewardedCreditHost.h"

#include "ads/AdImages.h"
#include "ads/GAD_RewardedAd_Helper.h"
#include "ads/WatchingRewardedAdHelper.h"
#include "platform/ui/Screen.h"

void ScreenRewardedCreditHost::askWatchingRewardedAd(const std::string& promptIconImage,
                                                     const std::string& promptText,
                                                     std::function<void(bool)> completion) {
    // With a null screen the helper still answers true if the player chose not to be asked again,
    // and false otherwise.
    WatchingRewardedAdHelper::askWatchingRewardedAdInVC(m_screen.lock(), adImage(promptIconImage), promptText,
                                                        std::move(completion));
}

void ScreenRewardedCreditHost::presentRewardedAd(const std::string& adUnit,
                                                 std::function<void(bool)> completion) {
    GAD_RewardedAd_Helper::sharedWithAdUnit(adUnit)->presentGADRewardedAd_objcFromVC(m_screen.lock(),
                                                                                     std::move(completion));
}

void ScreenRewardedCreditHost::alertUserAwardedAdNotLoaded() {
    WatchingRewardedAdHelper::alertUserAwardedAdNotLoadedInVC(m_screen.lock());
}

void ScreenRewardedCreditHost::creditDidChange(MeteredFeature feature, std::int64_t credit) {
    // The callback is optional, and calling an empty std::function would throw.
    if (m_creditChanged)
        m_creditChanged(feature, credit);
}
