#pragma once

#include <QImage>
#include <QImageIOHandler>

// How a stored bitmap is to be shown, numbered as photos from the library carry it: 0 up, 1 down
// (turned half round), 2 left (turned a quarter counter-clockwise), 3 right (a quarter clockwise), then
// the same four mirrored left to right.
enum class ImageOrientation {
    Up = 0,
    Down = 1,
    Left = 2,
    Right = 3,
    UpMirrored = 4,
    DownMirrored = 5,
    LeftMirrored = 6,
    RightMirrored = 7,
};

// The orientation a Qt image reader reports for a file (QImageReader::transformation()).
ImageOrientation imageOrientationFromTransformation(QImageIOHandler::Transformations transformation);

// The bitmap redrawn upright at one pixel per point (scale 1). An upright bitmap, or an orientation
// outside 0..7, gives the bitmap itself.
QImage fixedOrientation(const QImage& bitmap, ImageOrientation orientation);

// The bitmap redrawn upright at its own scale; an upright bitmap is returned as it is. A null bitmap gives
// a null image.
QImage redrawnUpright(const QImage& bitmap, ImageOrientation orientation);
