#include "ScanScreenFixture.h"
#include "platform/media/ImageSequenceSource.h"
#include "platform/media/SyntheticCubeSource.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Window.h"
#include "play/ShowCubeSolutionViewController.h"
#include "recognition/ScannedCubeModel.h"
#include "recognition/SyntheticScan.h"

#include <QDir>
#include <QFile>
#include <map>

namespace {

using recognition::RecognizingState;

// Whether two facelet strings name the same stickers, each with its own letters for the colours.
bool sameUpToRenaming(const std::string& a, const std::string& b) {
    std::map<char, char> forward, backward;
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
        if (forward.emplace(a[i], b[i]).first->second != b[i] ||
            backward.emplace(b[i], a[i]).first->second != a[i]) {
            return false;
        }
    }
    return a.size() == b.size();
}

// Whole scans through the real screens, pipeline and detector on the manual clock, as a camera would
// show the pictures at 30 frames a second, up to the solution played on the solution screen.
class WholeScan : public ScanScreenFixture, public ::testing::WithParamInterface<int> {
protected:
    // Runs the scan to its end and checks what reached the menu against the cube the pictures show.
    void scanToTheEnd(std::shared_ptr<media::FrameSource> source, const std::string& truthFacelets) {
        const int n = GetParam();
        open(n, std::move(source));
        for (int frame = 0; frame < 30 * 40 && state() != RecognizingState::DidSolveCube &&
                            state() != RecognizingState::DidFailToSolveCube;
             ++frame) {
            harness.advance(1.0 / 30.0);
            background.runAll();
        }
        ASSERT_EQ(state(), RecognizingState::DidSolveCube);
        ASSERT_EQ(navigation->calls, (std::vector<std::string>{"solution"}));
        EXPECT_EQ(navigation->numLayers, n);
        const auto facelets =
            recognition::RecognizedCube::stringNotationFromFaceletsOfNumLayers(n, *navigation->faces);
        ASSERT_TRUE(facelets);
        EXPECT_TRUE(sameUpToRenaming(*facelets, truthFacelets)) << *facelets << " against " << truthFacelets;
        EXPECT_TRUE(recognition::solutionSolvesScannedCube(n, *navigation->faces, navigation->solution))
            << navigation->solution;
        EXPECT_EQ(navigation->centroids.size(), 6u);

        // The menu's part: the solution screen plays the moves on its own copy of the scanned cube.
        auto solution = std::make_shared<ShowCubeSolutionViewController>();
        solution->setNumLayers(n);
        solution->setRecognizedCubeFaces(navigation->faces);
        solution->setGridCentroidsColors(navigation->centroids);
        solution->setSolutionString(navigation->solution);
        harness.window().setRootScreen(solution);
        harness.runPending();
        auto& slider = *harness.find<ui::Slider>("actionSpeedSlider");
        slider.setValue(slider.maximumValue());
        solution->playSpeedSliderDidChangeValue(slider);
        solution->buttonPlayPause_Clicked();
        for (int step = 0;
             step < 2000 && solution->replayState() != ReplayState::STATE_AUTO_STEPPING_FINISHED; ++step) {
            harness.advance(0.05);
        }
        EXPECT_EQ(solution->replayState(), ReplayState::STATE_AUTO_STEPPING_FINISHED);
        EXPECT_TRUE(solution->cubeModel()->testIfGameWin());
    }
};

TEST_P(WholeScan, SyntheticFramesOfAScrambledCubeEndInASolutionThatSolvesIt) {
    const int n = GetParam();
    recognition::SyntheticScan scan = recognition::syntheticScan(n, 100 + std::uint64_t(n), false);
    ZZCubeModel truth = scan.pickedUp;
    recognition::scannedFaceLetters(truth);
    scanToTheEnd(std::make_shared<media::SyntheticCubeSource>(scan.pictures, 45),
                 truth.convertCubeToFaceletsString());
    // The moves turn the real cube, as the scan leaves it in the player's hands, into a solved one.
    for (const auto& action :
         ZZRotationAction::rotationActionsForSolutionString(navigation->solution, n, false)) {
        truth.rotateCubeLayers(action.layers(), action.axisIndex(), action.rotationDirection());
    }
    EXPECT_TRUE(truth.testIfGameWin());
}

TEST_P(WholeScan, AFolderOfPicturesEndsInASolutionThatSolvesTheCubeTheyShow) {
    const int n = GetParam();
    const QDir folder(QString(CUBE_TEST_DATA "/scan-%1x%1").arg(n));
    QFile facelets(folder.filePath("facelets.txt"));
    ASSERT_TRUE(facelets.open(QIODevice::ReadOnly));
    scanToTheEnd(std::make_shared<media::ImageSequenceSource>(folder.path().toStdString(), 60),
                 facelets.readAll().trimmed().toStdString());
}

INSTANTIATE_TEST_SUITE_P(Orders, WholeScan, ::testing::Values(2, 3, 4), [](const auto& info) {
    return std::to_string(info.param) + "x" + std::to_string(info.param);
});

} // namespace
