/*
 * Checks the image effects on a row of three pixels that differ in opacity. Each effect has to
 * change colours while keeping the alpha of every pixel and the device pixel ratio. A null image
 * passes through each effect as a null image.
 */
#include "controls/ImageEffects.h"

#include <gtest/gtest.h>

namespace {

// Three pixels: opaque (100, 50, 200), half-transparent pure red, fully transparent.
QImage fixture() {
    QImage image(3, 1, QImage::Format_ARGB32);
    image.setPixel(0, 0, qRgba(100, 50, 200, 255));
    image.setPixel(1, 0, qRgba(255, 0, 0, 128));
    image.setPixel(2, 0, qRgba(0, 0, 0, 0));
    // A ratio other than the default 1.0, so an effect that forgets to copy it fails.
    image.setDevicePixelRatio(2.0);
    return image;
}

QRgb pixelAt(const QImage& image, int x) {
    // Brings any result to straight alpha, so a half-transparent pixel reads with its full colour
    // and not with channels scaled by alpha.
    return image.convertToFormat(QImage::Format_ARGB32).pixel(x, 0);
}

// One step of tolerance covers the rounding when channels are multiplied by alpha and divided
// back.
void expectPixel(QRgb actual, QRgb expected, int tolerance = 1) {
    EXPECT_NEAR(qRed(actual), qRed(expected), tolerance);
    EXPECT_NEAR(qGreen(actual), qGreen(expected), tolerance);
    EXPECT_NEAR(qBlue(actual), qBlue(expected), tolerance);
    EXPECT_NEAR(qAlpha(actual), qAlpha(expected), tolerance);
}

TEST(ImageEffects, TintTakesTheColourAndKeepsEachPixelsAlpha) {
    const QImage tinted = imageTintedWithColor(fixture(), {0.0, 1.0, 0.0, 1.0});
    ASSERT_EQ(tinted.size(), QSize(3, 1));
    EXPECT_EQ(tinted.devicePixelRatio(), 2.0);
    expectPixel(pixelAt(tinted, 0), qRgba(0, 255, 0, 255));
    expectPixel(pixelAt(tinted, 1), qRgba(0, 255, 0, 128));
    // At alpha 0 the colour has no visible meaning, so alpha alone is compared.
    EXPECT_EQ(qAlpha(pixelAt(tinted, 2)), 0);
}

TEST(ImageEffects, LightGrayLightenedRaisesEachChannelToTheGreyInsideTheShape) {
    const QImage lightened = lightGrayLightened(fixture());
    EXPECT_EQ(lightened.devicePixelRatio(), 2.0);
    // The larger value wins per channel: 100 and 50 rise to the grey's 170, and 200 stays.
    expectPixel(pixelAt(lightened, 0), qRgba(170, 170, 200, 255));
    EXPECT_EQ(qAlpha(pixelAt(lightened, 2)), 0);
}

TEST(ImageEffects, GreyCopyKeepsTransparency) {
    const QImage grey = grayscaleImage(fixture());
    EXPECT_EQ(grey.devicePixelRatio(), 2.0);
    // Weights of 0.299, 0.587 and 0.114 give 29.9 + 29.35 + 22.8, about 82, and for pure red 0.299
    // * 255, about 76.
    expectPixel(pixelAt(grey, 0), qRgba(82, 82, 82, 255));
    expectPixel(pixelAt(grey, 1), qRgba(76, 76, 76, 128));
    EXPECT_EQ(qAlpha(pixelAt(grey, 2)), 0);
}

TEST(ImageEffects, NoPictureGivesNoPicture) {
    EXPECT_TRUE(imageTintedWithColor(QImage(), {1, 1, 1, 1}).isNull());
    EXPECT_TRUE(colorize(QImage(), {1, 1, 1, 1}, QPainter::CompositionMode_Lighten).isNull());
    EXPECT_TRUE(lightGrayLightened(QImage()).isNull());
    EXPECT_TRUE(grayscaleImage(QImage()).isNull());
}

} // namespace
