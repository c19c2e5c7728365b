/*
 * Computes the pivot and signed angle that carry a ball between two places, either along a quarter
 * circle over the chord or around a given ring centre. Both use the cross product's sign to find
 * the sense.
 */
#include "scene/OrbitBallMove.h"

#include "scene/OrbitLayout.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr double kShortest = 1e-5;

QPointF unit(QPointF v) {
    const double length = vectorLength(v);
    return length >= kShortest ? v / length : v;
}

double unsignedAngle(QPointF u0, QPointF u1) {
    // Rounding can push the dot product just past 1, where acos gives NaN.
    return std::acos(std::clamp(QPointF::dotProduct(u0, u1), -1.0, 1.0));
}

} // namespace

OrbitBallMove OrbitBallMove::ofTurnedFaceSticker(QPointF from, QPointF to, bool samePlace,
                                                 bool outwardAlongAxis, int n) {
    if (samePlace)
        return {from, 0};
    const QPointF d = to - from;
    const QPointF e = outwardAlongAxis ? QPointF(-d.y(), d.x()) : QPointF(d.y(), -d.x());
    // From (1, 0) to (0, 1), outward along the axis with n = 1, the pivot is (0, 0) and the angle
    // +pi/2.
    const QPointF pivot = (from + to) / 2 + (vectorLength(d) / 2) * unit(e) * n;
    if (n == 0)
        return {pivot, 0};
    const QPointF start = unit(from - pivot);
    const QPointF end = unit(to - pivot);
    const double theta = unsignedAngle(start, end);
    return {pivot, crossProduct(start, end) < 0 ? -theta : theta};
}

OrbitBallMove OrbitBallMove::ofRingSticker(QPointF center, QPointF from, QPointF to, bool samePlace, int n) {
    if (n == 0 || samePlace)
        return {center, 0};
    const QPointF u0 = unit(from - center);
    const QPointF u1 = unit(to - center);
    const double theta = unsignedAngle(u0, u1);
    const bool counterClockwise = crossProduct(u0, u1) >= 0;
    // For places a quarter turn apart counter-clockwise, n > 0 gives pi/2 and n < 0 gives -3pi/2.
    if (n > 0)
        return {center, counterClockwise ? theta : kTwoPi - theta};
    return {center, counterClockwise ? -(kTwoPi - theta) : -theta};
}
