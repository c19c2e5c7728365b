#pragma once

#include <QImage>
#include <string>

// Makes the play screens' shipped font and pictures available; safe to call any number of times. The
// seven-segment font answers to the name the stopwatch asks for.
void loadPlayResources();

// A picture shipped with the play screens, by its file name ("icon_rotate_cube_h_ccw.png"). A name that
// is not shipped is a packaging error: it is logged and answers an empty image.
QImage playImage(const std::string& name);

// The default picture behind the cube: a 500 x 1000 vertical gradient from amber through a warm brown to
// yellow, top to bottom. Drawn once; later calls share the same image.
const QImage& defaultSceneBackground();
