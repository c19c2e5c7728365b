/*
 * Builds tube meshes around a centre line. The Bezier functions only sample their curve into
 * points and pass them to pipeCurveGeometryFrom, which sets a ring of vertices across the line at
 * each point and joins neighbouring rings with triangle strips. Each ring needs a tangent with a
 * direction and a reference vector not parallel to it, and most of the special cases serve these
 * two needs.
 */
#include "scene/SCNBezierGeometry.h"

#include "scene/SceneConversions.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace {

constexpr float kParallelLimit = 1e-6f;
constexpr float kDirectionlessLength = 1e-10f;
constexpr double kTwoPi = 6.283185307179586;

float randomUnit() {
    // The fixed seed gives the same sequence in each run, and the engine's state carries over from
    // call to call.
    static std::mt19937 engine(0x5eed);
    return static_cast<float>(static_cast<double>(engine()) * 0x1p-32);
}

ZZVector3f unit(ZZVector3f v) {
    return ZZVector3fNormalize(v).vector;
}

} // namespace

// The tangent must not be zero, as its cross product with any reference would be zero too. For (0,
// 0, 1) the first reference already passes, with a cross product of length 1.41.
ZZVector3f SCNBezierGeometry::pipeReferenceVector(ZZVector3f t) {
    ZZVector3f ref{1, 1, 1};
    while (ZZVector3fLength(ZZVector3fCross(t, ref)) <= kParallelLimit)
        ref = {0.1f + 0.9f * randomUnit(), 0.1f + 0.9f * randomUnit(), 0.1f + 0.9f * randomUnit()};
    return ref;
}

std::shared_ptr<scene3d::Geometry>
SCNBezierGeometry::pipeCurveGeometryFrom(const std::vector<ZZVector3f>& points, std::uint32_t nPoints,
                                         std::uint32_t nCircleSamples, float r, bool uvDirectionHorizontal) {
    auto mesh = std::make_shared<scene3d::Mesh>();
    // Capping at the real number of points keeps a too large nPoints from reading past the vector.
    const std::uint32_t n = std::min<std::uint32_t>(nPoints, static_cast<std::uint32_t>(points.size()));
    const std::uint32_t m = nCircleSamples;
    // One point has no tangent, and m = 1 would divide by zero in the angle step.
    if (n < 2 || m < 2)
        return scene3d::Geometry::custom(mesh);
    mesh->vertices.resize(static_cast<std::size_t>(n) * m);
    // Used when the very first points coincide: that ring then lies across the z axis.
    ZZVector3f previousTangent{0, 0, 1};
    for (std::uint32_t i = 0; i < n; ++i) {
        // End rings follow their only segment. Inner rings add the unit directions of both
        // segments, so the ring halves the corner whatever the segment lengths: right then up
        // gives (0.707, 0.707, 0).
        ZZVector3f t;
        if (i == 0)
            t = ZZVector3fSubtract(points[1], points[0]);
        else if (i == n - 1)
            t = ZZVector3fSubtract(points[n - 1], points[n - 2]);
        else
            t = ZZVector3fAdd(unit(ZZVector3fSubtract(points[i], points[i - 1])),
                              unit(ZZVector3fSubtract(points[i + 1], points[i])));
        t = unit(t);
        // A zero tangent (repeated points, or a path that doubles back) has no ring plane; without this the
        // reference search below would never end.
        if (ZZVector3fLength(t) <= kDirectionlessLength)
            t = previousTangent;
        previousTangent = t;
        // The cross product makes base perpendicular to t, so turning it about t stays in the
        // ring's plane. Neighbouring rings usually share the reference, which keeps their samples
        // lined up and the strips untwisted.
        const ZZVector3f base = unit(ZZVector3fCross(unit(pipeReferenceVector(t)), t));
        for (std::uint32_t k = 0; k < m; ++k) {
            // Dividing by m - 1 brings the last sample round to the first. With m = 10 the step is
            // 40 degrees and the ring has nine distinct places.
            const auto angle = static_cast<float>(k * kTwoPi / (m - 1));
            const ZZVector3f normal =
                ZZQuaternionRotateVector3f(base, ZZQuaternionMakeWithAxisAngle(t, angle));
            scene3d::Vertex& v = mesh->vertices[static_cast<std::size_t>(i) * m + k];
            v.position = toSceneVector(ZZVector3fAdd(points[i], ZZVector3fScale(normal, r)));
            v.normal = toSceneVector(normal);
            const float s = static_cast<float>(i) / static_cast<float>(n);
            const float u = static_cast<float>(k) / static_cast<float>(m);
            v.texcoord = uvDirectionHorizontal ? scene3d::Vec2{s, u} : scene3d::Vec2{u, s};
            v.tangent = toSceneVector(t);
        }
    }
    // The outer loop makes n - 1 strips of 2m indices. With m = 10 the first begins 10, 0, 11, 1;
    // swapping the two pushes would reverse the triangles' winding.
    for (std::uint32_t i = 0; i + 1 < n; ++i) {
        scene3d::GeometryElement strip{scene3d::Primitive::TriangleStrip, {}};
        strip.indices.reserve(2 * m);
        for (std::uint32_t k = 0; k < m; ++k) {
            strip.indices.push_back(m * (i + 1) + k);
            strip.indices.push_back(m * i + k);
        }
        mesh->elements.push_back(std::move(strip));
    }
    // The bounds are taken from the vertices, so this has to follow the loop that fills them.
    mesh->computeBounds();
    return scene3d::Geometry::custom(mesh);
}

std::shared_ptr<scene3d::Geometry>
SCNBezierGeometry::bezierQuadCurveGeometryFrom(ZZVector3f from, ZZVector3f to, ZZVector3f cp, float r,
                                               std::uint32_t nPointSamples, std::uint32_t nCircleSamples,
                                               bool uvDirectionHorizontal) {
    std::vector<ZZVector3f> points;
    for (std::uint32_t j = 0; j < nPointSamples; ++j) {
        // Dividing by the count less one puts the first sample at t = 0 and the last at t = 1, so
        // the tube reaches both ends. A single sample avoids the zero divisor but yields an empty
        // geometry.
        const float t = nPointSamples > 1 ? static_cast<float>(j) / static_cast<float>(nPointSamples - 1) : 0;
        points.push_back(ZZBezierQuadraticPoint(from, cp, to, t));
    }
    return pipeCurveGeometryFrom(points, nPointSamples, nCircleSamples, r, uvDirectionHorizontal);
}

std::shared_ptr<scene3d::Geometry>
SCNBezierGeometry::bezierCubicCurveGeometryFrom(ZZVector3f from, ZZVector3f to, ZZVector3f cp1,
                                                ZZVector3f cp2, float r, std::uint32_t nPointSamples,
                                                std::uint32_t nCircleSamples, bool uvDirectionHorizontal) {
    std::vector<ZZVector3f> points;
    for (std::uint32_t j = 0; j < nPointSamples; ++j) {
        const float t = nPointSamples > 1 ? static_cast<float>(j) / static_cast<float>(nPointSamples - 1) : 0;
        // The evaluator takes its points in curve order, with the end point last, unlike this
        // function's own parameters.
        points.push_back(ZZBezierCubicPoint(from, cp1, cp2, to, t));
    }
    return pipeCurveGeometryFrom(points, nPointSamples, nCircleSamples, r, uvDirectionHorizontal);
}

std::shared_ptr<scene3d::Geometry> SCNBezierGeometry::bezierCubicCurveGeometryFrom(ZZVector3f from,
                                                                                   ZZVector3f to,
                                                                                   ZZVector3f cp1,
                                                                                   ZZVector3f cp2, float r) {
    return bezierCubicCurveGeometryFrom(from, to, cp1, cp2, r, 50, 10, true);
}
