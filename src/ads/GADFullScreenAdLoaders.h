#pragma once

#include "ads/FullScreenAdLoaders.h"

// The screens' full-screen ads through the loaders of each unit (GAD_InterstitialAd_Helper,
// GAD_RewardedAd_Helper, GAD_AppOpenAd_Helper) on the installed ad client. Start-up installs it.
class GADFullScreenAdLoaders final : public FullScreenAdLoaders {
public:
    void loadGAD_Interstitial_objc(const std::string& adUnit, Completion completion) override;
    void presentGADInterstitial_objcFromVC(const std::string& adUnit, ui::Screen& from,
                                           Completion completion) override;
    void loadGAD_RewardedAd_objc(const std::string& adUnit, Completion completion) override;
    void loadGad_AppOpenAd_objc(const std::string& adUnit, Completion completion) override;
    void tryToPresentGAD_AppOpenAd_objcFromVC(const std::string& adUnit, ui::Screen& from,
                                              Completion completion) override;
};
