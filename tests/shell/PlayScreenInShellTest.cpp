/*
 * Runs the whole application on the fixture's window and manual clock, and follows a play screen
 * through the menu, the settings sheet, further games, a win and the loading of ads. Tests launch
 * the game with a cube order, then drive it by taps and direct calls, while harness.advance() lets
 * transitions, turns and the stopwatch run. Screens are compared by pointer, so a test can tell
 * the same screen coming back from a new one that looks alike. Settings and notification observers
 * are shared by the process, which is why some tests count them or put them back.
 */
#include "ScriptedMotion.h"
#include "ShellFixture.h"
#include "app/GameApplication.h"
#include "model/GameBackgroundSettingHelper.h"
#include "model/GameSettings.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/services/MotionManager.h"
#include "platform/ui/Overlay.h"
#include "platform/ui/TransitionView.h"
#include "play/GameScenePlayScene.h"
#include "play/GameWinViewController.h"
#include "play/PlayCubeScreen.h"
#include "play/PlaySolver.h"
#include "scene/GameScene.h"
#include "shell/GameSettingsVC.h"
#include "shell/MainMenuViewController.h"

namespace {

// The application as the game starts it, on a play screen whose scrambles are seeded.
class PlayScreenInShell : public ShellFixture {
protected:
    // Members are made before this body runs, so `game` has registered its screens by now and the
    // seeded factory takes the place of its own.
    PlayScreenInShell() { seedPlayScreens(11); }

    std::shared_ptr<PlayCubeScreen> playScreen() {
        // Null while another screen is the root, such as the menu or the win screen.
        return std::dynamic_pointer_cast<PlayCubeScreen>(harness.window().rootScreen());
    }
    std::optional<ui::Transition> transitionRunning() {
        // A running transition is known by the cover lying directly in the window's view; with no
        // cover there is nothing to report.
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
        // Queued background work runs only when told to. The main loop is emptied afterwards, so
        // that what this work hands back is handled before the cube is read.
        background.runAll();
        harness.runPending();
        PlayCubeViewController& controller = *play.controller();
        // Read only once the scramble has come to rest, since the solution must fit the cube as it
        // now stands.
        const std::string facelets = controller.gameScene().cubeModel().convertCubeToFaceletsString();
        const auto solution =
            PlaySolver::facade().solutionForNumLayers(controller.numLayers(), facelets, 20, 10000, 0, 0);
        // A failed assertion leaves only this helper; the calling test goes on and fails at its
        // own check for the win screen.
        ASSERT_TRUE(solution);
        controller.performRotationActionsBySolutionString(*solution, false, 0.3, true, {});
        harness.advance(20.0);
    }

    // Made after the fixture's harness, whose window it needs, and destroyed before the fixture's
    // destructor empties that window.
    GameApplication game{harness.windowPtr()};
};

TEST_F(PlayScreenInShell, MenuAndBackReturnTheSamePlayScreenEachTime) {
    game.launch(3);
    const auto first = playScreen();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(menu()->currentPlayCubeVC(), first) << "kept from the moment its view loaded";
    // The second round shows that coming back once leaves the menu able to do it again.
    for (int round = 0; round < 2; ++round) {
        tap("buttonShowMenu");
        // Checked before the clock moves, while the cover is still in the window.
        EXPECT_EQ(transitionRunning(), ui::Transition::FlipFromLeft);
        harness.advance(0.6);
        EXPECT_EQ(harness.window().rootScreen(), std::static_pointer_cast<ui::Screen>(menu()));
        tap("buttonDismissMenu");
        EXPECT_EQ(transitionRunning(), ui::Transition::FlipFromRight);
        harness.advance(0.6);
        EXPECT_EQ(playScreen(), first);
    }
}

// The corner of the first sticker picture on the cube: dark around a black-edged sticker, the sticker's own
// colour on a plain one.
QColor firstStickerCorner(const GameScene& scene) {
    // Returns the first picture found and looks no further. With no picture the colour is invalid
    // and its components read as 0.
    for (const auto& node : scene.allCubieNodes()) {
        for (const auto& material : node->geometry()->materials()) {
            if (const QImage* image = material->diffuse.image()) {
                return image->pixelColor(0, 0);
            }
        }
    }
    return {};
}

TEST_F(PlayScreenInShell, TheSettingsSheetChangesTheSceneAtOnceAndTheBackgroundStaysForTheNextGame) {
    const auto motion = std::make_shared<ScriptedMotion>();
    // Sets the documents folder and the motion manager for the process and resets both in its
    // destructor, so that an assertion leaving the test early does not pass them on to the next
    // one. It is made before launch, so the first play screen already finds them.
    struct Stand {
        Stand(const std::filesystem::path& data, std::shared_ptr<services::MotionManager> motion) {
            GameBackgroundSettingHelper::setDocumentsFolder(data);
            services::MotionManager::setShared(std::move(motion));
        }
        ~Stand() {
            GameBackgroundSettingHelper::setDocumentsFolder({});
            services::MotionManager::setShared(nullptr);
        }
    } stand(defaults.folder() / "data", motion);
    game.launch(3);
    const GameScene& scene =
        *dynamic_cast<GameScenePlayScene&>(playScreen()->controller()->gameScene()).scene();
    // Equal cache keys mean the very same image data, so a mere lookalike would not pass.
    EXPECT_EQ(scene.sceneBackground().cacheKey(),
              GameBackgroundSettingHelper::defaultUserGameBackgroundImage().cacheKey());
    tap("buttonShowGameSettings");
    harness.advance(0.5);
    const auto sheet = std::dynamic_pointer_cast<GameSettingsVC>(playScreen()->presentedScreen());
    ASSERT_NE(sheet, nullptr);
    EXPECT_DOUBLE_EQ(sheet->view().frame().width(), 0.95 * harness.window().size().width());

    ASSERT_TRUE(motion->active) << "the cube follows the tilt by default";
    // Off and on again, with the sheet still open: the motion source must follow at each tap, not
    // when the sheet closes.
    tap("switchCubeRotateWithPhone");
    EXPECT_FALSE(motion->active);
    tap("switchCubeRotateWithPhone");
    EXPECT_TRUE(motion->active);
    ASSERT_FALSE(scene.floorNode()->isHidden());
    tap("switchShowingFloorBackground");
    EXPECT_TRUE(scene.floorNode()->isHidden());
    ASSERT_LT(firstStickerCorner(scene).red(), 60);
    tap("_buttonItemCubeStyleBlackEdged_off");
    // The three channels are added because a plain sticker may have little red: pure green gives 0
    // + 255 + 0 and still passes.
    EXPECT_GT(firstStickerCorner(scene).red() + firstStickerCorner(scene).green() +
                  firstStickerCorner(scene).blue(),
              150);
    const auto* grid = harness.find("_collectionViewGameBackground");
    ASSERT_NE(grid, nullptr);
    // The point (89, 49) is counted inside the grid and converted, because the harness taps in
    // window coordinates.
    harness.tap(grid->convertToWindow({3 + 60 + 26, 3 + 46}));
    EXPECT_EQ(scene.sceneBackground().cacheKey(),
              GameBackgroundSettingHelper::PRESENT_IMAGES()[0].cacheKey());
    const auto* slider = harness.find("sliderZoomCube");
    ASSERT_NE(slider, nullptr);
    const QRectF track = slider->convertRect(slider->bounds(), nullptr);
    // The drag ends on the track's left edge, so the zoom must reach the low end exactly, not just
    // come near it.
    harness.drag({track.right() - 13, track.center().y()}, {track.left(), track.center().y()}, 0.2, 4);
    EXPECT_DOUBLE_EQ(scene.cubeZoom(), 0.0);
    tap("_buttonClose");
    harness.advance(0.5);
    EXPECT_EQ(playScreen()->presentedScreen(), nullptr);
    // No time passes between the two renderings, so a difference can only come from the lighting
    // setting.
    const QImage lit = harness.render();
    GameSettings::sharedInstance().setPhysicallyBasedLighting(false);
    EXPECT_NE(harness.render(), lit) << "the other lighting model is drawn at once";

    menu()->domShowPlayCubeViewControllerWithNumLayers(2, *playScreen());
    harness.advance(0.1);
    // The play screen has been replaced, so its scene is fetched anew; `scene` belonged to the old
    // one and must not be used from here on.
    const GameScene& next =
        *dynamic_cast<GameScenePlayScene&>(playScreen()->controller()->gameScene()).scene();
    EXPECT_EQ(next.sceneBackground().cacheKey(), GameBackgroundSettingHelper::PRESENT_IMAGES()[0].cacheKey())
        << "the chosen background is the next game's";
    EXPECT_TRUE(next.floorNode()->isHidden());
}

// A new game replaces the play screen: the old one goes, and with it its place in the settings' listeners
// and the application's observers, so nothing grows game after game and only the current screen reacts.
TEST_F(PlayScreenInShell, OnlyTheCurrentPlayScreenHearsSettingsAndNotices) {
    game.launch(3);
    auto& notices = foundation::NotificationCenter::defaultCenter();
    // Both counts already include the first play screen. If replaced screens stayed registered,
    // three new games would leave the counts 3 higher.
    const std::size_t listeners = GameSettings::sharedInstance().delegateCount();
    const std::size_t observers = notices.observerCount("applicationDidEnterBackground");
    // A weak pointer, because a shared one would itself keep the old screen alive and expired()
    // could never become true.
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
    // Taken right after the notice, so the two seconds that follow must add nothing to it.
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
    // Holding the screen keeps it readable after the win screen has replaced it, and keeps its
    // address from being used again, which the comparison with `next` relies on.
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
    // Called directly, in place of an answer to the authorization request.
    playScreen()->ATT_authorizationDidComplete_();
    EXPECT_TRUE(logged("PlayCubeViewController:: _ATT_authorizationDidComplete()!"));
    // The journal's loaders only note the request, so this counts calls and not ads received.
    EXPECT_EQ(entries("load interstitial").size(), 3u);
}

} // namespace
