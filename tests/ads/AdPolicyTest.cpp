/*
 * Exercises the ad policy's static queries: which placements may show, how far apart app-open ads
 * must be, what form the identifiers have and how a launch turns ads off. Each test sets the
 * inputs first (settings, region provider, launch count in a temporary defaults store) and then
 * reads the answers, mostly from a table of cases. Settings and region provider are shared by the
 * whole process, so the fixture puts them back after each test.
 */
#include "TemporaryDefaults.h"
#include "ads/GAD_Network_Ads.h"
#include "platform/foundation/Log.h"

#include <gtest/gtest.h>
#include <set>

namespace {

class AdPolicy : public ::testing::Test {
protected:
    // The body runs before the defaults member is destroyed, so the temporary store still exists
    // while the static state is reset.
    ~AdPolicy() override {
        GAD_Network_Ads::setSettings({});
        GAD_Network_Ads::setRegionProvider({});
    }

    // No count removes the key instead of storing a zero, so a row for an absent count is not
    // affected by what an earlier row stored.
    void useLaunchCount(std::optional<foundation::DefaultsValue> count) {
        if (count)
            defaults.store().setObject(GAD_Network_Ads::launchCountKey, *count);
        else
            defaults.store().removeObjectForKey(GAD_Network_Ads::launchCountKey);
    }

    void enableAds(bool enabled) {
        AdSettings settings;
        settings.adsEnabled = enabled;
        GAD_Network_Ads::setSettings(settings);
    }

    TemporaryDefaults defaults;
};

TEST_F(AdPolicy, PlacementsFollowTheSwitchAndTheLaunchCount) {
    using V = foundation::DefaultsValue;
    // The banner and will-start columns follow the switch alone. Game start and game over also
    // need a count of at least 1, app-open at least 2. A negative count or the text "5" gives the
    // same answers as no count.
    const struct {
        bool enabled;
        std::optional<V> count;
        bool banner, willStartNewGame, gameStart, gameOver, appOpen;
    } cases[] = {
        {true, std::nullopt, true, true, false, false, false},
        {true, V{std::int64_t{0}}, true, true, false, false, false},
        {true, V{std::int64_t{1}}, true, true, true, true, false},
        {true, V{std::int64_t{2}}, true, true, true, true, true},
        {true, V{std::int64_t{-3}}, true, true, false, false, false},
        {true, V{std::string("5")}, true, true, false, false, false},
        {false, std::nullopt, false, false, false, false, false},
        {false, V{std::int64_t{1}}, false, false, false, false, false},
        {false, V{std::int64_t{2}}, false, false, false, false, false},
    };
    for (const auto& c : cases) {
        enableAds(c.enabled);
        useLaunchCount(c.count);
        SCOPED_TRACE(testing::Message() << "enabled=" << c.enabled << " count="
                                        << (c.count ? testing::PrintToString(c.count->value) : "absent"));
        EXPECT_EQ(GAD_Network_Ads::GAD_AD_ENABLED_GLOBALLY(), c.enabled);
        EXPECT_EQ(GAD_Network_Ads::SHOULD_SHOW_BANNER_AD(), c.banner);
        EXPECT_EQ(GAD_Network_Ads::SHOULD_SHOW_INTERSTITIAL_WILL_START_NEW_GAME(), c.willStartNewGame);
        EXPECT_EQ(GAD_Network_Ads::SHOULD_SHOW_INTERSTITIAL_AD_GAME_START(), c.gameStart);
        EXPECT_EQ(GAD_Network_Ads::SHOULD_SHOW_INTERSTITIAL_AD_GAME_OVER(), c.gameOver);
        EXPECT_EQ(GAD_Network_Ads::SHOULD_SHOW_APPOPEN_AD(), c.appOpen);
    }
}

// Counts 1 and 2 lie on either side of the app-open threshold, and nothing is reconfigured between
// the calls, so a cached count would fail the second check.
TEST_F(AdPolicy, TheLaunchCountIsReadFreshOnEveryCall) {
    useLaunchCount(foundation::DefaultsValue{std::int64_t{1}});
    EXPECT_FALSE(GAD_Network_Ads::SHOULD_SHOW_APPOPEN_AD());
    useLaunchCount(foundation::DefaultsValue{std::int64_t{2}});
    EXPECT_TRUE(GAD_Network_Ads::SHOULD_SHOW_APPOPEN_AD());
}

TEST_F(AdPolicy, AppOpenIntervalIsShorterInChinaOnly) {
    // The region is compared without regard to case but as a whole: "cn" gives 180, while "CNX",
    // an empty region and a missing one give 300.
    const struct {
        std::optional<std::string> region;
        double interval;
    } cases[] = {{"CN", 180},  {"cn", 180}, {"Cn", 180},        {"US", 300},
                 {"CNX", 300}, {"", 300},   {std::nullopt, 300}};
    std::vector<std::string> log;
    // The sink refers to the local log, so it has to be removed before this test returns.
    foundation::setLogSink([&](const std::string& line) { log.push_back(line); });
    for (const auto& c : cases) {
        GAD_Network_Ads::setRegionProvider([&] { return c.region; });
        EXPECT_EQ(GAD_Network_Ads::MIN_APPOPEN_AD_INTERVAL(), c.interval) << c.region.value_or("none");
        // The interval query logs the region it used; a missing region is written as "n/a", an
        // empty one as nothing after the equals sign.
        EXPECT_EQ(log.back(), "GAD:: Locale: Locale.current.region?.identifier=" + c.region.value_or("n/a"));
    }
    foundation::setLogSink({});
}

TEST_F(AdPolicy, EveryPlacementHasItsOwnUnitOfTheNetworksForm) {
    const std::vector<std::string> units{
        GAD_Network_Ads::AD_BANNER_GAME_PLAY(),
        GAD_Network_Ads::AD_APPOPEN(),
        GAD_Network_Ads::AD_INTERSTITIAL_WILL_START_NEW_GAME(),
        GAD_Network_Ads::AD_INTERSTITIAL_START_NEW_GAME(),
        GAD_Network_Ads::AD_INTERSTITIAL_GAME_OVER(),
        GAD_Network_Ads::AD_REWARDED_UNDO(),
        GAD_Network_Ads::AD_REWARDED_AI_HINTING(),
        GAD_Network_Ads::AD_REWARDED_AI_SOLVE(),
        GAD_Network_Ads::AD_REWARDED_SHOW_CUBEIN2D(),
        GAD_Network_Ads::AD_REWARDED_SHOW_CAMERA_CUBE_SOLUTION(),
    };
    // A set drops duplicates, so equal sizes prove that no two placements share a unit.
    EXPECT_EQ(std::set(units.begin(), units.end()).size(), units.size());
    for (const std::string& unit : units) {
        EXPECT_EQ(unit.size(), 38u) << unit;
        EXPECT_TRUE(isAdIdentifier(unit, '/')) << unit;
    }
    EXPECT_TRUE(isAdIdentifier(GAD_Network_Ads::APP_ID(), '~'));
    EXPECT_FALSE(isAdIdentifier(GAD_Network_Ads::APP_ID(), '/'));
    // Near misses: one has a letter among its digits, the other is a digit shorter after the
    // slash.
    EXPECT_FALSE(isAdIdentifier("demo-units-000000000000000x/1000000001", '/'));
    EXPECT_FALSE(isAdIdentifier("demo-units-0000000000000001/100000001", '/'));
}

TEST_F(AdPolicy, CommandLineAndSettingsFileCanTurnAdsOff) {
    // The flag wins over a stored true, and a stored false is enough without the flag. The text
    // "NO" is not a boolean and leaves ads on.
    const struct {
        std::vector<std::string> arguments;
        std::optional<foundation::DefaultsValue> stored;
        bool enabled;
    } cases[] = {
        {{"cube"}, std::nullopt, true},
        {{"cube", "--no-ads"}, std::nullopt, false},
        {{"cube"}, foundation::DefaultsValue{false}, false},
        {{"cube"}, foundation::DefaultsValue{true}, true},
        {{"cube", "--no-ads"}, foundation::DefaultsValue{true}, false},
        {{"cube"}, foundation::DefaultsValue{std::string("NO")}, true},
    };
    for (const auto& c : cases) {
        if (c.stored)
            defaults.store().setObject(AdSettings::adsEnabledKey, *c.stored);
        else
            defaults.store().removeObjectForKey(AdSettings::adsEnabledKey);
        // The stored value must be in place, or erased, before this call, because the launch
        // configuration combines it with the arguments.
        GAD_Network_Ads::configureForLaunch(c.arguments);
        EXPECT_EQ(GAD_Network_Ads::GAD_AD_ENABLED_GLOBALLY(), c.enabled)
            << testing::PrintToString(c.arguments);
    }
}

} // namespace
