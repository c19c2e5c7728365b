#include "ShellFixture.h"
#include "ads/GADFullScreenAdLoaders.h"
#include "ads/GAD_InterstitialAd_Helper.h"
#include "ads/GAD_Network_Ads.h"
#include "app/GameApplication.h"
#include "platform/services/ManualAdClient.h"
#include "play/GameWinViewController.h"
#include "play/PlayCubeScreen.h"
#include "shell/MainMenuViewController.h"
#include "solvers/CubeSolver_BiDi_BFS.h"

namespace {

// The shell with the real ad loaders on the manual ad client, ads on. Loaders live for the process, so
// every case uses units of its own, as a fresh process would have fresh loaders.
class ShellAds : public ShellFixture {
protected:
    ShellAds() {
        FullScreenAdLoaders::setShared(std::make_shared<GADFullScreenAdLoaders>());
        useFreshUnits();
    }
    ~ShellAds() override {
        harness.window().setRootScreen(nullptr);
        services::AdClient::setShared(nullptr);
    }

    static void useFreshUnits() {
        static int generation = 0;
        AdSettings settings;
        for (std::string* unit :
             {&settings.appOpen, &settings.interstitialWillStartNewGame, &settings.interstitialStartNewGame,
              &settings.interstitialGameOver, &settings.bannerGamePlay})
            *unit = "demo-units-0000000000000001/3" + std::to_string(100000000 + ++generation);
        GAD_Network_Ads::setSettings(settings);
    }

    // The game as the program starts it, then the manual client in place of the house ads.
    std::unique_ptr<GameApplication> startGame() {
        auto game = std::make_unique<GameApplication>(harness.windowPtr());
        services::AdClient::setShared(client);
        return game;
    }

    std::shared_ptr<services::ManualAdClient> client = std::make_shared<services::ManualAdClient>();
};

TEST_F(ShellAds, TheAppOpenAdIsLoadedFromTheThirdLaunchAndShownFromTheSecondWhenLoaded) {
    const struct {
        int launch;
        bool loadedAtLaunch;
        const char* tried;
    } cases[] = {{1, false, nullptr},
                 {2, false, "GAD:: Try to prsent AppOpen ad -> failed!"},
                 {3, true, "GAD:: Try to prsent AppOpen ad -> succeedded!"}};
    for (const auto& c : cases) {
        SCOPED_TRACE("launch " + std::to_string(c.launch));
        useFreshUnits();
        journal.clear();
        defaults.store().setInteger("AppLog.countAppLaunched", c.launch - 1);
        auto game = startGame();
        game->launch(3);
        const auto& log = client->loadLog();
        const bool loading = !log.empty() && log.back().first == services::FullScreenAdKind::AppOpen &&
                             log.back().second == GAD_Network_Ads::AD_APPOPEN();
        EXPECT_EQ(loading, c.loadedAtLaunch);
        std::shared_ptr<services::ManualAd> ad;
        if (loading)
            ad = client->fillNextLoad();
        game->didBecomeActive();
        harness.runPending();
        EXPECT_EQ(entries("log GAD:: Try to prsent AppOpen ad").size(), c.tried ? 1u : 0u);
        if (c.tried) {
            EXPECT_TRUE(logged(c.tried));
        }
        EXPECT_EQ(client->unansweredLoadCount(), 0u) << "an app-open ad that is not there starts no load";
        if (ad) {
            EXPECT_EQ(ad->presentedFrom(), harness.window().rootScreen().get());
            ad->dismiss();
            client->answerEveryLoadWithNothing();
        }
        harness.window().setRootScreen(nullptr);
    }
}

TEST_F(ShellAds, ANewGameFromTheMenuShowsItsInterstitialOverTheNewPlayScreenOnceItIsOnScreen) {
    auto game = startGame();
    game->launch(3);
    GAD_InterstitialAd_Helper::sharedWithAdUnit(GAD_Network_Ads::AD_INTERSTITIAL_WILL_START_NEW_GAME())
        ->loadGAD_Interstitial_objc();
    const auto ad = client->fillNextLoad();
    tap("buttonShowMenu");
    harness.advance(0.6);
    tap("buttonNewGame");
    harness.advance(0.5);
    tap("cubeRank4");
    tap("buttonOk");
    harness.advance(0.5);
    const auto play = std::dynamic_pointer_cast<PlayCubeScreen>(harness.window().rootScreen());
    ASSERT_NE(play, nullptr);
    EXPECT_EQ(play->controller()->numLayers(), 4);
    EXPECT_EQ(ad->presentCount(), 1);
    EXPECT_EQ(ad->presentedFrom(), play.get());
}

TEST_F(ShellAds, AWonGameShowsTheGameOverInterstitialOverTheWinScreen) {
    auto game = startGame();
    // A seeded scramble: now and then the random turns of a 2x2 undo one another and leave nothing to solve.
    seedPlayScreens(5);
    game->launch(2);
    GAD_InterstitialAd_Helper::sharedWithAdUnit(GAD_Network_Ads::AD_INTERSTITIAL_GAME_OVER())
        ->loadGAD_Interstitial_objc();
    const auto ad = client->fillNextLoad();
    auto play = std::dynamic_pointer_cast<PlayCubeScreen>(harness.window().rootScreen());
    ASSERT_NE(play, nullptr);
    // The scramble's own interstitial is not loaded: the scramble follows at once.
    tap("buttonScramleCubes");
    harness.advance(3.0);
    PlayCubeViewController& controller = *play->controller();
    ASSERT_TRUE(controller.cubeNodesScrambled());
    // On a clock that stands still the search never runs out of time, however busy the machine is.
    const auto solution = CubeSolver_BiDi_BFS([] {
                              return int64_t{0};
                          }).solve(controller.gameScene().cubeModel().convertCubeToFaceletsString(), true, 0);
    ASSERT_TRUE(solution);
    ASSERT_FALSE(solution->empty()) << "the seeded scramble leaves something to solve";
    controller.performRotationActionsBySolutionString(*solution, false, 0.3, true, {});
    harness.advance(20.0);
    const auto win = std::dynamic_pointer_cast<GameWinViewController>(harness.window().rootScreen());
    ASSERT_NE(win, nullptr);
    EXPECT_EQ(ad->presentCount(), 1);
    EXPECT_EQ(ad->presentedFrom(), win.get());
    EXPECT_TRUE(logged("GAD:: presentGADInterstitial(AD_INTERSTITIAL_GAME_OVER)..."));
}

} // namespace
