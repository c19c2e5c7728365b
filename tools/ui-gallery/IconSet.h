#pragma once

#include <QImage>
#include <vector>

// The game's button icons, drawn by code so that they can be drawn again at another size or style.
struct NamedIcon {
    const char* name;
    QImage image;
};

std::vector<NamedIcon> keyboardIcons(); // the move keyboard's whole-cube turns
std::vector<NamedIcon> playIcons();     // the play screen's feature buttons
std::vector<NamedIcon> markIcons();     // face marks, their menu, and the marks and keyboard buttons
std::vector<NamedIcon> menuIcons();     // the main menu's buttons and the order sheet's cubes
std::vector<NamedIcon> appIcons();      // the application's icon (window and launcher)
std::vector<NamedIcon> adPromptIcons(); // the watch-an-ad question's feature pictures
std::vector<NamedIcon> scanIcons();     // the scanning screen's back, sound and auto-confirm buttons
std::vector<NamedIcon> solutionIcons(); // the solution screen's play, pause, replay and step buttons
