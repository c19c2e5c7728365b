#pragma once

#include "model/ZZRotationAction.h"
#include "recognition/RecognizedCube.h"

#include <string>
#include <vector>

namespace ui {
class Screen;
}

// Where the screens go back to and hand over to: a won game, a scanned cube's solution, a new scan. Until
// the menu exists each hand-over is only logged.
class MainMenuNavigationDelegate {
public:
    virtual ~MainMenuNavigationDelegate() = default;

    virtual void doReturnBackFromViewController(ui::Screen& viewController);
    // A fresh scanning screen in place of `viewController`.
    virtual void doShowCubeRecognizerViewControllerFrom(ui::Screen& viewController, int numLayersToSolve);
    // The faces are keyed "front", "right", "back", "left", "up", "down", each in the facelet arrangement;
    // the centroid colours are in cluster order.
    virtual void
    doShowSolutionViewControllerWithNumLayers(int numLayers, recognition::RecognizedFaces recognizedFaces,
                                              std::vector<recognition::GridPtr> gridCentroidsColors,
                                              std::string solutionString, ui::Screen& fromViewController);

    // `actionHistory` is the screen's history at the win, as a copy of its own.
    virtual void doShowGameWinViewControllerWithNumLayers(int numLayers, long indexAfterCubesScrambled,
                                                          std::vector<ZZRotationAction> actionHistory,
                                                          double timeIntervalElapsed);
};
