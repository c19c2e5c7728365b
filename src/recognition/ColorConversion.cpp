/*
 * Converts colours between sRGB channels on a 0 to 255 scale and CIE Lab, passing through linear
 * light and XYZ in both directions. Results aren't clamped, so a Lab colour outside the sRGB gamut
 * gives channels below 0 or above 255.
 */
#include "recognition/ColorConversion.h"

#include <cmath>

namespace recognition {
namespace {

constexpr double whiteX = 95.047;
constexpr double whiteY = 100.0;
constexpr double whiteZ = 108.883;
constexpr double labEpsilon = 0.008856;
constexpr double labSlope = 7.787;
constexpr double labOffset = 16.0 / 116.0;

double linearised(double channel255) {
    const double x = channel255 / 255.0;
    // Scaled to 0..100 to match the white point's scale.
    return 100.0 * (x > 0.04045 ? std::pow((x + 0.055) / 1.055, 2.4) : x / 12.92);
}

double labF(double t) {
    return t > labEpsilon ? std::cbrt(t) : labSlope * t + labOffset;
}

double labFInverse(double f) {
    const double cube = f * f * f;
    // Tests the cube, so the branch switches at the same value as in labF.
    return cube > labEpsilon ? cube : (f - labOffset) / labSlope;
}

double gammaEncoded255(double c) {
    return 255.0 * (c > 0.0031308 ? 1.055 * std::pow(c, 1.0 / 2.4) - 0.055 : 12.92 * c);
}

} // namespace

void ZZColorRGBToLab(double red, double green, double blue, double& L, double& a, double& b) {
    const double R = linearised(red), G = linearised(green), B = linearised(blue);
    const double X = (0.4124 * R + 0.3576 * G + 0.1805 * B) / whiteX;
    const double Y = (0.2126 * R + 0.7152 * G + 0.0722 * B) / whiteY;
    const double Z = (0.0193 * R + 0.1192 * G + 0.9505 * B) / whiteZ;
    const double fx = labF(X), fy = labF(Y), fz = labF(Z);
    // White has fy = 1, which gives L = 100, with a and b close to 0.
    L = 116.0 * fy - 16.0;
    a = 500.0 * (fx - fy);
    b = 200.0 * (fy - fz);
}

void ZZColorLabToRGB(double L, double a, double b, double& red, double& green, double& blue) {
    const double fy = (L + 16.0) / 116.0;
    const double fx = a / 500.0 + fy;
    const double fz = fy - b / 200.0;
    // Dividing by 100 brings XYZ to the 0..1 scale that gammaEncoded255 expects.
    const double X = labFInverse(fx) * whiteX / 100.0;
    const double Y = labFInverse(fy) * whiteY / 100.0;
    const double Z = labFInverse(fz) * whiteZ / 100.0;
    red = gammaEncoded255(3.2406 * X - 1.5372 * Y - 0.4986 * Z);
    green = gammaEncoded255(-0.9689 * X + 1.8758 * Y + 0.0415 * Z);
    blue = gammaEncoded255(0.0557 * X - 0.2040 * Y + 1.0570 * Z);
}

} // namespace recognition
