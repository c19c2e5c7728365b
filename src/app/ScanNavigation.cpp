/*
 * Moves between the scan, solution and play screens by replacing the window's root screen. Each
 * scan or solution screen gets this object as its navigation delegate, and its calls come back
 * here to choose the next root.
 */
#include "ScanNavigation.h"

#include "platform/ui/Window.h"
#include "play/ShowCubeSolutionViewController.h"
#include "recognition/CubeRecognizerViewController.h"

ScanNavigation::ScanNavigation(std::shared_ptr<ui::Window> window,
                               std::function<std::shared_ptr<ui::Screen>()> playScreen)
    : m_window(std::move(window)), m_playScreen(std::move(playScreen)) {}

void ScanNavigation::showCubeRecognizer(int numLayers) {
    auto screen = std::make_shared<recognition::CubeRecognizerViewController>(numLayers);
    // weak_from_this() needs this object to be owned by a shared_ptr; otherwise the screen gets an
    // empty delegate. Being weak, it also avoids a cycle through window, screen and delegate.
    screen->setMainMenuNavigationDelegate(weak_from_this());
    m_window->setRootScreen(screen, ui::Transition::CrossDissolve);
}

void ScanNavigation::doReturnBackFromViewController(ui::Screen&) {
    // The function is called on every return, so it decides whether the play screen is a new one
    // or one kept from before.
    m_window->setRootScreen(m_playScreen(), ui::Transition::CrossDissolve);
}

void ScanNavigation::doShowCubeRecognizerViewControllerFrom(ui::Screen&, int numLayersToSolve) {
    showCubeRecognizer(numLayersToSolve);
}

void ScanNavigation::doShowSolutionViewControllerWithNumLayers(int numLayers,
                                                               recognition::RecognizedFaces recognizedFaces,
                                                               std::vector<recognition::GridPtr> gridCentroidsColors,
                                                               std::string solutionString, ui::Screen&) {
    // The screen receives its delegate and all the scan's results before it becomes the root, so
    // it is never the root half filled.
    auto screen = std::make_shared<ShowCubeSolutionViewController>();
    screen->setMainMenuNavigationDelegate(weak_from_this());
    screen->setNumLayers(numLayers);
    screen->setRecognizedCubeFaces(std::move(recognizedFaces));
    screen->setGridCentroidsColors(std::move(gridCentroidsColors));
    screen->setSolutionString(std::move(solutionString));
    m_window->setRootScreen(screen);
}
