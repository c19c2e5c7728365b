/*
 * Plays whole scans on the scan screen and checks how they end: a solution handed over, a failure
 * message, or nothing because the user left. Each test opens the screen for order 3, scans six
 * faces and lets the fixture finish the pending work. It then looks at the state, the recorded
 * navigation calls and, where they matter, the analytics events and labels.
 */
#include "ScanScreenFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Window.h"
#include "recognition/ScannedCubeModel.h"

namespace {

using recognition::RecognizingState;

// Six colours far apart from each other, so that the turn test sees every turn.
const std::vector<foundation::Color> colours = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1},
                                                {1, 1, 0, 1}, {0, 1, 1, 1}, {1, 0, 1, 1}};

class ScanEnding : public ScanScreenFixture {
protected:
    // The six scanned faces of a solved cube of order 3, each face in its own colour.
    static std::vector<std::vector<foundation::Color>> solvedFaces() {
        std::vector<std::vector<foundation::Color>> faces;
        for (const auto& c : colours) {
            // The position in the list is the scan order, so magenta, the last colour, ends up on
            // the front.
            faces.push_back(plain(3, c));
        }
        return faces;
    }
};

TEST_F(ScanEnding, ASolvedCubeInAnyColoursIsHandedToTheMenuWithAnEmptySolution) {
    open(3);
    scanFaces(solvedFaces());
    ASSERT_EQ(state(), RecognizingState::DidRecognizeCube);
    finishScan();
    ASSERT_EQ(state(), RecognizingState::DidSolveCube);
    EXPECT_EQ(navigation->calls, (std::vector<std::string>{"solution"}));
    EXPECT_EQ(navigation->numLayers, 3);
    // The cube is already solved, so there are no moves; an empty string here is a success and
    // differs from having no solution.
    EXPECT_EQ(navigation->solution, "");
    EXPECT_EQ(recognition::RecognizedCube::stringNotationFromFaceletsOfNumLayers(3, *navigation->faces),
              "UUUUUUUUURRRRRRRRRFFFFFFFFFDDDDDDDDDLLLLLLLLLBBBBBBBBB");
    ASSERT_EQ(navigation->centroids.size(), 6u);
    // The front is the face scanned last, in its cluster's colour: magenta.
    const auto& front = navigation->faces->at("front");
    // The cluster id of the front's centre sticker is the index of its colour among the centroids.
    const auto& centre = navigation->centroids.at(std::size_t(front.getGridAtRow(1, 1)->clusterId()));
    EXPECT_NEAR(centre->red(), 1.0, 0.05);
    EXPECT_NEAR(centre->green(), 0.0, 0.05);
    EXPECT_NEAR(centre->blue(), 1.0, 0.05);
    EXPECT_EQ(analytics->events, (std::vector<std::string>{"AppUsage_ScannedCube_Recognized",
                                                           "AppUsage_ScannedCube_SucceedToSolve"}));
    EXPECT_EQ(harness.find<ui::Label>("messageLabel")->text(), "[]");
}

TEST_F(ScanEnding, ColoursThatMakeNoRealCubeEndInTheFailureStateNeverInASolution) {
    open(3);
    auto faces = solvedFaces();
    // Two corner stickers of the first two faces trade places: six colours of nine stickers each still,
    // but no cube has corners like these.
    std::swap(faces[0][0], faces[1][0]);
    scanFaces(faces);
    finishScan();
    ASSERT_EQ(state(), RecognizingState::DidFailToSolveCube);
    // The failure stays on this screen until the user acts; nothing has been opened yet.
    EXPECT_TRUE(navigation->calls.empty());
    const auto& message = *harness.find<ui::Label>("messageLabel");
    EXPECT_EQ(message.text(), "Failed to recognize cube. Scan again?");
    EXPECT_EQ(message.textColor(), (foundation::Color{1, 0, 0, 1}));
    const auto& again = *harness.find<ui::Button>("buttonScanAgain");
    EXPECT_FALSE(again.isHidden());
    EXPECT_EQ(again.backgroundColor(), (foundation::Color{1, 1, 1, 1}));
    EXPECT_EQ(again.currentTitleColor(), (foundation::Color{0, 0, 0, 1}));
    EXPECT_EQ(analytics->events, (std::vector<std::string>{"AppUsage_ScannedCube_Recognized",
                                                           "AppUsage_ScannedCube_FailedToSolve"}));

    harness.tap(again);
    // The request carries the order, so the new scan is for the same kind of cube.
    EXPECT_EQ(navigation->calls, (std::vector<std::string>{"scan again 3"}));
}

TEST_F(ScanEnding, LeavingWhileTheCubeIsSolvedNeverOpensTheSolution) {
    open(3);
    scanFaces(solvedFaces());
    // Moves on by hand instead of calling finishScan, to stop at the point where solving has begun
    // but its result has not arrived.
    harness.advance(1.0);
    background.runAll();
    harness.advance(1.0);
    ASSERT_EQ(state(), RecognizingState::WillSolveCube);
    screen->buttonReturnBackClicked();
    harness.window().setRootScreen(std::make_shared<ui::Screen>());
    // Lets the pending solving run out after the user has left. The state must not move on, and
    // "back" must remain the only call.
    finishScan();
    EXPECT_EQ(state(), RecognizingState::WillSolveCube);
    EXPECT_EQ(navigation->calls, (std::vector<std::string>{"back"}));
}

} // namespace
