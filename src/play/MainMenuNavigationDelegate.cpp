#include "play/MainMenuNavigationDelegate.h"

#include "platform/foundation/Log.h"

#include <string>

void MainMenuNavigationDelegate::doShowGameWinViewControllerWithNumLayers(
    int numLayers, long indexAfterCubesScrambled, std::vector<ZZRotationAction> actionHistory,
    double timeIntervalElapsed) {
    foundation::logLine(
        "MainMenuNavigationDelegate:: doShowGameWinViewController: numLayers=" + std::to_string(numLayers) +
        " indexAfterCubesScrambled=" + std::to_string(indexAfterCubesScrambled) +
        " moves=" + std::to_string(actionHistory.size()) + " time=" + std::to_string(timeIntervalElapsed));
}
