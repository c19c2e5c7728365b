#pragma once

#include "play/MainMenuNavigationDelegate.h"

#include <functional>
#include <memory>

namespace ui {
class Window;
}

// Until the game has its main menu, this takes the scanning and solution screens' requests: a fresh
// scanning screen for "scan again", the solution screen after a scan, and the play screen for "back".
class ScanNavigation final : public MainMenuNavigationDelegate,
                             public std::enable_shared_from_this<ScanNavigation> {
public:
    // `playScreen` makes the screen "back" returns to.
    ScanNavigation(std::shared_ptr<ui::Window> window, std::function<std::shared_ptr<ui::Screen>()> playScreen);

    void showCubeRecognizer(int numLayers);

    void doReturnBackFromViewController(ui::Screen& viewController) override;
    void doShowCubeRecognizerViewControllerFrom(ui::Screen& viewController, int numLayersToSolve) override;
    void doShowSolutionViewControllerWithNumLayers(int numLayers, recognition::RecognizedFaces recognizedFaces,
                                                   std::vector<recognition::GridPtr> gridCentroidsColors,
                                                   std::string solutionString, ui::Screen& fromViewController) override;

private:
    std::shared_ptr<ui::Window> m_window;
    std::function<std::shared_ptr<ui::Screen>()> m_playScreen;
};
