// The scanning screen's ending: the six faces are clustered into six colours, named after the cube's final
// orientation, solved, and handed to the menu.
#include "platform/foundation/GlobalQueue.h"
#include "platform/foundation/Localization.h"
#include "platform/media/CameraPreviewLayer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Transaction.h"
#include "recognition/Cube3DLayer.h"
#include "recognition/CubeRecognizerViewController.h"
#include "recognition/IdentificationFrameLayer.h"
#include "recognition/RecognizedFacesLayer.h"
#include "recognition/ScanAssembly.h"
#include "recognition/ScanLog.h"
#include "recognition/ScannedCubeModel.h"
#include "solvers/TPSolver.h"

#include <cstdio>
#include <numbers>

namespace recognition {

namespace {

constexpr double moveSeconds = 0.5;
constexpr double scaleSeconds = 0.8;
constexpr double spinSeconds = 0.2;
constexpr double quarterTurn = std::numbers::pi / 2;
// Perspective aside, a cube spinning about its upright axis grows up to sqrt 2 times as wide as
// its side, so this factor keeps it within the intended width.
constexpr double inverseSqrt2 = 0.7071067811865476;
constexpr int solveMaxDepth = 20;
constexpr int solveTimeOut = 3000;
constexpr int solveTimeMin = 1000;
constexpr foundation::Color messageWhite{1, 1, 1, 0.75};
constexpr foundation::Color failureRed{1, 0, 0, 1};

} // namespace

// Takes 0.6 of the view's shorter side, at most 400: 390 gives 234, while 800 would give 480 and
// is held at 400.
double CubeRecognizerViewController::scanCubeDisplaySide() {
    const QSizeF v = view().bounds().size();
    return std::min(0.6 * std::min(v.width(), v.height()), 400.0);
}

// Runs once the last thumbnail has landed in the strip. The stages follow one another by callback:
// the cube layer moves, a worker clusters the sticker colours, a posted step repaints the faces
// with them, and only then does solving start. The index -1 goes to both layers because no face is
// being scanned any more.
void CubeRecognizerViewController::_transitionToStateDidRecognizeCube() {
    setRecognizingState(RecognizingState::DidRecognizeCube);
    scanLog("Recognization:: _didRecognizeCube!");
    m_cube3dLayer->animateBorderOfFace(-1);
    _currentScanningFaceIndexDidChange(-1);
    hideConfirmButton();
    m_predIdentificationVisionLayer->setHidden(true);
    logUsageEvent("AppUsage_ScannedCube_Recognized");

    const double S = scanCubeDisplaySide();
    const QRectF again = m_buttonScanAgain->frame();
    QRectF moved = m_cube3dLayer->frame();
    // Leaves room below the scan-again button for a cube of side S, with a gap of 5 points. The
    // layer keeps its size during this move and grows in the next stage.
    moved.moveCenter({m_captureVideoPreviewLayer->bounds().width() / 2,
                      again.center().y() + again.height() / 2 + S / 2 + 5});
    ui::Transaction::begin();
    ui::Transaction::setAnimationDuration(moveSeconds);
    // Set before the frame changes, so that the move below belongs to the transaction it reports
    // on; clustering waits until that move is over.
    ui::Transaction::setCompletionBlock(whileScanning([](CubeRecognizerViewController& self) {
        // The job captures the cube pointer and a guard but not the controller, which it reaches
        // again only in the posted step. View work belongs in that step, not on the queue.
        foundation::globalQueue().async(
            foundation::QueuePriority::Default, [cube = self.m_recognizedCube, guard = self.scanGuard()] {
                // The scan has always asked for 100 passes of up to 100 iterations; the clusterer needs many
                // random starts to find six well-separated groups every time.
                auto centroids = cube->clusterKMeansGridsWithK(6, cube->flattenedGrids(), 100, 100, true);
                guard.post([centroids = std::move(centroids)](CubeRecognizerViewController& self) {
                    // The centroids go into the faces first, because the loop below paints both
                    // the strip and the 3D cube from those same faces.
                    updateGridsColorsOfRecognizedCubeFaces(*self.m_recognizedCube, centroids);
                    const auto& faces = self.m_recognizedCube->cubeFacesRecognized();
                    for (int i = 0; i < int(faces.size()); ++i) {
                        self.m_scannedFacesLayer->faceLayerForFaceIndex(i).setGridColorsWithRecognizedFace(
                            faces[std::size_t(i)]);
                        self._setFaceColorOfCube3dLayer(*self.m_cube3dLayer, i, faces[std::size_t(i)]);
                    }
                    self._transitionToStateWillSolveCube(centroids);
                });
            });
    }));
    m_cube3dLayer->ui::Layer::setFrame(moved);
    ui::Transaction::commit();
}

void CubeRecognizerViewController::_transitionToStateWillSolveCube(std::vector<GridPtr> gridCentroids) {
    setRecognizingState(RecognizingState::WillSolveCube);
    scanLog("Recognizer:: _transitionToStateWillSolveCube:!");
    const QRectF cube = m_cube3dLayer->frame();
    // Brings the layer's shorter side to the display side, reduced for the spin: with a display
    // side of 234 and a layer of 78, k = 234 / 78 * 0.7071, about 2.12.
    const double k = scanCubeDisplaySide() / std::min(cube.width(), cube.height()) * inverseSqrt2;
    char line[64];
    std::snprintf(line, sizeof line, "scale cube3dlayer -> %.2f", k);
    scanLog(line);
    m_cube3dLayer->applyTransform(
        Transform3D::scale(k, k, k), scaleSeconds, true,
        whileScanning([gridCentroids = std::move(gridCentroids)](CubeRecognizerViewController& self) {
            self.showMessage(foundation::localized("Solving..."), messageWhite);
            // The spin starts before the solving job is queued and ends by itself once the state
            // is no longer WillSolveCube, so neither outcome has to cancel it.
            self._animateRotatingCube3dForever(0);
            foundation::globalQueue().async(foundation::QueuePriority::Default, [cube = self.m_recognizedCube,
                                                                                 numLayers = self.m_numLayers,
                                                                                 gridCentroids,
                                                                                 guard = self.scanGuard()] {
                scanLog("Try to solve...");
                // The facelet string, the final check and the menu all use this one adjusted set,
                // so that the solution's moves and the faces shown with them agree on the
                // orientation.
                auto faces = std::make_shared<RecognizedFaces>(rotationAdjustedFacesFromCube(*cube));
                // Stays empty when no notation can be made, when the solver finds nothing, or when
                // the check below rejects the result; all three end in
                // _transitionToStateDidFailToSolveCube.
                std::optional<std::string> solution;
                if (auto facelets =
                        RecognizedCube::stringNotationFromFaceletsOfNumLayers(numLayers, *faces)) {
                    solution = _tryToSolveCubeOf(numLayers, *facelets, solveTimeOut, solveTimeMin);
                    scanLog("Done searching for solution!");
                }
                // A misread sticker can make a cube no real one could be; the solvers catch most such
                // cubes, and a solution is only handed on once it solves the cube as scanned.
                if (solution && !solutionSolvesScannedCube(numLayers, *faces, *solution)) {
                    scanLog("The solution does not solve the scanned cube: " + *solution);
                    solution.reset();
                }
                guard.post([faces, gridCentroids, solution](CubeRecognizerViewController& self) {
                    if (solution) {
                        self._transitionToStateDidSolveCube(faces, gridCentroids, *solution);
                    } else {
                        self._transitionToStateDidFailToSolveCube();
                    }
                });
            });
        }));
}

// Called on the worker, so it uses no member of the controller. An empty result means no solution,
// which the log shows as (null).
std::optional<std::string> CubeRecognizerViewController::_tryToSolveCubeOf(int numLayers,
                                                                           const std::string& facelets,
                                                                           int timeOut, int timeMin) {
    scanLog("Pattern String=\n\t" + facelets);
    auto solution = TPSolver::solutionForNumLayers(numLayers, facelets, solveMaxDepth, timeOut, timeMin, 0);
    scanLog("Solution: " + solution.value_or("(null)"));
    return solution;
}

// Each quarter turn starts the next one from its completion, so the state is looked at once per
// quarter, about every 0.2 seconds. The argument count is the number of quarters done before this
// one.
void CubeRecognizerViewController::_animateRotatingCube3dForever(int count) {
    m_cube3dLayer->applyRotationWithAngle(
        quarterTurn, 0, 1, 0, spinSeconds, true, whileScanning([count](CubeRecognizerViewController& self) {
            if (self.m_recognizingState == RecognizingState::WillSolveCube) {
                self._animateRotatingCube3dForever(count + 1);
                return;
            }
            // Back to a whole number of turns, so that the cube ends as it began.
            const int remaining = 4 - (count + 1) % 4;
            // By now count + 1 quarters are done. After 5, remaining is 4 - 1 = 3, which makes 8
            // in all; after exactly 4 it is 4, one more full turn. The whole rest takes the time
            // of a single quarter.
            self.m_cube3dLayer->applyRotationWithAngle(remaining * quarterTurn, 0, 1, 0, spinSeconds, true,
                                                       {});
        }));
}

// Setting the state is also what lets the spin finish. Without a navigation delegate the screen
// goes no further than showing the solution.
void CubeRecognizerViewController::_transitionToStateDidSolveCube(std::shared_ptr<RecognizedFaces> cubeFaces,
                                                                  std::vector<GridPtr> gridCentroids,
                                                                  std::string solution) {
    setRecognizingState(RecognizingState::DidSolveCube);
    scanLog("Recognizer:: _transitionToStateDidSolveCube:solution:!");
    logUsageEvent("AppUsage_ScannedCube_SucceedToSolve");
    std::string text = foundation::localized("[%@]");
    // A translation has to keep the %@ mark: without it find returns npos and replace throws
    // std::out_of_range.
    text.replace(text.find("%@"), 2, solution);
    showMessage(text, messageWhite);
    if (const auto menu = navigationDelegate()) {
        menu->doShowSolutionViewControllerWithNumLayers(m_numLayers, std::move(cubeFaces),
                                                        std::move(gridCentroids), solution, *this);
    }
}

// Also entered when a solution was found but did not solve the scanned cube. The 3D cube leaves
// the screen and the scan-again button appears; showMessage has requested the layout that places
// that button under the label.
void CubeRecognizerViewController::_transitionToStateDidFailToSolveCube() {
    setRecognizingState(RecognizingState::DidFailToSolveCube);
    scanLog("Recognizer:: _transitionToStateDidFailToSolveCube:!");
    logUsageEvent("AppUsage_ScannedCube_FailedToSolve");
    showMessage(foundation::localized("Failed to recognize cube. Scan again?"), failureRed);
    m_cube3dLayer->setHidden(true);
    m_buttonScanAgain->setBackgroundColor(foundation::Color{1, 1, 1, 1});
    m_buttonScanAgain->setTitleColor(foundation::Color{0, 0, 0, 1});
    m_buttonScanAgain->setHidden(false);
}

} // namespace recognition
