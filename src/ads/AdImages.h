#pragma once

#include <QImage>
#include <string>

// A picture of the ad layer by its file name ("icon_undo_colored.png"); a name without an extension
// also finds its PNG. A name that is not shipped is logged and answers an empty image.
QImage adImage(const std::string& name);
