/*
 * Checks the screen that plays a solution on a scanned cube: automatic play, single steps,
 * pausing, replay, leaving, the tilt and the colours. open() works backwards from a solved cube to
 * one that the given solution solves, turns it into scan data and shows the screen, which a case
 * then drives by its buttons and slider. The clock moves only by harness.advance(), so the 0.3 s
 * wait before a step and the length of a step can be checked to the millisecond. The replay state
 * and the current index tell where the playback stands.
 */
#include "ScriptedMotion.h"
#include "TemporaryDefaults.h"
#include "controls/ImageEffects.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiHarness.h"
#include "platform/ui/Window.h"
#include "play/PlayResources.h"
#include "play/ShowCubeSolutionViewController.h"
#include "scene/GameScene.h"

#include <gtest/gtest.h>

namespace {

// What a scan hands over for a cube: its faces with the facelet letters' numbers as clusters, and six
// cluster colours.
struct Scanned {
    recognition::RecognizedFaces faces;
    std::vector<recognition::GridPtr> colours;
};

Scanned scanned(const ZZCubeModel& cube) {
    const int n = cube.numLayers();
    const std::string facelets = cube.convertCubeToFaceletsString();
    // The position of a letter here is its cluster number, and the keys below name the faces in
    // the same order, so the two lists must be changed together.
    const std::string letters = "URFDLB";
    const char* keys[] = {"up", "right", "front", "down", "left", "back"};
    Scanned out;
    for (int f = 0; f < 6; ++f) {
        recognition::GridRows rows{std::size_t(n)};
        for (int i = 0; i < n * n; ++i) {
            auto grid = recognition::RecognizedCubeGrid::make(0, 0, 0);
            // The facelets come as six blocks of n * n, row by row. For n = 3 the middle of the
            // front face is f = 2, i = 4: character 2 * 9 + 4 = 22, put in row 4 / 3 = 1, with
            // cluster 2 for the F of a solved cube.
            grid->setClusterId(int(letters.find(facelets[std::size_t(f * n * n + i)])));
            rows[std::size_t(i / n)].push_back(grid);
        }
        out.faces.emplace(keys[f], recognition::RecognizedCubeFace(n, std::move(rows)));
    }
    // Indexed by cluster number, so entry 2, the green, is the front colour.
    const std::vector<foundation::Color> palette = {{1, 1, 1, 1},       {0.8, 0.1, 0.1, 1},
                                                    {0.1, 0.6, 0.2, 1}, {0.9, 0.9, 0.1, 1},
                                                    {1, 0.5, 0.1, 1},   {0.1, 0.2, 0.8, 1}};
    for (const auto& c : palette) {
        out.colours.push_back(recognition::RecognizedCubeGrid::make(c.r, c.g, c.b));
    }
    return out;
}

// Builds the picture a button should carry. The comparison is of whole images, so the tint has to
// equal the screen's.
QImage icon(const char* name) {
    QImage image = imageTintedWithColor(playImage(name), {1, 1, 1, 0.9});
    image.setDevicePixelRatio(2.0);
    return image;
}

// Counts the returns to the previous screen and ignores the other requests.
class RecordingNavigation final : public MainMenuNavigationDelegate {
public:
    void doReturnBackFromViewController(ui::Screen&) override { ++backs; }
    void domShowPlayCubeViewControllerWithNumLayers(int, ui::Screen&) override {}
    void doShowCubeRecognizerViewControllerFrom(ui::Screen&, int) override {}
    void
    doShowSolutionViewControllerWithNumLayers(int, std::shared_ptr<const RecognizedFaces>,
                                              std::vector<std::shared_ptr<recognition::RecognizedCubeGrid>>,
                                              std::string, ui::Screen&) override {}
    void doShowGameWinViewControllerWithNumLayers(int, long, std::vector<ZZRotationAction>, double) override {
    }
    void doShowSelectGameRankViewControllerWithInitalNumLayers(int, ui::Screen&) override {}
    int backs{0};
};

class SolutionScreen : public ::testing::Test {
protected:
    // The screen for a cube that `solution` solves: the solution's moves taken back from a solved cube.
    void open(const std::string& solution, int numLayers = 3) {
        ZZCubeModel cube(numLayers);
        const auto moves = ZZRotationAction::rotationActionsForSolutionString(solution, numLayers, false);
        // Last move first, each one reversed: for "R U" the solved cube gets U' and then R', and
        // playing R U leads back to solved.
        for (auto move = moves.rbegin(); move != moves.rend(); ++move) {
            const ZZRotationAction back = move->reversedAction();
            cube.rotateCubeLayers(back.layers(), back.axisIndex(), back.rotationDirection());
        }
        Scanned data = scanned(cube);
        screen = std::make_shared<ShowCubeSolutionViewController>();
        screen->setMainMenuNavigationDelegate(navigation);
        screen->setNumLayers(numLayers);
        screen->setRecognizedCubeFaces(
            std::make_shared<const recognition::RecognizedFaces>(std::move(data.faces)));
        screen->setGridCentroidsColors(std::move(data.colours));
        screen->setSolutionString(solution);
        // The faces, colours and solution are all handed over before this, since becoming the root
        // is what brings the screen up with its cube.
        harness.window().setRootScreen(screen);
        harness.runPending();
        // Kept to compare with after a replay, which has to return to this very state.
        scannedFacelets = screen->cubeModel()->convertCubeToFaceletsString();
    }
    // This and the helpers below need open() first; until then there is no screen.
    ReplayState state() const { return screen->replayState(); }
    ui::Label& message() { return *harness.find<ui::Label>("messageLabel"); }
    ui::Button& button(const char* name) { return *harness.find<ui::Button>(name); }
    double alpha(const char* name) { return button(name).alpha(); }
    bool playIconIs(const char* name) {
        return button("buttonPlayPause").imageForState(ui::Control::Normal) == icon(name);
    }
    void setSpeed(double value) {
        auto& slider = *harness.find<ui::Slider>("actionSpeedSlider");
        // Setting the value is followed by a direct call of the screen's handler, so the new
        // duration holds at once without a drag.
        slider.setValue(value);
        screen->playSpeedSliderDidChangeValue(slider);
    }

    TemporaryDefaults defaults;
    ui::UiHarness harness{{390, 844}};
    std::shared_ptr<RecordingNavigation> navigation{std::make_shared<RecordingNavigation>()};
    std::shared_ptr<ShowCubeSolutionViewController> screen;
    std::string scannedFacelets;
};

TEST_F(SolutionScreen, AutomaticPlayAnnouncesEachQuarterTurnAndEndsOnTheSolvedCube) {
    open("R2 U' ");
    EXPECT_EQ(screen->rotationActions().size(), 3u) << "R2 is two quarter turns";
    EXPECT_EQ(message().text(), "3 steps to solve");
    EXPECT_EQ(state(), ReplayState::STATE_AUTO_STEPPING_PAUSED) << "waiting at the start once on screen";
    EXPECT_EQ(alpha("buttonStepBackward"), 0.5);
    EXPECT_EQ(alpha("buttonStepForward"), 1.0);
    EXPECT_FALSE(screen->stepBackButtonEnabled());
    EXPECT_TRUE(screen->stepForwardButtonEnabled());
    EXPECT_TRUE(playIconIs("iconPlayFilled.png"));

    setSpeed(1.0);
    harness.tap(button("buttonPlayPause"));
    EXPECT_EQ(state(), ReplayState::STATE_AUTO_STEPPING_FORWARD);
    EXPECT_TRUE(playIconIs("iconPauseCicledFill.png"));
    EXPECT_EQ(alpha("buttonStepBackward"), 0.5);
    EXPECT_EQ(alpha("buttonStepForward"), 0.5);
    std::vector<std::pair<std::string, double>> messages;
    // Ticks of 10 ms are much finer than a step of 0.15 s, so no message is missed, and a message
    // is noted only when its text or alpha changes. The limit of 300 ticks, 3 s, ends the loop if
    // the playback stalls.
    for (int tick = 0; tick < 300 && state() != ReplayState::STATE_AUTO_STEPPING_FINISHED; ++tick) {
        harness.advance(0.01);
        const std::pair<std::string, double> now{message().text(), message().alpha()};
        if (messages.empty() || messages.back() != now) {
            messages.push_back(now);
        }
    }
    // While a turn plays, its number and move stand at full strength; in the wait after it the
    // number alone stays, at half.
    EXPECT_EQ(messages, (std::vector<std::pair<std::string, double>>{{"3 steps to solve", 1.0},
                                                                     {"1/3 R", 1.0},
                                                                     {"1/3", 0.5},
                                                                     {"2/3 R", 1.0},
                                                                     {"2/3", 0.5},
                                                                     {"3/3 U'", 1.0},
                                                                     {"3/3", 0.5}}));
    EXPECT_EQ(state(), ReplayState::STATE_AUTO_STEPPING_FINISHED);
    EXPECT_TRUE(playIconIs("iconReplayReloadLoopRepeat.png"));
    EXPECT_TRUE(screen->cubeModel()->testIfGameWin());
}

TEST_F(SolutionScreen, EachAutomaticStepTakesTheSlidersDurationThenWaitsThreeTenths) {
    open("R U F ");
    // Half-way between the two ends of the slider: (5.0 + 0.15) / 2 = 2.575. A higher value means
    // a shorter step.
    EXPECT_DOUBLE_EQ(screen->actionDuration(), 2.575) << "the slider starts in the middle";
    for (const auto& [value, seconds] : {std::pair{0.0, 5.0}, std::pair{1.0, 0.15}}) {
        SCOPED_TRACE(seconds);
        // Opened again for each speed, so the index starts from 0.
        open("R U F ");
        setSpeed(value);
        EXPECT_NEAR(screen->actionDuration(), seconds, 1e-12);
        screen->buttonPlayPause_Clicked();
        // Pressing play is followed by the same 0.3 s wait, after which the first step begins. The
        // advances that follow stop 1 ms before and 1 ms after its end, then 1 ms before and 1 ms
        // after the start of the second.
        harness.advance(0.3);
        EXPECT_EQ(state(), ReplayState::STATE_AUTO_STEPPING_IN_ACTION);
        harness.advance(seconds - 0.001);
        EXPECT_EQ(state(), ReplayState::STATE_AUTO_STEPPING_IN_ACTION);
        harness.advance(0.002);
        EXPECT_EQ(state(), ReplayState::STATE_AUTO_STEPPING_FORWARD);
        harness.advance(0.298);
        EXPECT_EQ(screen->currentIndex(), 1);
        harness.advance(0.002);
        // The index goes up when a step begins, so it is 2 while the second one is still turning.
        EXPECT_EQ(screen->currentIndex(), 2) << "the next step begins 0.3 s after the last one ended";
    }
}

TEST_F(SolutionScreen, PlayPressedDuringAStepPausesOnceTheStepEnds) {
    open("R U F ");
    setSpeed(1.0);
    screen->buttonPlayPause_Clicked();
    // The wait of 0.3 s and 0.05 s of the first step, which lasts 0.15 s.
    harness.advance(0.35);
    ASSERT_EQ(state(), ReplayState::STATE_AUTO_STEPPING_IN_ACTION);
    screen->buttonPlayPause_Clicked();
    EXPECT_EQ(state(), ReplayState::STATE_WILL_PAUSE_AUTO_STEPPING_FORWARD);
    EXPECT_TRUE(playIconIs("iconPlayFilled.png"));
    EXPECT_EQ(alpha("buttonPlayPause"), 0.5);
    screen->buttonStepForward_Clicked();
    // Takes the clock to 0.55 s, past the end of the step at 0.45 s, where the requested pause
    // takes effect.
    harness.advance(0.2);
    EXPECT_EQ(state(), ReplayState::STATE_AUTO_STEPPING_PAUSED);
    EXPECT_EQ(screen->currentIndex(), 1) << "the step button did nothing meanwhile";
    EXPECT_EQ(alpha("buttonPlayPause"), 1.0);
    EXPECT_EQ(alpha("buttonStepBackward"), 1.0);
    EXPECT_EQ(alpha("buttonStepForward"), 1.0);
}

TEST_F(SolutionScreen, StepButtonsTurnOneQuarterEachWayOnlyWhilePaused) {
    open("R U ");
    screen->buttonStepBackward_Clicked();
    EXPECT_EQ(state(), ReplayState::STATE_AUTO_STEPPING_PAUSED) << "nothing to take back at the start";
    // A reference to the live list, so size() below sees the arrow come and go.
    const auto& cubies = screen->gameScene()->cubieNodesContainer()->childNodes();
    const std::size_t atRest = cubies.size();
    screen->buttonStepForward_Clicked();
    EXPECT_EQ(state(), ReplayState::STATE_MANUAL_STEPPING);
    EXPECT_EQ(message().text(), "1/2 R");
    EXPECT_EQ(cubies.size(), atRest + 1) << "an arrow shows the turn while it plays";
    // The slider was left in the middle, at 2.575 s, yet the turn is over within 0.2 s: single
    // steps do not follow the slider.
    harness.advance(0.2);
    EXPECT_EQ(cubies.size(), atRest);
    EXPECT_EQ(state(), ReplayState::STATE_AUTO_STEPPING_PAUSED);
    EXPECT_EQ(screen->currentIndex(), 1);
    screen->buttonStepForward_Clicked();
    harness.advance(0.2);
    EXPECT_EQ(alpha("buttonStepForward"), 0.5) << "at the end";
    EXPECT_TRUE(screen->cubeModel()->testIfGameWin());

    // Going back from index 2 takes back the second move, so the message carries its number and
    // name although the index ends at 1.
    screen->buttonStepBackward_Clicked();
    EXPECT_EQ(message().text(), "2/2 U") << "names the move taken back";
    harness.advance(0.2);
    EXPECT_EQ(screen->currentIndex(), 1);
    EXPECT_FALSE(screen->cubeModel()->testIfGameWin());
    screen->buttonStepForward_Clicked();
    harness.advance(0.2);
    // With both moves played there is nothing left to turn, so this press changes the state
    // without moving the cube.
    screen->buttonStepForward_Clicked();
    EXPECT_EQ(state(), ReplayState::STATE_AUTO_STEPPING_FINISHED) << "forward at the end finishes";
    EXPECT_TRUE(playIconIs("iconReplayReloadLoopRepeat.png"));
    EXPECT_EQ(alpha("buttonStepBackward"), 0.5);

    // From the finished state the play button starts over: the cube is reset without animation and
    // automatic play waits for its first step.
    screen->buttonPlayPause_Clicked();
    EXPECT_EQ(screen->cubeModel()->convertCubeToFaceletsString(), scannedFacelets)
        << "replay puts the scanned cube back at once";
    EXPECT_EQ(state(), ReplayState::STATE_AUTO_STEPPING_FORWARD);
    screen->buttonStepForward_Clicked();
    EXPECT_NE(harness.find("toast"), nullptr) << "Pause first";
    EXPECT_EQ(static_cast<ui::Label*>(harness.find("overlay.text"))->text(), "Pause first");
    harness.advance(1.5);
    EXPECT_EQ(harness.find("toast"), nullptr);
}

TEST_F(SolutionScreen, LeavingStopsThePlaybackWhateverItIsDoing) {
    open("R U F B ");
    setSpeed(1.0);
    screen->buttonPlayPause_Clicked();
    harness.window().setRootScreen(std::make_shared<ui::Screen>());
    // Four steps of 0.3 s wait and 0.15 s turn would take 1.8 s, so an index of 0 after 2 s means
    // that none was started. The case still holds the screen, which can therefore be read after it
    // has left the window.
    harness.advance(2.0);
    EXPECT_EQ(screen->currentIndex(), 0) << "the pending step was cancelled";

    open("R U F B ");
    setSpeed(1.0);
    screen->buttonPlayPause_Clicked();
    // This time the screen is left inside the first step, which has already raised the index to 1.
    harness.advance(0.35);
    ASSERT_EQ(state(), ReplayState::STATE_AUTO_STEPPING_IN_ACTION);
    harness.window().setRootScreen(std::make_shared<ui::Screen>());
    harness.advance(3.0);
    EXPECT_EQ(screen->currentIndex(), 1) << "the step under way starts no other";
}

// The cube follows the tilt while the screen is on screen, and only then.
TEST_F(SolutionScreen, TheCubeFollowsTheTiltWhileTheScreenIsShown) {
    auto motion = std::make_shared<ScriptedMotion>();
    // Set before open(), because the screen starts following the tilt as it appears.
    services::MotionManager::setShared(motion);
    open("R U ");
    ASSERT_TRUE(screen->gameScene()->isDisplayLinkUpdateActive());
    EXPECT_TRUE(motion->active);
    const auto scene = screen->gameScene();
    harness.window().setRootScreen(std::make_shared<ui::Screen>());
    EXPECT_FALSE(scene->isDisplayLinkUpdateActive());
    EXPECT_FALSE(motion->active);
    // Removes the shared motion source so that later cases do not get this one.
    services::MotionManager::setShared(nullptr);
}

TEST_F(SolutionScreen, AnEmptySolutionIsAlreadySolvedAndEndsAtOnce) {
    open("");
    EXPECT_EQ(message().text(), "Already solved.");
    screen->buttonPlayPause_Clicked();
    // After the usual wait there is no step to begin, so the playback goes straight to its
    // finished state.
    harness.advance(0.3);
    EXPECT_EQ(state(), ReplayState::STATE_AUTO_STEPPING_FINISHED);
    harness.tap(button("buttonClose"));
    EXPECT_EQ(navigation->backs, 1);
}

// The cube is drawn in the scanned colours: the front face's middle sticker in its cluster's colour.
TEST_F(SolutionScreen, TheCubeShowsTheScannedColours) {
    // R leaves the front face's middle in place, so that sticker still has its own colour.
    open("R ");
    const QImage picture = harness.render();
    const QColor middle = picture.pixelColor(picture.width() / 2, picture.height() / 2);
    // The palette's green is 0.1, 0.6, 0.2. Comparing ratios instead of exact values leaves room
    // for shading in the rendered scene.
    EXPECT_GT(middle.greenF(), 2 * middle.redF()) << "front is green (cluster 2)";
    EXPECT_GT(middle.greenF(), 2 * middle.blueF());
}

} // namespace
