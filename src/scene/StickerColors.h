#pragma once

#include "platform/foundation/Color.h"

#include <cstdint>
#include <optional>

// The standard sticker colour of each colour index (the face that shows it when solved): 0 front green,
// 1 right red, 2 back blue, 3 left orange, 4 up white, 5 down yellow. No colour for other indices.
inline std::optional<foundation::Color> standardStickerColor(std::int64_t colorIndex) {
    static constexpr foundation::Color kColors[6] = {
        {0.48, 0.84, 0.15, 1}, {0.95, 0.27, 0.25, 1}, {0.24, 0.72, 0.84, 1},
        {0.80, 0.40, 0.20, 1}, {0.81, 0.80, 0.77, 1}, {0.86, 0.87, 0.04, 1},
    };
    if (colorIndex < 0 || colorIndex >= 6)
        return std::nullopt;
    return kColors[colorIndex];
}
