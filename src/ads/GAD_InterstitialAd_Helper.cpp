/*
 * Loads and presents the interstitial of one unit and turns the ad's ending into a single result
 * for the caller. A presentation is checked against the global switch, the loaded ad and the
 * presenter, then handed to the base class. From then on the completion lives in
 * m_completionHandler until a refusal, a failure on screen or a dismissal takes it out.
 */
#include "ads/GAD_InterstitialAd_Helper.h"

#include "ads/GAD_Network_Ads.h"
#include "platform/foundation/Log.h"
#include "platform/ui/Screen.h"

#include <array>
#include <utility>

using foundation::logLine;

namespace {

FullScreenAdLoader::LoadLog interstitialLoadLog(const std::string& unit) {
    return {"GAD:: loadGAD_Interstitial(adUnit=" + unit + ")...",
            "GAD:: Interstitial Ad loaded! adUnit=" + unit,
            [](const std::string& u, const std::string& error) {
                return "GAD:: Failed to load Interstitial ad with error: " + error + " adUnit=" + u + ".";
            },
            "GAD:: Failed to load Interstitial ad, no ad returned. adUnit=" + unit};
}

} // namespace

// The constructor is public, but Key is private and its own constructor explicit, so outside code
// cannot build one; instances come from the befriended sharedLoader, which sharedWithAdUnit()
// calls.
GAD_InterstitialAd_Helper::GAD_InterstitialAd_Helper(Key, std::string adUnit)
    : FullScreenAdLoader(services::FullScreenAdKind::Interstitial, adUnit, interstitialLoadLog(adUnit)) {}

std::shared_ptr<GAD_InterstitialAd_Helper>
GAD_InterstitialAd_Helper::sharedWithAdUnit(const std::string& adUnit) {
    return sharedLoader<GAD_InterstitialAd_Helper>(adUnit);
}

void GAD_InterstitialAd_Helper::loadGAD_Interstitial_objc(Completion completion) {
    load(std::move(completion));
}

void GAD_InterstitialAd_Helper::presentGADInterstitial_objcFromVC(const std::shared_ptr<ui::Screen>& vc,
                                                                  Completion completion) {
    if (!GAD_Network_Ads::GAD_AD_ENABLED_GLOBALLY()) {
        logLine("GAD:: Skip Interstitial ad adUnit=" + adUnit() + ".");
        completeAdOperation(completion, true);
        return;
    }
    if (!hasLoadedAd()) {
        fail(completion, FailureReason::AD_NOT_LOADED, "not loaded");
        // The caller has already been given its failure, so this load carries no completion. It
        // serves a later presentation; the one that just failed is not retried.
        loadGAD_Interstitial_objc();
        return;
    }
    if (const auto problem = presenterProblem(vc)) {
        fail(completion, FailureReason::AD_FAILED_TO_PRESENT_FULLSCREEN, *problem);
        return;
    }
    // Moved, not copied, since nothing is reported at the moment of showing. It has to be in place
    // before presentHeldAd(), and on a refusal it must be taken back from the member because the
    // local one has been given away.
    m_completionHandler = std::move(completion);
    if (const auto refusal = presentHeldAd(*vc, {}))
        fail(std::exchange(m_completionHandler, {}), FailureReason::AD_FAILED_TO_PRESENT_FULLSCREEN,
             *refusal);
}

void GAD_InterstitialAd_Helper::fail(const Completion& completion, FailureReason reason,
                                     const std::string& detail) {
    // The order must match FailureReason, whose value is the index; a new reason needs a name here
    // or at() throws.
    static const std::array<const char*, 2> names{"AD_NOT_LOADED", "AD_FAILED_TO_PRESENT_FULLSCREEN"};
    logLine(std::string("GAD:: Interstitial ad failed: ") + names.at(static_cast<std::size_t>(reason)) +
            " (" + detail + ") adUnit=" + adUnit());
    completeAdOperation(completion, false);
}

void GAD_InterstitialAd_Helper::adDidFailToPresent(const std::string& error) {
    logLine("GAD:: Interstitial ad failed to present! error=" + error + ". adUnit=" + adUnit());
    // The exchange empties the member before the completion is run, so the same completion cannot
    // be reported a second time by a later callback.
    completeAdOperation(std::exchange(m_completionHandler, {}), false);
    presentationEnded();
}

void GAD_InterstitialAd_Helper::adDidDismiss() {
    logLine("GAD:: Interstitial ad dismissed. adUnit=" + adUnit());
    // Success here means that the ad was shown and closed, which lets a caller hold its next step
    // until the screen is free again.
    completeAdOperation(std::exchange(m_completionHandler, {}), true);
    presentationEnded();
}
