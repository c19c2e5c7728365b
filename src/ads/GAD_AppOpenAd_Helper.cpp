/*
 * Loads and presents the app-open ad of one unit and spaces its presentations in time. A
 * presentation passes the global switch, the minimum interval, the loaded-ad check and the
 * presenter check in that order, and the first that stops it decides the result. After that the
 * base class shows the ad, and adDidFailToPresent() or adDidDismiss() ends the presentation.
 * Between those steps the caller's completion waits in m_completionHandler, while
 * m_lastTime_AppOpenAd_presented carries the spacing over to the next attempt.
 */
#include "ads/GAD_AppOpenAd_Helper.h"

#include "ads/GAD_Network_Ads.h"
#include "platform/foundation/Log.h"
#include "platform/ui/Screen.h"

#include <array>
#include <utility>

using foundation::logLine;

namespace {

FullScreenAdLoader::LoadLog appOpenLoadLog(const std::string& unit) {
    return {"GAD_AppOpenAd_Helper:: loading AppOpen ad...", "GAD:: AppOpen ad loaded! adUnit=" + unit,
            [](const std::string&, const std::string& error) {
                return "GAD:: Failed to load GAD: AppOpen ad. error=" + error;
            },
            "GAD:: Failed to load GAD: AppOpen ad. returned gadAppOpen==nil!"};
}

} // namespace

// adUnit is copied into the base rather than moved, because the log texts are built from the same
// parameter in the same call and the order of argument evaluation is not fixed.
GAD_AppOpenAd_Helper::GAD_AppOpenAd_Helper(Key, std::string adUnit)
    : FullScreenAdLoader(services::FullScreenAdKind::AppOpen, adUnit, appOpenLoadLog(adUnit)) {}

std::shared_ptr<GAD_AppOpenAd_Helper> GAD_AppOpenAd_Helper::sharedWithAdUnit(const std::string& adUnit) {
    return sharedLoader<GAD_AppOpenAd_Helper>(adUnit);
}

void GAD_AppOpenAd_Helper::loadGad_AppOpenAd_objc(Completion completion) {
    load(std::move(completion));
}

void GAD_AppOpenAd_Helper::tryToPresentGAD_AppOpenAd_objcFromVC(const std::shared_ptr<ui::Screen>& vc,
                                                                Completion completion) {
    // This comes before the other checks so that callers never see a failure while ads are off;
    // neither the stored completion nor the interval is touched.
    if (!GAD_Network_Ads::GAD_AD_ENABLED_GLOBALLY()) {
        logLine("GAD:: Skip AppOpen ad.");
        completeAdOperation(completion, true);
        return;
    }
    // Empty until the first dismissal, so the first ad is never held back. With a 300 second
    // interval and a dismissal at 1000, an attempt at 1299 fails and one at 1300 passes, since 300
    // is not below 300.
    if (m_lastTime_AppOpenAd_presented) {
        const double elapsed = foundation::RunLoop::main().now() - *m_lastTime_AppOpenAd_presented;
        if (elapsed < GAD_Network_Ads::MIN_APPOPEN_AD_INTERVAL()) {
            logLine("GAD:: AppOpen ad -> AD_NIN_TIMEINTERVAL_NOT_REACHED! "
                    "timeElapsedSinceLastAppOpenAdPresented=" +
                    std::to_string(elapsed));
            fail(completion, FailureReason::AD_NIN_TIMEINTERVAL_NOT_REACHED, "too soon");
            return;
        }
    }
    if (!hasLoadedAd()) {
        fail(completion, FailureReason::AD_NOT_LOADED, "not loaded");
        return;
    }
    if (const auto problem = presenterProblem(vc)) {
        fail(completion, FailureReason::AD_FAILED_PRESENT_FULLSCREEN, *problem);
        return;
    }
    // Stored before presenting, because the ad may fail during the call and adDidFailToPresent()
    // needs it then. It is a copy, as the local one is still used for the report below.
    m_completionHandler = completion;
    if (const auto refusal = presentHeldAd(*vc, {})) {
        // A refused ad was never shown, so the stored copy is cleared and the caller hears of the
        // failure once, through the local copy.
        m_completionHandler = nullptr;
        fail(completion, FailureReason::AD_FAILED_PRESENT_FULLSCREEN, *refusal);
        return;
    }
    // Unless the ad has already failed on screen (and said so through the stored completion).
    if (isOnScreen())
        completeAdOperation(completion, true);
}

void GAD_AppOpenAd_Helper::fail(const Completion& completion, FailureReason reason,
                                const std::string& detail) {
    // Indexed by the value of FailureReason, so the names must keep the order of the enum; at()
    // throws for a reason without a name.
    static const std::array<const char*, 3> names{"AD_NOT_LOADED", "AD_FAILED_PRESENT_FULLSCREEN",
                                                  "AD_NIN_TIMEINTERVAL_NOT_REACHED"};
    logLine(std::string("GAD:: AppOpen ad failed: ") + names.at(static_cast<std::size_t>(reason)) + " (" +
            detail + ") adUnit=" + adUnit());
    completeAdOperation(completion, false);
}

void GAD_AppOpenAd_Helper::adDidFailToPresent(const std::string& error) {
    logLine("GAD:: AppOpen ad failed to present! error=" + error + ". adUnit=" + adUnit());
    presentationEnded();
    completeAdOperation(std::exchange(m_completionHandler, {}), false);
}

void GAD_AppOpenAd_Helper::adDidDismiss() {
    logLine("GAD:: AppOpen ad dismissed. adUnit=" + adUnit());
    const Completion completion = std::exchange(m_completionHandler, {});
    completeAdOperation(completion, true);
    // The interval runs from the dismissal, not from the showing: an ad shown at 100 and closed at
    // 130 holds back the next until 430 when the interval is 300. An ad that fails on screen
    // leaves the time unchanged.
    m_lastTime_AppOpenAd_presented = foundation::RunLoop::main().now();
    presentationEnded();
}
