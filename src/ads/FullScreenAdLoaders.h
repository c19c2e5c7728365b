#pragma once

#include <functional>
#include <memory>
#include <string>

namespace ui {
class Screen;
}

// The full-screen ads as the screens call on them: loading and presenting the interstitial, rewarded and
// app-open ad of a unit. Completions get true for an ad loaded or shown and false otherwise, on the main
// thread, and may be empty. Until the ad layer installs its loaders, every load completes at once with
// nothing loaded and every presentation fails.
class FullScreenAdLoaders {
public:
    using Completion = std::function<void(bool)>;

    virtual ~FullScreenAdLoaders() = default;

    virtual void loadGAD_Interstitial_objc(const std::string& adUnit, Completion completion) = 0;
    virtual void presentGADInterstitial_objcFromVC(const std::string& adUnit, ui::Screen& from,
                                                   Completion completion) = 0;
    virtual void loadGAD_RewardedAd_objc(const std::string& adUnit, Completion completion) = 0;
    virtual void loadGad_AppOpenAd_objc(const std::string& adUnit, Completion completion) = 0;
    virtual void tryToPresentGAD_AppOpenAd_objcFromVC(const std::string& adUnit, ui::Screen& from,
                                                      Completion completion) = 0;

    static FullScreenAdLoaders& shared();
    static void setShared(std::shared_ptr<FullScreenAdLoaders> loaders); // nullptr restores the empty ones
};

// Presents a full-screen ad from `from` only once that screen has appeared, and reports false without
// presenting when a sheet is already up over it. `from` is held weakly meanwhile.
void presentFullScreenAdWhenAppeared(
    ui::Screen& from, std::function<void(ui::Screen&, FullScreenAdLoaders::Completion)> present,
    FullScreenAdLoaders::Completion completion);

// A screen that takes part in the ad client's start: told once the tracking question has been answered and
// the ad client has started, when it is the window's root then.
class AdClientStartReceiver {
public:
    virtual ~AdClientStartReceiver() = default;
    virtual void ATT_authorizationDidComplete_() = 0;
};
