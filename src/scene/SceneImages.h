#pragma once

#include <QImage>

// A picture shipped with the scene (":/images/..."), loaded once; a missing one is logged and empty.
const QImage& bundleImage(const char* path);
