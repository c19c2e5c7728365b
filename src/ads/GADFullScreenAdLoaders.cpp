/*
 * Implements the screens' ad interface by forwarding each call to the shared loader of the given
 * unit. It keeps no state, so checks, stored completions and retries belong to the helpers, and
 * each completion is moved on to them. Rewarded units are only loaded through here, not presented.
 */
#include "ads/GADFullScreenAdLoaders.h"

#include "ads/GAD_AppOpenAd_Helper.h"
#include "ads/GAD_InterstitialAd_Helper.h"
#include "ads/GAD_RewardedAd_Helper.h"
#include "platform/ui/Screen.h"

void GADFullScreenAdLoaders::loadGAD_Interstitial_objc(const std::string& adUnit, Completion completion) {
    GAD_InterstitialAd_Helper::sharedWithAdUnit(adUnit)->loadGAD_Interstitial_objc(std::move(completion));
}

void GADFullScreenAdLoaders::presentGADInterstitial_objcFromVC(const std::string& adUnit, ui::Screen& from,
                                                               Completion completion) {
    // The helper takes a shared pointer while the interface passes a reference, so the screen must
    // already be owned by a shared_ptr; otherwise shared_from_this() throws std::bad_weak_ptr.
    GAD_InterstitialAd_Helper::sharedWithAdUnit(adUnit)->presentGADInterstitial_objcFromVC(
        from.shared_from_this(), std::move(completion));
}

void GADFullScreenAdLoaders::loadGAD_RewardedAd_objc(const std::string& adUnit, Completion completion) {
    GAD_RewardedAd_Helper::sharedWithAdUnit(adUnit)->loadGAD_RewardedAd_objc(std::move(completion));
}

void GADFullScreenAdLoaders::loadGad_AppOpenAd_objc(const std::string& adUnit, Completion completion) {
    GAD_AppOpenAd_Helper::sharedWithAdUnit(adUnit)->loadGad_AppOpenAd_objc(std::move(completion));
}

void GADFullScreenAdLoaders::tryToPresentGAD_AppOpenAd_objcFromVC(const std::string& adUnit, ui::Screen& from,
                                                                  Completion completion) {
    GAD_AppOpenAd_Helper::sharedWithAdUnit(adUnit)->tryToPresentGAD_AppOpenAd_objcFromVC(
        from.shared_from_this(), std::move(completion));
}
