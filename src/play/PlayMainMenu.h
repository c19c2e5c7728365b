#pragma once

#include <functional>
#include <memory>

class MainMenuNavigationDelegate;
class PlayCubeScreen;
namespace ui {
class Screen;
}

// The main menu as the play screen reaches it: it keeps the play screen the player returns to, it is the
// screen the menu button changes to, and it is the navigation hub. The application installs the shared
// menu; without one (a play screen on its own, in tools and tests) a play screen is kept nowhere and its
// menu button stays where it is.
class PlayMainMenu {
public:
    virtual ~PlayMainMenu() = default;

    virtual void setCurrentPlayCubeVC(std::shared_ptr<PlayCubeScreen> screen) = 0;
    virtual std::shared_ptr<ui::Screen> menuScreen() = 0;
    virtual std::shared_ptr<MainMenuNavigationDelegate> navigationDelegate() = 0;

    using Provider = std::function<std::shared_ptr<PlayMainMenu>()>;
    // The installed menu, made by the provider on first use; null without a provider.
    static std::shared_ptr<PlayMainMenu> shared();
    static void setProvider(Provider provider);
};
