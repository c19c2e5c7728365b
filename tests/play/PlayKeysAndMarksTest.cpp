/*
 * Drives a play controller through its keys, gesture buttons and double taps on a hand-advanced
 * loop, then compares the turn history, game state, facelets and calls that reached the scene with
 * what is expected. A case calls load() first, since that puts up the cube and a fresh history. A
 * turn enters the history when its animation ends, so a check of the history has to come after the
 * loop has moved on. Taps take the opposite route: the scene is told what will be hit, and the
 * marks it was handed are read back.
 */
#include "PlayCubeFixture.h"
#include "model/ZZCubeModel.h"

namespace {

class PlayKeysAndMarks : public PlayCubeFixture {
protected:
    // The 0.3 s outlast the quarter-second turn, so an accepted key is already in the history on
    // return.
    void pressKey(const std::string& key) {
        controller->rotatingLayerButtonClicked(key);
        loop.advance(0.3);
    }
    // The model after the parsed notation on a fresh cube.
    static std::string parsedFacelets(const std::string& move, int n) {
        // An independent way to the expected cube: the notation goes through the parser straight
        // into a model, with no controller, scene or animation between.
        ZZCubeModel model(n);
        for (const auto& a : ZZRotationAction::rotationActionsForSolutionString(move, n, false)) {
            model.rotateCubeLayers(a.layers(), a.axisIndex(), a.rotationDirection());
        }
        return model.convertCubeToFaceletsString();
    }
    // The hit has to be planted before the tap is fired, because it decides the outcome; the
    // screen point does not.
    void doubleTap(ZZVector3i position, ZZFaceIndex face) {
        scene->nextHit = hitOn(position, face);
        controller->_tapGestureRecognizerFired({100, 200});
    }
};

} // namespace

TEST_F(PlayKeysAndMarks, EveryLayerKeyTurnsItsOuterLayerOnceAndIsRecordedWithDirectionPlusOne) {
    struct Key {
        const char* text;
        bool farLayer;
        ZZAxisIndex axis;
    };
    // The far layer is n - 1 and the near one 0. A primed key keeps its layer and takes the
    // partner axis number, which is why the direction stays +1 throughout: on order 3, F expects
    // layer 2 about axis 5 and F' layer 2 about axis 4.
    const std::vector<Key> keys{{"F", true, 5},  {"F'", true, 4},  {"B", false, 4}, {"B'", false, 5},
                                {"L", false, 0}, {"L'", false, 1}, {"R", true, 1},  {"R'", true, 0},
                                {"U", true, 3},  {"U'", true, 2},  {"D", false, 2}, {"D'", false, 3}};
    for (int n = 2; n <= 7; ++n) {
        for (const Key& key : keys) {
            // Loading anew for each key keeps the history at one entry and lets the facelets be
            // compared with a model that also starts solved.
            load(n);
            pressKey(key.text);
            const std::string context = std::string(key.text) + " on order " + std::to_string(n);
            ASSERT_EQ(historyCount(), 1u) << context;
            const ZZRotationAction& entry = controller->actionHistory().front();
            EXPECT_EQ(entry.layers(), std::set<int>{key.farLayer ? n - 1 : 0}) << context;
            EXPECT_EQ(entry.axisIndex(), key.axis) << context;
            EXPECT_EQ(entry.rotationDirection(), 1) << context;
            EXPECT_TRUE(entry.applyToLayer()) << context;
            EXPECT_EQ(facelets(), parsedFacelets(key.text, n)) << context;
            EXPECT_EQ(controller->gameState(), GAME_STATE_READY) << context;
        }
    }
}

TEST_F(PlayKeysAndMarks, AKeyTurnAnimatesForAQuarterSecondThenPlaysTheFeedback) {
    load(4);
    controller->rotatingLayerButtonClicked("F");
    EXPECT_EQ(controller->gameState(), GAME_STATE_IN_ANIMATION);
    // 0.24 s and then 0.02 s more bracket the end of the turn at 0.25 s.
    loop.advance(0.24);
    EXPECT_EQ(historyCount(), 0u);
    // Read in mid-turn, so the increase of one belongs to the end of the turn and not to the key
    // press.
    const int haptics = view.haptics;
    loop.advance(0.02);
    EXPECT_EQ(historyCount(), 1u);
    EXPECT_EQ(view.haptics, haptics + 1);
    EXPECT_EQ(controller->gameState(), GAME_STATE_READY);
}

TEST_F(PlayKeysAndMarks, WholeCubeKeysTurnTheCubeAboutYOrXAndAreRecordedAsWholeCubeTurns) {
    // Gesture, direction, expected axis. Unlike the layer keys, these keep one axis number for
    // both ways round and put the sense into the direction.
    const std::vector<std::tuple<long, int, ZZAxisIndex>> keys{{1, 1, 2}, {1, -1, 2}, {2, 1, 0}, {2, -1, 0}};
    for (const auto& [gesture, direction, axis] : keys) {
        load(3);
        controller->rotatingCubeButtonClickedWithGestureDirection(gesture, direction);
        loop.advance(0.3);
        ASSERT_EQ(historyCount(), 1u);
        const ZZRotationAction& entry = controller->actionHistory().front();
        EXPECT_EQ(entry.axisIndex(), axis);
        EXPECT_EQ(entry.rotationDirection(), direction);
        EXPECT_EQ(entry.layers(), (std::set<int>{0, 1, 2}));
        EXPECT_FALSE(entry.applyToLayer());
        EXPECT_TRUE(entry.guidingLineNodesGenerated().empty());
    }
}

TEST_F(PlayKeysAndMarks, KeysOutsideReadyAndTextsOffTheKeyboardDoNothing) {
    load(3);
    controller->button_ScrambleCubesClicked();
    ASSERT_EQ(controller->gameState(), GAME_STATE_SHUFFLING);
    controller->rotatingLayerButtonClicked("R");
    controller->rotatingCubeButtonClickedWithGestureDirection(1, 1);
    EXPECT_EQ(controller->gameState(), GAME_STATE_SHUFFLING);
    // Lets the scramble end. The baseline is read afterwards, so nothing the scramble did counts
    // against the keys below.
    loop.advance(10);
    ASSERT_EQ(controller->gameState(), GAME_STATE_READY);
    const size_t count = historyCount();
    const std::string before = facelets();
    // Near misses of the twelve key texts: a half turn, lower case, a wide turn, a doubled prime.
    // A text has to match in full to turn a layer.
    for (const char* text : {"", "X", "R2", "r", "Rw", "F''", "M"}) {
        controller->rotatingLayerButtonClicked(text);
        loop.advance(0.3);
        EXPECT_EQ(controller->gameState(), GAME_STATE_READY) << text;
    }
    EXPECT_EQ(historyCount(), count);
    EXPECT_EQ(facelets(), before);
}

TEST_F(PlayKeysAndMarks, ALayerKeyThatSolvesAScrambledCubeWinsAndAWholeCubeKeyIsNeverTested) {
    load(2);
    scramble();
    loop.advance(10);
    ASSERT_EQ(controller->gameState(), GAME_STATE_READY);
    // Solved already: only a win test would notice, and a whole-cube key makes none.
    scene->mutableModel() = ZZCubeModel(2);
    controller->rotatingCubeButtonClickedWithGestureDirection(1, 1);
    loop.advance(0.3);
    EXPECT_TRUE(navigation->wins.empty());
    // One R from solved.
    scene->mutableModel().rotateCubeLayers({1}, 1, -1);
    pressKey("R");
    EXPECT_EQ(navigation->wins.size(), 1u);
    EXPECT_EQ(controller->gameState(), GAME_STATE_SOLVED);
}

TEST_F(PlayKeysAndMarks, ADoubleTapOnAStickerMarksItAndASecondOneRemovesTheMark) {
    load(3);
    doubleTap({2, 2, 2}, 0);
    ASSERT_EQ(scene->marks.size(), 1u);
    EXPECT_EQ(scene->marks[0], std::pair(0, ZZVector3i{2, 2, 2}));
    EXPECT_EQ(scene->touchSpot.back(), "tapped");
    // Same cubie, other face: a mark is identified by face and position together.
    doubleTap({2, 2, 2}, 1);
    EXPECT_EQ(scene->marks.size(), 2u) << "the cubie's right side is another sticker";
    doubleTap({2, 2, 2}, 0);
    ASSERT_EQ(scene->marks.size(), 1u);
    // The mark on face 1 has moved up to index 0, which shows that the right one of the two went.
    EXPECT_EQ(scene->marks[0], std::pair(1, ZZVector3i{2, 2, 2}));
    doubleTap({2, 2, 2}, 0);
    EXPECT_EQ(scene->marks.size(), 2u);
}

TEST_F(PlayKeysAndMarks, ADoubleTapOffTheCubeOnAHiddenSideOrOutsideReadyDoesNothing) {
    load(3);
    scene->nextHit.reset();
    controller->_tapGestureRecognizerFired({5, 5});
    // From x = 0 this side looks along +x to the neighbour at x = 1, so it carries no sticker.
    scene->nextHit = PlayCubieHit{{0, 0, 2}, {1, 0, 0}};
    controller->_tapGestureRecognizerFired({5, 5});
    EXPECT_TRUE(scene->marks.empty());
    // The loop is not advanced after this key, so the tap on a good sticker arrives during the
    // animation.
    controller->rotatingLayerButtonClicked("R");
    doubleTap({0, 0, 2}, 0);
    EXPECT_TRUE(scene->marks.empty());
    EXPECT_TRUE(scene->touchSpot.empty());
}

TEST_F(PlayKeysAndMarks, AScrambleRemovesEveryMark) {
    load(3);
    doubleTap({0, 0, 2}, 0);
    scramble();
    EXPECT_TRUE(scene->marks.empty());
    EXPECT_EQ(scene->faceMarkRemovals, 1);
}

TEST_F(PlayKeysAndMarks, TheTiltStartsWithTheSettingAndStopsOffScreenAndTheAttitudeResetsOnEachSwitch) {
    // Set before load(), because the set-up already consults it.
    rotatingCubeWithPhone = true;
    load(3);
    EXPECT_EQ(scene->tilt, (std::vector<std::string>{"start", "start"})) << "at the set-up and on appearing";
    scene->tilt.clear();
    controller->viewWillDisappear();
    controller->applicationDidEnterBackground();
    controller->applicationWillEnterForeground();
    // Disappearing stops the tilt; going to the background and coming back reset the attitude once
    // each.
    EXPECT_EQ(scene->tilt, (std::vector<std::string>{"stop", "reset", "reset"}));
    scene->tilt.clear();
    rotatingCubeWithPhone = false;
    controller->viewDidAppear();
    // With the setting off, appearing sends a stop instead of a start.
    EXPECT_EQ(scene->tilt, (std::vector<std::string>{"stop"}));
}

TEST_F(PlayKeysAndMarks, TheTouchSpotFollowsEveryDragInEveryState) {
    load(3);
    scene->touchSpot.clear();
    drag(ZZVector3i{2, 2, 2}, 0, 1, 90);
    ASSERT_GE(scene->touchSpot.size(), 3u);
    EXPECT_EQ(scene->touchSpot.front(), "began");
    EXPECT_EQ(scene->touchSpot.back(), "ended");
    scramble();
    scene->touchSpot.clear();
    // Nothing here waits for the scramble to end, yet the spot still hears the touch.
    pan(PlayPanEvent::State::Began, 1, 0, 500);
    EXPECT_EQ(scene->touchSpot, (std::vector<std::string>{"began"}));
}
