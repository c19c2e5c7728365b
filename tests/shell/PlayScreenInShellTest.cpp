#include "ShellFixture.h"
#include "app/GameApplication.h"
#include "model/GameSettings.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Overlay.h"
#include "platform/ui/ScreenFactory.h"
#include "platform/ui/TransitionView.h"
#include "play/GameScenePlayScene.h"
#include "play/GameWinViewController.h"
#include "play/PlayCubeScreen.h"
#include "play/PlaySolver.h"
#include "scene/GameScene.h"
#include "shell/MainMenuViewController.h"

#include <random>

namespace {

// The application as the game starts it, on a play screen whose scrambles are seeded.
class PlayScreenInShell : public ShellFixture {
protected:
    PlayScreenInShell() {
        ui::ScreenFactory::shared().registerScreen("GamePlay", [] {
            auto play = std::make_shared<PlayCubeScreen>();
            auto engine = std::make_shared<std::mt19937>(11);
            play->setRandomSource([engine](uint32_t bound) {
                return std::uniform_int_distribution<uint32_t>(0, bound - 1)(*engine);
            });
            return play;
        });
    }

    std::shared_ptr<PlayCubeScreen> playScreen() {
        return std::dynamic_pointer_cast<PlayCubeScreen>(harness.window().rootScreen());
    }
    std::optional<ui::Transition> transitionRunning() {
        for (const auto& view : harness.window().view().subviews()) {
            if (const auto* cover = dynamic_cast<const ui::TransitionView*>(view.get())) {
                return cover->transition();
            }
        }
        return std::nullopt;
    }
    // Scrambles the cube and plays its solution as the player's moves, up to the win.
    void winTheGame(PlayCubeScreen& play) {
        tap("buttonScramleCubes");
        harness.advance(8.0);
        background.runAll();
        harness.runPending();
        PlayCubeViewController& controller = *play.controller();
        const std::string facelets = controller.gameScene().cubeModel().convertCubeToFaceletsString();
        const auto solution =
            PlaySolver::facade().solutionForNumLayers(controller.numLayers(), facelets, 20, 10000, 0, 0);
        ASSERT_TRUE(solution);
        controller.performRotationActionsBySolutionString(*solution, false, 0.3, true, {});
        harness.advance(20.0);
    }

    GameApplication game{harness.windowPtr()};
};

TEST_F(PlayScreenInShell, MenuAndBackReturnTheSamePlayScreenEachTime) {
    game.launch(3);
    const auto first = playScreen();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(menu()->currentPlayCubeVC(), first) << "kept from the moment its view loaded";
    for (int round = 0; round < 2; ++round) {
        tap("buttonShowMenu");
        EXPECT_EQ(transitionRunning(), ui::Transition::FlipFromLeft);
        harness.advance(0.6);
        EXPECT_EQ(harness.window().rootScreen(), std::static_pointer_cast<ui::Screen>(menu()));
        tap("buttonDismissMenu");
        EXPECT_EQ(transitionRunning(), ui::Transition::FlipFromRight);
        harness.advance(0.6);
        EXPECT_EQ(playScreen(), first);
    }
}

TEST_F(PlayScreenInShell, TheSettingsButtonSaysTheSheetIsNotThereYet) {
    game.launch(3);
    tap("buttonShowGameSettings");
    auto* note = harness.find<ui::Overlay>("overlay");
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->text(), "The settings are not available yet.");
    EXPECT_EQ(playScreen()->presentedScreen(), nullptr);
}

// A new game replaces the play screen: the old one goes, and with it its place in the settings' listeners
// and the application's observers, so nothing grows game after game and only the current screen reacts.
TEST_F(PlayScreenInShell, OnlyTheCurrentPlayScreenHearsSettingsAndNotices) {
    game.launch(3);
    auto& notices = foundation::NotificationCenter::defaultCenter();
    const std::size_t listeners = GameSettings::sharedInstance().delegateCount();
    const std::size_t observers = notices.observerCount("applicationDidEnterBackground");
    std::weak_ptr<PlayCubeScreen> previous = playScreen();
    for (int order : {2, 4, 5}) {
        menu()->domShowPlayCubeViewControllerWithNumLayers(order, *playScreen());
        harness.advance(0.1);
        EXPECT_TRUE(previous.expired()) << "the replaced play screen has gone";
        previous = playScreen();
    }
    EXPECT_EQ(GameSettings::sharedInstance().delegateCount(), listeners);
    EXPECT_EQ(notices.observerCount("applicationDidEnterBackground"), observers);

    GameSettings::sharedInstance().setCubeZoom(0.5f);
    auto& scene = dynamic_cast<GameScenePlayScene&>(playScreen()->controller()->gameScene());
    EXPECT_DOUBLE_EQ(scene.scene()->cubeZoom(), 0.5) << "the current screen's scene follows the settings";
    tap("buttonScramleCubes");
    harness.advance(8.0);
    game.didEnterBackground();
    const double paused = playScreen()->stopWatchTimeInterval();
    harness.advance(2.0);
    EXPECT_DOUBLE_EQ(playScreen()->stopWatchTimeInterval(), paused)
        << "the stopwatch pauses in the background";
    game.willEnterForeground();
    harness.advance(1.0);
    EXPECT_GT(playScreen()->stopWatchTimeInterval(), paused);
}

TEST_F(PlayScreenInShell, AWinHandsTheGameToTheWinScreenAndPlayAgainStartsAnother) {
    game.launch(2);
    const auto play = playScreen();
    winTheGame(*play);
    auto win = std::dynamic_pointer_cast<GameWinViewController>(harness.window().rootScreen());
    ASSERT_NE(win, nullptr);
    EXPECT_EQ(win->numLayers(), 2);
    EXPECT_GT(win->timeIntervalElapsed(), 0.0);
    EXPECT_EQ(play->controller()->gameState(), GAME_STATE_SOLVED);
    EXPECT_EQ(menu()->currentPlayCubeVC(), play) << "the won game's screen is kept";

    tap("buttonPlayAgain");
    const auto next = playScreen();
    ASSERT_NE(next, nullptr);
    EXPECT_NE(next, play);
    EXPECT_EQ(next->controller()->numLayers(), 2);
    EXPECT_EQ(menu()->currentPlayCubeVC(), next);
}

TEST_F(PlayScreenInShell, TheRootPlayScreenLoadsItsInterstitialsWhenTheAdClientHasStarted) {
    useAds(true);
    game.launch(3);
    playScreen()->ATT_authorizationDidComplete_();
    EXPECT_TRUE(logged("PlayCubeViewController:: _ATT_authorizationDidComplete()!"));
    EXPECT_EQ(entries("load interstitial").size(), 3u);
}

} // namespace
