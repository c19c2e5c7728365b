/*
 * Starts the whole game on the harness window and checks how settings, life-cycle events and the
 * desktop window reach the parts below. A GameApplication is built first and reads stored
 * settings, launch() then puts up the play screen for a cube order, and a GameWindow wraps both in
 * a real widget. Stored values must therefore be written before the object that reads them is
 * built.
 */
#include "app/GameApplication.h"

#include "ShellFixture.h"
#include "app/GameWindow.h"
#include "engagement/AppStoreReviewHelper.h"
#include "platform/foundation/NotificationCenter.h"
#include "play/PlayCubeScreen.h"
#include "shell/AppDelegate.h"
#include "shell/MainMenuViewController.h"

#include <QApplication>
#include <QKeySequence>
#include <QShortcut>
#include <algorithm>

namespace {

class GameApplicationTest : public ShellFixture {
protected:
    // The store page address is static and set by building a GameApplication, so it is cleared to
    // keep it from the next test.
    ~GameApplicationTest() override { AppStoreReviewHelper::setStorePageAddress({}); }
};

TEST_F(GameApplicationTest, StartsOnThePlayScreenOfTheOrderWithTheStoredSettings) {
    // Written before the constructor runs, because the address is already expected in place before
    // launch().
    defaults.store().setString("AppSettings.storePageAddress", "https://store.example/app/cube");
    GameApplication game(harness.windowPtr());
    EXPECT_EQ(AppStoreReviewHelper::storePageAddress(), "https://store.example/app/cube");
    EXPECT_EQ(MainMenuViewController::bundleIdentifier(), "cube.desktop");
    game.launch(5);
    auto play = std::dynamic_pointer_cast<PlayCubeScreen>(harness.window().rootScreen());
    ASSERT_NE(play, nullptr);
    EXPECT_EQ(play->controller()->numLayers(), 5);
    EXPECT_EQ(AppDelegate::appLog_countAppLaunched(), 1);
    EXPECT_EQ(game.delegate().window(), harness.windowPtr());
}

TEST_F(GameApplicationTest, TheDesktopsLifeCycleReachesTheDelegateAndTheObservers) {
    // Holds the journal by reference, so notifications land in the same ordered list as the log
    // lines.
    struct Observer {
        Journal& journal;
        void foreground() { journal.push_back("observer foreground"); }
        void background() { journal.push_back("observer background"); }
    };
    auto observer = std::make_shared<Observer>(Observer{journal});
    auto& center = foundation::NotificationCenter::defaultCenter();
    center.addObserver(observer, "applicationWillEnterForeground", &Observer::foreground);
    center.addObserver(observer, "applicationDidEnterBackground", &Observer::background);
    GameApplication game(harness.windowPtr());
    game.launch(3);
    // Leaves out what launching wrote, so the counts below belong to the four calls that follow.
    journal.clear();
    game.didBecomeActive();
    game.didEnterBackground();
    game.willEnterForeground();
    game.didBecomeActive();
    // One entry each, background first: the two activations notify neither observer method.
    EXPECT_EQ(entries("observer"), (Journal{"observer background", "observer foreground"}));
    EXPECT_EQ(entries("log AppDelegate:: applicationDidBecomeActive:!").size(), 2u);
    EXPECT_EQ(entries("log AppDelegate:: applicationWillEnterForeground:!").size(), 1u);
    center.removeObserver(observer.get());
}

// Through a real window: minimising it sends the game to the background, where the play screen's stopwatch
// stands still, and restoring it brings the game back with the stopwatch running on.
TEST_F(GameApplicationTest, MinimisingTheWindowPausesTheStopwatchAndRestoringItResumes) {
    GameApplication game(harness.windowPtr());
    game.launch(3);
    GameWindow window(game, harness.windowPtr());
    window.show();
    harness.runPending();
    auto play = std::dynamic_pointer_cast<PlayCubeScreen>(harness.window().rootScreen());
    ASSERT_NE(play, nullptr);
    // The stopwatch does not run from the start. Scrambling, three seconds of animation time and
    // the queued background work have to pass before it is running.
    tap("buttonScramleCubes");
    harness.advance(3.0);
    background.runAll();
    ASSERT_EQ(play->stopWatchState(), PlayStopWatchState::Running);
    harness.advance(2.0);

    // The state is checked straight after minimising, with no turn of the queue between, so the
    // pause has to take effect within the call.
    window.widget().showMinimized();
    EXPECT_EQ(play->stopWatchState(), PlayStopWatchState::Paused);
    const double shown = play->stopWatchTimeInterval();
    // A minute in the background must add nothing. After restoring, one more second gives shown +
    // 1, not shown + 61; the small tolerance allows for rounding in the sum.
    harness.advance(60.0);
    EXPECT_DOUBLE_EQ(play->stopWatchTimeInterval(), shown);

    window.widget().showNormal();
    EXPECT_EQ(play->stopWatchState(), PlayStopWatchState::Running);
    harness.advance(1.0);
    EXPECT_NEAR(play->stopWatchTimeInterval(), shown + 1.0, 1e-9);
}

// The desktop window: the game's name and icon, no smaller than the play screen's bars need, Ctrl+Q and
// Ctrl+W to quit, and the size of the last session when it opens again.
TEST_F(GameApplicationTest, TheWindowHasANameAnIconAMinimumAndTheLastSessionsSize) {
    GameApplication game(harness.windowPtr());
    game.launch(3);
    {
        // The inner scope destroys the first window before the second one opens on the same ui
        // window, as between two sessions.
        GameWindow window(game, harness.windowPtr());
        EXPECT_EQ(window.widget().windowTitle(), "Cube");
        EXPECT_FALSE(window.widget().windowIcon().isNull());
        EXPECT_EQ(window.widget().size(), QSize(390, 844));
        EXPECT_EQ(window.widget().minimumSize(), QSize(384, 400));
        std::vector<QKeySequence> keys;
        // Shortcuts are collected from the widget's children, so their order and any additional
        // ones do not matter to the check.
        for (const QShortcut* shortcut : window.widget().findChildren<QShortcut*>()) {
            keys.push_back(shortcut->key());
        }
        for (const char* quit : {"Ctrl+Q", "Ctrl+W"}) {
            EXPECT_NE(std::find(keys.begin(), keys.end(), QKeySequence(quit)), keys.end()) << quit;
        }
        window.widget().resize(1000, 700);
        // Saves explicitly after resizing; the stored bytes are what the second window uses to
        // open at 1000 x 700 instead of 390 x 844.
        window.saveGeometry();
    }
    ASSERT_TRUE(defaults.store().dataForKey("AppSettings.windowGeometry"));
    GameWindow again(game, harness.windowPtr());
    EXPECT_EQ(again.widget().size(), QSize(1000, 700));
}

// A stored size that is not a window system's description is ignored: the window opens at its first size.
TEST_F(GameApplicationTest, AnUnreadableStoredSizeOpensTheFirstSize) {
    // Three bytes are too few for a saved Qt geometry, so restoring fails and the first size has
    // to stay.
    defaults.store().setData("AppSettings.windowGeometry", {1, 2, 3});
    GameApplication game(harness.windowPtr());
    game.launch(3);
    GameWindow window(game, harness.windowPtr());
    EXPECT_EQ(window.widget().size(), QSize(390, 844));
}

} // namespace
