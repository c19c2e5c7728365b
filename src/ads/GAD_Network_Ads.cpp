/*
 * Answers the ad policy's questions from two sources: the settings held in one function-local
 * object and the launch count in the standard defaults store. The placement checks combine the
 * global switch with a threshold on that count, and the unit getters copy strings out of the
 * settings. configureForLaunch() fills the settings, so it must run before the answers are relied
 * on. The region, which only affects app-open spacing, comes from a replaceable provider or the
 * system locale.
 */
#include "ads/GAD_Network_Ads.h"

#include "ads/StrictNumbers.h"
#include "platform/foundation/DefaultsStore.h"
#include "platform/foundation/Log.h"

#include <QLocale>
#include <algorithm>
#include <cctype>

namespace {

// Built on first use, so it exists even when another file's static initialiser asks. The reference
// lets setSettings() replace the contents in place.
AdSettings& currentSettings() {
    static AdSettings settings;
    return settings;
}

std::optional<std::string> systemRegion() {
    const QLocale::Territory territory = QLocale::system().territory();
    if (territory == QLocale::AnyTerritory)
        return std::nullopt;
    return QLocale::territoryToCode(territory).toStdString();
}

GAD_Network_Ads::RegionProvider& regionProvider() {
    static GAD_Network_Ads::RegionProvider provider;
    return provider;
}

std::int64_t launchCount() {
    // A count that cannot be read is taken as 0, which keeps the placements that depend on it off.
    return storedInteger(foundation::DefaultsStore::standard(), GAD_Network_Ads::launchCountKey).value_or(0);
}

} // namespace

bool GAD_Network_Ads::GAD_AD_ENABLED_GLOBALLY() {
    return currentSettings().adsEnabled;
}
bool GAD_Network_Ads::SHOULD_SHOW_BANNER_AD() {
    return GAD_AD_ENABLED_GLOBALLY();
}
bool GAD_Network_Ads::SHOULD_SHOW_INTERSTITIAL_WILL_START_NEW_GAME() {
    return GAD_AD_ENABLED_GLOBALLY();
}
bool GAD_Network_Ads::SHOULD_SHOW_INTERSTITIAL_AD_GAME_START() {
    // With ads on, a count of 0 allows the banner and the interstitial before a new game, 1 adds
    // this one and the game-over one, and 2 adds the app-open ad.
    return GAD_AD_ENABLED_GLOBALLY() && launchCount() > 0;
}
bool GAD_Network_Ads::SHOULD_SHOW_INTERSTITIAL_AD_GAME_OVER() {
    return GAD_AD_ENABLED_GLOBALLY() && launchCount() > 0;
}
bool GAD_Network_Ads::SHOULD_SHOW_APPOPEN_AD() {
    return GAD_AD_ENABLED_GLOBALLY() && launchCount() > 1;
}

double GAD_Network_Ads::MIN_APPOPEN_AD_INTERVAL() {
    // An empty provider means the system locale. The region is asked for on each call, so a change
    // of provider applies to the next interval check.
    const std::optional<std::string> region = regionProvider() ? regionProvider()() : systemRegion();
    foundation::logLine("GAD:: Locale: Locale.current.region?.identifier=" + region.value_or("n/a"));
    if (!region)
        return 300;
    std::string upper = *region;
    // The unsigned char parameter matters: std::toupper is undefined for negative values, which a
    // plain char can hold. A region "cn" becomes "CN" and gives 180, while "us" gives 300.
    std::ranges::transform(upper, upper.begin(), [](unsigned char c) { return std::toupper(c); });
    return upper == "CN" ? 180 : 300;
}

std::string GAD_Network_Ads::APP_ID() {
    return currentSettings().appID;
}
std::string GAD_Network_Ads::AD_BANNER_GAME_PLAY() {
    return currentSettings().bannerGamePlay;
}
std::string GAD_Network_Ads::AD_APPOPEN() {
    return currentSettings().appOpen;
}
std::string GAD_Network_Ads::AD_INTERSTITIAL_WILL_START_NEW_GAME() {
    return currentSettings().interstitialWillStartNewGame;
}
std::string GAD_Network_Ads::AD_INTERSTITIAL_START_NEW_GAME() {
    return currentSettings().interstitialStartNewGame;
}
std::string GAD_Network_Ads::AD_INTERSTITIAL_GAME_OVER() {
    return currentSettings().interstitialGameOver;
}
std::string GAD_Network_Ads::AD_REWARDED_UNDO() {
    return currentSettings().rewardedUndo;
}
std::string GAD_Network_Ads::AD_REWARDED_AI_HINTING() {
    return currentSettings().rewardedAIHinting;
}
std::string GAD_Network_Ads::AD_REWARDED_AI_SOLVE() {
    return currentSettings().rewardedAISolve;
}
std::string GAD_Network_Ads::AD_REWARDED_SHOW_CUBEIN2D() {
    return currentSettings().rewardedShowCubeIn2D;
}
std::string GAD_Network_Ads::AD_REWARDED_SHOW_CAMERA_CUBE_SOLUTION() {
    return currentSettings().rewardedShowCameraCubeSolution;
}

void GAD_Network_Ads::configureForLaunch(const std::vector<std::string>& arguments) {
    // The settings are stored before the log line, which reads the switch back through the policy
    // and so reports the value now in force.
    setSettings(AdSettings::forLaunch(arguments, foundation::DefaultsStore::standard()));
    foundation::logLine(std::string("GAD:: ads enabled globally: ") +
                        (GAD_AD_ENABLED_GLOBALLY() ? "YES" : "NO"));
}

// Refers to the live object, so a reference kept by a caller shows new values after setSettings();
// copy it to keep a snapshot.
const AdSettings& GAD_Network_Ads::settings() {
    return currentSettings();
}
void GAD_Network_Ads::setSettings(AdSettings settings) {
    currentSettings() = std::move(settings);
}
void GAD_Network_Ads::setRegionProvider(RegionProvider provider) {
    regionProvider() = std::move(provider);
}
