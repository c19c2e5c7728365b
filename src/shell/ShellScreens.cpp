/*
 * Gives the screen factory, for each screen name, a lambda that makes a new screen object on each
 * call, so no screen is built during registration. Play code gets a provider function instead of a
 * menu pointer.
 */
#include "shell/ShellScreens.h"

#include "platform/ui/ScreenFactory.h"
#include "play/GameWinViewController.h"
#include "play/PlayCubeScreen.h"
#include "shell/GameHelpViewController.h"
#include "shell/GameSettingsVC.h"
#include "shell/HelpPage.h"
#include "shell/MainMenuViewController.h"
#include "shell/SelectGameRankViewController.h"

void registerShellScreens() {
    ui::ScreenFactory& factory = ui::ScreenFactory::shared();
    factory.registerScreen("MainMenu", [] { return std::make_shared<MainMenuViewController>(); });
    factory.registerScreen("GamePlay", [] { return std::make_shared<PlayCubeScreen>(); });
    factory.registerScreen("GameWin", [] { return std::make_shared<GameWinViewController>(); });
    factory.registerScreen("SelectGameRank", [] { return std::make_shared<SelectGameRankViewController>(); });
    factory.registerScreen("GameHelp", [] { return std::make_shared<GameHelpViewController>(); });
    // The name comes from the class's own constant, so the registration follows if that constant
    // changes.
    factory.registerScreen(GameSettingsVC::storyboardName, [] { return std::make_shared<GameSettingsVC>(); });
    registerShippedHelpPages();
    // sharedInstance() is called when the provider is asked, not here.
    PlayMainMenu::setProvider(
        []() -> std::shared_ptr<PlayMainMenu> { return MainMenuViewController::sharedInstance(); });
}
