/*
 * Checks the scanning screen's state machine from the first wait for a cube to the sixth confirmed
 * face. The tests feed in faces as colours, or as rendered pictures where the whole pipeline
 * matters, move the manual clock by exact amounts, and then read the state, the current run of
 * frames, the confirmed faces and the widgets. Most timing checks sit just on either side of a
 * limit, so the order of detect and advance calls matters. Sound, analytics and navigation are
 * read from the fixture's recorders.
 */
#include "ScanScreenFixture.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/media/QtCameraSource.h"
#include "platform/media/synthetic/SyntheticCubeFrame.h"
#include "platform/ui/Alert.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Window.h"
#include "recognition/RecognizedCubeFace.h"

#include <cmath>
#include <limits>

namespace {

using recognition::RecognizingState;

const foundation::Color red{0.8, 0.1, 0.1, 1}, green{0.1, 0.7, 0.2, 1}, blue{0.1, 0.2, 0.8, 1},
    white{0.9, 0.9, 0.9, 1}, yellow{0.9, 0.85, 0.1, 1}, orange{0.95, 0.5, 0.1, 1};

// Six faces whose colour vectors are far apart (cosine well below 0.95 between neighbours).
std::vector<std::vector<foundation::Color>> sixFaces(int n) {
    std::vector<std::vector<foundation::Color>> faces;
    for (const auto& colour : {red, green, blue, white, yellow, orange}) {
        faces.push_back(std::vector<foundation::Color>(std::size_t(n * n), colour));
    }
    // One sticker of another colour is enough to pull the two colour vectors apart; the other
    // eight stickers on a 3x3 face keep their plain colour.
    faces[3][0] = red; // white and yellow alone are too alike for the turn test
    faces[4][0] = blue;
    return faces;
}

class ScanStates : public ScanScreenFixture {
protected:
    // Opens a 3x3 scan and shows it the cube, so that the first face is being recognised.
    void startRecognising() {
        // open() makes a new screen, so tests can call this once per case in a loop without
        // carrying over confirmed faces. The fixture's states list is not cleared and keeps
        // growing.
        open(3);
        ASSERT_EQ(state(), RecognizingState::WaitForPlayerToPlaceCube);
        // This call only reports that a cube is there, so it does not count as a frame of the run:
        // the first frame counted is the next one detected.
        detect(plain(3, red));
        ASSERT_EQ(state(), RecognizingState::InRecognizingFace);
    }
    ui::Button& confirmButton() { return *harness.find<ui::Button>("buttonConfirmCurrentFace"); }
    ui::Label& message() { return *harness.find<ui::Label>("messageLabel"); }
};

TEST_F(ScanStates, TheScreenAppearsWaitingForTheCubeWithTheCameraRunning) {
    open(3);
    EXPECT_EQ(states, (std::vector<RecognizingState>{RecognizingState::Init,
                                                     RecognizingState::WaitForPlayerToPlaceCube}));
    EXPECT_EQ(camera->starts, 1);
    EXPECT_FALSE(message().isHidden());
    EXPECT_EQ(message().text(), "Place the cube in front of camera");
    EXPECT_TRUE(confirmButton().isHidden());
    detect(plain(3, red));
    EXPECT_EQ(states.back(), RecognizingState::InRecognizingFace);
    // The first two entries were checked above; the rest shows that one detection passes through
    // both intermediate states without the clock being advanced by the test.
    EXPECT_EQ(std::vector<RecognizingState>(states.begin() + 2, states.end()),
              (std::vector<RecognizingState>{RecognizingState::WillRecognizeCube,
                                             RecognizingState::WillRecognizeFace,
                                             RecognizingState::InRecognizingFace}));
    EXPECT_TRUE(message().isHidden());
}

// When auto-confirm confirms the face, by the number of frames in the run, their spacing and whether the
// detection frame's 0.2 s flight had ended.
TEST_F(ScanStates, AutoConfirmWantsMoreThanNineFramesOverAtLeastThreeTenthsAfterTheFlyIn) {
    struct Case {
        const char* name;
        int frames;
        double spacing;
        bool confirmed;
    };
    // A run of ten frames has nine gaps, so the spacing is the wanted span divided by nine. Nine
    // frames at 0.05 s last 0.4 s and fail on the count alone. The extra 1e-6 keeps rounding from
    // leaving the sum of the gaps just under 0.3 s. In the last case the run ends at 0.15 s,
    // before the 0.2 s flight is over.
    const Case cases[] = {
        {"nine frames are not enough", 9, 0.05, false},
        {"ten frames within 0.25 s are too quick", 10, 0.25 / 9, false},
        {"ten frames over 0.3 s", 10, 0.3 / 9 + 1e-6, true},
        {"ten frames all before the flight ended", 10, 0.15 / 9, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startRecognising();
        for (int f = 0; f < c.frames; ++f) {
            detect(plain(3, red));
            // The clock stands still after the last frame, so the state is judged at the moment
            // that frame arrives.
            if (f + 1 < c.frames) {
                harness.advance(c.spacing);
            }
        }
        EXPECT_EQ(state() == RecognizingState::DidRecognizeFace, c.confirmed);
        EXPECT_EQ(screen->recognizedCube().numCubeFacesRecognized(), c.confirmed ? 1 : 0);
    }
}

TEST_F(ScanStates, TheFaceConfirmedIsTheRunsMostConfidentNotTheLatest) {
    startRecognising();
    for (int f = 0; f < 12; ++f) {
        // Index 8 is the ninth frame, one short of the ten that a confirmation needs, so the blue
        // face is in the run before it can be confirmed. Later red frames have a lower confidence
        // and must not replace it.
        detect(plain(3, f == 8 ? blue : red), f == 8 ? 0.99 : 0.8);
        harness.advance(1.0 / 30.0);
    }
    ASSERT_EQ(state(), RecognizingState::DidRecognizeFace);
    const auto& face = screen->recognizedCube().cubeFacesRecognized().front();
    // The blue channel tells the two faces apart: 0.8 for the blue face against 0.1 for the red.
    EXPECT_DOUBLE_EQ(face.getGridAtRow(1, 1)->blue(), blue.b);
    EXPECT_EQ(sounds.plays["camera-shutter-click"], 1);
}

TEST_F(ScanStates, OneFrameWithoutAFaceStartsANewRunWithItsOwnBeepAndFlight) {
    startRecognising();
    // Eight frames stay below the ten needed, so the run is still open when the face is lost.
    detectFor(plain(3, red), 8);
    ASSERT_TRUE(screen->recognizingPass());
    EXPECT_EQ(screen->recognizingPass()->numFrameRecognized, 8u);
    EXPECT_EQ(sounds.plays["camera-focus-beep"], 1);

    detectNothing();
    EXPECT_FALSE(screen->recognizingPass());
    EXPECT_TRUE(harness.find("buttonConfirmCurrentFace")->isHidden());

    // A single detect() leaves the clock where it is, so the new flight can be seen unfinished
    // before the 0.2 s advance completes it.
    detect(plain(3, red));
    ASSERT_TRUE(screen->recognizingPass());
    EXPECT_EQ(screen->recognizingPass()->numFrameRecognized, 1u);
    EXPECT_FALSE(screen->recognizingPass()->flyInAnimationComplete);
    EXPECT_EQ(sounds.plays["camera-focus-beep"], 2);
    harness.advance(0.2);
    EXPECT_TRUE(screen->recognizingPass()->flyInAnimationComplete);
    EXPECT_EQ(state(), RecognizingState::InRecognizingFace) << "the count starts again from 1";
}

TEST_F(ScanStates,
       WithAutoConfirmOffTheButtonShowsTheLiveFaceAndATapConfirmsTheLatestFrameOnlyWhileAFaceIsSeen) {
    // Switched off before the screen opens, so that no frame is judged with auto-confirm on.
    recognition::CubeRecognizerViewController::setAutoConfirmScannedCubeFaceOn(false);
    open(3);
    // Real frames through the pipeline: a synthetic cube face, and the same room without it.
    media::SyntheticScene scene = media::randomSyntheticScene(3, 5, {false, 2.0, 2.0});
    scene.frameWidth = 1280, scene.frameHeight = 720, scene.centreX = 0.5, scene.centreY = 0.5;
    const vision::BgraImage face = media::renderSyntheticFrame(scene).image;
    scene.cubeVisible = false;
    const vision::BgraImage empty = media::renderSyntheticFrame(scene).image;
    // Each call takes one picture the whole way: the camera delivers it, the global queue does its
    // work, the main thread takes the result, and the clock moves to the next frame. Running the
    // main thread before the queue would leave the result waiting until the next picture.
    auto show = [&](const vision::BgraImage& picture) {
        camera->show(picture, harness.now());
        background.runAll();
        harness.runPending();
        harness.advance(1.0 / 30.0);
    };
    for (int f = 0; f < 15; ++f) {
        show(face);
    }
    EXPECT_EQ(state(), RecognizingState::InRecognizingFace) << "nothing is confirmed by itself";
    EXPECT_FALSE(confirmButton().isHidden());
    EXPECT_FALSE(confirmButton().imageForState(ui::Control::Normal).isNull()) << "the face's pattern";

    show(empty);
    EXPECT_TRUE(confirmButton().isHidden());
    // The handler is called directly because the button is hidden; this checks that the screen
    // itself ignores the tap.
    screen->buttonConfirmCurrentFace_Clicked();
    EXPECT_EQ(state(), RecognizingState::InRecognizingFace) << "a tap without a face in view does nothing";

    show(face);
    // Read before the touch, so the confirmed face is compared with the means that were the latest
    // at that moment.
    const auto means = screen->pipeline()->latestMeans();
    ASSERT_TRUE(means);
    harness.touchDown(harness.centreOf(confirmButton()));
    EXPECT_EQ(state(), RecognizingState::DidRecognizeFace) << "the button acts on touch-down";
    const auto& confirmed = screen->recognizedCube().cubeFacesRecognized().front();
    for (int i = 0; i < 9; ++i) {
        // The flat index runs row by row: i = 5 is row 1, column 2. Exact equality holds only if
        // the confirmed face takes these means unchanged.
        EXPECT_EQ(confirmed.getGridAtRow(i / 3, i % 3)->red(), means->reds[std::size_t(i)]);
        EXPECT_EQ(confirmed.getGridAtRow(i / 3, i % 3)->blue(), means->blues[std::size_t(i)]);
    }
    harness.touchUp(harness.centreOf(confirmButton()));
}

// The turn test against a face of red stickers, (1, 0, 0) each: the colour vectors' cosine, and the
// stickers' own colours for faces that lie close by cosine.
TEST_F(ScanStates, TheTurnToTheNextFaceIsJudgedByColourAfterThreeTenthsOfASecond) {
    struct Case {
        const char* name;
        std::vector<foundation::Color> next;
        bool turned;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Hides the file's red within this test. With pure red as the reference, a face of equal
    // stickers (0.90, sqrt(0.19), 0) has a cosine of exactly its red part, 0.90.
    const foundation::Color red{1, 0, 0, 1};
    // One sticker much darker than the others: cosine 0.95, every sticker still red.
    std::vector<foundation::Color> oneDark = plain(3, red);
    // Eight stickers at 1 and one at 0.064 give 8.064 / (3 * sqrt(8.0041)), about 0.9501, just on
    // the near side of the 0.95 limit.
    oneDark[4] = {0.064, 0, 0, 1};
    const Case cases[] = {
        {"cosine 0.95 is the same face", oneDark, false},
        {"cosine 0.90 is another face", plain(3, {0.90, std::sqrt(1 - 0.90 * 0.90), 0, 1}), true},
        {"a black face", plain(3, {0, 0, 0, 1}), true},
        {"not a number", plain(3, {nan, 0, 0, 1}), true},
        {"the light grows dimmer", plain(3, {0.6, 0, 0, 1}), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startRecognising();
        // Guards the table itself: a case meant as the same face must really lie at 0.95 or above.
        // Dimming every sticker to 0.6 scales the vector without turning it, so its cosine stays
        // 1.
        if (!c.turned) {
            ASSERT_GE(frameOf(c.next).face->cosineWithFace(*frameOf(plain(3, red)).face), 0.95);
        }
        detectFor(plain(3, red), 11);
        // Steps of a millisecond stop very close to the moment the wait begins, so the 0.3 s limit
        // below can be measured from here.
        advanceUntil(RecognizingState::WaitForPlayerToTurnToNextFace);
        // The checks fall at about 0.25 s, inside the pause, and after another 0.1 s at about 0.35
        // s, outside it. The same face is shown both times, so only the time differs.
        harness.advance(0.25);
        detectNothing();
        EXPECT_EQ(state(), RecognizingState::WaitForPlayerToTurnToNextFace) << "no face is no turn";
        detect(c.next);
        EXPECT_EQ(state(), RecognizingState::WaitForPlayerToTurnToNextFace) << "within 0.3 s nothing counts";
        harness.advance(0.1);
        detect(c.next);
        EXPECT_EQ(state() != RecognizingState::WaitForPlayerToTurnToNextFace, c.turned);
        if (c.turned) {
            // The turn passes through a short state of its own before the next face is recognised,
            // so the clock has to move on.
            harness.advance(0.1);
            EXPECT_EQ(state(), RecognizingState::InRecognizingFace);
            EXPECT_EQ(screen->currentScanningFaceIndex(), 1);
        }
    }
}

// A red face and then an orange one, as a camera sees them, lie at cosine 0.978: by that alone the
// screen would wait for ever. Every sticker has changed colour, so the turn is seen.
TEST_F(ScanStates, AFaceCloseByCosineStillCountsAsTurnedWhenItsStickersChangedColour) {
    const foundation::Color cameraRed{0.7, 0.15, 0.1, 1}, cameraOrange{0.9, 0.4, 0.1, 1};
    startRecognising();
    detectFor(plain(3, cameraRed), 11);
    advanceUntil(RecognizingState::WaitForPlayerToTurnToNextFace);
    EXPECT_GT(frameOf(plain(3, cameraOrange))
                  .face->cosineWithFace(screen->recognizedCube().cubeFacesRecognized().back()),
              0.95);
    // Well past the 0.3 s pause, so the result depends on the colours alone.
    harness.advance(0.4);
    detect(plain(3, cameraOrange));
    EXPECT_EQ(state(), RecognizingState::PlayerDidTurnCubeToNextFace);

    // Fewer than a third of the stickers changing is no turn: a hand over one corner, glare on a sticker.
    startRecognising();
    detectFor(plain(3, cameraRed), 11);
    advanceUntil(RecognizingState::WaitForPlayerToTurnToNextFace);
    harness.advance(0.4);
    std::vector<foundation::Color> twoOrange = plain(3, cameraRed);
    // Two of nine stickers changed is below a third, which would be three.
    twoOrange[0] = twoOrange[1] = cameraOrange;
    detect(twoOrange);
    EXPECT_EQ(state(), RecognizingState::WaitForPlayerToTurnToNextFace);
}

TEST_F(ScanStates, TheHintsLeadThroughTheSixFacesAndTheLastButtonReadsOkay) {
    open(3);
    const auto faces = sixFaces(3);
    std::vector<std::string> hints;
    detect(faces.front());
    // Follows the same rhythm as scanFaces(), written out here so that the hint and the button
    // title can be read between the faces.
    for (std::size_t i = 0; i < faces.size(); ++i) {
        detectFor(faces[i], 20);
        harness.advance(1.0);
        // The sixth face leaves nothing to turn to, so six faces give five hints.
        if (state() == RecognizingState::WaitForPlayerToTurnToNextFace) {
            hints.push_back(message().text());
        }
        // After the fifth face the button already speaks for the sixth, which is the last; at i =
        // 5 no title is checked.
        if (i == 4) {
            EXPECT_EQ(confirmButton().currentTitle(), "Okay!");
        } else if (i < 4) {
            EXPECT_EQ(confirmButton().currentTitle(), "OK, scan next face");
        }
        // Twelve more frames of the face just confirmed must not pass for a turn; they also
        // outlast the 0.3 s pause, so the next face is accepted at once.
        detectFor(faces[i], 12);
    }
    EXPECT_EQ(hints, (std::vector<std::string>{"Rotate cube left", "Rotate cube left", "Rotate cube left",
                                               "Rotate cube down", "Rotate cube up twice"}));
    EXPECT_EQ(state(), RecognizingState::DidRecognizeCube) << "the sixth confirmation ends the scan";
    EXPECT_EQ(screen->recognizedCube().numCubeFacesRecognized(), 6);
    EXPECT_EQ(analytics->events, (std::vector<std::string>{"AppUsage_ScannedCube_Recognized"}));
    EXPECT_EQ(analytics->numLayers, (std::vector<std::int64_t>{3}));
}

TEST_F(ScanStates, AResultInAStateThatIgnoresFramesOnlyReleasesTheHandOff) {
    startRecognising();
    detectFor(plain(3, red), 12);
    ASSERT_EQ(state(), RecognizingState::DidRecognizeFace);
    // handOff() is used rather than detect() because detect() would run the main thread and take
    // the result, and the state in between is what is tested.
    screen->pipeline()->handOff(frameOf(plain(3, blue)));
    EXPECT_FALSE(screen->pipeline()->consumed());
    screen->pipeline()->handOff(frameOf(plain(3, blue)));
    EXPECT_EQ(screen->pipeline()->statistics().droppedNotConsumed, 1) << "one result in flight at a time";
    // Only when the main thread runs is the waiting result taken and the hand-off free again; the
    // blue face changes neither the state nor the count.
    harness.runPending();
    EXPECT_TRUE(screen->pipeline()->consumed());
    EXPECT_FALSE(screen->pipeline()->produced());
    EXPECT_EQ(state(), RecognizingState::DidRecognizeFace);
    EXPECT_EQ(screen->recognizedCube().numCubeFacesRecognized(), 1);
}

TEST_F(ScanStates, TheAutoConfirmSettingIsOnUntilSwitchedOffAndAppliesFromTheNextResult) {
    EXPECT_TRUE(recognition::CubeRecognizerViewController::isAutoConfirmScannedCubeFaceOn());
    startRecognising();
    // Five frames are too few to confirm, so the setting changes in the middle of a run.
    detectFor(plain(3, red), 5);
    harness.tap(*harness.find("buttonAutoConfirmFace"));
    EXPECT_EQ(defaults.store().boolForKey("settings.autoConfirmScannedCubeFace"), false);
    // A missing notice gives an empty text, so the test fails with a readable comparison instead
    // of using a null pointer.
    EXPECT_EQ(harness.find("overlay.text") ? static_cast<ui::Label*>(harness.find("overlay.text"))->text()
                                           : "",
              "Now, the faces of the scanned cube need to be confirmed manually.");
    harness.advance(2.0);
    EXPECT_EQ(harness.find("overlay"), nullptr) << "the notice hides itself";
    // Fifteen frames in half a second would be enough with auto-confirm on, so staying in this
    // state shows that the new setting is in force.
    detectFor(plain(3, red), 15);
    EXPECT_EQ(state(), RecognizingState::InRecognizingFace);
    EXPECT_FALSE(confirmButton().isHidden());
}

TEST_F(ScanStates, WithoutACameraTheAlertSaysSoAndTheScreenStillWaitsForTheCube) {
    open(3, std::make_shared<media::QtCameraSource>());
    // The cast gives null both when nothing is presented and when the screen presented is not an
    // alert, hence the check before it is used.
    auto* alert = dynamic_cast<ui::Alert*>(screen->presentedScreen().get());
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->title(), std::nullopt);
    EXPECT_EQ(alert->message(), "No camera found");
    ASSERT_EQ(alert->actions().size(), 1u);
    EXPECT_EQ(alert->actions().front().title, "Got it!");
    EXPECT_EQ(alert->actions().front().style, ui::AlertAction::Style::Cancel);
    EXPECT_EQ(state(), RecognizingState::WaitForPlayerToPlaceCube);
    EXPECT_TRUE(alert->choose("Got it!"));
    // Choosing the action does not have to remove the alert at once; the clock gives its dismissal
    // time to finish.
    harness.advance(1.0);
    EXPECT_EQ(screen->presentedScreen(), nullptr);
}

TEST_F(ScanStates, TheCameraStopsWhileTheWindowIsMinimisedOrTheScreenIsGoneAndLateResultsAreDropped) {
    startRecognising();
    foundation::NotificationCenter::defaultCenter().post(
        foundation::applicationDidEnterBackgroundNotification);
    EXPECT_FALSE(camera->running);
    foundation::NotificationCenter::defaultCenter().post(
        foundation::applicationWillEnterForegroundNotification);
    EXPECT_TRUE(camera->running);
    // One start came from opening the screen and the second from the return to the foreground.
    EXPECT_EQ(camera->starts, 2);

    // A result on its way when the screen leaves is dropped, and the camera stops.
    screen->pipeline()->handOff(frameOf(plain(3, red)));
    // The result handed over above is still pending when the root screen changes, so runPending()
    // delivers it to a screen that has left. The fixture's own pointer keeps that screen alive.
    harness.window().setRootScreen(std::make_shared<ui::Screen>());
    harness.runPending();
    EXPECT_FALSE(camera->running);
    EXPECT_FALSE(screen->recognizingPass());
    foundation::NotificationCenter::defaultCenter().post(
        foundation::applicationWillEnterForegroundNotification);
    EXPECT_FALSE(camera->running) << "a screen that has left no longer listens";

    // The same object is shown again, so the state and the face count below prove that it resets
    // itself on appearing.
    harness.window().setRootScreen(screen);
    harness.runPending();
    EXPECT_TRUE(camera->running);
    EXPECT_EQ(state(), RecognizingState::WaitForPlayerToPlaceCube) << "coming back starts a new scan";
    EXPECT_EQ(screen->recognizedCube().numCubeFacesRecognized(), 0);
}

TEST_F(ScanStates, TheBackAndScanAgainButtonsActOnTouchDown) {
    open(4);
    harness.touchDown(harness.centreOf(*harness.find("buttonReturnBack")));
    // Checked before the finger lifts, which shows that the press alone triggers the action.
    EXPECT_EQ(navigation->calls, (std::vector<std::string>{"back"}));
    harness.touchUp(harness.centreOf(*harness.find("buttonReturnBack")));
    screen->buttonScanAgainClicked();
    // The 4 is the order the screen was opened with, passed on through the navigation call.
    EXPECT_EQ(navigation->calls, (std::vector<std::string>{"back", "scan again 4"}));
}

} // namespace
