/*
 * Copies Qt pictures and video frames into BGRA pictures, and wraps such a picture as a QImage.
 * Video frames already in a BGRA or BGRX layout are mapped and copied row by row; other formats go
 * through QImage and its ARGB32 conversion. Both routes end in copyRows, so the result owns its
 * pixels and the source may be released.
 */
#include "platform/media/QImageFrames.h"

#include <QVideoFrame>
#include <cstring>

namespace media {

namespace {

vision::BgraImage copyRows(const uchar* bits, int width, int height, qsizetype bytesPerLine, bool opaque) {
    vision::BgraImage out(width, height);
    const std::size_t row = out.stride();
    for (int y = 0; y < height; ++y) {
        std::uint8_t* to = out.data() + row * std::size_t(y);
        // Source rows may be padded, so they are stepped by bytesPerLine while the copy takes only
        // the row's own length.
        std::memcpy(to, bits + bytesPerLine * y, row);
        // The fourth byte of BGRX has no defined value, so it is set to full alpha.
        if (opaque) {
            for (std::size_t x = 3; x < row; x += 4) {
                to[x] = 255;
            }
        }
    }
    return out;
}

} // namespace

vision::BgraImage bgraImageFromQImage(const QImage& image) {
    // ARGB32 is one native-endian word per pixel, 0xAARRGGBB: blue, green, red, alpha in memory on the
    // little-endian machines this program runs on.
    static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN, "ARGB32 words are read as BGRA bytes");
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    return copyRows(argb.constBits(), argb.width(), argb.height(), argb.bytesPerLine(), false);
}

std::optional<vision::BgraImage> bgraImageFromVideoFrame(const QVideoFrame& frame) {
    if (!frame.isValid()) {
        return std::nullopt;
    }
    const auto format = frame.pixelFormat();
    if (format == QVideoFrameFormat::Format_BGRA8888 || format == QVideoFrameFormat::Format_BGRX8888) {
        QVideoFrame mapped = frame;
        if (!mapped.map(QVideoFrame::ReadOnly)) {
            return std::nullopt;
        }
        auto image = copyRows(mapped.bits(0), mapped.width(), mapped.height(), mapped.bytesPerLine(0),
                              format == QVideoFrameFormat::Format_BGRX8888);
        // Unmapping has to wait until copyRows has read the mapped bytes.
        mapped.unmap();
        return image;
    }
    const QImage image = frame.toImage();
    if (image.isNull()) {
        return std::nullopt;
    }
    return bgraImageFromQImage(image);
}

QImage qImageView(const vision::BgraImage& image) {
    return QImage(image.data(), image.width(), image.height(), qsizetype(image.stride()),
                  QImage::Format_ARGB32);
}

} // namespace media
