/*
 * Connects start-up to the per-unit ad loaders: each function asks the ad policy for unit ids and
 * calls the shared loader of that unit. The two app-open functions look their loader up by the
 * same unit id, so an ad loaded at launch can be presented on a later activation. Their results
 * are only written to the log.
 */
#include "ads/FullScreenAdStartup.h"

#include "ads/GAD_AppOpenAd_Helper.h"
#include "ads/GAD_InterstitialAd_Helper.h"
#include "ads/GAD_Network_Ads.h"
#include "ads/GAD_RewardedAd_Helper.h"
#include "platform/foundation/Log.h"

namespace FullScreenAdStartup {

void loadAppOpenAdAtLaunch() {
    if (!GAD_Network_Ads::SHOULD_SHOW_APPOPEN_AD())
        return;
    GAD_AppOpenAd_Helper::sharedWithAdUnit(GAD_Network_Ads::AD_APPOPEN())
        ->loadGad_AppOpenAd_objc([](bool loaded) {
            foundation::logLine(std::string("GAD:: Load AppOpen ad -> ") +
                                (loaded ? "loaded" : "failed to load"));
        });
}

void tryToPresentAppOpenAd(const std::shared_ptr<ui::Screen>& root) {
    // The launch count is read anew here. If it went from 1 to 2 after the launch-time load was
    // skipped, this check passes, and the presentation then fails for want of a loaded ad.
    if (!GAD_Network_Ads::SHOULD_SHOW_APPOPEN_AD() || !root)
        return;
    GAD_AppOpenAd_Helper::sharedWithAdUnit(GAD_Network_Ads::AD_APPOPEN())
        ->tryToPresentGAD_AppOpenAd_objcFromVC(root, [](bool shown) {
            foundation::logLine(std::string("GAD:: Try to prsent AppOpen ad -> ") +
                                (shown ? "succeedded" : "failed") + "!");
        });
}

void preloadAfterAdClientStart() {
    // The launch-count rules are not consulted, so the game-start unit is requested even while its
    // placement may not show yet.
    for (const auto& unit :
         {GAD_Network_Ads::AD_INTERSTITIAL_WILL_START_NEW_GAME(),
          GAD_Network_Ads::AD_INTERSTITIAL_START_NEW_GAME(), GAD_Network_Ads::AD_INTERSTITIAL_GAME_OVER()})
        GAD_InterstitialAd_Helper::sharedWithAdUnit(unit)->loadGAD_Interstitial_objc();
    for (const auto& unit :
         {GAD_Network_Ads::AD_REWARDED_UNDO(), GAD_Network_Ads::AD_REWARDED_AI_HINTING(),
          GAD_Network_Ads::AD_REWARDED_AI_SOLVE(), GAD_Network_Ads::AD_REWARDED_SHOW_CUBEIN2D(),
          GAD_Network_Ads::AD_REWARDED_SHOW_CAMERA_CUBE_SOLUTION()})
        GAD_RewardedAd_Helper::sharedWithAdUnit(unit)->loadGAD_RewardedAd_objc();
}

} // namespace FullScreenAdStartup
