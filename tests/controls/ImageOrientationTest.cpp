/*
 * Checks that a bitmap stored rotated or mirrored is redrawn the way it should be shown. Two
 * functions do this: fixedOrientation answers in points at a ratio of 1, redrawnUpright keeps the
 * pixel ratio. A small picture with two coloured corners shows where each pixel went, and Qt's own
 * JPEG reader serves as the reference for the EXIF orientations.
 */
#include "controls/ImageOrientation.h"

#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>
#include <gtest/gtest.h>

namespace {

// 4 x 3 pixels, grey, with a red pixel at the top-left corner and a blue one at the top-right.
QImage marked() {
    // The unequal sides reveal a missing swap of width and height, and two marked corners tell a
    // mirrored picture from a rotated one, which a single mark could not.
    QImage image(4, 3, QImage::Format_ARGB32);
    image.fill(qRgb(128, 128, 128));
    image.setPixel(0, 0, qRgb(255, 0, 0));
    image.setPixel(3, 0, qRgb(0, 0, 255));
    return image;
}

QPoint find(const QImage& image, QRgb color) {
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y) {
        for (int x = 0; x < argb.width(); ++x) {
            // Needs an exact match, so an orientation drawn with smoothing or off by a fraction of
            // a pixel would end in (-1, -1).
            if (argb.pixel(x, y) == color) {
                return {x, y};
            }
        }
    }
    return {-1, -1};
}

TEST(ImageOrientation, EachOrientationIsDrawnAsItIsShown) {
    struct Case {
        ImageOrientation orientation;
        QSize size;
        QPoint red;
        QPoint blue;
    };
    // For Right, a clockwise quarter turn, pixel (x, y) goes to (2 - y, x): red moves from (0, 0)
    // to (2, 0) and blue from (3, 0) to (2, 3).
    const Case cases[] = {
        {ImageOrientation::Down, {4, 3}, {3, 2}, {0, 2}},
        {ImageOrientation::Left, {3, 4}, {0, 3}, {0, 0}},
        {ImageOrientation::Right, {3, 4}, {2, 0}, {2, 3}},
        {ImageOrientation::UpMirrored, {4, 3}, {3, 0}, {0, 0}},
        {ImageOrientation::DownMirrored, {4, 3}, {0, 2}, {3, 2}},
        {ImageOrientation::LeftMirrored, {3, 4}, {0, 0}, {0, 3}},
        {ImageOrientation::RightMirrored, {3, 4}, {2, 3}, {2, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.orientation));
        // At a pixel ratio of 1 both functions must agree, so they share one set of expectations.
        for (const QImage& upright :
             {fixedOrientation(marked(), c.orientation), redrawnUpright(marked(), c.orientation)}) {
            EXPECT_EQ(upright.size(), c.size);
            EXPECT_EQ(find(upright, qRgb(255, 0, 0)), c.red);
            EXPECT_EQ(find(upright, qRgb(0, 0, 255)), c.blue);
        }
    }
}

TEST(ImageOrientation, AnUprightBitmapIsReturnedAsItIs) {
    const QImage bitmap = marked();
    // An equal cache key means the result shares the original's data, so nothing was redrawn. The
    // cast value 8 is treated like Up.
    EXPECT_EQ(fixedOrientation(bitmap, ImageOrientation::Up).cacheKey(), bitmap.cacheKey());
    EXPECT_EQ(fixedOrientation(bitmap, static_cast<ImageOrientation>(8)).cacheKey(), bitmap.cacheKey());
    EXPECT_EQ(redrawnUpright(bitmap, ImageOrientation::Up).cacheKey(), bitmap.cacheKey());
    EXPECT_TRUE(redrawnUpright(QImage(), ImageOrientation::Right).isNull());
}

TEST(ImageOrientation, FixedOrientationDrawsAtOnePixelPerPointAndRedrawnUprightKeepsTheScale) {
    QImage photo(400, 300, QImage::Format_RGB32);
    photo.fill(Qt::white);
    EXPECT_EQ(fixedOrientation(photo, ImageOrientation::Right).size(), QSize(300, 400));

    photo.setDevicePixelRatio(2.0);
    const QImage fixed = fixedOrientation(photo, ImageOrientation::Right);
    // At a ratio of 2 the photo measures 200 by 150 points. Turned, that is 150 by 200 pixels at
    // ratio 1, against the full 300 by 400 pixels at ratio 2 from redrawnUpright.
    EXPECT_EQ(fixed.size(), QSize(150, 200));
    EXPECT_EQ(fixed.devicePixelRatio(), 1.0);
    const QImage redrawn = redrawnUpright(photo, ImageOrientation::Right);
    EXPECT_EQ(redrawn.size(), QSize(300, 400));
    EXPECT_EQ(redrawn.devicePixelRatio(), 2.0);
}

// A JPEG of the marked picture carrying an EXIF orientation tag, written by hand since Qt's writer bakes
// the rotation into the pixels instead.
QByteArray jpegWithExifOrientation(int exifOrientation) {
    QImage big = marked().scaled(40, 30);
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(100);
    writer.write(big);
    const char exif[] = {'\xFF', '\xE1', 0, 34, 'E', 'x', 'i', 'f', 0, 0,
                         'M',    'M',    0, 42, 0,   0,   0,   8,   0, 1,
                         '\x01', '\x12', 0, 3,  0,   0,   0,   1,   0, static_cast<char>(exifOrientation),
                         0,      0,      0, 0,  0,   0};
    // The segment goes right after the two-byte start marker of the JPEG. Its length is passed
    // explicitly because it contains zero bytes, which would end a C string early.
    return jpeg.left(2) + QByteArray(exif, sizeof exif) + jpeg.mid(2);
}

TEST(ImageOrientation, MatchesWhatQtsReaderShowsForEveryExifOrientation) {
    for (int exif = 1; exif <= 8; ++exif) {
        SCOPED_TRACE(exif);
        const QByteArray file = jpegWithExifOrientation(exif);
        QBuffer rawBuffer;
        rawBuffer.setData(file);
        QImageReader rawReader(&rawBuffer, "jpeg");
        // Auto-transform is off by default, so this gives the pixels as stored, and the reader
        // reports separately which transformation they need.
        const QImage raw = rawReader.read();
        const QImageIOHandler::Transformations transformation = rawReader.transformation();
        QBuffer shownBuffer;
        shownBuffer.setData(file);
        QImageReader shownReader(&shownBuffer, "jpeg");
        shownReader.setAutoTransform(true);
        const QImage shown = shownReader.read();
        ASSERT_FALSE(raw.isNull());
        const QImage upright = redrawnUpright(raw, imageOrientationFromTransformation(transformation));
        // Both images are decoded from the same bytes, so compression losses are equal and the
        // pixels can be compared exactly. Converting both to one format keeps a difference in
        // format from counting.
        EXPECT_EQ(upright.convertToFormat(QImage::Format_RGB32), shown.convertToFormat(QImage::Format_RGB32));
    }
}

} // namespace
