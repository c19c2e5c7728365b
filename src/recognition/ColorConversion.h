#pragma once

namespace recognition {

// sRGB components on the 0..255 scale to CIELAB (D65 white), and back. Neither clamps: the scan feeds
// components on the 0..1 scale on purpose, which keeps every value on the linear segments of both.
void ZZColorRGBToLab(double red, double green, double blue, double& L, double& a, double& b);
void ZZColorLabToRGB(double L, double a, double b, double& red, double& green, double& blue);

} // namespace recognition
