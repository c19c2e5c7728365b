/*
 * Checks the renderer of artificial cube pictures that recognition tests rely on: its stickers lie
 * where the reported box says, a seed fixes the picture, and one stored picture still matches a
 * fresh drawing. Each test builds a scene, by hand or from a seed, renders it and compares pixels.
 * Pictures are also written as PNG files to look at. Box positions are fractions of the centred
 * square crop, so sticker colours are sampled from the crop and not from the full frame.
 */
#include "PngWriter.h"
#include "platform/media/synthetic/SyntheticCubeFrame.h"
#include "platform/vision/ModelInput.h"

#include <QImage>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>

using namespace media;

namespace {

// Takes a position as fractions of width and height, from 0 up to but not including 1, since 1
// would land one past the last pixel. Bytes are stored blue first, so red comes from p[2].
foundation::Color pixelAt(const vision::BgraView& v, double fx, double fy) {
    const auto* p = v.pixel(int(fx * v.width), int(fy * v.height));
    return {p[2] / 255.0, p[1] / 255.0, p[0] / 255.0, 1.0};
}

double distance(const foundation::Color& a, const foundation::Color& b) {
    return std::sqrt((a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) + (a.b - b.b) * (a.b - b.b));
}

} // namespace

TEST(SyntheticFrame, ASquareOnFaceShowsItsStickersWhereTheBoxSays) {
    for (int n : {2, 3, 4}) {
        SyntheticScene scene;
        scene.numLayers = n;
        const auto& palette = standardStickerColours();
        for (int i = 0; i < n * n; ++i)
            scene.stickerColours.push_back(palette[std::size_t(i % 6)]);
        scene.faceFraction = 0.6;
        scene.centreX = 0.45;
        scene.clutterCount = 0;
        const SyntheticFrame frame = renderSyntheticFrame(scene);
        ASSERT_TRUE(frame.trueBox);
        // The box's x and y are its centre, so they match the scene's centre and not a corner.
        EXPECT_NEAR(frame.trueBox->x, 0.45, 0.002);
        EXPECT_NEAR(frame.trueBox->y, 0.5, 0.002);
        EXPECT_NEAR(frame.trueBox->width, 0.6, 0.002);
        EXPECT_NEAR(frame.trueBox->height, 0.6, 0.002);

        const vision::BgraImage square = vision::centerCropAndScale(frame.image.view());
        writePng(square.view(), "synthetic-square-on-" + std::to_string(n) + ".png");
        const auto& box = *frame.trueBox;
        for (int r = 0; r < n; ++r)
            for (int c = 0; c < n; ++c) {
                // Steps from the box's left edge to the middle of column c. For n = 3 and c = 1
                // that is 0.45 - 0.3 + 1.5 * 0.6 / 3 = 0.45, the centre of the face.
                const double fx = box.x - box.width / 2 + (c + 0.5) * box.width / n;
                const double fy = box.y - box.height / 2 + (r + 0.5) * box.height / n;
                EXPECT_LT(distance(pixelAt(square.view(), fx, fy), palette[std::size_t((r * n + c) % 6)]),
                          0.08)
                    << "n=" << n << " sticker " << r << "," << c;
            }
        // Between two stickers lies the dark body.
        const double gapX = box.x - box.width / 2 + box.width / n;
        EXPECT_LT(pixelAt(square.view(), gapX, box.y - box.height / 2 + 0.5 * box.height / n).g, 0.15);
    }
}

namespace {

bool samePixels(const vision::BgraImage& a, const vision::BgraImage& b) {
    // The sizes are compared first, so the bytes are not read at all when they differ.
    return a.width() == b.width() && a.height() == b.height() &&
           std::equal(a.data(), a.data() + a.stride() * std::size_t(a.height()), b.data());
}

} // namespace

// One seed, one frame; another seed, another frame (the pictures of six seeds are kept to look at).
TEST(SyntheticFrame, TheSameSeedDrawsTheSameFrame) {
    const SyntheticLimits limits;
    const auto a = renderSyntheticFrame(randomSyntheticScene(3, 77, limits));
    const auto b = renderSyntheticFrame(randomSyntheticScene(3, 77, limits));
    EXPECT_TRUE(samePixels(a.image, b.image));
    // The last argument leaves the cube out, and then there is no box to report.
    EXPECT_FALSE(renderSyntheticFrame(randomSyntheticScene(3, 77, limits, false)).trueBox);
    for (std::uint64_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        const auto frame = renderSyntheticFrame(randomSyntheticScene(3, seed, limits));
        EXPECT_FALSE(samePixels(frame.image, a.image)) << "seed " << seed << " drew the frame of seed 77";
        // Seeds 1 to 6 give orders 3, 4, 2, 3, 4, 2, so each order is drawn twice.
        const auto varied = renderSyntheticFrame(randomSyntheticScene(int(2 + seed % 3), seed, limits));
        writePng(vision::centerCropAndScale(varied.image.view()).view(),
                 "synthetic-varied-" + std::to_string(seed) + ".png");
    }
}

// cube-cli's tests read a picture of a 3x3 face drawn by this renderer: it is still the face they believe
// it to be. When the renderer changes on purpose, the fresh picture written here replaces the fixture.
TEST(SyntheticFrame, TheCliFixtureIsTheFaceItWasDrawnFrom) {
    SyntheticScene scene;
    scene.frameWidth = 640;
    scene.frameHeight = 480;
    scene.numLayers = 3;
    for (int i = 0; i < 9; ++i)
        scene.stickerColours.push_back(standardStickerColours()[std::size_t(i % 6)]);
    scene.clutterCount = 0;
    scene.rollDegrees = 3;
    const SyntheticFrame frame = renderSyntheticFrame(scene);
    // Written before the comparison, so the fresh picture is there even when the checks below
    // fail.
    writePng(frame.image.view(), "face3x3.png");
    QImage fixture(QString(CUBE_TEST_DATA) + "/face3x3.png");
    ASSERT_FALSE(fixture.isNull());
    // On a little-endian machine this format stores blue, green, red, alpha, the same byte order
    // as the drawn frame.
    fixture = fixture.convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(fixture.width(), 640);
    ASSERT_EQ(fixture.height(), 480);
    long differing = 0;
    // Rows are fetched one at a time because the two images may pad their rows differently.
    for (int y = 0; y < 480; ++y) {
        const auto* drawn = frame.image.view().pixel(0, y);
        const auto* stored = fixture.constScanLine(y);
        // Counts bytes, not pixels, and lets each differ by up to 2: 100 against 102 passes, 100
        // against 103 counts.
        for (int i = 0; i < 640 * 4; ++i)
            differing += std::abs(int(drawn[i]) - int(stored[i])) > 2;
    }
    EXPECT_EQ(differing, 0) << "the renderer no longer draws tests/recognition/data/face3x3.png; the "
                               "fresh face3x3.png is in the test's working folder";
}
