#pragma once

#include <QImage>
#include <string>

// Makes the shell's shipped pictures and help pages available; safe to call any number of times.
void loadShellResources();

// A picture shipped with the menu, the order sheet and the help pages, by its file name
// ("icon_new_game.PNG"), at its size in points (the pictures are drawn at twice that). A name that is not
// shipped is a packaging error: it is logged and answers an empty image.
QImage shellImage(const std::string& name);
// A help page's picture by its file name ("help_turning.png"), likewise.
QImage helpPicture(const std::string& name);
