/*
 * Checks the tube meshes swept along point lists and Bezier curves, then the guiding lines and the
 * rounded cubie boxes. The tube tests read the raw vertex and index arrays and so pin the layout:
 * sample k of ring i is vertex i * m + k, and each segment between two rings is an element of its
 * own. The node tests compare control points, masks and sizes with values worked out by hand for
 * given cubie sizes.
 */
#include "scene/SCNBezierGeometry.h"
#include "scene/SCNCubeNode.h"
#include "scene/SCNGuidingLineNode.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

// Bridges the two vector types: mesh vertices are scene3d::Vec3, curve points are ZZVector3f.
float distance(scene3d::Vec3 a, ZZVector3f b) {
    return scene3d::length(a - scene3d::Vec3{b.x, b.y, b.z});
}

// The first point is the origin whatever the direction, so n = 1 gives the origin alone, and n = 3
// with (1, 1, 1) ends at (2, 2, 2).
std::vector<ZZVector3f> line(std::uint32_t n, ZZVector3f direction) {
    std::vector<ZZVector3f> points;
    for (std::uint32_t i = 0; i < n; ++i)
        points.push_back(ZZVector3fScale(direction, static_cast<float>(i)));
    return points;
}

} // namespace

TEST(Tube, LayoutHasOneRingPerPointAndOneClosedStripPerSegment) {
    struct Case {
        std::uint32_t n, m;
    };
    for (const Case c : {Case{2, 5}, Case{30, 5}, Case{100, 6}}) {
        SCOPED_TRACE(testing::Message() << c.n << " points, " << c.m << " circle samples");
        std::vector<ZZVector3f> points;
        for (std::uint32_t i = 0; i < c.n; ++i)
            points.push_back({static_cast<float>(i), std::sin(0.3f * i), 0.1f * i});
        // The last argument picks the texture direction: true gives (i/n, k/m) as checked below,
        // false swaps the two.
        const auto g = SCNBezierGeometry::pipeCurveGeometryFrom(points, c.n, c.m, 0.2f, true);
        const auto& mesh = *g->mesh();
        ASSERT_EQ(mesh.vertices.size(), c.n * c.m);
        ASSERT_EQ(mesh.elements.size(), c.n - 1);
        for (std::uint32_t i = 0; i + 1 < c.n; ++i) {
            const auto& e = mesh.elements[i];
            EXPECT_EQ(e.primitive, scene3d::Primitive::TriangleStrip);
            // Two indices per circle sample, starting on the farther ring and then its neighbour
            // on the nearer one: with m = 5, segment 2 starts with 15, 10.
            ASSERT_EQ(e.indices.size(), 2 * c.m);
            EXPECT_EQ(e.indices[0], c.m * (i + 1));
            EXPECT_EQ(e.indices[1], c.m * i);
        }
        for (std::uint32_t i = 0; i < c.n; ++i) {
            // The last sample repeats the position of the first, which closes the tube without
            // indices that wrap round. A ring of m = 5 therefore has at most four distinct
            // corners.
            const auto& first = mesh.vertices[i * c.m];
            const auto& last = mesh.vertices[i * c.m + c.m - 1];
            EXPECT_LT(scene3d::length(first.position - last.position), 1e-5f) << "ring " << i << " closes";
            for (std::uint32_t k = 0; k < c.m; ++k) {
                const auto& v = mesh.vertices[i * c.m + k];
                EXPECT_NEAR(distance(v.position, points[i]), 0.2f, 1e-5f);
                EXPECT_NEAR(scene3d::length(v.normal), 1, 1e-5f);
                EXPECT_NEAR(scene3d::dot(v.normal, v.tangent), 0, 1e-5f);
                // Divided by n and not by n - 1, so the last ring stays below 1: with n = 30 it
                // has 29/30.
                EXPECT_FLOAT_EQ(v.texcoord.x, static_cast<float>(i) / c.n);
                EXPECT_FLOAT_EQ(v.texcoord.y, static_cast<float>(k) / c.m);
            }
        }
    }
}

// A cross product with a parallel vector is zero and can't be normalised, so unit normals at all 3
// * 6 = 18 vertices show that the rings still got a usable frame.
TEST(Tube, TangentParallelToTheDefaultReferenceStillGetsARing) {
    const auto g = SCNBezierGeometry::pipeCurveGeometryFrom(line(3, {1, 1, 1}), 3, 6, 0.5f, false);
    ASSERT_EQ(g->mesh()->vertices.size(), 18u);
    for (const auto& v : g->mesh()->vertices)
        EXPECT_NEAR(scene3d::length(v.normal), 1, 1e-5f);
    // With m = 6, vertex 6 is sample 0 of ring 1, so i/n = 1/3.
    EXPECT_FLOAT_EQ(g->mesh()->vertices[6].texcoord.y, 1.0f / 3) << "vertical texture direction: (k/m, i/n)";
}

// The zero-length segments at both ends have no direction of their own. Repeated points still keep
// their rings: 4 points by 5 samples make 20 vertices.
TEST(Tube, RepeatedPointsGiveAFiniteTubeInsteadOfHanging) {
    const std::vector<ZZVector3f> points{{0, 0, 0}, {0, 0, 0}, {1, 0, 0}, {1, 0, 0}};
    const auto g = SCNBezierGeometry::pipeCurveGeometryFrom(points, 4, 5, 0.1f, true);
    ASSERT_EQ(g->mesh()->vertices.size(), 20u);
    for (const auto& v : g->mesh()->vertices) {
        EXPECT_TRUE(std::isfinite(v.position.x) && std::isfinite(v.position.y) &&
                    std::isfinite(v.position.z));
        EXPECT_NEAR(scene3d::length(v.normal), 1, 1e-5f);
    }
}

// One point has no segment and one sample has no circle. The result is still a geometry with a
// mesh, only without vertices.
TEST(Tube, FewerThanTwoPointsOrSamplesGiveAnEmptyGeometry) {
    EXPECT_TRUE(SCNBezierGeometry::pipeCurveGeometryFrom(line(1, {1, 0, 0}), 1, 5, 0.1f, true)
                    ->mesh()
                    ->vertices.empty());
    EXPECT_TRUE(SCNBezierGeometry::pipeCurveGeometryFrom(line(3, {1, 0, 0}), 3, 1, 0.1f, true)
                    ->mesh()
                    ->vertices.empty());
}

TEST(Tube, BezierTubesStartAndEndAtTheCurveEnds) {
    const ZZVector3f from{0, 0, 0}, to{2, 0, 0};
    const auto quad = SCNBezierGeometry::bezierQuadCurveGeometryFrom(from, to, {1, 2, 0}, 0.1f, 30, 5, true);
    // The ring and sample counts are left to their defaults, whose product is the 500 vertices
    // expected below.
    const auto cubic = SCNBezierGeometry::bezierCubicCurveGeometryFrom(from, to, {0, 1, 0}, {2, 1, 0}, 0.1f);
    EXPECT_EQ(cubic->mesh()->vertices.size(), 500u);
    for (const auto& g : {quad, cubic}) {
        const auto& v = g->mesh()->vertices;
        // Vertices lie on the circle round the curve, not on it, so the first and last are one
        // radius away from the curve's ends.
        EXPECT_NEAR(distance(v.front().position, from), 0.1f, 1e-5f);
        EXPECT_NEAR(distance(v.back().position, to), 0.1f, 1e-5f);
    }
}

TEST(GuidingLineNode, SameFaceMoveIsAnArcHalfACubieAboveTheChord) {
    // Front face (0) of a 3x3 with s = 1: from the cubie at x = -1 to x = +1.
    auto node = SCNGuidingLineNode::guidingLineNodeWithGridCenterPosFrom({-1, 1, 1}, 0, {1, 1, 1}, 0, 0, "1",
                                                                         1.0, 0.05);
    EXPECT_EQ(node->bezierCurveType(), 0);
    // The end points lie on the face, half a cubie out from the cubie's centre: z = 1 + 0.5.
    EXPECT_EQ(node->pointFrom(), (ZZVector3f{-1, 1, 1.5f}));
    EXPECT_EQ(node->pointTo(), (ZZVector3f{1, 1, 1.5f}));
    EXPECT_EQ(node->cp1(), (ZZVector3f{0, 1, 2.5f}));
    EXPECT_EQ(node->cp2(), (ZZVector3f{}));
    // At t = 0.5 the weights are 1/4, 1/2 and 1/4, so z = 0.375 + 1.25 + 0.375 = 2: the curve
    // rises only half as far as its control point.
    const ZZVector3f apex = ZZBezierQuadraticPoint(node->pointFrom(), node->cp1(), node->pointTo(), 0.5f);
    EXPECT_FLOAT_EQ(apex.z, 2.0f) << "half a cubie above the surface";
    EXPECT_EQ(node->categoryBitMask(), 2u);
    EXPECT_EQ(node->currentOrientation(), (ZZQuaternion{0, 0, 0, 1}));
    EXPECT_EQ(node->geometry()->mesh()->vertices.size(), 150u);
}

TEST(GuidingLineNode, MoveAcrossAnEdgeBulgesAlongTheEdgeDiagonal) {
    // From the front face (0) to the right face (1) across their shared edge.
    auto node = SCNGuidingLineNode::guidingLineNodeWithGridCenterPosFrom({1, 0, 1}, 0, {1, 0, 1}, 1, 0, "",
                                                                         1.0, 0.05);
    EXPECT_EQ(node->bezierCurveType(), 1);
    // s * sqrt 2 along the unit diagonal (1, 0, 1) / sqrt 2 is one unit in x and in z.
    const float bulge = 1;
    // The curve runs from (1, 0, 1.5) to (1.5, 0, 1). Each control point is its own end plus (1,
    // 0, 1), giving (2, 0, 2.5) and (2.5, 0, 2).
    EXPECT_NEAR(node->cp1().x, 1 + bulge, 1e-6);
    EXPECT_NEAR(node->cp1().z, 1.5f + bulge, 1e-6);
    EXPECT_NEAR(node->cp2().x, 1.5f + bulge, 1e-6);
    EXPECT_NEAR(node->cp2().z, 1 + bulge, 1e-6);
}

TEST(CubeNode, BoxIsExactlySizeWithTwelvePercentChamfer) {
    const ZZCubie cubie({1, 2, 0}, {}, {0, -1, -1, -1, 4, -1}, 7);
    auto node = SCNCubeNode::cubieNodeWithSize(0.9, &cubie);
    // The node hands back the very address it was given, so the cubie is declared first and
    // outlives it.
    EXPECT_EQ(node->cubie(), &cubie);
    EXPECT_EQ(node->categoryBitMask(), 1u);
    EXPECT_EQ(node->geometry()->boxSize(), (scene3d::Vec3{0.9f, 0.9f, 0.9f}));
    // 12% of 0.9 is 0.108. The box is centred on its origin, so it reaches 0.45 along x.
    EXPECT_FLOAT_EQ(node->geometry()->chamferRadius(), 0.108f);
    EXPECT_NEAR(node->geometry()->mesh()->boundsMax.x, 0.45f, 1e-6f);
    EXPECT_EQ(node->description(), "CubeNode [1, 2, 0]");
}
