#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

// The build's version texts: the short one for people, the build number that launches compare.
struct AppBuildInfo {
    std::string shortVersion;
    std::string buildVersion;
};

// Usage facts kept in the standard defaults store: the build of the last launch and of the first one, when
// the application was installed and last used, and whether this launch runs a newer build than the last.
// Dates are seconds since 1970 on the wall clock (they are calendar dates, not intervals). Main thread only.
class AppUsageHelper {
public:
    // This build's number, or nullopt when the build text is no whole number ("42" is, "1.2" and "" are not).
    static std::optional<std::int64_t> currentBuildVersion();
    static std::optional<std::int64_t> savedCurrentAppBuildVersion();
    static std::optional<std::int64_t> initialAppBuildVersion();

    // Each returns false and stores nothing when the build number cannot be parsed; the initial version is
    // also kept when one is stored already.
    static bool saveCurrentAppBuildVersion();
    static bool saveInitialAppBuildVersion();

    // True when no build was saved before; false when this build's number cannot be parsed; otherwise
    // whether the saved build is older than this one.
    static bool isAppUpdatedFromPreviousVersion();

    static std::optional<double> dateAppLastUsed();
    static std::optional<double> dateAppLastInstalled();
    static void saveDateAppLastUsed();
    static void saveDateAppLastInstalled(); // only when no install date is stored

    // The launch's record: both build versions, the last-used date, and the install date when absent.
    static void saveAppBuildVersionUsage();

    static constexpr const char* currentBuildVersionKey{"AppLog.currentAppBuildVersion"};
    static constexpr const char* initialBuildVersionKey{"AppLog.initialAppBuildVersion"};
    static constexpr const char* dateLastUsedKey{"AppLog.DateAppLastUsed"};
    static constexpr const char* dateLastInstalledKey{"AppLog.DateAppLastInstalled"};

    static const AppBuildInfo& buildInfo();
    static void setBuildInfo(AppBuildInfo info);
    // Seconds since 1970 now; an empty function restores the system clock.
    static void setWallClock(std::function<double()> clock);
};
