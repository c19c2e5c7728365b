#pragma once

#include "platform/ui/HostWidget.h"

#include <QSize>
#include <memory>

class GameApplication;
namespace ui {
class Window;
}

// The game's desktop window around the game's window tree: the application's name and icon, a minimum
// size at which the play screen's bars and buttons still fit, the size and place of the last session,
// Ctrl+Q and Ctrl+W to quit, and the desktop's life cycle passed on to the game.
class GameWindow {
public:
    // Where the size and place are kept between sessions (the window system's own description of them).
    static constexpr const char* geometryKey = "AppSettings.windowGeometry";
    static constexpr QSize firstSize{390, 844};

    GameWindow(GameApplication& game, std::shared_ptr<ui::Window> window);
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    ui::HostWidget& widget() { return m_host; }
    void show();
    // Stores the size and place; the program calls it as it quits.
    void saveGeometry() const;

private:
    ui::HostWidget m_host;
};
