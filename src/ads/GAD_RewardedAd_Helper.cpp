/*
 * Loads and presents the rewarded ad of one unit and reports success when the reward is earned
 * rather than when the ad closes. The public presentation call only queues a task on the main run
 * loop; present() does the checks and the showing when that task runs. The completion then waits
 * in m_presentation, where the reward callback, a refusal or a failure on screen takes it out, and
 * a dismissal discards whatever is left.
 */
#include "ads/GAD_RewardedAd_Helper.h"

#include "ads/GAD_Network_Ads.h"
#include "platform/foundation/Log.h"
#include "platform/ui/Screen.h"

#include <array>
#include <utility>

using foundation::logLine;

namespace {

// The failure text is a function because the error is known only when a load fails; the other
// texts are fixed once the unit is known.
FullScreenAdLoader::LoadLog rewardedLoadLog(const std::string& unit) {
    return {"GAD:: loadGAD_RewardedAd(adUnit=" + unit + ")...", "GAD:: Rewarded ad loaded . adUnit=" + unit,
            [](const std::string& u, const std::string& error) {
                return "GAD::Failed to load rewarded ad with error: " + error + " adUnit=" + u + ".";
            },
            "GAD::Failed to load rewarded ad, adUnit=" + unit};
}

} // namespace

GAD_RewardedAd_Helper::GAD_RewardedAd_Helper(Key, std::string adUnit)
    : FullScreenAdLoader(services::FullScreenAdKind::Rewarded, adUnit, rewardedLoadLog(adUnit)) {}

std::shared_ptr<GAD_RewardedAd_Helper> GAD_RewardedAd_Helper::sharedWithAdUnit(const std::string& adUnit) {
    return sharedLoader<GAD_RewardedAd_Helper>(adUnit);
}

void GAD_RewardedAd_Helper::loadGAD_RewardedAd_objc(Completion completion) {
    load(std::move(completion));
}

// The task owns the loader, so the loader lives at least until present() has run. Policy, loaded
// ad and presenter are judged at that time, not when the call is made: an ad that finishes loading
// in between can still be shown.
void GAD_RewardedAd_Helper::presentGADRewardedAd_objcFromVC(const std::shared_ptr<ui::Screen>& vc,
                                                            Completion completion) {
    // The screen is held weakly while the task waits: it may be replaced before the task runs.
    foundation::RunLoop::main().post(
        [self = self<GAD_RewardedAd_Helper>(), weakVC = std::weak_ptr(vc),
         completion = std::move(completion)] { self->present(weakVC.lock(), completion); });
}

void GAD_RewardedAd_Helper::present(const std::shared_ptr<ui::Screen>& vc, Completion completion) {
    if (!GAD_Network_Ads::GAD_AD_ENABLED_GLOBALLY()) {
        completeAdOperation(completion, true);
        logLine("GAD:: Skip Rewarded ad adUnit=" + adUnit() + ".");
        return;
    }
    logLine("GAD:: presentGADRewardedAd()... adUnit=" + adUnit());
    if (!hasLoadedAd()) {
        logLine("GAD:: no Rewarded ad is loaded. adUnit=" + adUnit());
        fail(completion, FailureReason::AD_NOT_LOADED, "not loaded");
        // Started after the failure has been reported and without a completion, so the caller must
        // ask again to see the ad it brings.
        loadGAD_RewardedAd_objc();
        return;
    }
    if (const auto problem = presenterProblem(vc)) {
        fail(completion, FailureReason::AD_FAILED_TO_PRESENT_FULLSCREEN, *problem);
        return;
    }
    // Set before the ad is shown, so that the reward callback and adDidFailToPresent() find it
    // however early they come.
    m_presentation = completion;
    const std::weak_ptr<GAD_RewardedAd_Helper> weak = self<GAD_RewardedAd_Helper>();
    // The callback holds the loader weakly, so keeping it does not keep the loader alive; if the
    // loader is gone, the reward goes unreported. Taking the completion out of the member makes a
    // second reward callback find it empty, and leaves the later dismissal nothing to discard.
    const auto refusal = presentHeldAd(*vc, [weak] {
        if (const auto self = weak.lock())
            completeAdOperation(std::exchange(self->m_presentation, {}), true);
    });
    if (refusal)
        fail(std::exchange(m_presentation, {}), FailureReason::AD_FAILED_TO_PRESENT_FULLSCREEN, *refusal);
}

void GAD_RewardedAd_Helper::fail(const Completion& completion, FailureReason reason,
                                 const std::string& detail) {
    // Kept in the order of FailureReason, because the enum value picks the name.
    static const std::array<const char*, 2> names{"AD_NOT_LOADED", "AD_FAILED_TO_PRESENT_FULLSCREEN"};
    logLine(std::string("GAD:: Rewarded ad failed: ") + names.at(static_cast<std::size_t>(reason)) + " (" +
            detail + ") adUnit=" + adUnit());
    completeAdOperation(completion, false);
}

void GAD_RewardedAd_Helper::adDidFailToPresent(const std::string& error) {
    logLine("GAD:: Failed to present Rewarded Ad! error=" + error + ".");
    // The presentation is ended before the caller is told, so the completion runs after the base
    // class has closed this one.
    presentationEnded();
    completeAdOperation(std::exchange(m_presentation, {}), false);
}

void GAD_RewardedAd_Helper::adDidDismiss() {
    logLine("GAD:: Rewarded ad dismissed. adUnit=" + adUnit());
    // Clears the completion without calling it. If the reward was earned it is already empty; if
    // the user closed the ad early, this is where the unreported request is dropped.
    m_presentation = nullptr;
    presentationEnded();
}
