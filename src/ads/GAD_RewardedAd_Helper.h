#pragma once

#include "ads/FullScreenAdLoader.h"

// The loader of one rewarded ad unit. Its presentation always runs later on the main queue (also with ads
// off, when it only reports success), and it reports success once the user has earned the reward, while
// the ad is still on screen; an ad closed before that reports nothing. An ad that fails once on screen
// reports failure. Either way the ad is dropped and the next one loaded when it ends.
class GAD_RewardedAd_Helper final : public FullScreenAdLoader {
    struct Key {
        explicit Key() = default;
    };
    friend std::shared_ptr<GAD_RewardedAd_Helper> sharedLoader<GAD_RewardedAd_Helper>(const std::string&);

public:
    enum class FailureReason { AD_NOT_LOADED, AD_FAILED_TO_PRESENT_FULLSCREEN };

    GAD_RewardedAd_Helper(Key, std::string adUnit);

    static std::shared_ptr<GAD_RewardedAd_Helper> sharedWithAdUnit(const std::string& adUnit);

    void loadGAD_RewardedAd_objc(Completion completion = {});
    // Without a loaded ad: failure, then a load starts.
    void presentGADRewardedAd_objcFromVC(const std::shared_ptr<ui::Screen>& vc, Completion completion = {});

    void adDidFailToPresent(const std::string& error) override;
    void adDidDismiss() override;

private:
    void present(const std::shared_ptr<ui::Screen>& vc, Completion completion);
    void fail(const Completion& completion, FailureReason reason, const std::string& detail);

    // The presentation's completion until the reward is earned or the ad fails.
    Completion m_presentation;
};
