#include "play/MainMenuNavigationDelegate.h"

#include "platform/foundation/Log.h"

#include <string>

namespace {
void notHandled(const std::string& operation) {
    foundation::logLine("MainMenuNavigationDelegate:: " + operation + ": no navigation hub");
}
} // namespace

void MainMenuNavigationDelegate::domShowPlayCubeViewControllerWithNumLayers(int, ui::Screen&) {
    notHandled("domShowPlayCubeViewControllerWithNumLayers");
}

void MainMenuNavigationDelegate::doReturnBackFromViewController(ui::Screen&) {
    notHandled("doReturnBackFromViewController");
}

void MainMenuNavigationDelegate::doShowCubeRecognizerViewControllerFrom(ui::Screen&, int) {
    notHandled("doShowCubeRecognizerViewControllerFrom");
}

void MainMenuNavigationDelegate::doShowSolutionViewControllerWithNumLayers(
    int, std::shared_ptr<const RecognizedFaces>,
    std::vector<std::shared_ptr<recognition::RecognizedCubeGrid>>, std::string, ui::Screen&) {
    notHandled("doShowSolutionViewControllerWithNumLayers");
}

void MainMenuNavigationDelegate::doShowGameWinViewControllerWithNumLayers(
    int numLayers, long indexAfterCubesScrambled, std::vector<ZZRotationAction> actionHistory,
    double timeIntervalElapsed) {
    foundation::logLine(
        "MainMenuNavigationDelegate:: doShowGameWinViewController: numLayers=" + std::to_string(numLayers) +
        " indexAfterCubesScrambled=" + std::to_string(indexAfterCubesScrambled) +
        " moves=" + std::to_string(actionHistory.size()) + " time=" + std::to_string(timeIntervalElapsed));
}

void MainMenuNavigationDelegate::doShowSelectGameRankViewControllerWithInitalNumLayers(int, ui::Screen&) {
    notHandled("doShowSelectGameRankViewControllerWithInitalNumLayers");
}
