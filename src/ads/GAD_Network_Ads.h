#pragma once

#include "ads/AdSettings.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

// The ad policy: whether ads are on at all, which placement may show now, the spacing of app-open ads and
// the unit of every placement. It keeps no state of its own beyond the launch's settings; the launch count
// is read from the standard defaults store on every call, so a fresh count takes effect at once.
// Main thread only.
class GAD_Network_Ads {
public:
    static bool GAD_AD_ENABLED_GLOBALLY();
    static bool SHOULD_SHOW_BANNER_AD();
    static bool SHOULD_SHOW_INTERSTITIAL_WILL_START_NEW_GAME();
    static bool SHOULD_SHOW_INTERSTITIAL_AD_GAME_START();
    static bool SHOULD_SHOW_INTERSTITIAL_AD_GAME_OVER();
    static bool SHOULD_SHOW_APPOPEN_AD();

    // Seconds between two app-open ads: 180 in the region "CN" (any case), otherwise and without a region
    // 300.
    static double MIN_APPOPEN_AD_INTERVAL();

    static std::string APP_ID();
    static std::string AD_BANNER_GAME_PLAY();
    static std::string AD_APPOPEN();
    static std::string AD_INTERSTITIAL_WILL_START_NEW_GAME();
    static std::string AD_INTERSTITIAL_START_NEW_GAME();
    static std::string AD_INTERSTITIAL_GAME_OVER();
    static std::string AD_REWARDED_UNDO();
    static std::string AD_REWARDED_AI_HINTING();
    static std::string AD_REWARDED_AI_SOLVE();
    static std::string AD_REWARDED_SHOW_CUBEIN2D();
    static std::string AD_REWARDED_SHOW_CAMERA_CUBE_SOLUTION();

    static constexpr const char* launchCountKey{"AppLog.countAppLaunched"};

    // The game's start-up calls this once with its command line, before any screen asks the policy.
    static void configureForLaunch(const std::vector<std::string>& arguments);

    static const AdSettings& settings();
    static void setSettings(AdSettings settings);

    // The region of the user's locale ("CN", "US", ...), or nullopt when the locale names none. An empty
    // function restores the system locale's region.
    using RegionProvider = std::function<std::optional<std::string>()>;
    static void setRegionProvider(RegionProvider provider);
};
