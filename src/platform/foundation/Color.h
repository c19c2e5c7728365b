#pragma once

// A colour as four components in 0..1 (sRGB, not premultiplied). Plain data: the scan, the model's colour
// table, the scene's materials and the views all share it without depending on a toolkit.
namespace foundation {

struct Color {
    double r{0.0};
    double g{0.0};
    double b{0.0};
    double a{1.0};

    static constexpr Color fromRGBA255(int red, int green, int blue, double alpha = 1.0) {
        return {red / 255.0, green / 255.0, blue / 255.0, alpha};
    }

    friend constexpr bool operator==(const Color&, const Color&) = default;
};

} // namespace foundation
