#pragma once

#include <QImage>
#include <string>

// A picture shipped with the scanning screen, by its file name ("iconCancel.png"). A name
// that is not shipped is a packaging error: it is logged and answers an empty image.
QImage scanImage(const std::string& name);
