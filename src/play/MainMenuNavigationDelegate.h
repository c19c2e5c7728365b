#pragma once

#include "model/ZZRotationAction.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace recognition {
class RecognizedCubeFace;
class RecognizedCubeGrid;
} // namespace recognition
namespace ui {
class Screen;
}

// The navigation hub, as the play, win, solution, scanning and help screens reach it: going back, and
// opening the next screen. The main menu implements it; screens hold it in mainMenuNavigationDelegate.
class MainMenuNavigationDelegate {
public:
    using RecognizedFaces = std::map<std::string, recognition::RecognizedCubeFace>;

    virtual ~MainMenuNavigationDelegate() = default;

    // A new play screen of the order.
    virtual void domShowPlayCubeViewControllerWithNumLayers(int numLayers, ui::Screen& fromVC) = 0;
    // Back to the kept play screen, or to the menu when there is none.
    virtual void doReturnBackFromViewController(ui::Screen& viewController) = 0;
    virtual void doShowCubeRecognizerViewControllerFrom(ui::Screen& viewController, int numLayersToSolve) = 0;
    virtual void doShowSolutionViewControllerWithNumLayers(
        int numLayers, std::shared_ptr<const RecognizedFaces> recognizedFaces,
        std::vector<std::shared_ptr<recognition::RecognizedCubeGrid>> gridCentroidsColors,
        std::string solutionString, ui::Screen& fromViewController) = 0;
    // The win screen for a game just won; `actionHistory` is a copy of the play screen's history. The play
    // screen that calls it is the window's root.
    virtual void doShowGameWinViewControllerWithNumLayers(int numLayers, long indexAfterCubesScrambled,
                                                          std::vector<ZZRotationAction> actionHistory,
                                                          double timeIntervalElapsed) = 0;
    // The order sheet over the calling screen, with `initalNumLayers` selected.
    virtual void doShowSelectGameRankViewControllerWithInitalNumLayers(int initalNumLayers,
                                                                       ui::Screen& fromViewController) = 0;
};
