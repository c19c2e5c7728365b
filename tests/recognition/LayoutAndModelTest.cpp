/*
 * Checks two separate parts of the scan. The layout tests compute the rectangles of the scan
 * screen from its size, safe area and natural control sizes, once for a phone and once at each
 * size limit. The model test carries a synthetic scan through the stages a real one takes, from
 * recognized faces to facelet notation to a solution, and then checks which move strings are
 * accepted for that cube.
 */
#include "recognition/CubeRecognizerLayout.h"
#include "recognition/ScanAssembly.h"
#include "recognition/ScannedCubeModel.h"
#include "recognition/SyntheticScan.h"
#include "solvers/TPSolver.h"

#include <gtest/gtest.h>

namespace {

TEST(ScanLayout, APhoneSizedViewGetsTheSmallCubeAndStripOf78Points) {
    recognition::CubeRecognizerLayoutInput in;
    in.size = {390, 844};
    in.safeArea = {47, 0, 34, 0};
    in.messageLabelNatural = {300, 21};
    in.confirmButtonNatural = {200, 24};
    in.scanAgainButtonNatural = {100, 24};
    const auto out = recognition::layoutCubeRecognizer(in);
    EXPECT_EQ(out.scanCube.size(), QSizeF(78, 78));
    EXPECT_EQ(out.scannedFacesStrip, QRectF(0, 117, 390, 78));
    EXPECT_EQ(out.backButton, QRectF(15, 62, 40, 40));
    EXPECT_EQ(out.soundButton, QRectF(335, 62, 40, 40));
    EXPECT_EQ(out.autoConfirmButton, QRectF(270, 62, 40, 40));
    // Comes to about 31.15. The factor equals sqrt(2) - 1, so the first term is half of what the
    // square's diagonal is longer than its side.
    const double f = 78 * 0.41421356237309515 / 2 + 15;
    EXPECT_DOUBLE_EQ(out.scanCube.x(), f);
    // 195 is the bottom of the strip above: 117 + 78.
    EXPECT_DOUBLE_EQ(out.scanCube.y(), 195 + f + 5);
    EXPECT_EQ(out.messageLabel.size(), QSizeF(351, 72)) << "at least 72 high";
    EXPECT_DOUBLE_EQ(out.messageLabel.center().y(), out.scanCube.center().y() + 39 + 36 + 10);
    // The natural width of 200 plus 50 gives 250, centred at (390 - 250) / 2 = 70.
    EXPECT_EQ(out.confirmButton, QRectF(70, 844 - 44 - 34 - 50, 250, 44));
    EXPECT_EQ(out.scanAgainButton.size(), QSizeF(120, 34));
    EXPECT_EQ(out.debugView, QRectF(273, 727, 117, 117));
}

TEST(ScanLayout, SizesAreClampedOnSmallAndLargeViews) {
    recognition::CubeRecognizerLayoutInput small;
    small.size = {200, 300};
    // A fifth of the width, as on the phone, would be 40, so the lower limit of 50 applies.
    EXPECT_EQ(recognition::layoutCubeRecognizer(small).scanCube.width(), 50);
    EXPECT_EQ(recognition::layoutCubeRecognizer(small).scannedFacesStrip.height(), 50);
    recognition::CubeRecognizerLayoutInput large;
    large.size = {1600, 1200};
    large.confirmButtonNatural = {2000, 24};
    const auto out = recognition::layoutCubeRecognizer(large);
    // A fifth of 1600 would be 320. The cube stops at 200 and the strip at 150.
    EXPECT_EQ(out.scanCube.width(), 200);
    EXPECT_EQ(out.scannedFacesStrip.height(), 150);
    EXPECT_EQ(out.confirmButton.width(), 1280) << "at most 0.8 of the width";
}

// The moves handed to the solution screen are checked on the cube the faces show before they are shown.
TEST(ScannedCubeModel, OnlyMovesThatSolveTheScannedCubeCount) {
    const recognition::SyntheticScan scan = recognition::syntheticScan(3, 11, false);
    // A scan whose cluster numbers are the letters the camera saw.
    recognition::RecognizedCube cube(3);
    for (const auto& letters : scan.faces) {
        const std::vector<double> zeros(9, 0.0);
        cube.addRecognizedCubeFaceWithReds(zeros, zeros, zeros);
        for (int i = 0; i < 9; ++i) {
            // The position of the letter in URFDLB becomes the cluster number: U is 0, B is 5. The
            // colours can stay zero because the clusters are set here directly.
            cube.cubeFacesRecognized()
                .back()
                .getGridAtRow(i / 3, i % 3)
                ->setClusterId(int(std::string("URFDLB").find(letters[std::size_t(i)])));
        }
    }
    const auto faces = recognition::rotationAdjustedFacesFromCube(cube);
    const auto facelets = recognition::RecognizedCube::stringNotationFromFaceletsOfNumLayers(3, faces);
    ASSERT_TRUE(facelets);
    const auto solution = TPSolver::solutionForNumLayers(3, *facelets, 20, 3000, 0, 0);
    ASSERT_TRUE(solution);
    EXPECT_TRUE(recognition::solutionSolvesScannedCube(3, faces, *solution));
    // One more turn after the solution leaves the cube unsolved. A string that is no move and a
    // scan without faces must be refused too, the latter even with no moves to make.
    EXPECT_FALSE(recognition::solutionSolvesScannedCube(3, faces, *solution + "R "));
    EXPECT_FALSE(recognition::solutionSolvesScannedCube(3, faces, "Q2"));
    EXPECT_FALSE(recognition::solutionSolvesScannedCube(3, recognition::RecognizedFaces{}, ""));
}

} // namespace
