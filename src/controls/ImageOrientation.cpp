/*
 * Turns a stored photo into pixels that need no orientation tag. A reader's transformation is
 * mapped to an orientation, the orientation picks a mirror and a turn from a table, and
 * uprightPixels applies them. The two public functions then differ in size: fixedOrientation
 * shrinks the result to its size in points at ratio 1, while redrawnUpright keeps every pixel and
 * the ratio.
 */
#include "controls/ImageOrientation.h"

#include "platform/foundation/Log.h"

#include <QTransform>
#include <array>
#include <optional>

namespace {

struct Display {
    bool mirrored; // mirrored left to right before turning
    int clockwise; // degrees
};

// Mirrored orientations are drawn mirrored: left and right swap before the turn, so that a mirrored
// photo comes out the way it is shown, not as its mirror image.
constexpr std::array<Display, 8> displays{{
    {false, 0},
    {false, 180},
    {false, 270},
    {false, 90},
    {true, 0},
    {true, 180},
    {true, 270},
    {true, 90},
}};

// The enum's number is the table index, so the enum's order and the table's must change together.
// A number outside the table gives no entry, and both callers then return the bitmap as it came.
std::optional<Display> displayFor(ImageOrientation orientation) {
    const int index = static_cast<int>(orientation);
    if (index < 0 || index >= static_cast<int>(displays.size())) {
        return std::nullopt;
    }
    return displays[static_cast<std::size_t>(index)];
}

// The bitmap's pixels as they are shown, at the bitmap's pixel density.
QImage uprightPixels(const QImage& bitmap, Display display) {
    QImage pixels = bitmap.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // Mirroring has to come before the turn: after a quarter turn, swapping left and right would
    // flip the photo along its other axis.
    if (display.mirrored) {
        pixels = pixels.mirrored(true, false);
    }
    if (display.clockwise != 0) {
        // With y pointing down a positive angle turns clockwise. A quarter turn swaps the sides,
        // so 40 x 30 becomes 30 x 40.
        pixels = pixels.transformed(QTransform().rotate(display.clockwise));
    }
    return pixels;
}

} // namespace

// A vertical flip equals a left-right mirror plus a half turn, so a flip followed by 90 degrees is
// a mirror followed by 180 + 90 = 270. No transformation, like an unlisted value, answers Up.
ImageOrientation imageOrientationFromTransformation(QImageIOHandler::Transformations transformation) {
    switch (transformation.toInt()) {
    case QImageIOHandler::TransformationMirror:
        return ImageOrientation::UpMirrored;
    case QImageIOHandler::TransformationRotate180:
        return ImageOrientation::Down;
    case QImageIOHandler::TransformationFlip:
        return ImageOrientation::DownMirrored;
    case QImageIOHandler::TransformationFlipAndRotate90:
        return ImageOrientation::LeftMirrored;
    case QImageIOHandler::TransformationRotate90:
        return ImageOrientation::Right;
    case QImageIOHandler::TransformationMirrorAndRotate90:
        return ImageOrientation::RightMirrored;
    case QImageIOHandler::TransformationRotate270:
        return ImageOrientation::Left;
    default:
        return ImageOrientation::Up;
    }
}

QImage fixedOrientation(const QImage& bitmap, ImageOrientation orientation) {
    foundation::logLine("UIImage:: fixedOrientation(): self.imageOrientation=" +
                        std::to_string(static_cast<int>(orientation)) + ".");
    const auto display = displayFor(orientation);
    // An upright bitmap is returned untouched, so it keeps its own ratio and is not scaled to
    // points.
    if (!display || orientation == ImageOrientation::Up || bitmap.isNull()) {
        return bitmap;
    }
    QImage pixels = uprightPixels(bitmap, *display);
    pixels.setDevicePixelRatio(1.0);
    // Uses the turned size with the original ratio: 400 x 300 at ratio 2, turned by 90, is 300 x
    // 400 pixels and so 150 x 200 points.
    const QSize points = (QSizeF(pixels.size()) / bitmap.devicePixelRatio()).toSize();
    // A tiny bitmap can round down to nothing, such as 1 pixel at ratio 3; the original is
    // returned then, not an empty picture.
    if (points.isEmpty()) {
        return bitmap;
    }
    if (points != pixels.size()) {
        pixels = pixels.scaled(points, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    return pixels;
}

QImage redrawnUpright(const QImage& bitmap, ImageOrientation orientation) {
    if (bitmap.isNull()) {
        return {};
    }
    const auto display = displayFor(orientation);
    if (!display || orientation == ImageOrientation::Up) {
        return bitmap;
    }
    QImage pixels = uprightPixels(bitmap, *display);
    // Restores the ratio explicitly, so the picture's size in points stays the same apart from
    // swapped sides.
    pixels.setDevicePixelRatio(bitmap.devicePixelRatio());
    return pixels;
}
