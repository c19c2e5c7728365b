#pragma once

#include <memory>
#include <string>

class AppDelegate;
class QWidget;
namespace ui {
class Window;
}

// The game's start-up on a window, shared by the program and the tools that drive it: the screens and
// their settings, the house-ad network, and the application delegate when made, then the first screen (the
// play screen of the given order) and the launch; then the life cycle as the desktop reports it. Whether ads
// are on is the ad policy's settings, which the caller sets first.
class GameApplication {
public:
    // Settings read at start-up from the defaults store.
    static constexpr const char* storePageAddressKey = "AppSettings.storePageAddress";
    static constexpr const char* bundleIdentifierKey = "AppSettings.bundleIdentifier";
    static constexpr const char* defaultBundleIdentifier = "cube.desktop";
    // The maker's web site with the other-apps list (https only); none by default.
    static constexpr const char* moreAppsBaseAddressKey = "AppSettings.moreAppsBaseAddress";

    explicit GameApplication(std::shared_ptr<ui::Window> window);
    ~GameApplication();

    // The screens' full-screen ads through the ad loaders on the house-ad network; until this is called
    // they load and show nothing (tests put their own in their place).
    static void installFullScreenAdLoaders();

    // Makes the first screen from the screen group "GamePlay" and runs the launch.
    void launch(int numLayers);

    AppDelegate& delegate() const { return *m_delegate; }

    // Hears the life cycle of `window`, the one top-level window the game is shown in, which must not
    // outlive the game: minimised or hidden, the game enters the background; shown or restored, it becomes
    // active again.
    void followLifeCycleOf(QWidget& window);

    // The desktop's life cycle (ui::ApplicationLifeCycle).
    void didBecomeActive();
    void willEnterForeground();
    void didEnterBackground();

private:
    std::shared_ptr<ui::Window> m_window;
    std::shared_ptr<AppDelegate> m_delegate;
};
