/*
 * Supplies the geometry and noise for casting rays: a lens turns picture points into unit rays and
 * points back into pixels, intersection tests find where a ray meets a capsule, and signed
 * distances describe rounded boxes and rectangles. The intersection tests rely on unit directions,
 * as Lens::ray gives them, and leave the squared length out of their formulas. ValueNoise fills
 * its table once from the seed; afterwards it is only read.
 */
#include "platform/media/synthetic/RayCastShapes.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

namespace media::raycast {
namespace {

double linearOf(double v) {
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

std::uint64_t mix(std::uint64_t h) {
    h ^= h >> 33;
    h *= 0xFF51AFD7ED558CCDull;
    h ^= h >> 33;
    h *= 0xC4CEB9FE1A85EC53ull;
    return h ^ (h >> 33);
}

} // namespace

Vec linear(const foundation::Color& c) {
    return {linearOf(c.r), linearOf(c.g), linearOf(c.b)};
}

double hashUnit(std::uint64_t a, std::uint64_t b, std::uint64_t c) {
    // The top 53 bits fit a double exactly, so the result stays below 1.
    return double(mix(a * 0x100000001B3ull ^ mix(b + 0x9E37 * c)) >> 11) * 0x1.0p-53;
}

ValueNoise::ValueNoise(std::uint64_t seed) {
    std::mt19937_64 engine(seed);
    for (float& v : m_values)
        v = float(double(engine() >> 11) * 0x1.0p-53);
}

double ValueNoise::at(double x, double y) const {
    const double fx = std::floor(x), fy = std::floor(y);
    // Masking with 255 wraps negative cells too: -1 becomes 255, so the noise repeats every 256
    // units.
    const int ix = int(fx) & 255, iy = int(fy) & 255;
    const double tx = x - fx, ty = y - fy;
    const double sx = tx * tx * (3 - 2 * tx), sy = ty * ty * (3 - 2 * ty);
    auto v = [&](int dx, int dy) {
        return m_values[std::size_t(((iy + dy) & 255) * 256 + ((ix + dx) & 255))];
    };
    return (v(0, 0) * (1 - sx) + v(1, 0) * sx) * (1 - sy) + (v(0, 1) * (1 - sx) + v(1, 1) * sx) * sy;
}

double ValueNoise::fractal(double x, double y) const {
    return 0.55 * at(x, y) + 0.3 * at(2.1 * x + 17, 2.1 * y + 5) + 0.15 * at(4.3 * x + 3, 4.3 * y + 41);
}

// Pi / 360 gives half the angle in radians: 90 degrees across 1280 pixels make a focal length of
// 640.
Lens::Lens(const HandHeldScene& s)
    : m_cx(s.frameWidth / 2.0), m_cy(s.frameHeight / 2.0),
      m_focal(s.frameWidth / 2.0 / std::tan(s.horizontalFieldOfViewDegrees * std::numbers::pi / 360)),
      m_k(s.lensDistortion) {}

Vec Lens::ray(double px, double py) const {
    const double xd = (px - m_cx) / m_focal, yd = (py - m_cy) / m_focal;
    const double s = 1 / (1 + m_k * (xd * xd + yd * yd));
    return cv::normalize(Vec(xd * s, yd * s, 1));
}

// Inverts the lens model by taking the smaller root rd of k ru rd^2 - rd + ru = 0. The point must
// lie in front of the camera, as its z divides.
cv::Point2d Lens::project(const Vec& p) const {
    const double xu = p[0] / p[2], yu = p[1] / p[2];
    const double ru = std::hypot(xu, yu);
    double scale = 1;
    if (std::abs(m_k) > 1e-9 && ru > 1e-9) {
        // With k > 0 there is no real root once ru passes 1 / (2 sqrt(k)); the clamp keeps the
        // square root defined there.
        const double disc = std::max(0.0, 1 - 4 * m_k * ru * ru);
        scale = (1 - std::sqrt(disc)) / (2 * m_k * ru) / ru;
    }
    return {m_cx + m_focal * xu * scale, m_cy + m_focal * yu * scale};
}

bool nearSphere(const Vec& o, const Vec& d, const Vec& centre, double radius) {
    const Vec oc = centre - o;
    const double along = oc.dot(d);
    return along > -radius && oc.dot(oc) - along * along <= radius * radius;
}

double hitCapsule(const Vec& o, const Vec& d, const Capsule& c) {
    const Vec ba = c.b - c.a, oa = o - c.a;
    const double baba = ba.dot(ba), bard = ba.dot(d), baoa = ba.dot(oa), rdoa = d.dot(oa), oaoa = oa.dot(oa);
    const double qa = baba - bard * bard, qb = baba * rdoa - baoa * bard,
                 qc = baba * oaoa - baoa * baoa - c.radius * c.radius * baba;
    double h = qb * qb - qa * qc;
    if (h < 0 || qa < 1e-12)
        return none;
    const double t = (-qb - std::sqrt(h)) / qa;
    // This position is scaled by the axis's squared length, so the side surface spans 0 to baba
    // without a division.
    const double along = baoa + t * bard;
    if (along > 0 && along < baba)
        return t > 1e-6 ? t : none;
    // Past either end the ray meets the end's sphere.
    const Vec oc = along <= 0 ? oa : o - c.b;
    const double b = d.dot(oc), cc = oc.dot(oc) - c.radius * c.radius;
    h = b * b - cc;
    if (h <= 0)
        return none;
    const double te = -b - std::sqrt(h);
    return te > 1e-6 ? te : none;
}

Vec capsuleNormal(const Vec& p, const Capsule& c) {
    const Vec ba = c.b - c.a;
    // Clamping picks the nearest point of the axis segment, so one formula serves the side and the
    // round ends.
    const double s = std::clamp((p - c.a).dot(ba) / ba.dot(ba), 0.0, 1.0);
    return cv::normalize(p - (c.a + s * ba));
}

double roundedBoxDistance(const Vec& p, double r) {
    // Measures to a box shrunk by r, then takes r off: p = (0.7, 0, 0) with r = 0.1 gives 0.3 -
    // 0.1 = 0.2.
    const Vec q(std::abs(p[0]) - 0.5 + r, std::abs(p[1]) - 0.5 + r, std::abs(p[2]) - 0.5 + r);
    const Vec outside(std::max(q[0], 0.0), std::max(q[1], 0.0), std::max(q[2], 0.0));
    return cv::norm(outside) + std::min(std::max(q[0], std::max(q[1], q[2])), 0.0) - r;
}

double roundedRectDistance(double u, double v, double half, double radius) {
    const double qx = std::abs(u) - half + radius, qy = std::abs(v) - half + radius;
    return std::hypot(std::max(qx, 0.0), std::max(qy, 0.0)) + std::min(std::max(qx, qy), 0.0) - radius;
}

} // namespace media::raycast
