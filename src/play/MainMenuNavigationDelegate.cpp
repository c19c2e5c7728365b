/*
 * Each body here writes one line to the log and does nothing more: no screen is opened or closed,
 * and what was passed in is dropped on return. The win, back and recognizer calls are pure virtual
 * in the header, so a menu class still has to override them, and these bodies run only when called
 * by their qualified name.
 */
#include "play/MainMenuNavigationDelegate.h"

#include "platform/foundation/Log.h"

#include <string>

void MainMenuNavigationDelegate::doShowGameWinViewControllerWithNumLayers(
    int numLayers, long indexAfterCubesScrambled, std::vector<ZZRotationAction> actionHistory,
    double timeIntervalElapsed) {
    // Only the length of the history is logged, so a long game still gives one short line;
    // std::to_string writes the time with six decimals, 75.5 as 75.500000.
    foundation::logLine(
        "MainMenuNavigationDelegate:: doShowGameWinViewController: numLayers=" + std::to_string(numLayers) +
        " indexAfterCubesScrambled=" + std::to_string(indexAfterCubesScrambled) +
        " moves=" + std::to_string(actionHistory.size()) + " time=" + std::to_string(timeIntervalElapsed));
}

void MainMenuNavigationDelegate::doReturnBackFromViewController(ui::Screen&) {
    foundation::logLine("MainMenuNavigationDelegate:: doReturnBackFromViewController");
}

void MainMenuNavigationDelegate::doShowCubeRecognizerViewControllerFrom(ui::Screen&, int numLayersToSolve) {
    foundation::logLine("MainMenuNavigationDelegate:: doShowCubeRecognizerViewController: numLayers=" +
                        std::to_string(numLayersToSolve));
}

void MainMenuNavigationDelegate::doShowSolutionViewControllerWithNumLayers(int numLayers,
                                                                           recognition::RecognizedFaces,
                                                                           std::vector<recognition::GridPtr>,
                                                                           std::string solutionString,
                                                                           ui::Screen&) {
    foundation::logLine("MainMenuNavigationDelegate:: doShowSolutionViewController: numLayers=" +
                        std::to_string(numLayers) + " solution=" + solutionString);
}
