/*
 * Checks the renderer of hand-held frames against the truth it reports with each picture. A plain
 * scene is sampled at the places the true box predicts, which ties the box to the pixels, and
 * random scenes are checked for repeatability, for their range of roll and for faces placed on
 * request. Scenes that contradict themselves must be refused with an exception. The plain pictures
 * are also written out as PNG files to look at.
 */
#include "platform/media/synthetic/HandHeldFrame.h"

#include "PngWriter.h"
#include "platform/vision/ModelInput.h"

#include <cmath>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace media;

namespace {

// A face square to the camera, no hands, a plain lamp-lit room and a clean camera.
HandHeldScene plainScene(int n) {
    HandHeldScene s;
    s.numLayers = n;
    s.palette = {{{0.92, 0.92, 0.90},
                  {1.0, 0.84, 0.0},
                  {0.72, 0.04, 0.10},
                  {1.0, 0.42, 0.0},
                  {0.0, 0.27, 0.68},
                  {0.0, 0.58, 0.27}}};
    for (int i = 0; i < n * n; ++i)
        s.frontStickers.push_back(i % 6);
    // The other five faces have n * n stickers each, all in palette colour 0. Both lists must have
    // exactly these lengths, or the renderer refuses the scene.
    s.otherStickers.assign(std::size_t(5 * n * n), 0);
    // Straight ahead of the camera, which is why the true box is expected at x = 0.5.
    s.cubeCentre = {0, 0, 3.0};
    s.lampPosition = {-1.5, -2, -1};
    s.defocusPixels = 0.3;
    s.vignetting = 0;
    s.sharpening = 0;
    s.jpegQuality = 95;
    s.wallDistance = 10;
    return s;
}

struct Rgb {
    double r, g, b;
};

// Takes a position as fractions of the width and height and turns the stored blue, green, red
// bytes into 0..1 values. The fractions must stay below 1, as 1.0 would give an index one past the
// last pixel.
Rgb at(const vision::BgraView& v, double fx, double fy) {
    const auto* p = v.pixel(int(fx * v.width), int(fy * v.height));
    return {p[2] / 255.0, p[1] / 255.0, p[0] / 255.0};
}

} // namespace

TEST(HandHeldFrame, ShowsEachStickerWhereTheTrueBoxPutsIt) {
    for (int n : {2, 3, 4}) {
        const HandHeldScene scene = plainScene(n);
        const HandHeldFrame frame = renderHandHeldFrame(scene);
        ASSERT_TRUE(frame.trueBox);
        EXPECT_NEAR(frame.trueRollDegrees, 0, 0.01);
        const vision::BgraImage square = vision::centerCropAndScale(frame.image.view());
        writePng(square.view(), "hand-held-plain-" + std::to_string(n) + ".png");
        const NormalisedBox& box = *frame.trueBox;
        EXPECT_NEAR(box.x, 0.5, 0.01);
        EXPECT_NEAR(box.width, box.height, 0.01);
        for (int r = 0; r < n; ++r)
            for (int c = 0; c < n; ++c) {
                // The middle of sticker (r, c), counted from the box's top left corner. For order
                // 3 and column 0 that is 0.5 / 3, a sixth of the box width from its left edge.
                const Rgb p = at(square.view(), box.x - box.width / 2 + (c + 0.5) * box.width / n,
                                 box.y - box.height / 2 + (r + 0.5) * box.height / n);
                // White, yellow, red, orange, blue, green by their dominant channels.
                const int colour = (r * n + c) % 6;
                const bool redMost = p.r > p.g && p.r > p.b, greenOverBlue = p.g > p.b;
                // One test for each palette colour, in palette order. Only the entry of the
                // sticker's own colour is looked at, so the tests need not exclude each other. Red
                // and orange are both mostly red and are told apart by green, below or above 0.2.
                const bool expected[6] = {std::abs(p.r - p.b) < 0.15 && p.g > 0.5,
                                          p.r > 0.6 && p.g > 0.5 && p.b < 0.3, redMost && p.g < 0.2,
                                          redMost && p.g > 0.2 && p.g < 0.6 && p.b<0.2, p.b> p.r && p.b > p.g,
                                          p.g > p.r && greenOverBlue};
                EXPECT_TRUE(expected[colour])
                    << "n=" << n << " sticker " << r << "," << c << ": " << p.r << " " << p.g << " " << p.b;
            }
        // Between the first two stickers lies the dark body.
        const Rgb gap = at(square.view(), box.x - box.width / 2 + box.width / n,
                           box.y - box.height / 2 + 0.5 * box.height / n);
        // The largest channel is tested, so a gap tinted by a neighbouring sticker fails as well
        // as a bright one.
        EXPECT_LT(std::max({gap.r, gap.g, gap.b}), 0.2);
    }
}

TEST(HandHeldFrame, TheSameSeedDrawsTheSameFrameAndBadScenesAreRefused) {
    const auto a = renderHandHeldFrame(randomHandHeldScene(3, 5, HeldOutCondition::Glare));
    const auto b = renderHandHeldFrame(randomHandHeldScene(3, 5, HeldOutCondition::Glare));
    // The sizes have to agree before the bytes are compared, since std::equal reads as many bytes
    // from b as a has.
    ASSERT_EQ(a.image.width(), b.image.width());
    EXPECT_TRUE(std::equal(a.image.data(), a.image.data() + a.image.stride() * std::size_t(a.image.height()),
                           b.image.data()));
    // With false as the last argument the scene has no cube, and so no true box.
    EXPECT_FALSE(renderHandHeldFrame(randomHandHeldScene(3, 5, HeldOutCondition::Glare, false)).trueBox);

    HandHeldScene wrongCount = plainScene(3);
    // Leaves 8 stickers where order 3 needs 9.
    wrongCount.frontStickers.pop_back();
    HandHeldScene wrongIndex = plainScene(3);
    // The palette has six colours, so 6 is the first index outside it.
    wrongIndex.otherStickers[4] = 6;
    HandHeldScene tiny = plainScene(3);
    tiny.frameWidth = 8;
    for (const HandHeldScene& bad : {wrongCount, wrongIndex, tiny})
        EXPECT_THROW(renderHandHeldFrame(bad), std::invalid_argument);
}

TEST(HandHeldFrame, RollConditionsRollTheFaceByTheirRange) {
    const struct {
        HeldOutCondition condition;
        double lo, hi;
    } cases[] = {{HeldOutCondition::Roll0To5, 0, 5},
                 {HeldOutCondition::Roll5To10, 5, 10},
                 {HeldOutCondition::Roll10To15, 10, 15},
                 {HeldOutCondition::Warm, 0, 10}};
    for (const auto& c : cases)
        for (std::uint64_t seed = 1; seed <= 20; ++seed) {
            // A face may roll either way, so the size of the angle is compared. Warm is not a roll
            // condition and may use the whole range from 0 to 10.
            const double roll = std::abs(randomHandHeldScene(3, seed, c.condition).rollDegrees);
            EXPECT_GE(roll, c.lo) << heldOutConditionName(c.condition);
            EXPECT_LE(roll, c.hi) << heldOutConditionName(c.condition);
        }
}

// The front face lands where it is put, at the size it is given, whatever the picture, lens and pose.
TEST(HandHeldFrame, APlacedFaceShowsWhereAndAsLargeAsAsked) {
    const struct {
        int width, height;
        // fraction is the width wanted for the true box, and u and v are its wanted centre, all in
        // the box's own normalised units.
        double distortion, roll, yaw, pitch, fraction, u, v;
    } cases[] = {{320, 180, 0, 0, 0, 0, 0.4, 0.5, 0.5},
                 {320, 180, -0.15, 1, -1, 1, 0.44, 0.46, 0.54},
                 {240, 180, 0.03, -8, 6, -5, 0.36, 0.54, 0.47},
                 {180, 320, -0.1, 0, 0, 0, 0.6, 0.5, 0.42}};
    for (const auto& c : cases) {
        HandHeldScene scene = randomHandHeldScene(3, 7, HeldOutCondition::Neutral);
        scene.frameWidth = c.width;
        scene.frameHeight = c.height;
        scene.lensDistortion = c.distortion;
        scene.rollDegrees = c.roll;
        scene.yawDegrees = c.yaw;
        scene.pitchDegrees = c.pitch;
        // Called after the picture size, lens and pose are set, because the face has to land on
        // the target under exactly those values.
        placeFrontFace(scene, c.fraction, c.u, c.v);
        const auto box = renderHandHeldFrame(scene).trueBox;
        ASSERT_TRUE(box);
        EXPECT_NEAR(box->x, c.u, 0.01) << c.width << "x" << c.height << " roll " << c.roll;
        EXPECT_NEAR(box->y, c.v, 0.01) << c.width << "x" << c.height << " roll " << c.roll;
        // The tolerance grows with the face: 4 percent of the width asked for, so 0.016 for a
        // fraction of 0.4.
        EXPECT_NEAR(box->width, c.fraction, 0.04 * c.fraction)
            << c.width << "x" << c.height << " roll " << c.roll;
    }
}
