/*
 * Drives the startup ad calls against the fixture's client, whose loads wait for the test to
 * answer them, and checks which loads are requested and which lines are logged. One test replays
 * three launches by writing the launch counter itself, with ads on and off; the other compares the
 * whole load log with the expected order of units. Both install fresh unit ids through the global
 * settings before calling the startup code.
 */
#include "ads/FullScreenAdStartup.h"

#include "AdTestSupport.h"

#include <gtest/gtest.h>

namespace {

using services::FullScreenAdKind;

class AdStartup : public ::testing::Test, protected AdFixture {
protected:
    // Every unit of its own, as a fresh process has fresh loaders.
    static AdSettings freshUnits(bool adsEnabled) {
        AdSettings settings;
        settings.adsEnabled = adsEnabled;
        for (std::string* unit :
             {&settings.appOpen, &settings.interstitialWillStartNewGame, &settings.interstitialStartNewGame,
              &settings.interstitialGameOver, &settings.rewardedUndo, &settings.rewardedAIHinting,
              &settings.rewardedAISolve, &settings.rewardedShowCubeIn2D,
              &settings.rewardedShowCameraCubeSolution})
            *unit = freshUnit();
        return settings;
    }

    // Since the last mark().
    bool logged(const std::string& line) const {
        const auto& log = defaults.log();
        // Skips the entries that were there at mark(), so a line logged for an earlier launch in
        // the table can't satisfy the current one.
        return std::find(log.begin() + std::ptrdiff_t(m_mark), log.end(), line) != log.end();
    }
    void mark() { m_mark = defaults.log().size(); }

private:
    std::size_t m_mark{0};
};

TEST_F(AdStartup, TheAppOpenAdIsLoadedFromTheThirdLaunchAndTriedFromTheSecond) {
    // Launch 2 tries without having loaded anything, so it logs a failure; launch 3 has loaded
    // first and can show. Launch 1 logs neither result.
    const struct {
        int launch;
        bool loadRequested;
        bool tried;
        bool shown;
    } cases[] = {{1, false, false, false}, {2, false, true, false}, {3, true, true, true}};
    for (const bool adsEnabled : {true, false}) {
        for (const auto& c : cases) {
            SCOPED_TRACE("launch " + std::to_string(c.launch) + (adsEnabled ? ", ads on" : ", ads off"));
            GAD_Network_Ads::setSettings(freshUnits(adsEnabled));
            mark();
            // The client and its log last through all six cases, so a request shows only as growth
            // from here.
            const std::size_t loadsBefore = client->loadLog().size();
            // The launch is counted after the launch's own app-open decision, before the activation's.
            defaults.store().setInteger("AppLog.countAppLaunched", c.launch - 1);
            // The load decision sees one launch fewer than the presentation below: 1 then 2 for
            // launch 2, 2 then 3 for launch 3. That is why trying starts one launch before
            // loading.
            FullScreenAdStartup::loadAppOpenAdAtLaunch();
            defaults.store().setInteger("AppLog.countAppLaunched", c.launch);
            const bool requested = client->loadLog().size() > loadsBefore;
            EXPECT_EQ(requested, c.loadRequested && adsEnabled);
            if (requested) {
                EXPECT_EQ(client->loadLog().back(),
                          std::make_pair(FullScreenAdKind::AppOpen, GAD_Network_Ads::AD_APPOPEN()));
                client->fillNextLoad();
                EXPECT_TRUE(logged("GAD:: Load AppOpen ad -> loaded"));
            }
            FullScreenAdStartup::tryToPresentAppOpenAd(screen);
            // Lets queued work finish before the result lines are looked for.
            harness.runPending();
            // The spelling is part of the match, as logged() compares whole lines.
            EXPECT_EQ(logged("GAD:: Try to prsent AppOpen ad -> succeedded!"), c.shown && adsEnabled);
            EXPECT_EQ(logged("GAD:: Try to prsent AppOpen ad -> failed!"), c.tried && !c.shown && adsEnabled);
            EXPECT_EQ(client->unansweredLoadCount(), 0u) << "a missing app-open ad starts no load";
        }
    }
}

TEST_F(AdStartup, TheAdClientsStartPreloadsTheInterstitialsThenEveryRewardedUnit) {
    GAD_Network_Ads::setSettings(freshUnits(true));
    FullScreenAdStartup::preloadAfterAdClientStart();
    const AdSettings& s = GAD_Network_Ads::settings();
    // Comparing whole vectors makes the order count too: a swapped, missing or repeated unit
    // fails.
    const std::vector<std::pair<FullScreenAdKind, std::string>> expected{
        {FullScreenAdKind::Interstitial, s.interstitialWillStartNewGame},
        {FullScreenAdKind::Interstitial, s.interstitialStartNewGame},
        {FullScreenAdKind::Interstitial, s.interstitialGameOver},
        {FullScreenAdKind::Rewarded, s.rewardedUndo},
        {FullScreenAdKind::Rewarded, s.rewardedAIHinting},
        {FullScreenAdKind::Rewarded, s.rewardedAISolve},
        {FullScreenAdKind::Rewarded, s.rewardedShowCubeIn2D},
        {FullScreenAdKind::Rewarded, s.rewardedShowCameraCubeSolution},
    };
    EXPECT_EQ(client->loadLog(), expected);

    GAD_Network_Ads::setSettings(freshUnits(false));
    FullScreenAdStartup::preloadAfterAdClientStart();
    EXPECT_EQ(client->loadLog().size(), expected.size()) << "nothing is requested with ads off";
}

} // namespace
