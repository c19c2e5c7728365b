/*
 * Checks the functions that derive darker and lighter shades from a colour, and the one that
 * builds a colour from integer components. The shift functions add or subtract a fixed step per
 * channel, while darker2 scales the brightness and keeps the hue. In all of them alpha comes
 * through unchanged.
 */
#include "controls/ColorShades.h"

#include "platform/foundation/Log.h"

#include <QColor>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using foundation::Color;

namespace {

void expectColor(const Color& actual, const Color& expected) {
    EXPECT_NEAR(actual.r, expected.r, 1e-12);
    EXPECT_NEAR(actual.g, expected.g, 1e-12);
    EXPECT_NEAR(actual.b, expected.b, 1e-12);
    // Alpha is compared exactly because a shade copies it and does no arithmetic on it.
    EXPECT_EQ(actual.a, expected.a);
}

TEST(ColorShades, ShiftsFloorAtZeroAndOnlyTheCappedLighterStopsAtOne) {
    struct Case {
        const char* name;
        Color (*shade)(const Color&);
        Color input;
        Color expected;
    };
    // A step of 0.2 takes 0.1 below zero, so it stops at 0.0, while 0.5 becomes 0.3. Going up,
    // shiftedLighter lets 0.9 reach 1.1, but lighter would reach 1.2 and stops at 1.0.
    const Case cases[] = {
        {"shiftedDarker", shiftedDarker, {0.1, 0.5, 0.9, 0.4}, {0.0, 0.3, 0.7, 0.4}},
        {"shiftedDarkerStrong", shiftedDarkerStrong, {0.1, 0.5, 0.9, 1.0}, {0.0, 0.2, 0.6, 1.0}},
        {"shiftedLighter", shiftedLighter, {0.9, 0.9, 0.9, 0.5}, {1.1, 1.1, 1.1, 0.5}},
        {"darker", darker, {0.2, 0.3, 1.0, 0.7}, {0.0, 0.0, 0.7, 0.7}},
        {"lighter", lighter, {0.9, 0.9, 0.9, 0.5}, {1.0, 1.0, 1.0, 0.5}},
        {"lighter", lighter, {0.0, 0.5, 0.6, 1.0}, {0.3, 0.8, 0.9, 1.0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        expectColor(c.shade(c.input), c.expected);
    }
    // Each channel has its own step, and the upper end is open: 0.5 + 1.0 stays 1.5.
    expectColor(shifted({0.5, 0.5, 0.5, 1.0}, -0.5, 0.25, 1.0), {0.0, 0.75, 1.5, 1.0});
}

TEST(ColorShades, Darker2KeepsHueAndSaturationAndScalesBrightness) {
    const Color input{0.8, 0.4, 0.2, 0.9};
    const Color result = darker2(input);
    const QColor before = QColor::fromRgbF(0.8f, 0.4f, 0.2f);
    const QColor after = QColor::fromRgbF(static_cast<float>(result.r), static_cast<float>(result.g),
                                          static_cast<float>(result.b));
    // Brightness is the largest channel, 0.8, and three quarters of it is 0.6. The wider tolerance
    // allows for the rounding inside QColor.
    EXPECT_NEAR(after.valueF(), 0.6, 1e-4);
    EXPECT_NEAR(after.hsvHueF(), before.hsvHueF(), 1e-4);
    EXPECT_NEAR(after.hsvSaturationF(), before.hsvSaturationF(), 1e-4);
    EXPECT_EQ(result.a, 0.9);
}

TEST(ColorShades, IntegerComponentsMakeAnOpaqueColourOnlyWithinRange) {
    expectColor(colorFromRGB(255, 0, 128).value(), {1.0, 0.0, 128.0 / 255.0, 1.0});
    std::vector<std::string> log;
    foundation::setLogSink([&](const std::string& line) { log.push_back(line); });
    EXPECT_EQ(colorFromRGB(256, 0, 0), std::nullopt);
    EXPECT_EQ(colorFromRGB(0, -1, 0), std::nullopt);
    // The sink refers to a local vector, so it is removed before the function ends. Each refused
    // colour has logged one line.
    foundation::setLogSink({});
    EXPECT_EQ(log.size(), 2u);
}

} // namespace
