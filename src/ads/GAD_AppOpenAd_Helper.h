#pragma once

#include "ads/FullScreenAdLoader.h"

#include <optional>

// The loader of one app-open unit. A presentation within the minimum interval after the last dismissal of
// this unit's ad (on the main run loop's monotonic clock, for this process only) fails before anything
// else. A presentation reports twice: success as soon as the ad is shown, and again when it is dismissed
// (failure when it fails on screen). Finding no ad it fails without starting a load. With ads off it
// reports success at once and shows nothing.
class GAD_AppOpenAd_Helper final : public FullScreenAdLoader {
    struct Key {
        explicit Key() = default;
    };
    friend std::shared_ptr<GAD_AppOpenAd_Helper> sharedLoader<GAD_AppOpenAd_Helper>(const std::string&);

public:
    enum class FailureReason { AD_NOT_LOADED, AD_FAILED_PRESENT_FULLSCREEN, AD_NIN_TIMEINTERVAL_NOT_REACHED };

    GAD_AppOpenAd_Helper(Key, std::string adUnit);

    static std::shared_ptr<GAD_AppOpenAd_Helper> sharedWithAdUnit(const std::string& adUnit);

    void loadGad_AppOpenAd_objc(Completion completion = {});
    void tryToPresentGAD_AppOpenAd_objcFromVC(const std::shared_ptr<ui::Screen>& vc,
                                              Completion completion = {});

    void adDidFailToPresent(const std::string& error) override;
    void adDidDismiss() override;

private:
    void fail(const Completion& completion, FailureReason reason, const std::string& detail);

    std::optional<double> m_lastTime_AppOpenAd_presented;
    Completion m_completionHandler;
};
