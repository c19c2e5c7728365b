#include "ads/FullScreenAdLoaders.h"

#include "platform/foundation/Log.h"
#include "platform/ui/Screen.h"

namespace {

class NoAdLoaders final : public FullScreenAdLoaders {
public:
    void loadGAD_Interstitial_objc(const std::string&, Completion completion) override { done(completion); }
    void presentGADInterstitial_objcFromVC(const std::string&, ui::Screen&, Completion completion) override {
        done(completion);
    }
    void loadGAD_RewardedAd_objc(const std::string&, Completion completion) override { done(completion); }
    void loadGad_AppOpenAd_objc(const std::string&, Completion completion) override { done(completion); }
    void tryToPresentGAD_AppOpenAd_objcFromVC(const std::string&, ui::Screen&,
                                              Completion completion) override {
        done(completion);
    }

private:
    static void done(const Completion& completion) {
        if (completion) {
            completion(false);
        }
    }
};

std::shared_ptr<FullScreenAdLoaders>& installed() {
    // Created on first use, so it is ready even for calls made during static initialisation.
    static std::shared_ptr<FullScreenAdLoaders> loaders = std::make_shared<NoAdLoaders>();
    return loaders;
}

} // namespace

FullScreenAdLoaders& FullScreenAdLoaders::shared() {
    return *installed();
}

void FullScreenAdLoaders::setShared(std::shared_ptr<FullScreenAdLoaders> loaders) {
    // The previous set is released here, so a reference from shared() should not be kept across
    // this call.
    installed() = loaders ? std::move(loaders) : std::make_shared<NoAdLoaders>();
}

void presentFullScreenAdWhenAppeared(
    ui::Screen& from, std::function<void(ui::Screen&, FullScreenAdLoaders::Completion)> present,
    FullScreenAdLoaders::Completion completion) {
    // The lambda is mutable because its last step moves the completion out, which makes it good
    // for one run.
    from.whenAppeared([weak = from.weak_from_this(), present = std::move(present),
                       completion = std::move(completion)]() mutable {
        const auto screen = weak.lock();
        // When the screen is gone, neither the presentation nor the completion is called.
        if (!screen) {
            return;
        }
        // Tested when the screen appears, not when the request was made, since a sheet may have
        // come up in between.
        if (screen->presentedScreen()) {
            foundation::logLine("GAD:: cannot present a full-screen ad: a sheet is already up");
            if (completion) {
                completion(false);
            }
            return;
        }
        present(*screen, std::move(completion));
    });
}
