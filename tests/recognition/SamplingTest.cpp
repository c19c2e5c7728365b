/*
 * Checks the way from a camera picture to sticker colours: cropping and scaling the centre square
 * for the detector, then averaging the pixels of each cell in the detected box. The first tests
 * use hand-painted pictures and exact numbers, including boxes that leave the picture. The last
 * renders synthetic cubes and runs the real detector on them, so detection and sampling are tested
 * together with turned faces.
 */
#include "ScanLogCapture.h"
#include "platform/media/synthetic/SyntheticCubeFrame.h"
#include "platform/vision/ModelInput.h"
#include "recognition/CubeDetectionHelper.h"
#include "recognition/StickerSampling.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using recognition::CubeDetectionPrediction;
using recognition::sampleGridColors;

namespace {

// Takes the colour in memory order, blue first. Nothing is clipped, so the rectangle must lie
// within the image.
void paint(vision::BgraImage& image, int x0, int y0, int w, int h, std::uint8_t b, std::uint8_t g,
           std::uint8_t r) {
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x) {
            auto* p = image.data() + std::size_t(y) * image.stride() + std::size_t(x) * 4;
            p[0] = b, p[1] = g, p[2] = r, p[3] = 255;
        }
}

} // namespace

TEST(StickerSampling, AFullSquareBoxAveragesWholeEqualCells) {
    vision::BgraImage image(416, 416);
    paint(image, 0, 0, 416, 416, 255, 0, 255); // never sampled: the last two columns and rows
    // 416 / 3 is cut down to cells of 138 pixels, which cover 414, so the background shows up in a
    // result only if a cell is too wide or misplaced.
    for (int j = 0; j < 3; ++j)
        for (int k = 0; k < 3; ++k)
            paint(image, k * 138, j * 138, 138, 138, std::uint8_t(10 * k), std::uint8_t(20 * j), 200);
    paint(image, 138 * 2, 138 * 2, 69, 138, 0, 0, 100); // half of the last cell darker
    const auto colours = sampleGridColors(image.view(), 3, {0.9, 0.5, 0.5, 1.0, 1.0});
    ASSERT_TRUE(colours);
    for (int j = 0; j < 3; ++j)
        for (int k = 0; k < 3; ++k) {
            const auto i = std::size_t(j * 3 + k);
            // The last cell is half (20, 40, 200) and half (0, 0, 100) in blue, green, red, which
            // averages to 10, 20 and 150.
            EXPECT_DOUBLE_EQ(colours->blues[i], i == 8 ? 10.0 / 255 : 10.0 * k / 255) << i;
            EXPECT_DOUBLE_EQ(colours->greens[i], i == 8 ? 20.0 / 255 : 20.0 * j / 255) << i;
            EXPECT_DOUBLE_EQ(colours->reds[i], i == 8 ? 150.0 / 255 : 200.0 / 255) << i;
        }
}

TEST(StickerSampling, BoxesAcrossOrOutsideTheEdgesNeverReadOutside) {
    // The boxes are in fractions of the picture: centre first, then size. A NaN centre still gives
    // colours while a NaN width gives none.
    const vision::BgraImage image(416, 416);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        CubeDetectionPrediction box;
        bool sampled;
    } cases[] = {
        {{0.9, -0.1, 0.5, 0.5, 0.5}, true},    // across the left edge
        {{0.9, 0.95, 0.5, 0.5, 0.5}, true},    // across the right edge
        {{0.9, 0.5, 1.1, 0.3, 0.5}, true},     // across the bottom edge
        {{0.9, 0.5, 0.5, 3.0, 3.0}, true},     // larger than the picture
        {{0.9, 0.999, 0.5, 0.005, 0.3}, true}, // narrower than a pixel per cell
        {{0.9, 1.5, 0.5, 0.2, 0.2}, false},    // wholly to the right
        {{0.9, 0.5, -0.5, 0.2, 0.2}, true},    // above: clipped to the top rows as the crop rule says
        {{0.9, 0.5, 0.5, -0.2, 0.2}, false},   // negative size
        {{0.9, nan, 0.5, 0.2, 0.2}, true},     {{0.9, 0.5, 0.5, nan, 0.2}, false},
    };
    for (const auto& c : cases) {
        const auto colours = sampleGridColors(image.view(), 4, c.box);
        EXPECT_EQ(colours.has_value(), c.sampled) << c.box.x << " " << c.box.y << " " << c.box.width;
        if (colours) {
            // A clipped or very narrow box still yields all 4 * 4 colours.
            EXPECT_EQ(colours->reds.size(), 16u);
        }
    }
}

TEST(ModelInput, TheCentreSquareIsScaledKeepingChannelOrder) {
    // (1920 - 1080) / 2 = 420. For the odd sizes, (1281 - 721) / 2 = 280, and the side stays 721.
    EXPECT_EQ(vision::centerCropSquare(1080, 1920).y0, 420);
    EXPECT_EQ(vision::centerCropSquare(1080, 1920).x0, 0);
    EXPECT_EQ(vision::centerCropSquare(1280, 720).x0, 280);
    EXPECT_EQ(vision::centerCropSquare(1281, 721).x0, 280);
    EXPECT_EQ(vision::centerCropSquare(1281, 721).side, 721);

    vision::BgraImage frame(1280, 720);
    paint(frame, 0, 0, 1280, 720, 0, 0, 0);
    paint(frame, 280, 0, 360, 360, 255, 0, 0);   // top left of the square: blue
    paint(frame, 640, 360, 360, 360, 0, 0, 255); // bottom right: red
    const vision::BgraImage input = vision::centerCropAndScale(frame.view());
    ASSERT_EQ(input.width(), 416);
    // The square's middle falls at 208 after scaling to 416, so 100 and 300 lie well inside the
    // two painted quarters, away from blending at the borders.
    const auto* topLeft = input.view().pixel(100, 100);
    const auto* bottomRight = input.view().pixel(300, 300);
    EXPECT_EQ(topLeft[0], 255);
    EXPECT_EQ(topLeft[2], 0);
    EXPECT_EQ(bottomRight[0], 0);
    EXPECT_EQ(bottomRight[2], 255);
}

namespace {

// The colours the shipped detector and the sampling read from a synthetic face of order n.
recognition::GridColors readFace(int n, double rollDegrees, bool upright = false) {
    media::SyntheticScene scene;
    scene.numLayers = n;
    // Stepping by 5 modulo 6 gives 0, 5, 4, 3, 2, 1, 0 and so on, so stickers side by side or one
    // above the other differ for orders 2 to 4. Cells that spill into a neighbour therefore change
    // the result.
    for (int i = 0; i < n * n; ++i)
        scene.stickerColours.push_back(media::standardStickerColours()[std::size_t(i * 5 % 6)]);
    scene.clutterCount = 0;
    scene.faceFraction = 0.6;
    scene.rollDegrees = rollDegrees;
    const auto input = vision::centerCropAndScale(media::renderSyntheticFrame(scene).image.view());
    auto box = recognition::CubeDetectionHelper::predictCubeWithNumLayers(n, input.view(), {}, {});
    EXPECT_TRUE(box) << "order " << n << " rolled by " << rollDegrees;
    // EXPECT_TRUE records a failure but carries on, so a missing box has to be caught before it is
    // dereferenced.
    if (!box)
        return {};
    EXPECT_NEAR(box->rollDegrees, rollDegrees, 1.5);
    // Drops the detected roll but keeps the box, to show what sampling without it would read.
    if (upright)
        box->rollDegrees = 0;
    return *sampleGridColors(input.view(), n, *box);
}

double largestDifference(const recognition::GridColors& a, const recognition::GridColors& b) {
    double most = 0;
    // Looks for the worst single channel, so one misread sticker is not hidden by a good average.
    for (std::size_t i = 0; i < a.reds.size() && i < b.reds.size(); ++i)
        most = std::max({most, std::abs(a.reds[i] - b.reds[i]), std::abs(a.greens[i] - b.greens[i]),
                         std::abs(a.blues[i] - b.blues[i])});
    return most;
}

} // namespace

TEST(StickerSampling, ARolledFaceIsReadInItsOwnLattice) {
    ScanLogCapture quiet;
    for (int n : {2, 3, 4}) {
        // The same face without roll is the reference, read through the same rendering and
        // detection, so only the effect of the roll remains.
        const auto squareOn = readFace(n, 0);
        for (double roll : {-20.0, 15.0, 25.0}) {
            EXPECT_LT(largestDifference(readFace(n, roll), squareOn), 0.06)
                << "order " << n << " roll " << roll;
            // Equal cells of the upright box mix neighbouring stickers once the face is turned.
            EXPECT_GT(largestDifference(readFace(n, roll, true), squareOn), 0.1)
                << "order " << n << " roll " << roll;
        }
    }
}
