/*
 * Runs the steps of launching and activating the app and brings up the ad client. Launch logs and
 * saves the build version, sets up analytics, preloads the app-open ad if the policy allows it and
 * counts the launch. Each activation records usage and may present that ad on the root screen. The
 * first one also posts the tracking answer, which starts the ad client; once that has started, the
 * other ads are preloaded and the root screen is told. The posted steps hold weak pointers, so the
 * delegate must be owned by a shared pointer or they do nothing.
 */
#include "shell/AppDelegate.h"

#include "ads/FullScreenAdLoaders.h"
#include "ads/GAD_Network_Ads.h"
#include "ads/StrictNumbers.h"
#include "engagement/AppStoreReviewHelper.h"
#include "engagement/AppUsageHelper.h"
#include "platform/foundation/DefaultsStore.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/RunLoop.h"
#include "platform/services/AdClient.h"
#include "platform/services/AnalyticsSink.h"
#include "platform/ui/ApplicationWindow.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"

#include <QDateTime>
#include <QLocale>
#include <QTimeZone>

namespace {

// A missing value prints as 0, so the log does not tell it from a stored 0.
std::string shown(const std::optional<std::int64_t>& value) {
    return std::to_string(value.value_or(0));
}

// Takes seconds since the epoch and prints them in UTC, which is why the offset can be fixed text.
// Parts of a millisecond are cut off: 1.5 becomes 1500 ms and prints as one second past the epoch.
std::string shownDate(const std::optional<double>& seconds) {
    if (!seconds) {
        return "(null)";
    }
    return QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(*seconds * 1000.0), QTimeZone::utc())
        .toString("yyyy-MM-dd HH:mm:ss +0000")
        .toStdString();
}

std::string systemLanguageCode() {
    return QLocale::languageToCode(QLocale::system().language()).toStdString();
}

foundation::DefaultsStore& store() {
    return foundation::DefaultsStore::standard();
}

} // namespace

std::vector<std::string> AppDelegate::defaultTestDeviceIdentifiers() {
    return {"0C0FFEE0000000000000000000000001", "0C0FFEE0000000000000000000000002",
            "0C0FFEE0000000000000000000000003", "0C0FFEE0000000000000000000000004",
            "0C0FFEE0000000000000000000000005"};
}

AppDelegate::AppDelegate(Clients clients, std::vector<std::string> testDeviceIdentifiers)
    : m_clients(std::move(clients)), m_testDeviceIdentifiers(std::move(testDeviceIdentifiers)) {}

// While the window is null or has no root screen, activation presents no ad and the ad client's
// start is reported to no screen.
void AppDelegate::setWindow(std::shared_ptr<ui::Window> window) {
    m_window = std::move(window);
    ui::setApplicationWindow(m_window);
}

// A missing count and a stored value that is not a whole number both read as 0; launch logs the
// second case separately.
std::int64_t AppDelegate::appLog_countAppLaunched() {
    return storedInteger(store(), countAppLaunchedKey).value_or(0);
}

bool AppDelegate::applicationDidFinishLaunchingWithOptions() {
    // These are read and logged before the usage is saved further down, so that they describe what
    // the previous run left behind.
    const auto current = AppUsageHelper::currentBuildVersion();
    const auto saved = AppUsageHelper::savedCurrentAppBuildVersion();
    const auto initial = AppUsageHelper::initialAppBuildVersion();
    const bool updated = AppUsageHelper::isAppUpdatedFromPreviousVersion();
    foundation::logLine("AppUsageHelper:: currentBuildVersion=" + shown(current) +
                        ", savedBuildVersion=" + shown(saved) + ", initialAppBuildVersion=" + shown(initial) +
                        ", isAppUpdatedFromPreviousVersion-> " + (updated ? "YES" : "NO"));
    foundation::logLine("AppUsageHelper:: dateAppLastUsed=" + shownDate(AppUsageHelper::dateAppLastUsed()));
    AppUsageHelper::saveAppBuildVersionUsage();

    if (m_clients.configureAnalytics) {
        m_clients.configureAnalytics(analyticsLoggerLevel);
    }
    foundation::logLine("AppDelegate:: analytics client configured, loggerLevel=" +
                        std::to_string(analyticsLoggerLevel));

    // The policy reads the count before this launch adds itself to it.
    if (GAD_Network_Ads::SHOULD_SHOW_APPOPEN_AD()) {
        FullScreenAdLoaders::shared().loadGad_AppOpenAd_objc(GAD_Network_Ads::AD_APPOPEN(), [](bool loaded) {
            foundation::logLine(std::string("GAD:: Load AppOpen ad -> ") +
                                (loaded ? "loaded" : "failed to load"));
        });
    }

    // The key exists but does not read as an integer. This has to be tested before the new count
    // is written over it.
    if (store().objectForKey(countAppLaunchedKey) && !storedInteger(store(), countAppLaunchedKey)) {
        foundation::logLine(std::string("AppDelegate:: ") + countAppLaunchedKey +
                            " holds no whole number; the launches are counted from 0 again");
    }
    const std::int64_t launches = appLog_countAppLaunched();
    // A negative count is raised to 0 first, and the addition stops at the largest value instead
    // of overflowing: 7 becomes 8, and -3 becomes 1.
    store().setInteger(countAppLaunchedKey, saturatingAdd(std::max<std::int64_t>(launches, 0), 1));
    // Logs the count without this launch: the very first launch logs 0 and stores 1.
    foundation::logLine("AppDelegate:: countAppLaunched=" + std::to_string(launches));
    return true;
}

void AppDelegate::applicationWillEnterForeground() {
    foundation::logLine("AppDelegate:: applicationWillEnterForeground:!");
}

void AppDelegate::applicationDidBecomeActive() {
    foundation::logLine("AppDelegate:: applicationDidBecomeActive:!");
    _requestAppTrackingTransparencyPermission();
    AppStoreReviewHelper::increaseAppUsageCounter();
    AppStoreReviewHelper::checkAndRequestReview();
    services::AnalyticsSink::shared().logEvent(
        "AppUsage_applicationDidBecomeActive",
        {{"langCode", m_clients.languageCode ? m_clients.languageCode() : systemLanguageCode()}});

    const std::shared_ptr<ui::Screen> root = m_window ? m_window->rootScreen() : nullptr;
    // The policy is asked again at each activation, and by now the stored count includes this
    // launch, unlike at the preload.
    if (!GAD_Network_Ads::SHOULD_SHOW_APPOPEN_AD() || !root) {
        return;
    }
    presentFullScreenAdWhenAppeared(
        *root,
        [](ui::Screen& from, FullScreenAdLoaders::Completion done) {
            FullScreenAdLoaders::shared().tryToPresentGAD_AppOpenAd_objcFromVC(GAD_Network_Ads::AD_APPOPEN(),
                                                                               from, std::move(done));
        },
        [](bool shownAd) {
            foundation::logLine(std::string("GAD:: Try to prsent AppOpen ad -> ") +
                                (shownAd ? "succeedded" : "failed") + "!");
        });
}

// The desktop has no tracking question: the answer is "continue", at once but never inside this call.
void AppDelegate::_requestAppTrackingTransparencyPermission() {
    if (m_appTrackingTransparencyRequested) {
        return;
    }
    // Set before the task is posted, so that a second activation arriving before the task runs
    // does not start the ad client twice. It is not reset here, so the request is made once per
    // delegate.
    m_appTrackingTransparencyRequested = true;
    foundation::RunLoop::main().post([weak = weak_from_this()] {
        if (const auto self = weak.lock()) {
            self->ATT_authorizationDidComplete_();
        }
    });
}

void AppDelegate::ATT_authorizationDidComplete_() {
    services::AdClient& client = services::AdClient::shared();
    // Given before the start, so that they are in place when the preloads are requested.
    client.setTestDeviceIdentifiers(m_testDeviceIdentifiers);
    // The ad client may answer on a thread of its own; the preloads and the root screen belong to the main
    // thread.
    client.start([weak = weak_from_this()] {
        // The outer callback only passes the weak pointer on. Locking it on the main thread alone
        // means that the delegate's last reference cannot be dropped on the ad client's thread.
        foundation::RunLoop::main().post([weak] {
            if (const auto self = weak.lock()) {
                self->adClientDidStart();
            }
        });
    });
}

void AppDelegate::adClientDidStart() {
    foundation::logLine("AppDelegate:: ad client started!");
    FullScreenAdLoaders& loaders = FullScreenAdLoaders::shared();
    for (const std::string& unit :
         {GAD_Network_Ads::AD_INTERSTITIAL_WILL_START_NEW_GAME(),
          GAD_Network_Ads::AD_INTERSTITIAL_START_NEW_GAME(), GAD_Network_Ads::AD_INTERSTITIAL_GAME_OVER()}) {
        // The empty completion means that a failed preload is not noticed here. The app-open unit
        // is not in these lists because launch requests it.
        loaders.loadGAD_Interstitial_objc(unit, {});
    }
    // The camera solution's unit too: otherwise the first camera-solution ad of every process finds
    // nothing loaded, and the finished scan is thrown away with a message that blames the network.
    for (const std::string& unit :
         {GAD_Network_Ads::AD_REWARDED_UNDO(), GAD_Network_Ads::AD_REWARDED_AI_HINTING(),
          GAD_Network_Ads::AD_REWARDED_AI_SOLVE(), GAD_Network_Ads::AD_REWARDED_SHOW_CUBEIN2D(),
          GAD_Network_Ads::AD_REWARDED_SHOW_CAMERA_CUBE_SOLUTION()}) {
        loaders.loadGAD_RewardedAd_objc(unit, {});
    }
    // Told once the loads have been requested, not once they have finished. A root screen that is
    // not an AdClientStartReceiver is passed over.
    if (const auto root = m_window ? m_window->rootScreen() : nullptr) {
        if (auto* receiver = dynamic_cast<AdClientStartReceiver*>(root.get())) {
            receiver->ATT_authorizationDidComplete_();
        }
    }
}
