/*
 * Pins the RGB to Lab conversion and its inverse to fixed numbers with a tight tolerance.
 * Components are on a 0..255 scale without being forced into it, so a full 0..1 white reads as
 * nearly black, with a lightness of about 0.27.
 */
#include "recognition/ColorConversion.h"

#include <gtest/gtest.h>

using namespace recognition;

namespace {
struct LabCase {
    double r, g, b;
    // Lab's b channel is held in bb, since b above is blue.
    double L, a, bb;
};
} // namespace

TEST(ColorConversion, RgbToLabGoldenValues) {
    // The first three are the scan's own inputs: components on the 0..1 scale read as 0..255 values.
    const LabCase cases[] = {
        {1, 1, 1, 0.2741734960237956, 3.730098721566044e-05, -7.380509088883436e-05},
        {1, 1, 0, 0.25437816961087734, -0.13906562257823274, 0.3784536093600577},
        {1, 0, 0, 0.05828928525465926, 0.26151731831138003, 0.09211971912680972},
        {255, 128, 0, 67.05009640622828, 42.83237449456267, 74.02597734124542},
        {0, 0, 255, 32.302586667249486, 79.19666178930935, -107.86368104495168},
    };
    for (const auto& c : cases) {
        double L, a, b;
        ZZColorRGBToLab(c.r, c.g, c.b, L, a, b);
        EXPECT_NEAR(L, c.L, 1e-9) << c.r << "," << c.g << "," << c.b;
        EXPECT_NEAR(a, c.a, 1e-9) << c.r << "," << c.g << "," << c.b;
        EXPECT_NEAR(b, c.bb, 1e-9) << c.r << "," << c.g << "," << c.b;
    }
}

TEST(ColorConversion, LabToRgbIsNotClamped) {
    double r, g, b;
    ZZColorLabToRGB(50, 20, -30, r, g, b);
    EXPECT_NEAR(r, 126.56960250478619, 1e-9);
    EXPECT_NEAR(g, 109.4668873170736, 1e-9);
    EXPECT_NEAR(b, 170.0235508774495, 1e-9);
    // The scan's way back from yellow's lightness-weighted feature gives a slightly negative blue.
    ZZColorLabToRGB(float(0.15 * 0.25437816961087734) / 0.16 * 1.05, float(-0.13906562257823274),
                    float(0.3784536093600577), r, g, b);
    // The lightness going in is 0.2544 * 0.984375 = 0.2504, a little under yellow's own, so red
    // returns as 0.985 instead of 1. The tolerance is wider because the inputs pass through float.
    EXPECT_NEAR(r, 0.9854948317291355, 1e-6);
    EXPECT_NEAR(b, -0.014482182275010518, 1e-6);
}
