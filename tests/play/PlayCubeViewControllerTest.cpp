/*
 * Drives the play screen's controller with presses, drags, pinches and layouts, and checks what
 * reaches the scene, the view, the solver and the win navigation. Time passes by advancing the
 * loop, so the tests can stop inside a scramble, an undo or a playing solution. Solver work waits
 * until a test runs the executor or hands in an answer, which lets a test act while a solve is
 * pending. Turns of every origin, whether scramble, drag, hint or solution, are appended to one
 * action history, and many tests finish by checking that replaying it on a solved cube gives the
 * current model.
 */
#include "PlayCubeFixture.h"
#include "platform/foundation/Log.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

using State = PlayPanEvent::State;

// Eighteen quarter turns of the right layer about +X: the cube ends a half turn of that layer away from
// solved.
std::vector<std::pair<int, int>> halfTurnOfRightLayer() {
    // Eighteen is the 2 x 3 x 3 turns that an order 3 scramble takes. Four quarter turns cancel
    // out, and 18 = 4 x 4 + 2 leaves two of them.
    return std::vector<std::pair<int, int>>(18, {0, 2});
}

// Right column, middle row, front layer. A drag in direction 2 on its front sticker turns layer 2
// about axis 0, the same layer that the scripted scramble turns.
const ZZVector3i kFrontRightEdge{2, 1, 2};
constexpr ZZFaceIndex kFront = 0;

// Whether undo, solve, hint and the 2D view look enabled.
struct Look {
    bool undo, solve, hint, cubeIn2D;
    friend bool operator==(const Look&, const Look&) = default;
    friend std::ostream& operator<<(std::ostream& out, const Look& l) {
        return out << "undo " << l.undo << " solve " << l.solve << " hint " << l.hint << " 2D " << l.cubeIn2D;
    }
};

} // namespace

class PlayCubeViewControllerTest : public PlayCubeFixture {};

// Every later layout with a size (a resized window) frames the cube again.
TEST_F(PlayCubeViewControllerTest, LoadSetsUpTheSceneOnceAtTheFirstLayoutWithASizeAndLaterOnesFrameItAgain) {
    load(3);
    EXPECT_EQ(controller->gameState(), GAME_STATE_READY);
    EXPECT_EQ(scene->setupCount, 1);
    EXPECT_EQ(view.pulseStarts, 2); // the set-up's own, and the first appearance after it
    controller->viewDidLayoutSubviews({0, 0, 390, 844});
    // A layout without a width is ignored: the relayout count below stays at one, from the sized
    // layout before it.
    controller->viewDidLayoutSubviews({0, 0, 0, 844});
    EXPECT_EQ(scene->setupCount, 1);
    EXPECT_EQ(scene->relayoutCount, 1);
    // The history is empty, so there is nothing to undo, yet Solve looks enabled on an unscrambled
    // cube. Pressing it there shows a message instead of solving.
    EXPECT_FALSE(view.buttons[PlayButton::Undo]);
    EXPECT_TRUE(view.buttons[PlayButton::Solve]);
    EXPECT_EQ(view.usageEvents.front(), "AppUsage_PlayingCube");
}

TEST_F(PlayCubeViewControllerTest, AnOrderOfZeroBecomesThree) {
    load(0);
    EXPECT_EQ(controller->numLayers(), 3);
    EXPECT_EQ(scene->cubeModel().numLayers(), 3);
}

struct ScrambleCase {
    int numLayers;
    double totalSeconds;
};

class ScrambleTiming : public PlayCubeFixture, public ::testing::WithParamInterface<ScrambleCase> {};

// The state is checked 2 ms before and 2 ms after the expected end, which pins the total duration
// and not just the number of turns.
TEST_P(ScrambleTiming, TakesTwoNSquaredQuarterTurnsInTheOrdersTime) {
    const auto [n, total] = GetParam();
    load(n);
    controller->button_ScrambleCubesClicked();
    loop.advance(total - 0.002);
    EXPECT_EQ(controller->gameState(), GAME_STATE_SHUFFLING);
    loop.advance(0.004);
    loop.runPending();
    ASSERT_EQ(controller->gameState(), GAME_STATE_READY);
    ASSERT_EQ(historyCount(), static_cast<size_t>(2 * n * n));
    for (const auto& action : controller->actionHistory()) {
        EXPECT_EQ(action.layers().size(), 1u);
        EXPECT_EQ(action.rotationDirection(), 1);
        EXPECT_TRUE(action.applyToLayer());
    }
    // The index marks where the scramble ends in the history. Undo does not go back past it, which
    // is why the undo button is off although the history is full.
    EXPECT_EQ(controller->indexAfterCubesScrambled(), static_cast<long>(historyCount()));
    EXPECT_TRUE(controller->cubeNodesScrambled());
    EXPECT_TRUE(view.scrambleIconDimmed);
    EXPECT_FALSE(view.buttons[PlayButton::Undo]);
    // Solve is offered for orders 2 to 4 only; the sizes 1, 5, 6 and 7 of this suite expect it to
    // be off.
    EXPECT_EQ(view.buttons[PlayButton::Solve], n >= 2 && n <= 4);
    EXPECT_EQ(view.stopWatchState(), PlayStopWatchState::Running);
    EXPECT_EQ(scene->faceMarkRemovals, 1);
    expectModelEqualsReplayedHistory();
}

// The totals fit 3 s shared among the turns, with each turn held between 0.05 and 0.15 s. Order 3
// has 18 turns at the upper bound, 18 x 0.15 = 2.7; order 5 has 50 turns of 0.06, making 3.0;
// order 7 has 98 turns at the lower bound, 98 x 0.05 = 4.9.
INSTANTIATE_TEST_SUITE_P(Orders, ScrambleTiming,
                         ::testing::Values(ScrambleCase{1, 0.3}, ScrambleCase{2, 1.2}, ScrambleCase{3, 2.7},
                                           ScrambleCase{4, 3.0}, ScrambleCase{5, 3.0}, ScrambleCase{6, 3.6},
                                           ScrambleCase{7, 4.9}));

TEST_F(PlayCubeViewControllerTest, TheBackgroundSolveGetsTheCubeAsTheScrambleLeftIt) {
    load(3);
    controller->button_ScrambleCubesClicked();
    loop.advance(3.0);
    const std::string scrambled = facelets();
    // The queued solve has not run yet. Turning a layer now would change its input if the cube
    // were read when the job runs instead of when the scramble ends.
    drag(kFrontRightEdge, kFront, 2, 90);
    // Without a real difference here, the comparison at the end could not tell the two moments
    // apart.
    ASSERT_NE(facelets(), scrambled);
    executor.runAll();
    ASSERT_EQ(solverQueries.size(), 1u);
    EXPECT_EQ(solverQueries.front().facelets, scrambled);
}

TEST_F(PlayCubeViewControllerTest, ScramblingAScrambledCubeAsksFirst) {
    load(3);
    scramble();
    controller->button_ScrambleCubesClicked();
    ASSERT_TRUE(view.alert);
    EXPECT_EQ(view.alert->message, "You've already scrambled, scramble Again?");
    ASSERT_TRUE(view.press("Dismiss"));
    loop.advance(3.0);
    // Dismissing starts no scramble, so only the first 18 turns are recorded.
    EXPECT_EQ(historyCount(), 18u);

    controller->button_ScrambleCubesClicked();
    ASSERT_TRUE(view.press("Scramble Again"));
    loop.advance(3.0);
    // A second scramble continues from the cube as it stands. Its 18 turns are appended to the
    // first 18, and the index moves to the new end.
    EXPECT_EQ(historyCount(), 36u);
    EXPECT_EQ(controller->indexAfterCubesScrambled(), 36);
    expectModelEqualsReplayedHistory();
}

// The angle is where the finger lets go, and the release speed is in points per second, negative
// when moving back. The last field is the number of quarter turns expected in the history after
// the scramble.
struct DragCase {
    const char* name;
    double degrees;
    double releaseSpeed;
    size_t quarterTurns;
};

class DragRounding : public PlayCubeFixture, public ::testing::WithParamInterface<DragCase> {};

TEST_P(DragRounding, CommitsEachWholeQuarterTurnOfWhereTheTurnStops) {
    const DragCase c = GetParam();
    load(3);
    scramble();
    drag(kFrontRightEdge, kFront, 2, c.degrees, c.releaseSpeed);
    EXPECT_EQ(controller->gameState(), GAME_STATE_READY);
    ASSERT_EQ(historyCount(), 18 + c.quarterTurns);
    // A turn of 180 degrees is stored as two quarter turns of one layer, not as one larger action.
    // Entries from 18 on belong to the drag, since the first 18 are the scramble.
    for (size_t i = 18; i < historyCount(); ++i) {
        const auto& action = controller->actionHistory()[i];
        EXPECT_EQ(action.layers(), std::set<int>{2});
        EXPECT_EQ(action.axisIndex(), 0);
        EXPECT_EQ(action.rotationDirection(), controller->actionHistory()[18].rotationDirection());
    }
    // The committed turn now lives in the model, so the temporary pose must be back at zero or the
    // layer would be drawn turned twice.
    EXPECT_DOUBLE_EQ(scene->poseAngle, 0.0);
    expectModelEqualsReplayedHistory();
}

// With a view of 390 points the coast's floor deceleration is 1950 pt/s^2; reaching 180 degrees from 95
// takes about 1000 pt/s.
INSTANTIATE_TEST_SUITE_P(Releases, DragRounding,
                         ::testing::Values(DragCase{"NinetyFiveAtRest", 95, 0, 1},
                                           DragCase{"ThirtyAtRest", 30, 0, 0},
                                           DragCase{"NinetyFiveFastCoastsToOneEighty", 95, 1500, 2},
                                           DragCase{"NinetyFiveSlowStopsShort", 95, 400, 1},
                                           DragCase{"BackwardsNinetyFive", -95, 0, 1},
                                           DragCase{"PastAFullTurnCommitsTheRest", 450, 0, 1},
                                           DragCase{"CoastBackFromFifty", 50, -600, 0},
                                           DragCase{"FiftyAtRest", 50, 0, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayCubeViewControllerTest, ADragBesideTheCubeTurnsTheWholeCube) {
    load(3);
    scramble();
    // No touched position means that the touch misses the cube. The drag direction alone then
    // picks the axis: direction 1 gives axis 2, direction 2 gives axis 0.
    drag(std::nullopt, kFront, 1, 90);
    drag(std::nullopt, kFront, 2, -90);
    ASSERT_EQ(historyCount(), 20u);
    const auto& horizontal = controller->actionHistory()[18];
    const auto& vertical = controller->actionHistory()[19];
    EXPECT_FALSE(horizontal.applyToLayer());
    EXPECT_EQ(horizontal.axisIndex(), 2);
    // A whole-cube turn still lists all its layers; what tells it from a layer turn is that
    // applyToLayer is false.
    EXPECT_EQ(horizontal.layers(), (std::set<int>{0, 1, 2}));
    EXPECT_EQ(vertical.axisIndex(), 0);
    expectModelEqualsReplayedHistory();
}

struct WideCase {
    int numLayers;
    int layer;
    std::set<int> turned;
};

class WideTurns : public PlayCubeFixture, public ::testing::WithParamInterface<WideCase> {};

TEST_P(WideTurns, TurnTheTouchedLayerWithEveryLayerOutToItsFace) {
    const WideCase c = GetParam();
    wideMoves = true;
    load(c.numLayers);
    const int last = c.numLayers - 1;
    // The touched cubie is on the front face in the bottom row, and its x coordinate is the layer
    // under test. A drag in direction 2 there turns about the X axis.
    drag(ZZVector3i{c.layer, 0, last}, kFront, 2, 90);
    ASSERT_EQ(historyCount(), 1u);
    EXPECT_EQ(controller->actionHistory()[0].layers(), c.turned);
    expectModelEqualsReplayedHistory();
}

// The set runs from the touched layer to the nearer outer face: in order 6, layer 2 takes 0, 1 and
// 2, while layer 3 takes 3, 4 and 5. The middle layer of an odd order has no nearer face and turns
// alone, as layer 2 of 5 and layer 1 of 3 show.
INSTANTIATE_TEST_SUITE_P(Orders, WideTurns,
                         ::testing::Values(WideCase{5, 0, {0}}, WideCase{5, 1, {0, 1}}, WideCase{5, 2, {2}},
                                           WideCase{5, 3, {3, 4}}, WideCase{5, 4, {4}},
                                           WideCase{6, 2, {0, 1, 2}}, WideCase{6, 3, {3, 4, 5}},
                                           WideCase{3, 1, {1}}));

TEST_F(PlayCubeViewControllerTest, WideTurnsOffTurnsOneLayer) {
    load(5);
    // With wide moves on, the same touch on layer 1 of an order 5 cube would turn layers 0 and 1
    // together.
    drag(ZZVector3i{1, 0, 4}, kFront, 2, 90);
    ASSERT_EQ(historyCount(), 1u);
    EXPECT_EQ(controller->actionHistory()[0].layers(), std::set<int>{1});
}

TEST_F(PlayCubeViewControllerTest, DragsAreRefusedOutsideReadyAndTheirCancelLeavesTheRunningTurnAlone) {
    load(3);
    controller->button_ScrambleCubesClicked();
    loop.advance(1.0);
    scene->nextHit = hitOn(kFrontRightEdge, kFront);
    // The scramble lasts 2.7 s, so this drag begins in the middle of it and is refused.
    pan(State::Began, 2, 0, 800);
    EXPECT_EQ(controller->gameState(), GAME_STATE_SHUFFLING);
    // The recogniser still sends the end of a refused drag. Handling it as the end of an accepted
    // one would reset the state and break off the scramble.
    pan(State::Cancelled, 2, 0, 0);
    EXPECT_EQ(controller->gameState(), GAME_STATE_SHUFFLING);
    loop.advance(2.0);
    EXPECT_EQ(historyCount(), 18u);
    expectModelEqualsReplayedHistory();
}

TEST_F(PlayCubeViewControllerTest, ACancelledDragPutsTheLayerBackAndRecordsNothing) {
    load(3);
    scene->nextHit = hitOn(kFrontRightEdge, kFront);
    pan(State::Began, 2, 0, 800);
    pan(State::Changed, 2, 200, 800);
    // The layer must have visibly moved first, otherwise the zero pose after the cancel would
    // prove nothing.
    EXPECT_GT(scene->poseAngle, 1.0);
    pan(State::Cancelled, 2, 200, 0);
    EXPECT_DOUBLE_EQ(scene->poseAngle, 0.0);
    EXPECT_EQ(controller->gameState(), GAME_STATE_READY);
    EXPECT_EQ(historyCount(), 0u);
}

TEST_F(PlayCubeViewControllerTest, AMoveAgainstTheGrainIsSkippedAndTicksFollowQuarterTurns) {
    load(3);
    scene->nextHit = hitOn(kFrontRightEdge, kFront);
    pan(State::Began, 2, 0, 800);
    pan(State::Changed, 2, 100, 800);
    const double posed = scene->poseAngle;
    // The velocity is sideways while the drag runs in direction 2. The event also carries a larger
    // translation, so the unchanged pose shows that it was skipped and not merely that it added no
    // angle.
    PlayPanEvent sideways{State::Changed, {195, 400}, {0, 250}, {800, 0}};
    controller->panGestureRecognizerDidFire(sideways);
    EXPECT_DOUBLE_EQ(scene->poseAngle, posed);
    // At 100 points the layer stands at about 33 degrees, still nearest to its starting position,
    // so there has been no tick yet.
    EXPECT_EQ(view.haptics, 0);
    pan(State::Changed, 2, 200, 800); // past 45 degrees: the nearest quarter turn changes
    EXPECT_EQ(view.haptics, 1);
    EXPECT_EQ(view.sounds, 1);
}

TEST_F(PlayCubeViewControllerTest, ADragOnAFaceWithoutStickerOrAnUndecidedDirectionIsIgnored) {
    load(3);
    // The cubie lies in the front layer, but the hit normal points to the back, into the cube,
    // where it has no sticker.
    scene->nextHit = PlayCubieHit{{1, 1, 2}, {0, 0, -1}}; // the inner side of the front centre
    pan(State::Began, 2, 0, 800);
    EXPECT_EQ(controller->gameState(), GAME_STATE_READY);
    // The refused start left no drag in progress, so a later move has nothing to turn.
    pan(State::Changed, 2, 300, 800);
    EXPECT_DOUBLE_EQ(scene->poseAngle, 0.0);

    scene->nextHit = hitOn(kFrontRightEdge, kFront);
    // Both velocity components are equal, so neither direction wins and no turn axis can be
    // chosen.
    PlayPanEvent diagonal{State::Began, {195, 400}, {}, {500, 500}};
    controller->panGestureRecognizerDidFire(diagonal);
    EXPECT_EQ(controller->gameState(), GAME_STATE_READY);
}

TEST_F(PlayCubeViewControllerTest, DragLogsNameTheSideWithoutStickerAndWhereTheCoastEnds) {
    std::vector<std::string> log;
    foundation::setLogSink([&](const std::string& line) { log.push_back(line); });
    load(3);
    scene->nextHit = PlayCubieHit{{1, 1, 2}, {0, 0, -1}};
    pan(State::Began, 2, 0, 800);
    // At the floor deceleration this release would run well past 180 degrees, yet the log below
    // gives exactly 180.00: a fast enough coast is braked harder so that it ends on the quarter
    // turn.
    drag(kFrontRightEdge, kFront, 2, 95, 1500);
    // Too slow to reach 180 degrees: the floor of 5 x 390 pt/s^2 stops it at 108.68.
    drag(kFrontRightEdge, kFront, 2, 95, 400);
    // The sink refers to the local log vector, so it is replaced before that vector goes out of
    // scope.
    foundation::setLogSink({});
    // Exactly one match is required, so a message logged twice fails as well as a missing one.
    const auto logged = [&](const std::string& line) { return std::ranges::count(log, line) == 1; };
    EXPECT_TRUE(logged("Invalid gesture: touch on Invisible face!"));
    EXPECT_TRUE(logged("ViewController:: [1, 1, 2]: BACK->-Z Invisible"));
    EXPECT_TRUE(
        logged("\t PlayCubeViewController:: _panGestureRecognizerEnded: perform momentum rotation...  "
               "totalRotationAngle=180.00 degs"));
    EXPECT_TRUE(
        logged("\t PlayCubeViewController:: _panGestureRecognizerEnded: perform momentum rotation...  "
               "totalRotationAngle=108.68 degs"));
}

// The solver's limits and queue for each of its three uses, and the usage event of each tool, through one
// game: the background solve after the scramble, a hint, a solve, then a second scramble and a win.
TEST_F(PlayCubeViewControllerTest, TheToolsAskTheSolverWithTheirLimitsAndLogTheirUsage) {
    load(3);
    scriptScramble(halfTurnOfRightLayer());
    scramble();
    drag(kFrontRightEdge, kFront, 2, 90);
    controller->button_UndoClicked();
    loop.advance(0.2);
    controller->buttonAIHinting_Clicked();
    // A solution of a single token is played in full, since a hint plays at least one. The U'
    // given to the solve below takes it back, leaving the right layer a half turn off again.
    answerSolver("U");
    loop.advance(1.0);
    controller->buttonSolveCubeTwoPhase_Clicked();
    ASSERT_TRUE(view.press("Solve"));
    answerSolver("U'");
    loop.advance(1.0);
    // Only the right layer stands off solved, if at all: turning it on wins within four quarter turns.
    scriptScramble(halfTurnOfRightLayer());
    scramble();
    // The two scripted scrambles add up to 36 quarter turns of the right layer, which is a solved
    // cube. It therefore takes four more in one direction to come back to solved by a layer turn,
    // and the loop allows just that many.
    for (int i = 0; i < 4 && navigation->wins.empty(); ++i) {
        drag(kFrontRightEdge, kFront, 2, 90);
    }
    ASSERT_EQ(navigation->wins.size(), 1u);

    using foundation::QueuePriority;
    // The rows follow the order in which the game above asks the solver. Row i is compared with
    // query i and with the priority of executor job i, so a change to the steps above needs the
    // matching change here.
    const struct {
        const char* use;
        int maxDepth;
        int64_t timeOut, timeMin;
        QueuePriority priority;
    } limits[] = {
        {"background solve after the scramble", 20, 1000, 100, QueuePriority::Background},
        {"hint", 20, 1000, 100, QueuePriority::Default},
        {"solve", 20, 2000, 1000, QueuePriority::Default},
        {"background solve after the second scramble", 20, 1000, 100, QueuePriority::Background},
    };
    ASSERT_EQ(solverQueries.size(), std::size(limits));
    ASSERT_EQ(executor.priorities.size(), std::size(limits));
    for (std::size_t i = 0; i < std::size(limits); ++i) {
        SCOPED_TRACE(limits[i].use);
        EXPECT_EQ(solverQueries[i].maxDepth, limits[i].maxDepth);
        EXPECT_EQ(solverQueries[i].timeOut, limits[i].timeOut);
        EXPECT_EQ(solverQueries[i].timeMin, limits[i].timeMin);
        EXPECT_EQ(solverQueries[i].verbose, 0);
        EXPECT_EQ(executor.priorities[i], limits[i].priority);
    }
    // Drags log no usage, and neither do the background solves. The list has one event for
    // loading, one for each tool pressed and one for the win.
    EXPECT_EQ(view.usageEvents,
              (std::vector<std::string>{"AppUsage_PlayingCube", "AppUsage_SCRAMBLE_CUBE", "AppUsage_UNDO",
                                        "AppUsage_AIHinting", "AppUsage_AISolve", "AppUsage_SCRAMBLE_CUBE",
                                        "AppUsage_PlayerWin"}));
}

// How long each timed step of the screen keeps its state: the rounding of a released drag, an undo, a key.
TEST_F(PlayCubeViewControllerTest, EachTimedStepLastsItsTime) {
    const auto secondsIn = [this](GameState state) {
        int steps = 0;
        // The loop goes forward 1 ms at a time until the state changes. The cap of 10000 steps, or
        // 10 s, ends the wait if the state never does, and the comparison then fails.
        for (; controller->gameState() == state && steps < 10000; ++steps) {
            loop.advance(0.001);
        }
        return steps * 0.001;
    };
    load(3);
    scene->nextHit = hitOn(kFrontRightEdge, kFront);
    pan(State::Began, 2, 0, 800);
    // This is about 95 degrees, so the release still has an angle to round back to 90 and the
    // timed rounding phase is entered.
    pan(State::Changed, 2, 285, 800);
    pan(State::Ended, 2, 285, 0);
    // The tolerance is one and a half steps, because the measured time is a whole number of 1 ms
    // steps.
    EXPECT_NEAR(secondsIn(GAME_STATE_IN_ANIMATION_COMLETING_ROTATION), 0.25, 0.0015) << "rounding";
    controller->button_UndoClicked();
    EXPECT_NEAR(secondsIn(GAME_STATE_IN_ANIMATION_UNDOING), 0.15, 0.0015) << "undo";
    controller->rotatingLayerButtonClicked("R");
    EXPECT_NEAR(secondsIn(GAME_STATE_IN_ANIMATION), 0.25, 0.0015) << "key";
}

// The selection tick of a drag comes whenever the angle, truncated to whole degrees, is a multiple of 45.
TEST_F(PlayCubeViewControllerTest, TheSelectionTickComesAtEveryWholeMultipleOfFortyFiveDegrees) {
    // Truncation goes towards zero: -45.2 becomes -45 and ticks, where rounding down would give
    // -46. Zero counts as a multiple too, so 0.5 and -0.5 both tick, while 44.9 becomes 44 and
    // stays silent.
    const struct {
        double degrees;
        bool ticks;
    } moves[] = {{0.5, true},  {30, false},    {44.9, false}, {45.4, true},  {89.5, false}, {90.3, true},
                 {-0.5, true}, {-44.5, false}, {-45.2, true}, {135.7, true}, {180.9, true}, {200, false}};
    load(3);
    scene->nextHit = hitOn(kFrontRightEdge, kFront);
    pan(State::Began, 2, 0, 800);
    for (const auto& move : moves) {
        const int before = view.selectionHaptics;
        // The translation is measured from the start of the drag, so each row is an absolute angle
        // and does not add to the row before.
        pan(State::Changed, 2, move.degrees / 90 * FakePlayCubeScene::quarterTurnTranslation, 800);
        EXPECT_EQ(view.selectionHaptics - before, move.ticks ? 1 : 0) << move.degrees << " degrees";
    }
}

TEST_F(PlayCubeViewControllerTest, UndoStopsAtTheEndOfTheLastScramble) {
    load(3);
    scramble();
    const std::string scrambled = facelets();
    drag(kFrontRightEdge, kFront, 2, 90);
    drag(std::nullopt, kFront, 1, 90);
    loop.runPending();
    EXPECT_TRUE(view.buttons[PlayButton::Undo]);
    const int sounds = view.sounds;
    // Two turns follow the scramble, so the first two presses undo them, the whole-cube turn
    // included, and the third meets the end of the scramble.
    for (int i = 0; i < 3; ++i) {
        controller->button_UndoClicked();
        loop.advance(0.2);
    }
    EXPECT_EQ(facelets(), scrambled);
    EXPECT_EQ(historyCount(), 18u);
    EXPECT_FALSE(view.buttons[PlayButton::Undo]);
    EXPECT_EQ(view.undoPops, 3);
    EXPECT_EQ(view.sounds, sounds + 2); // at the boundary the press only pops
    expectModelEqualsReplayedHistory();
}

TEST_F(PlayCubeViewControllerTest, UndoTakesLinearTimeAndARefusedUndoStillPlaysItsFeedback) {
    load(3);
    drag(kFrontRightEdge, kFront, 2, 90);
    controller->button_UndoClicked();
    EXPECT_EQ(controller->gameState(), GAME_STATE_IN_ANIMATION_UNDOING);
    const int sounds = view.sounds;
    // The first undo is still running, so this press changes nothing in the cube but is still
    // heard.
    controller->button_UndoClicked();
    EXPECT_EQ(view.sounds, sounds + 1);
    loop.advance(0.15);
    // An undo lasts 0.15 s. The history is empty afterwards, because an undone turn is removed and
    // no inverse turn is added.
    EXPECT_EQ(controller->gameState(), GAME_STATE_READY);
    EXPECT_EQ(historyCount(), 0u);
    EXPECT_EQ(facelets(), ZZCubeModel(3).convertCubeToFaceletsString());
    controller->button_UndoClicked(); // empty history
    EXPECT_EQ(view.sounds, sounds + 3);
}

TEST_F(PlayCubeViewControllerTest, SolvePlaysTheSolutionAndEndsSolvedAndReady) {
    load(3);
    scriptScramble(halfTurnOfRightLayer());
    scramble();
    // This puts time on the stopwatch, so that the zero after the answer shows a reset and not a
    // watch that had barely started.
    loop.advance(10.0);
    controller->buttonSolveCubeTwoPhase_Clicked();
    ASSERT_TRUE(view.alert);
    EXPECT_EQ(view.alert->message, "Solve the cube?");
    ASSERT_TRUE(view.press("Solve"));
    EXPECT_TRUE(view.spinnerShown);
    // The half turn is played as two quarter turns of 0.3 s each, so the history has 19 entries
    // after 0.31 s and 20 after 0.61 s. The trailing space adds no move.
    answerSolver("R2 ");
    EXPECT_FALSE(view.spinnerShown);
    EXPECT_DOUBLE_EQ(view.stopWatchTimeInterval(), 0.0);
    loop.advance(0.31);
    EXPECT_EQ(historyCount(), 19u);
    loop.advance(0.3);
    loop.runPending();
    EXPECT_EQ(historyCount(), 20u);
    EXPECT_TRUE(scene->cubeModel().testIfGameWin());
    EXPECT_EQ(controller->gameState(), GAME_STATE_READY);
    EXPECT_FALSE(controller->cubeNodesScrambled());
    EXPECT_FALSE(view.scrambleIconDimmed);
    EXPECT_EQ(view.stopWatchState(), PlayStopWatchState::Stopped);
    EXPECT_TRUE(view.buttons[PlayButton::Solve]);
    // The solver finished the cube, not the player, so the game goes back to ready and no win is
    // handed over.
    EXPECT_TRUE(navigation->wins.empty());
    EXPECT_EQ(view.haptics, 2);
    EXPECT_EQ(view.sounds, 0);
    expectModelEqualsReplayedHistory();

    // Not scrambled any more: undo walks back through the solution and the scramble.
    for (int i = 0; i < 20; ++i) {
        controller->button_UndoClicked();
        loop.advance(0.2);
    }
    EXPECT_EQ(historyCount(), 0u);
    EXPECT_TRUE(scene->cubeModel().testIfGameWin());
}

TEST_F(PlayCubeViewControllerTest, RealSolverSolvesAScrambledCube) {
    load(3);
    PlaySolver facade = PlaySolver::facade();
    scramble();
    controller->buttonSolveCubeTwoPhase_Clicked();
    ASSERT_TRUE(view.press("Solve"));
    // The real solver gets the cube recorded from the controller's own query, with the limits that
    // a solve uses: depth 20, a time-out of 2000, a minimum time of 1000 and no verbose output.
    answerSolver(facade.solutionForNumLayers(3, solverQueries.back().facelets, 20, 2000, 1000, 0));
    ASSERT_TRUE(solverAnswer);
    // At most 20 moves of up to two quarter turns, at 0.3 s each, take 12 s, so 20 s is enough for
    // any solution within the depth limit.
    loop.advance(20.0);
    EXPECT_TRUE(scene->cubeModel().testIfGameWin());
    EXPECT_EQ(controller->gameState(), GAME_STATE_READY);
    expectModelEqualsReplayedHistory();
}

TEST_F(PlayCubeViewControllerTest, AFailedSolveShowsAnErrorAndChangesNothing) {
    // The first case is a solver that gives no answer. The second starts with a valid move
    // followed by one that cannot be read: the valid one must not be played either, so the whole
    // text has to be understood before the cube turns.
    for (const std::optional<std::string>& answer :
         {std::optional<std::string>(), std::optional<std::string>("R Q2")}) {
        load(3);
        scramble();
        const std::string scrambled = facelets();
        controller->buttonSolveCubeTwoPhase_Clicked();
        ASSERT_TRUE(view.press("Solve"));
        answerSolver(answer);
        loop.advance(2.0);
        EXPECT_EQ(view.overlays.back(), (RecordingPlayCubeScreenView::Overlay{"Error occurred!", 1.5}));
        EXPECT_FALSE(view.spinnerShown);
        EXPECT_EQ(controller->gameState(), GAME_STATE_READY);
        EXPECT_EQ(facelets(), scrambled);
        EXPECT_EQ(historyCount(), 18u);
        EXPECT_TRUE(controller->cubeNodesScrambled());
        // The player's game goes on after a failure: the cube still counts as scrambled and the
        // stopwatch keeps running, unlike after a successful solve.
        EXPECT_EQ(view.stopWatchState(), PlayStopWatchState::Running);
    }
}

TEST_F(PlayCubeViewControllerTest, NothingTurnsTheCubeWhileTheSolverComputes) {
    load(3);
    scramble();
    const std::string scrambled = facelets();
    controller->buttonSolveCubeTwoPhase_Clicked();
    ASSERT_TRUE(view.press("Solve"));
    EXPECT_EQ(controller->gameState(), GAME_STATE_IN_PERFORMING_ACTIONS);
    // No answer is handed in, so the solve stays pending while each of these is tried. Any turn
    // now would make the coming solution wrong for the cube.
    drag(kFrontRightEdge, kFront, 2, 90);
    controller->button_UndoClicked();
    controller->button_ScrambleCubesClicked();
    controller->buttonAIHinting_Clicked();
    loop.advance(3.0);
    EXPECT_EQ(facelets(), scrambled);
    EXPECT_EQ(historyCount(), 18u);
    // The scramble press is dropped before it can ask whether to scramble again.
    EXPECT_FALSE(view.alert);
}

struct HintCase {
    int tokens;
    size_t played;
};

class HintShare : public PlayCubeFixture, public ::testing::WithParamInterface<HintCase> {};

TEST_P(HintShare, PlaysTwoFifthsOfTheSolutionRoundedAndAtLeastOne) {
    const auto [tokens, played] = GetParam();
    load(3);
    scramble();
    loop.advance(1.0);
    const double watch = view.stopWatchTimeInterval();
    std::string solution;
    for (int i = 0; i < tokens; ++i) {
        // Alternating two layers keeps neighbouring tokens from being the same move, and each
        // token is one quarter turn, so the history grows by one for each token played.
        solution += i % 2 ? "U " : "R ";
    }
    controller->buttonAIHinting_Clicked();
    EXPECT_TRUE(view.spinnerShown);
    answerSolver(solution);
    // Hint moves take 0.4 s each, slower than the 0.3 s of a solution. The checks 10 ms before and
    // after the end fix both the pace and the number of moves.
    loop.advance(0.4 * static_cast<double>(played) - 0.01);
    EXPECT_EQ(controller->gameState(), GAME_STATE_IN_ANIMATION);
    loop.advance(0.02);
    loop.runPending();
    EXPECT_EQ(historyCount(), 18 + played);
    EXPECT_EQ(controller->gameState(), GAME_STATE_READY);
    EXPECT_TRUE(controller->cubeNodesScrambled());
    // A hint leaves the player's time running, whereas a solve sets it back to zero.
    EXPECT_GT(view.stopWatchTimeInterval(), watch);
    EXPECT_TRUE(view.buttons[PlayButton::Undo]);
    expectModelEqualsReplayedHistory();
}

// Two fifths of 4 is 1.6, which rounds to 2, and of 7 is 2.8, which rounds to 3. For a single
// token 0.4 would round to 0, so the minimum of one applies.
INSTANTIATE_TEST_SUITE_P(Counts, HintShare,
                         ::testing::Values(HintCase{1, 1}, HintCase{2, 1}, HintCase{3, 1}, HintCase{4, 2},
                                           HintCase{5, 2}, HintCase{7, 3}, HintCase{10, 4}, HintCase{20, 8}));

// The look of undo, solve, hint and the 2D view through a game: each is on only where a press would act.
TEST_F(PlayCubeViewControllerTest, TheToolButtonsLookAsTheirRulesSayInEveryState) {
    const auto look = [this] {
        // Pending loop work is run before the buttons are read, so the look is that of the settled
        // state.
        loop.runPending();
        return Look{view.buttons[PlayButton::Undo], view.buttons[PlayButton::Solve],
                    view.buttons[PlayButton::Hint], view.buttons[PlayButton::CubeIn2D]};
    };
    const Look idle{false, false, false, false};
    const Look allOn{true, true, true, true};
    load(3);
    EXPECT_EQ(look(), (Look{false, true, true, true})) << "loaded";
    scriptScramble(halfTurnOfRightLayer());
    controller->button_ScrambleCubesClicked();
    loop.advance(1.0);
    EXPECT_EQ(look(), idle) << "scrambling";
    loop.advance(2.0);
    EXPECT_EQ(look(), (Look{false, true, true, true})) << "scrambled";
    drag(kFrontRightEdge, kFront, 2, 90);
    EXPECT_EQ(look(), allOn) << "a turn made";

    controller->buttonAIHinting_Clicked();
    // Two of the five tokens are played, U and U', which cancel each other. After 0.5 s the first
    // is done and the second is turning, so the history holds 18 + 1 + 1 = 20 entries.
    answerSolver("U U' U U' U");
    loop.advance(0.5);
    EXPECT_EQ(historyCount(), 20u);
    EXPECT_EQ(look(), idle) << "a hint's moves playing";
    loop.advance(1.0);
    EXPECT_EQ(look(), allOn) << "the hint played";

    controller->buttonSolveCubeTwoPhase_Clicked();
    ASSERT_TRUE(view.press("Solve"));
    // These four turns cancel as well and take 1.2 s. The check at 0.5 s falls inside them and the
    // one at 1.5 s after them, with the cube still unsolved.
    answerSolver("U' U U' U");
    loop.advance(0.5);
    EXPECT_EQ(look(), idle) << "a solution playing";
    loop.advance(1.0);
    EXPECT_EQ(controller->gameState(), GAME_STATE_READY);
    EXPECT_EQ(look(), allOn) << "the solution played";

    // Only the right layer stands off solved: turning it on wins within three quarter turns.
    scriptScramble(halfTurnOfRightLayer());
    controller->button_ScrambleCubesClicked();
    loop.advance(3.0);
    // Counting the drag made earlier, the right layer now stands an odd number of quarter turns
    // from solved. Whichever way that drag turned, three more in the same direction complete a
    // multiple of four.
    for (int i = 0; i < 3 && navigation->wins.empty(); ++i) {
        drag(kFrontRightEdge, kFront, 2, 90);
    }
    ASSERT_EQ(navigation->wins.size(), 1u);
    EXPECT_EQ(controller->gameState(), GAME_STATE_SOLVED);
    EXPECT_EQ(look(), idle) << "won";
}

TEST_F(PlayCubeViewControllerTest, SolveAndHintSayWhyTheyDoNothing) {
    load(3);
    // A freshly loaded cube is solved, so Solve shows a message instead of its question.
    controller->buttonSolveCubeTwoPhase_Clicked();
    EXPECT_FALSE(view.alert);
    controller->buttonAIHinting_Clicked();
    // The cube is now unsolved but was never scrambled, which gives the hint a different reason to
    // refuse.
    drag(kFrontRightEdge, kFront, 2, 90);
    controller->buttonAIHinting_Clicked();
    const std::vector<RecordingPlayCubeScreenView::Overlay> expected{
        {"Already solved.", 1.0}, {"Already solved.", 1.0}, {"Scramble the cube first!", 1.5}};
    EXPECT_EQ(view.overlays, expected);
    EXPECT_TRUE(solverQueries.empty());
}

TEST_F(PlayCubeViewControllerTest, TheWinHandsOverACopyOfTheGameAndOnlyScrambleActsAfterIt) {
    load(1);
    scramble();
    drag(ZZVector3i{0, 0, 0}, kFront, 1, 30); // snaps back: no turn, no win
    EXPECT_TRUE(navigation->wins.empty());
    loop.advance(2.0);
    drag(ZZVector3i{0, 0, 0}, kFront, 1, 90);
    ASSERT_EQ(navigation->wins.size(), 1u);
    const auto& win = navigation->wins.front();
    EXPECT_EQ(win.numLayers, 1);
    // An order 1 scramble is two turns, so the winning drag is the third entry in the history and
    // the index stays at 2.
    EXPECT_EQ(win.index, 2);
    EXPECT_EQ(win.history.size(), 3u);
    // The final 0.25 s is the rounding of the winning drag: the watch stops when that turn is
    // complete, not when the finger lifts. The 2 s advanced above are part of the 4.0.
    EXPECT_NEAR(win.time, 4.7 + 4.0 + 0.25, 1e-6);
    EXPECT_EQ(controller->gameState(), GAME_STATE_SOLVED);
    EXPECT_EQ(view.stopWatchState(), PlayStopWatchState::Stopped);
    EXPECT_EQ(view.usageEvents.back(), "AppUsage_PlayerWin");

    // None of these may act on a won game, and Solve and the hint do not even show a message.
    drag(ZZVector3i{0, 0, 0}, kFront, 1, 90);
    controller->button_UndoClicked();
    controller->buttonAIHinting_Clicked();
    controller->buttonSolveCubeTwoPhase_Clicked();
    loop.advance(1.0);
    EXPECT_EQ(historyCount(), 3u);
    EXPECT_FALSE(view.alert);
    EXPECT_TRUE(view.overlays.empty());

    controller->button_ScrambleCubesClicked();
    ASSERT_TRUE(view.press("Scramble Again"));
    loop.advance(1.0);
    EXPECT_EQ(historyCount(), 5u);
    // The second scramble has added two turns to the controller's history, from 3 to 5, while the
    // one handed over with the win is unchanged.
    EXPECT_EQ(win.history.size(), 3u);
    EXPECT_EQ(controller->gameState(), GAME_STATE_READY);
}

TEST_F(PlayCubeViewControllerTest, AWinNeedsAScrambleAndALayerTurn) {
    load(3);
    drag(kFrontRightEdge, kFront, 2, 90);
    drag(kFrontRightEdge, kFront, 2, -90);
    // The two drags cancel out, so the cube is solved by a layer turn, but without a scramble that
    // is not a win.
    EXPECT_TRUE(scene->cubeModel().testIfGameWin());
    EXPECT_TRUE(navigation->wins.empty());

    // A scramble whose turns cancel in pairs leaves the cube solved.
    std::vector<std::pair<int, int>> cancelling;
    for (int i = 0; i < 9; ++i) {
        // The first number of a pair gives the direction of the turn axis. Here 0 and 1 turn the
        // same layer opposite ways, and nine such pairs make the 18 turns of the scramble.
        cancelling.insert(cancelling.end(), {{0, 2}, {1, 2}});
    }
    scriptScramble(cancelling);
    scramble();
    drag(std::nullopt, kFront, 1, 90); // whole-cube turns never win a larger cube
    EXPECT_TRUE(navigation->wins.empty());
    // One quarter turn breaks the solved cube, and turning it back solves it with a layer turn
    // after a scramble, which meets both conditions.
    drag(kFrontRightEdge, kFront, 2, 90);
    EXPECT_TRUE(navigation->wins.empty());
    drag(kFrontRightEdge, kFront, 2, -90);
    ASSERT_EQ(navigation->wins.size(), 1u);
    EXPECT_EQ(navigation->wins.front().history.size(), historyCount());
    EXPECT_EQ(navigation->wins.front().index, 20); // the two turns before the scramble stay in the history
    expectModelEqualsReplayedHistory();
}

TEST_F(PlayCubeViewControllerTest, TheStopwatchRunsOnlyWhileTheScreenIsShownAndTheAppIsActive) {
    load(3);
    scramble();
    controller->applicationDidEnterBackground();
    EXPECT_EQ(view.stopWatchState(), PlayStopWatchState::Paused);
    controller->applicationWillEnterForeground();
    EXPECT_EQ(view.stopWatchState(), PlayStopWatchState::Running);

    controller->viewWillDisappear();
    const double shown = view.stopWatchTimeInterval();
    // Coming back to the foreground must not start the watch while another screen is shown; only
    // the screen's own appearance does.
    controller->applicationWillEnterForeground();
    loop.advance(5.0);
    EXPECT_EQ(view.stopWatchState(), PlayStopWatchState::Paused);
    EXPECT_DOUBLE_EQ(view.stopWatchTimeInterval(), shown);
    controller->viewDidAppear();
    EXPECT_EQ(view.stopWatchState(), PlayStopWatchState::Running);
}

TEST_F(PlayCubeViewControllerTest, PinchZoomStaysWithinZeroAndOne) {
    load(3);
    EXPECT_FLOAT_EQ(scene->lastZoom, 1.0f);
    double scale = 5;
    // The start of a pinch writes the current zoom into the gesture's scale, replacing the 5.
    // Later scales then build on that zoom and can be used directly, so the picture does not jump
    // when a new pinch begins.
    controller->cubeZoomingPinchGestureRecognizerFired(PlayPinchState::Began, scale);
    EXPECT_DOUBLE_EQ(scale, 1.0);
    scale = 0.4;
    controller->cubeZoomingPinchGestureRecognizerFired(PlayPinchState::Changed, scale);
    EXPECT_FLOAT_EQ(controller->cubeZoom(), 0.4f);
    scale = -2;
    // A value outside the range is clamped. The next start writes the clamped 0 back, so the
    // gesture does not continue from -2.
    controller->cubeZoomingPinchGestureRecognizerFired(PlayPinchState::Changed, scale);
    EXPECT_FLOAT_EQ(scene->lastZoom, 0.0f);
    controller->cubeZoomingPinchGestureRecognizerFired(PlayPinchState::Began, scale);
    EXPECT_DOUBLE_EQ(scale, 0.0);
    scale = 3;
    controller->cubeZoomingPinchGestureRecognizerFired(PlayPinchState::Changed, scale);
    EXPECT_FLOAT_EQ(controller->cubeZoom(), 1.0f);
    // A cancelled pinch keeps the zoom it has reached; it does not return to the value from before
    // the gesture.
    controller->cubeZoomingPinchGestureRecognizerFired(PlayPinchState::Cancelled, scale);
    EXPECT_FLOAT_EQ(controller->cubeZoom(), 1.0f);
}

// Random sessions of drags, undos, scrambles and hints: after every step the model is a solved cube with
// the whole history applied.
TEST_F(PlayCubeViewControllerTest, TheModelAlwaysEqualsTheReplayedHistory) {
    load(4);
    // The seed is fixed, so a failing step can be reached again with the same build. Half of the
    // draws fall to the drag branch, which takes the values 3, 4 and 5.
    std::mt19937 ops(11);
    for (int step = 0; step < 80; ++step) {
        switch (ops() % 6) {
        case 0:
            scramble();
            // The question appears only if the cube is already scrambled, so whether this press
            // finds a button is not checked.
            view.press("Scramble Again");
            loop.advance(4.0);
            break;
        case 1:
            controller->button_UndoClicked();
            loop.advance(0.2);
            break;
        case 2:
            controller->buttonAIHinting_Clicked();
            answerSolver("R U' F2 Rw");
            loop.advance(3.0);
            break;
        default: {
            const int face = static_cast<int>(ops() % 6);
            const ZZVector3i on = ZZDirectionOfFaceIndex(face);
            // Puts the touched cubie on the chosen face. Along the face's axis the coordinate is 3
            // or 0, the outer layer on that side of an order 4 cube; along the other two it is
            // random from 0 to 3.
            const auto coordinate = [&](int32_t d) {
                return d == 0 ? static_cast<int32_t>(ops() % 4) : d > 0 ? 3 : 0;
            };
            const ZZVector3i position{coordinate(on.x), coordinate(on.y), coordinate(on.z)};
            // Angles run from -200 to 199 degrees and release speeds from -1500 to 1499, so snaps
            // back, multiple quarter turns and coasts both ways can occur. About one drag in five
            // misses the cube and turns it whole.
            const double degrees = static_cast<double>(static_cast<int>(ops() % 400) - 200);
            drag(ops() % 5 ? std::optional(position) : std::nullopt, face, 1 + static_cast<int>(ops() % 2),
                 degrees, static_cast<double>(static_cast<int>(ops() % 3000) - 1500));
        }
        }
        ASSERT_EQ(facelets(), replayedHistory()) << "after step " << step;
        // Each branch advances the loop far enough for its action to finish. A step that left the
        // controller in an animation state would make the following ones be refused.
        ASSERT_EQ(controller->gameState() == GAME_STATE_READY || controller->gameState() == GAME_STATE_SOLVED,
                  true);
    }
}

struct DominantCase {
    ZZVector3f v;
    ZZVector3i expected;
};

TEST(ZZDominantAxisDirectionTest, PicksTheLargestComponentWithTiesToTheLater) {
    // Components are compared by size and the result keeps the sign, so -0.7 beats 0.3 and gives
    // -Y. A tie of x and y goes to y, and one of y and z to z. The zero vector has no direction
    // and gives zero back.
    const std::vector<DominantCase> cases{
        {{0.9f, 0.1f, -0.2f}, {1, 0, 0}},  {{-0.1f, -0.7f, 0.3f}, {0, -1, 0}},
        {{0.2f, 0.1f, -0.8f}, {0, 0, -1}}, {{0.5f, 0.5f, 0.1f}, {0, 1, 0}},
        {{0.1f, 0.5f, 0.5f}, {0, 0, 1}},   {{0, 0, 0}, {0, 0, 0}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ZZDominantAxisDirection(c.v.x, c.v.y, c.v.z), c.expected) << ZZStringFromVector3f(c.v);
    }
}
