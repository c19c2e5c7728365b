/*
 * Recolours pictures by painting on a transparent canvas of equal pixel size, where composition
 * modes combine a flat colour with the picture's alpha. The work is done at ratio 1, so
 * coordinates are pixels, and the original ratio is put back on the result. The grey copy skips
 * the painter and rewrites pixels directly.
 */
#include "controls/ImageEffects.h"

#include <algorithm>
#include <cmath>

namespace {

QColor toQColor(const foundation::Color& color) {
    // Lightened shades may exceed 1, so 1.1 is brought back to 1.0 before Qt gets it.
    const auto unit = [](double v) { return std::clamp(v, 0.0, 1.0); };
    return QColor::fromRgbF(static_cast<float>(unit(color.r)), static_cast<float>(unit(color.g)),
                            static_cast<float>(unit(color.b)), static_cast<float>(unit(color.a)));
}

// The receiver at one painter unit per pixel, so that drawing it fills a context of its pixel size.
QImage atPixelScale(const QImage& image) {
    QImage pixels = image;
    // QImage copies share pixels until one is changed, so setting the ratio here does not alter
    // the caller's picture.
    pixels.setDevicePixelRatio(1.0);
    return pixels;
}

QImage clearCanvas(const QImage& image) {
    QImage canvas(image.size(), QImage::Format_ARGB32_Premultiplied);
    // A new QImage has uninitialised pixels, which would show through wherever the picture is
    // transparent.
    canvas.fill(Qt::transparent);
    return canvas;
}

QImage withScaleOf(QImage result, const QImage& image) {
    result.setDevicePixelRatio(image.devicePixelRatio());
    return result;
}

} // namespace

QImage imageTintedWithColor(const QImage& image, const foundation::Color& color) {
    if (image.isNull()) {
        return {};
    }
    QImage canvas = clearCanvas(image);
    QPainter painter(&canvas);
    painter.drawImage(0, 0, atPixelScale(image));
    // From here the fill replaces the picture's colour and is weighted by its alpha; a colour of
    // alpha 0.5 over a half-opaque pixel leaves a quarter.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(canvas.rect(), toQColor(color));
    painter.end();
    return withScaleOf(canvas, image);
}

QImage colorize(const QImage& image, const foundation::Color& color, QPainter::CompositionMode blendMode) {
    if (image.isNull()) {
        return {};
    }
    const QImage pixels = atPixelScale(image);
    QImage canvas = clearCanvas(image);
    QPainter painter(&canvas);
    painter.fillRect(canvas.rect(), toQColor(color));
    // The order matters: the colour is first cut to the picture's shape, and only then is the
    // picture blended over it.
    painter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    painter.drawImage(0, 0, pixels);
    painter.setCompositionMode(blendMode);
    painter.drawImage(0, 0, pixels);
    painter.end();
    return withScaleOf(canvas, image);
}

QImage lightGrayLightened(const QImage& image) {
    // Lighten keeps the larger value per component, so in opaque areas 0.5 rises to 0.667 and 0.8
    // stays.
    const double lightGray = 2.0 / 3.0;
    return colorize(image, {lightGray, lightGray, lightGray, 1.0}, QPainter::CompositionMode_Lighten);
}

QImage grayscaleImage(const QImage& image) {
    if (image.isNull()) {
        return {};
    }
    // This format has 32 bits per pixel, which the QRgb cast needs, and colours not multiplied by
    // alpha, so half-transparent pixels get their true grey.
    QImage grey = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < grey.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(grey.scanLine(y));
        for (int x = 0; x < grey.width(); ++x) {
            const QRgb pixel = row[x];
            // The weights add up to 1, so white stays 255 and the level never leaves 0 to 255;
            // pure red gives 76.
            const int level = static_cast<int>(
                std::lround(0.299 * qRed(pixel) + 0.587 * qGreen(pixel) + 0.114 * qBlue(pixel)));
            row[x] = qRgba(level, level, level, qAlpha(pixel));
        }
    }
    return withScaleOf(grey, image);
}
