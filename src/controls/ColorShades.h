#pragma once

#include "platform/foundation/Color.h"

#include <optional>

// Shades of a colour for the controls' pressed, disabled and highlighted looks. Only red, green and blue
// change; alpha is kept.

// Adds the amounts; a component that would be 0 or less becomes 0. There is no upper cap, so a lighter
// shade of a light colour may go past 1.
foundation::Color shifted(const foundation::Color& color, double red, double green, double blue);
foundation::Color shiftedDarker(const foundation::Color& color);       // -0.2
foundation::Color shiftedDarkerStrong(const foundation::Color& color); // -0.3
foundation::Color shiftedLighter(const foundation::Color& color);      // +0.2, uncapped

foundation::Color darker(const foundation::Color& color);  // -0.3, floored at 0
foundation::Color darker2(const foundation::Color& color); // same hue and saturation, brightness x 0.75
foundation::Color lighter(const foundation::Color& color); // +0.3, capped at 1

// (red/255, green/255, blue/255), opaque. A component outside 0..255 is a caller's mistake: it is logged
// and no colour is made.
std::optional<foundation::Color> colorFromRGB(int red, int green, int blue);
