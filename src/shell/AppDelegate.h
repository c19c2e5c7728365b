#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ui {
class Window;
}

// The first object of the game that runs. At launch it records usage, configures the analytics client,
// may start loading the app-open ad and counts the launch; each time the application becomes active it
// asks once per process for tracking permission (on the desktop there is no such question: the answer
// comes at once, through the main queue), counts a use for the review rule, logs the activation and may
// show the app-open ad; once the tracking question is answered it starts the ad client and preloads the
// full-screen ads. It keeps no screen: screens change by replacing the window's root screen.
class AppDelegate : public std::enable_shared_from_this<AppDelegate> {
public:
    // The outside clients' own operations.
    struct Clients {
        // Configures the analytics client at this logger level.
        std::function<void(int loggerLevel)> configureAnalytics;
        // The user's language code ("en").
        std::function<std::string()> languageCode;
    };

    static constexpr int analyticsLoggerLevel = 5;
    static constexpr const char* countAppLaunchedKey = "AppLog.countAppLaunched";

    // Test-device identifiers for the ad client: a setting; these are the defaults.
    static std::vector<std::string> defaultTestDeviceIdentifiers();

    explicit AppDelegate(Clients clients = {},
                         std::vector<std::string> testDeviceIdentifiers = defaultTestDeviceIdentifiers());

    const std::shared_ptr<ui::Window>& window() const { return m_window; }
    // Also the application window that screens change the root of.
    void setWindow(std::shared_ptr<ui::Window> window);
    bool appTrackingTransparencyRequested() const { return m_appTrackingTransparencyRequested; }

    // Always true; there are no launch options.
    bool applicationDidFinishLaunchingWithOptions();
    void applicationWillEnterForeground();
    void applicationDidBecomeActive();

    // The launches counted so far; absent (or no integer) reads as 0.
    static std::int64_t appLog_countAppLaunched();

private:
    void _requestAppTrackingTransparencyPermission();
    void ATT_authorizationDidComplete_();
    void adClientDidStart();

    Clients m_clients;
    std::vector<std::string> m_testDeviceIdentifiers;
    std::shared_ptr<ui::Window> m_window;
    bool m_appTrackingTransparencyRequested{false};
};
