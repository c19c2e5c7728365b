/*
 * Checks the texts, the timed replay and the whole screen that follow a won game. The replay tests
 * swap in a manual run loop and record turns and labels with their times, so a schedule of many
 * seconds is checked exactly and without waiting. The screen tests enter through the menu with a
 * made-up won game, move the harness clock and look up views by name. The main run loop, the
 * motion manager and the picture chooser are process-wide, so they are put back before the next
 * test can meet them.
 */
#include "ScriptedMotion.h"
#include "ShellFixture.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Alert.h"
#include "platform/ui/Label.h"
#include "play/GameWinReplay.h"
#include "play/GameWinTexts.h"
#include "play/GameWinViewController.h"
#include "play/PlayCubeScreen.h"
#include "scene/GameScene.h"
#include "shell/MainMenuViewController.h"
#include "shell/SelectGameRankViewController.h"

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QMimeData>
#include <QTemporaryDir>
#include <filesystem>

namespace {

// `scramble` fast turns, then `player` turns of the player, each a quarter turn of one layer.
std::vector<ZZRotationAction> history(int scramble, int player) {
    std::vector<ZZRotationAction> turns;
    for (int i = 0; i < scramble + player; ++i) {
        // Axis, layer and direction all follow from i, so the list is the same on each run; i = 4
        // gives 4, layer 1 and direction -1.
        turns.emplace_back(i % 6, std::set<int>{i % 3}, i % 2 ? 1 : -1, true);
    }
    return turns;
}

// A won game: `n` scramble turns and the player's turns that take them back, last first.
std::vector<ZZRotationAction> wonGame(int n) {
    std::vector<ZZRotationAction> turns = history(n, 0);
    // Undoing must start with the latest turn: for n = 3 the list becomes t0 t1 t2 t2' t1' t0'.
    // The index stays below n, so the reversed turns appended here are never read back.
    for (int i = n - 1; i >= 0; --i) {
        turns.push_back(turns[static_cast<std::size_t>(i)].reversedAction());
    }
    return turns;
}

TEST(GameWinTexts, TimeStepsAndShareTexts) {
    struct TimeCase {
        double seconds;
        const char* text;
    };
    // Tenths are cut off, not rounded: 59.96 s must read 59.9, since rounding would show 60.0
    // seconds. Minutes and seconds are padded to two digits, while hours are not and may grow to
    // two digits, as 36000.05 s shows.
    for (const TimeCase& c :
         {TimeCase{3725.68, "1: 02: 05.6"}, TimeCase{59.96, "0: 00: 59.9"}, TimeCase{12.3, "0: 00: 12.3"},
          TimeCase{2.3, "0: 00: 02.3"}, TimeCase{0.0, "0: 00: 00.0"}, TimeCase{36000.05, "10: 00: 00.0"}}) {
        EXPECT_EQ(gameWinTimeText(c.seconds), c.text) << c.seconds;
    }
    EXPECT_EQ(gameWinStepsText(25), "STEPS: 25");
    EXPECT_EQ(gameWinStepText(1, 25), "STEP: 1/25");
    // The share text rounds to whole seconds, unlike the label: 125.6 s is 2 minutes and 5.6
    // seconds, told as 6.
    const GameWinShareTime t = gameWinShareTime(125.6);
    EXPECT_EQ(std::make_tuple(t.hours, t.minutes, t.seconds), std::make_tuple(0L, 2L, 6L));
    EXPECT_EQ(gameWinShareText(3, 125.6),
              "I solved the 3th order Tanvo's Cube in 0 hour, 2 minutes and 6 seconds!");
    EXPECT_EQ(gameWinShareText(5, 3725.68),
              "I solved the 5th order Tanvo's Cube in 1 hour, 2 minutes and 6 seconds!");
}

// The replay on the manual clock, with turns that take exactly their duration (or a little longer).
class ReplayTimeline : public ::testing::Test {
protected:
    // The members already exist when the constructor body runs, so the loop's address is valid
    // here. The destructor clears the pointer before the loop itself is destroyed.
    ReplayTimeline() { foundation::RunLoop::setMain(&loop); }
    ~ReplayTimeline() override { foundation::RunLoop::setMain(nullptr); }

    std::shared_ptr<GameWinReplay> replay(int scramble, int player, double lateBy = 0.0) {
        return std::make_shared<GameWinReplay>(
            history(scramble, player), scramble,
            [this, lateBy](const ZZRotationAction&, double duration, std::function<void()> done) {
                turns.emplace_back(loop.now(), duration);
                // The end of a turn is posted to the loop instead of called at once, so the replay
                // has to wait for it on the manual clock. A positive lateBy stands for an
                // animation that ends after its nominal duration.
                loop.postAfter(duration + lateBy, std::move(done));
            },
            [this](const std::string& text) { labels.emplace_back(loop.now(), text); });
    }
    // The label shown at `time`.
    std::string labelAt(double time) const {
        std::string shown;
        for (const auto& [at, text] : labels) {
            // Labels are stored in the order of their times, so the last match is the one on show.
            // The small tolerance keeps a label whose time, a sum of doubles, lands a hair above
            // the round number asked for.
            if (at <= time + 1e-9) {
                shown = text;
            }
        }
        return shown;
    }

    foundation::ManualRunLoop loop;
    std::vector<std::pair<double, double>> turns;
    std::vector<std::pair<double, std::string>> labels;
};

TEST_F(ReplayTimeline, EighteenFastTurnsThenTwentyFiveAtAReadablePaceThenAPause) {
    auto r = replay(18, 25);
    EXPECT_EQ(r->moves(), 25);
    r->start();
    loop.advance(0.49);
    EXPECT_TRUE(labels.empty()) << "the replay starts half a second after the set-up";
    loop.advance(25.0);
    // One round is 18 + 25 = 43 turns, so index 43 is the first turn of the second round and at
    // least 44 entries must exist before it is read.
    ASSERT_GE(turns.size(), 44u);
    EXPECT_DOUBLE_EQ(turns[0].first, 0.5);
    EXPECT_DOUBLE_EQ(turns[0].second, 0.15);
    // Fast turns begin 0.25 s apart, a turn of 0.15 s and a pause of 0.1 s. Eighteen of them fill
    // 4.5 s, which puts the player's first turn at 0.5 + 4.5 = 5.0 s.
    EXPECT_DOUBLE_EQ(turns[17].first, 0.5 + 17 * 0.25);
    EXPECT_DOUBLE_EQ(turns[18].first, 5.0);
    EXPECT_DOUBLE_EQ(turns[18].second, 0.35);
    // The player's turns begin 0.6 s apart, so the last begins at 19.4 s and its slot ends at 20.0
    // s. The label then goes back to the total, and three seconds later the next round begins.
    EXPECT_DOUBLE_EQ(turns[42].first, 5.0 + 24 * 0.6);
    EXPECT_DOUBLE_EQ(turns[43].first, 23.0) << "the next round starts 3 s after the last turn's pause";
    EXPECT_EQ(labelAt(4.9), "STEPS: 25");
    EXPECT_EQ(labelAt(5.0), "STEP: 1/25");
    EXPECT_EQ(labelAt(5.6), "STEP: 2/25");
    EXPECT_EQ(labelAt(19.4), "STEP: 25/25");
    EXPECT_EQ(labelAt(20.0), "STEPS: 25");
    EXPECT_EQ(labelAt(22.99), "STEPS: 25");
}

TEST_F(ReplayTimeline, LateTurnsDoNotPushTheScheduleBack) {
    auto r = replay(2, 2, 1.0 / 120);
    r->start();
    loop.advance(3.0);
    ASSERT_GE(turns.size(), 4u);
    // Start times are counted from the schedule, not from the end of the turn before. Were the
    // delay of 1/120 s added up, the second turn would begin at about 0.758 s instead of 0.75 s,
    // and the error would grow with each turn.
    EXPECT_DOUBLE_EQ(turns[1].first, 0.75);
    EXPECT_DOUBLE_EQ(turns[2].first, 1.0);
    EXPECT_DOUBLE_EQ(turns[3].first, 1.6);
}

TEST_F(ReplayTimeline, AnEmptyHistoryShowsNoStepsAndLooksAgainEveryThreeSeconds) {
    auto r = replay(0, 0);
    r->start();
    loop.advance(7.0);
    EXPECT_TRUE(turns.empty());
    // Labels come at 0.5, 3.5 and 6.5 s, three within the 7 s. A round without turns must still
    // wait out its pause, or it would repeat at the same instant without end.
    ASSERT_EQ(labels.size(), 3u);
    EXPECT_DOUBLE_EQ(labels[2].first, 6.5);
    EXPECT_EQ(labels[2].second, "STEPS: 0");
}

TEST_F(ReplayTimeline, AStoppedOrDroppedReplaySchedulesNothingMore) {
    auto r = replay(3, 3);
    r->start();
    loop.advance(1.0);
    r->stop();
    const std::size_t seen = turns.size();
    // Callbacks queued before the stop may still come due in these ten seconds; they must neither
    // begin a turn nor post anything new.
    loop.advance(10.0);
    EXPECT_EQ(turns.size(), seen);
    EXPECT_EQ(loop.pendingCount(), 0);

    r->start();
    // With the usual lead-in of 0.5 s, the replay is dropped 0.1 s into its first turn, while the
    // end of that turn is still queued. That late callback must cope with a replay that is gone.
    loop.advance(0.6);
    r.reset();
    loop.advance(10.0);
    EXPECT_EQ(loop.pendingCount(), 0);
}

class GameWinScreenTest : public ShellFixture {
protected:
    GameWinScreenTest() {
        harness.window().setRootScreen(menu());
        defaults.store().setInteger("AppLog.countAppLaunched", 1);
    }
    // The chooser is static and may hold references to a test's local variables, so it must not
    // outlive the test.
    ~GameWinScreenTest() override { GameWinViewController::setPictureFileChooser({}); }

    // The win screen of a won game with `n` scramble turns, once its cross-dissolve is over.
    std::shared_ptr<GameWinViewController> win(int numLayers, double seconds, int n) {
        menu()->doShowGameWinViewControllerWithNumLayers(numLayers, n, wonGame(n), seconds);
        // This half second is also the replay's lead-in, so the callers' clocks start where the
        // first fast turn begins. The cast gives null if another screen became the root.
        harness.advance(0.5);
        return std::dynamic_pointer_cast<GameWinViewController>(harness.window().rootScreen());
    }
    std::string steps() { return harness.find<ui::Label>("labelMoveSteps")->text(); }
};

TEST_F(GameWinScreenTest, ShowsTheTimeAndStepsCountsTheSolveAndReplaysOnItsOwnCube) {
    auto screen = win(3, 3725.68, 3);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(steps(), "STEPS: 3");
    const auto& runs = harness.find<ui::Label>("labelTimeInterval")->runs();
    // The time is one label made of two runs in different sizes; joined, they must give the same
    // text as the plain function, with the tenths cut off.
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].text + runs[1].text, "1: 02: 05.6");
    EXPECT_EQ(runs[0].font.pixelSize(), 32);
    EXPECT_EQ(runs[1].font.pixelSize(), 18);
    EXPECT_EQ(defaults.store().integerForKey("App.PlayerSolvedCubeCount"), 1);
    EXPECT_TRUE(harness.find("buttonShare")->isHidden());
    EXPECT_FALSE(screen->snapshotImage().isNull());

    // Replay: from 0.5 s after the set-up (the cross-dissolve's length), three fast turns, then the player's.
    harness.advance(3 * 0.25 + 0.1);
    EXPECT_EQ(steps(), "STEP: 1/3");
    harness.advance(3 * 0.6);
    EXPECT_EQ(steps(), "STEPS: 3");
    EXPECT_TRUE(screen->gameScene()->cubeModel()->testIfGameWin())
        << "a turn and its reverse leave the cube solved";

    // The time in white over the backdrop, and the cube drawn where the scene is.
    const QImage shot = harness.render();
    const ui::View& time = *harness.find("labelTimeInterval");
    int white = 0;
    // Scans one row of pixels through the middle of the label. Glyph edges are blended with the
    // backdrop, so nearly white pixels count and only a minimum number is asked for.
    for (int x = 0; x < time.bounds().width(); ++x) {
        const QColor c =
            shot.pixelColor(time.convertToWindow(QPointF(x, time.bounds().height() / 2)).toPoint());
        white += c.red() > 230 && c.green() > 230 && c.blue() > 230;
    }
    EXPECT_GT(white, 10);
    const QColor middle = shot.pixelColor(
        harness.find("scnView")->convertToWindow(harness.find("scnView")->bounds().center()).toPoint());
    EXPECT_NE(middle, QColor(14, 18, 44));
}

// A full-screen ad over the win screen makes it appear again: no second scene, no second replay, no
// second interstitial.
TEST_F(GameWinScreenTest, TheGameOverInterstitialIsAskedForOnceAndTheReplayRunsOnce) {
    // Ads must be on before the win screen is shown, because the request is already in the journal
    // when win() returns.
    useAds(true);
    auto screen = win(3, 12.3, 2);
    ASSERT_EQ(entries("present interstitial").size(), 1u);
    EXPECT_EQ(entries("present interstitial").front(),
              "present interstitial demo-units-0000000000000001/1000000005");
    EXPECT_TRUE(logged("GAD:: presentGADInterstitial(AD_INTERSTITIAL_GAME_OVER)! success=NO"));
    const auto scene = screen->gameScene();
    auto ad = std::make_shared<ui::Screen>();
    screen->present(ad, false);
    harness.advance(1.0);
    screen->dismiss(false);
    EXPECT_EQ(screen->gameScene(), scene);
    EXPECT_EQ(entries("present interstitial").size(), 1u);
    // One replay ran on behind the ad: its third step (the player's first turn) began at 1.0 s, its fourth
    // at 1.6 s.
    EXPECT_EQ(steps(), "STEP: 1/2");
    // The clock goes from 1.5 s to 2.0 s after the set-up. A second replay started on the return
    // at 1.5 s would end its lead-in just now and put the total back on the label, instead of step
    // 2.
    harness.advance(0.5);
    EXPECT_EQ(steps(), "STEP: 2/2");
}

// The cube follows the tilt from the set-up on, whatever the rotate-with-device setting; a notice of the
// background or the foreground takes the device's attitude then as the new zero; the tilt stops while the
// screen is covered or replaced and runs again when it comes back.
TEST_F(GameWinScreenTest, TheCubeFollowsTheTiltWhileTheScreenIsShown) {
    auto motion = std::make_shared<ScriptedMotion>();
    services::MotionManager::setShared(motion);
    defaults.store().setBool("settings.rotatingCubeWithPhone", false);
    defaults.store().setBool("settings.automaticallyDeviceOrientsToZeroAngles", false);
    auto screen = win(3, 12.3, 2);
    const auto tiltX = [&] { return screen->gameScene()->cubieNodesContainer()->eulerAngles().x; };
    ASSERT_TRUE(screen->gameScene()->isDisplayLinkUpdateActive());
    EXPECT_TRUE(motion->active);
    // The updates run first with the device level, so the ten degrees that follow show up in full:
    // 0.17453293 rad on top of the resting angle of 0.34906584 rad.
    harness.advance(0.1);
    motion->tiltForwards(10);
    harness.advance(0.1);
    EXPECT_NEAR(tiltX(), 0.34906584 + 0.17453293, 1e-5);

    foundation::NotificationCenter::defaultCenter().post("applicationDidEnterBackground");
    harness.advance(0.1);
    EXPECT_NEAR(tiltX(), 0.34906584, 1e-5) << "the tilt then counts from zero again";
    foundation::NotificationCenter::defaultCenter().post("applicationWillEnterForeground");
    // The device moves after the notice but before the next update, and the angle still stays at
    // rest. The new zero is therefore taken at the first update after the notice, not at the
    // moment of the notice.
    motion->tiltForwards(20);
    harness.advance(0.1);
    EXPECT_NEAR(tiltX(), 0.34906584, 1e-5);

    auto ad = std::make_shared<ui::Screen>();
    screen->present(ad, false);
    EXPECT_FALSE(motion->active);
    EXPECT_NEAR(tiltX(), 0.34906584, 1e-5);
    screen->dismiss(false);
    EXPECT_TRUE(screen->gameScene()->isDisplayLinkUpdateActive());

    tap("buttonPlayAgain");
    // The local pointer keeps the replaced screen alive, so its scene can still be asked whether
    // updates run once the change of screens is over.
    harness.advance(1.0);
    EXPECT_FALSE(screen->gameScene()->isDisplayLinkUpdateActive());
    services::MotionManager::setShared(nullptr);
}

TEST_F(GameWinScreenTest, PlayAgainAndNewGameKeepTheOrder) {
    auto screen = win(5, 20.0, 2);
    tap("buttonPlayAgain");
    auto play = std::dynamic_pointer_cast<PlayCubeScreen>(harness.window().rootScreen());
    ASSERT_NE(play, nullptr);
    EXPECT_EQ(play->controller()->numLayers(), 5);
    std::weak_ptr<GameWinViewController> gone = screen;
    screen.reset();
    // With the local pointer gone, the time lets the transition and queued callbacks finish. If
    // one of them, or the menu, owned the screen for good, the weak pointer would not expire.
    harness.advance(5.0);
    EXPECT_TRUE(gone.expired()) << "the menu keeps no win screen";

    screen = win(4, 20.0, 2);
    tap("buttonNewGame");
    harness.advance(0.5);
    auto sheet = std::dynamic_pointer_cast<SelectGameRankViewController>(screen->presentedScreen());
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->numLayersSelected(), 4);
}

TEST_F(GameWinScreenTest, SharingSavesOrCopiesTheScreensPicture) {
    auto screen = win(3, 125.6, 2);
    const QTemporaryDir folder;
    const auto file = std::filesystem::path(folder.path().toStdString()) / "win-share.png";
    // Stands in for the file dialog, which nobody could answer in a test. The path is captured by
    // reference, and the folder must live until the saved picture has been read back.
    GameWinViewController::setPictureFileChooser([&] { return QString::fromStdString(file.string()); });
    screen->buttonShareWithPictureClicked();
    auto sheet = std::dynamic_pointer_cast<ui::Alert>(screen->presentedScreen());
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->message(), "I solved the 3th order Tanvo's Cube in 0 hour, 2 minutes and 6 seconds!");
    ASSERT_TRUE(sheet->choose("Save picture..."));
    // The first sheet has to be gone before sharing again, since the second sheet is fetched
    // through presentedScreen() too.
    harness.advance(0.5);
    const QImage saved(QString::fromStdString(file.string()));
    ASSERT_FALSE(saved.isNull());
    EXPECT_EQ(saved.size(), screen->snapshotImage().size());

    screen->buttonShareWithPictureClicked();
    std::dynamic_pointer_cast<ui::Alert>(screen->presentedScreen())->choose("Copy picture");
    harness.advance(0.5);
    const QMimeData* copied = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(copied, nullptr);
    EXPECT_TRUE(copied->hasImage());
    EXPECT_EQ(copied->text().toStdString(),
              "I solved the 3th order Tanvo's Cube in 0 hour, 2 minutes and 6 seconds!");
}

} // namespace
