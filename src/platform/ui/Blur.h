#pragma once

#include <QImage>

namespace ui {

// A Gaussian-like blur of an ARGB32 premultiplied image (three box passes each way); `radius` in pixels.
QImage blurred(const QImage& image, double radius);

} // namespace ui
