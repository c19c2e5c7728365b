#pragma once

#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"
#include "play/MainMenuNavigationDelegate.h"
#include "play/PlayMainMenu.h"

#include <functional>
#include <memory>
#include <string>

class CustomPresentationController;
class PlayCubeScreen;
namespace ui {
class Button;
class GradientLayer;
class Label;
} // namespace ui

// The main menu and the navigation hub: one for the process. It shows the menu buttons, keeps the play
// screen the player left so that going back restores it, and opens every other screen, each by replacing
// the window's root screen with its transition (the order sheet and the other-apps list are presented
// instead).
class MainMenuViewController : public ui::Screen, public MainMenuNavigationDelegate, public PlayMainMenu {
public:
    static constexpr double transitionDuration = 0.5;

    // Made on first use from the screen group "MainMenu", with no play screen kept.
    static std::shared_ptr<MainMenuViewController> sharedInstance();
    // Replaces the shared menu (null: the next use makes a new one).
    static void setSharedInstance(std::shared_ptr<MainMenuViewController> menu);

    // The identifier of this application among the maker's others (a setting); the other-apps list
    // leaves it out.
    static const std::string& bundleIdentifier();
    static void setBundleIdentifier(std::string identifier);

    std::shared_ptr<PlayCubeScreen> currentPlayCubeVC() const { return m_currentPlayCubeVC; }

    void buttonNewGameClicked();
    void buttonSolverReal2x2CubeClicked();
    void buttonSolverReal3x3CubeClicked();
    void buttonSolverReal4x4CubeClicked();
    void buttonHelpClicked();
    void _buttonMoreAppsClicked();
    void buttonAboutClicked();
    void menuDismessMenuVCClicked();

    std::shared_ptr<CustomPresentationController>
    presentationControllerForPresentedViewController(const std::shared_ptr<ui::Screen>& presented,
                                                     const std::shared_ptr<ui::Screen>& presenting,
                                                     const std::shared_ptr<ui::Screen>& source);

    // MainMenuNavigationDelegate
    void domShowPlayCubeViewControllerWithNumLayers(int numLayers, ui::Screen& fromVC) override;
    void doReturnBackFromViewController(ui::Screen& viewController) override;
    void doShowCubeRecognizerViewControllerFrom(ui::Screen& viewController, int numLayersToSolve) override;
    void doShowSolutionViewControllerWithNumLayers(
        int numLayers, std::shared_ptr<const RecognizedFaces> recognizedFaces,
        std::vector<std::shared_ptr<recognition::RecognizedCubeGrid>> gridCentroidsColors,
        std::string solutionString, ui::Screen& fromViewController) override;
    void doShowGameWinViewControllerWithNumLayers(int numLayers, long indexAfterCubesScrambled,
                                                  std::vector<ZZRotationAction> actionHistory,
                                                  double timeIntervalElapsed) override;
    void doShowSelectGameRankViewControllerWithInitalNumLayers(int initalNumLayers,
                                                               ui::Screen& fromViewController) override;

    // PlayMainMenu
    void setCurrentPlayCubeVC(std::shared_ptr<PlayCubeScreen> screen) override;
    std::shared_ptr<ui::Screen> menuScreen() override { return shared_from_this(); }
    std::shared_ptr<MainMenuNavigationDelegate> navigationDelegate() override { return self(); }

protected:
    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;

private:
    std::shared_ptr<MainMenuViewController> self();
    void _transitionFromViewController(ui::Screen* from, const std::shared_ptr<ui::Screen>& to, bool animated,
                                       ui::Transition animationOptions,
                                       std::function<void()> completion = {});
    void _showHelp();
    // A short note over `on` for a screen this build does not have.
    static void showNotAvailable(ui::Screen& on, const std::string& text);
    std::shared_ptr<ui::Button> addMenuButton(const char* name, const char* title, const char* image,
                                              const foundation::Color& color,
                                              void (MainMenuViewController::*action)());

    std::shared_ptr<PlayCubeScreen> m_currentPlayCubeVC;
    std::shared_ptr<ui::GradientLayer> m_backdrop;
    std::shared_ptr<ui::Label> m_title;
    std::shared_ptr<ui::Label> m_solveCaption;
    std::shared_ptr<ui::Button> m_buttonDismiss;
    std::shared_ptr<ui::Button> m_buttonNewGame;
    std::shared_ptr<ui::Button> m_buttonSolve2x2Cube;
    std::shared_ptr<ui::Button> m_buttonSolve3x3Cube;
    std::shared_ptr<ui::Button> m_buttonSolve4x4Cube;
    std::shared_ptr<ui::Button> m_buttonHelp;
    std::shared_ptr<ui::Button> m_buttonMoreApps;
    std::shared_ptr<ui::Button> m_buttonRateAndReview;
};
