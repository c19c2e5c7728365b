/*
 * Makes lighter and darker colours by adding to or scaling the components, and turns checked 0 to
 * 255 integers into a colour. The fixed shades go through shifted() and share its floor at 0,
 * while darker2 and lighter do their own arithmetic.
 */
#include "controls/ColorShades.h"

#include "platform/foundation/Log.h"

#include <algorithm>
#include <string>

using foundation::Color;

// Each component is floored separately, so the hue or saturation can change: (0.5, 0.1, 0.1) moved
// by -0.2 becomes (0.3, 0, 0).
Color shifted(const Color& color, double red, double green, double blue) {
    return {std::max(0.0, color.r + red), std::max(0.0, color.g + green), std::max(0.0, color.b + blue),
            color.a};
}

Color shiftedDarker(const Color& color) {
    return shifted(color, -0.2, -0.2, -0.2);
}

Color shiftedDarkerStrong(const Color& color) {
    return shifted(color, -0.3, -0.3, -0.3);
}

Color shiftedLighter(const Color& color) {
    return shifted(color, 0.2, 0.2, 0.2);
}

Color darker(const Color& color) {
    return shifted(color, -0.3, -0.3, -0.3);
}

// Brightness is the largest component and saturation (max - min) / max, so scaling all three components
// scales the brightness and leaves hue and saturation as they are.
Color darker2(const Color& color) {
    // (0.8, 0.4, 0.2) becomes (0.6, 0.3, 0.15); saturation is 0.75 before and after.
    return {color.r * 0.75, color.g * 0.75, color.b * 0.75, color.a};
}

Color lighter(const Color& color) {
    return {std::min(1.0, color.r + 0.3), std::min(1.0, color.g + 0.3), std::min(1.0, color.b + 0.3),
            color.a};
}

std::optional<Color> colorFromRGB(int red, int green, int blue) {
    const auto inRange = [](int component) { return component >= 0 && component <= 255; };
    // One bad component rejects the whole colour; nothing is clamped into range.
    if (!inRange(red) || !inRange(green) || !inRange(blue)) {
        foundation::logLine("colorFromRGB:: a component is outside 0..255: red=" + std::to_string(red) +
                            " green=" + std::to_string(green) + " blue=" + std::to_string(blue));
        return std::nullopt;
    }
    return Color::fromRGBA255(red, green, blue);
}
