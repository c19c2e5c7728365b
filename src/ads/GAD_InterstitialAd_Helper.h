#pragma once

#include "ads/FullScreenAdLoader.h"

// The loader of one interstitial unit. Its presentation runs at once and reports once: success when the
// ad is dismissed, failure when it cannot be shown or fails on screen. With ads off it reports success at
// once and shows nothing.
class GAD_InterstitialAd_Helper final : public FullScreenAdLoader {
    struct Key {
        explicit Key() = default;
    };
    friend std::shared_ptr<GAD_InterstitialAd_Helper>
    sharedLoader<GAD_InterstitialAd_Helper>(const std::string&);

public:
    enum class FailureReason { AD_NOT_LOADED, AD_FAILED_TO_PRESENT_FULLSCREEN };

    GAD_InterstitialAd_Helper(Key, std::string adUnit);

    static std::shared_ptr<GAD_InterstitialAd_Helper> sharedWithAdUnit(const std::string& adUnit);

    void loadGAD_Interstitial_objc(Completion completion = {});
    // Without a loaded ad: failure, then a load starts.
    void presentGADInterstitial_objcFromVC(const std::shared_ptr<ui::Screen>& vc, Completion completion = {});

    void adDidFailToPresent(const std::string& error) override;
    void adDidDismiss() override;

private:
    void fail(const Completion& completion, FailureReason reason, const std::string& detail);

    // The completion of the presentation on screen; used once.
    Completion m_completionHandler;
};
