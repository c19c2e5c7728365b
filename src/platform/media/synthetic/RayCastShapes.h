#pragma once

#include "platform/foundation/Color.h"
#include "platform/media/synthetic/HandHeldScene.h"

#include <array>
#include <cstdint>
#include <limits>
#include <opencv2/core.hpp>

// The pieces the hand-held renderer casts its rays at.
namespace media::raycast {

using Vec = cv::Vec3d;
constexpr double none = std::numeric_limits<double>::infinity();

// sRGB components to linear light.
Vec linear(const foundation::Color& c);

// A number in [0, 1) that depends only on its arguments.
double hashUnit(std::uint64_t a, std::uint64_t b, std::uint64_t c = 0);

// Smooth random values on a wrapping 256 x 256 lattice, for the grain of wood, paper, skin and plastic.
class ValueNoise {
public:
    explicit ValueNoise(std::uint64_t seed);
    double at(double x, double y) const;
    double fractal(double x, double y) const;

private:
    std::array<float, 256 * 256> m_values;
};

// A pinhole camera behind a lens whose distortion follows the division model: a picture point at
// distance rd from the centre (in focal lengths) sees the direction at rd / (1 + k rd^2).
class Lens {
public:
    explicit Lens(const HandHeldScene& s);
    double focal() const { return m_focal; }
    Vec ray(double px, double py) const;
    cv::Point2d project(const Vec& p) const;

private:
    double m_cx, m_cy, m_focal, m_k;
};

struct Capsule {
    Vec a, b;
    double radius;
    Vec albedo;
};

// Whether the ray (unit direction) passes within `radius` of `centre`, ahead of its origin.
bool nearSphere(const Vec& o, const Vec& d, const Vec& centre, double radius);

// Distance along the ray (unit direction) to the capsule's surface, or none.
double hitCapsule(const Vec& o, const Vec& d, const Capsule& c);
Vec capsuleNormal(const Vec& p, const Capsule& c);

// Signed distances: to a unit cube centred at the origin whose edges are rounded by r, and in a cell
// (centred coordinates) to a rounded rectangle; negative inside.
double roundedBoxDistance(const Vec& p, double r);
double roundedRectDistance(double u, double v, double half, double radius);

} // namespace media::raycast
