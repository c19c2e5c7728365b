#pragma once

#include <functional>

class PlayCubeViewController;

// The play screen's 2D view button: it shows the flat orbit view above the cube and hides it again, only
// in READY; the button is off while the view slides in or out, and a view shown takes one credit of the 2D
// view (ads on; hiding is free). The win hides the view before the game hands over. The screen owns it and
// outlives it.
class PlayCubeIn2D {
public:
    explicit PlayCubeIn2D(PlayCubeViewController& screen) : m_screen(screen) {}

    void button_showHideCubeIn2D_Clicked();
    void _doShowCubeIn2DSceneWithCompletion(std::function<void()> completion);
    void _doHideCubeIn2DScene();
    // Hides the view for the win, then `completion`; the screen counts the view as hidden from then on.
    void hideForWin(std::function<void()> completion);

private:
    PlayCubeViewController& m_screen;
};
