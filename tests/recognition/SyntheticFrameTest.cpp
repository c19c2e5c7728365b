#include "PngWriter.h"
#include "platform/media/synthetic/SyntheticCubeFrame.h"
#include "platform/vision/ModelInput.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace media;

namespace {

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
        EXPECT_NEAR(frame.trueBox->x, 0.45, 0.002);
        EXPECT_NEAR(frame.trueBox->y, 0.5, 0.002);
        EXPECT_NEAR(frame.trueBox->width, 0.6, 0.002);
        EXPECT_NEAR(frame.trueBox->height, 0.6, 0.002);

        const vision::BgraImage square = vision::centerCropAndScale(frame.image.view());
        writePng(square.view(), "synthetic-square-on-" + std::to_string(n) + ".png");
        const auto& box = *frame.trueBox;
        for (int r = 0; r < n; ++r)
            for (int c = 0; c < n; ++c) {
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

TEST(SyntheticFrame, TheSameSeedDrawsTheSameFrame) {
    const SyntheticLimits limits;
    const auto a = renderSyntheticFrame(randomSyntheticScene(3, 77, limits));
    const auto b = renderSyntheticFrame(randomSyntheticScene(3, 77, limits));
    ASSERT_EQ(a.image.width(), b.image.width());
    EXPECT_TRUE(std::equal(a.image.data(), a.image.data() + a.image.stride() * std::size_t(a.image.height()),
                           b.image.data()));
    EXPECT_FALSE(renderSyntheticFrame(randomSyntheticScene(3, 77, limits, false)).trueBox);
    for (std::uint64_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        const auto frame = renderSyntheticFrame(randomSyntheticScene(int(2 + seed % 3), seed, limits));
        writePng(vision::centerCropAndScale(frame.image.view()).view(),
                 "synthetic-varied-" + std::to_string(seed) + ".png");
    }
}

// Writes the picture that cube-cli's own tests read (run by hand with --gtest_also_run_disabled_tests).
TEST(SyntheticFrame, DISABLED_WriteCliFixture) {
    SyntheticScene scene;
    scene.frameWidth = 640;
    scene.frameHeight = 480;
    scene.numLayers = 3;
    for (int i = 0; i < 9; ++i)
        scene.stickerColours.push_back(standardStickerColours()[std::size_t(i % 6)]);
    scene.clutterCount = 0;
    scene.rollDegrees = 3;
    writePng(renderSyntheticFrame(scene).image.view(), "face3x3.png");
}
