#pragma once

#include "platform/foundation/Color.h"

#include <QImage>
#include <QPainter>

// Recoloured copies of pictures for icons and disabled looks. Each result has the receiver's pixel size
// and scale (device pixel ratio). A null image gives a null image.

// The picture's shape in `color`: every pixel takes the colour and keeps its own alpha.
QImage imageTintedWithColor(const QImage& image, const foundation::Color& color);

// `color` filled through the picture's alpha, then the picture drawn over it with `blendMode`.
QImage colorize(const QImage& image, const foundation::Color& color, QPainter::CompositionMode blendMode);

// colorize() with light grey (white level 2/3) and the lighten blend mode.
QImage lightGrayLightened(const QImage& image);

// A grey copy that keeps the transparency.
QImage grayscaleImage(const QImage& image);
