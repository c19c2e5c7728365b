#pragma once

#include "model/ZZGeometry.h"
#include "platform/scene3d/Geometry.h"

#include <cstdint>
#include <memory>
#include <vector>

// Circular tubes swept along a polyline or a sampled Bezier curve, for guiding lines and turn arrows. The
// vertex records are position, outward normal, texture coordinate and the centre line's tangent (44 bytes);
// ring i, sample k is vertex i * m + k, and each pair of neighbouring rings is one triangle strip.
//
// Texture coordinates are (i / n, k / m) when `uvDirectionHorizontal`, else (k / m, i / n). The first and
// last samples of a ring coincide, so the strips close the tube without a seam element.
class SCNBezierGeometry {
public:
    // `points` holds at least nPoints points; nPoints and nCircleSamples must be at least 2 (fewer give an
    // empty geometry). A repeated point, whose tangent has no direction, takes the previous ring's tangent.
    static std::shared_ptr<scene3d::Geometry> pipeCurveGeometryFrom(const std::vector<ZZVector3f>& points,
                                                                    std::uint32_t nPoints,
                                                                    std::uint32_t nCircleSamples, float r,
                                                                    bool uvDirectionHorizontal);
    static std::shared_ptr<scene3d::Geometry> bezierQuadCurveGeometryFrom(ZZVector3f from, ZZVector3f to,
                                                                          ZZVector3f cp, float r,
                                                                          std::uint32_t nPointSamples,
                                                                          std::uint32_t nCircleSamples,
                                                                          bool uvDirectionHorizontal);
    static std::shared_ptr<scene3d::Geometry>
    bezierCubicCurveGeometryFrom(ZZVector3f from, ZZVector3f to, ZZVector3f cp1, ZZVector3f cp2, float r,
                                 std::uint32_t nPointSamples, std::uint32_t nCircleSamples,
                                 bool uvDirectionHorizontal);
    // 50 point samples, 10 circle samples, horizontal texture direction.
    static std::shared_ptr<scene3d::Geometry>
    bezierCubicCurveGeometryFrom(ZZVector3f from, ZZVector3f to, ZZVector3f cp1, ZZVector3f cp2, float r);

    // The ring's reference direction for unit tangent t: (1, 1, 1) unless parallel to t, else random
    // directions with components in [0.1, 1) until one is not parallel.
    static ZZVector3f pipeReferenceVector(ZZVector3f t);
};
