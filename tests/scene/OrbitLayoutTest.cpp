/*
 * Checks a flat view of the cube in which each layer is a ring around one of three centres and
 * each sticker sits where two rings cross. The layout tests give OrbitLayout::make an order and a
 * view size and compare the unit, radii and centres with fixed numbers. The coordinate tests hand
 * a face and a grid position to faceletBallCoords and compare the two ring places that come back.
 * The face test joins both halves by passing those coordinates on to position().
 */
#include "scene/OrbitLayout.h"

#include "model/ZZCubeModel.h"
#include "scene/ZZFaceletBall.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

// The layer is the grid coordinate along the axis, from 0. The quarter is 0 to 3, counted in the
// direction of a positive turn about that axis.
ZZFaceletBallCoord at(ZZAxisIndex axis, int layer, int quarter) {
    return {{axis, layer}, quarter};
}

double distance(QPointF a, QPointF b) {
    return std::hypot(a.x() - b.x(), a.y() - b.y());
}

} // namespace

// The width sets the unit here: centres one unit apart, an outer radius of 1.25 on both sides and
// one ring spacing of 0.25 make 3.75 units, and 300 / 3.75 = 80.
TEST(OrbitLayout, ThreeByThreeInA300SquareHasUnit80Spacing20AndRadii60To100) {
    const OrbitLayout layout = OrbitLayout::make(3, QSizeF(300, 300), true);
    EXPECT_DOUBLE_EQ(layout.unit, 80);
    EXPECT_DOUBLE_EQ(layout.a, 20);
    ASSERT_EQ(layout.orbitRadii.size(), 3u);
    EXPECT_DOUBLE_EQ(layout.orbitRadii[0], 60);
    EXPECT_DOUBLE_EQ(layout.orbitRadii[1], 80);
    EXPECT_DOUBLE_EQ(layout.orbitRadii[2], 100);
    EXPECT_EQ(layout.allFaceletBallsPositions.size(), 54u);
    // Centres are keyed by the indices of the positive axes: 0, 2 and 4.
    const QPointF x = layout.orbitCenters.at(0), y = layout.orbitCenters.at(2), z = layout.orbitCenters.at(4);
    EXPECT_NEAR(x.x() - z.x(), 80, 1e-9);
    EXPECT_NEAR(x.y(), z.y(), 1e-9);
    EXPECT_NEAR(y.x(), (x.x() + z.x()) / 2, 1e-9);
    // The centres form an equilateral triangle with sides of one unit, so its height is 80 *
    // sqrt(3) / 2.
    EXPECT_NEAR(y.y() - z.y(), 69.2820323, 1e-6);
    // The content box (3.75 x 3.616 units) is centred on the origin.
    EXPECT_NEAR(z.x(), -1.875 * 80 + 1.375 * 80, 1e-9);
    // The 1.375 is the outer radius 1.25 plus half a spacing, 0.125. It puts z at -34.64, half the
    // triangle's height from the origin.
    EXPECT_NEAR(z.y(), -1.80801270 * 80 + 1.375 * 80, 1e-6);
    EXPECT_DOUBLE_EQ(layout.tubeRadius(), 1.6);
    // A diameter of 18 stays under the ring spacing of 20, so balls on neighbouring rings leave a
    // gap.
    EXPECT_DOUBLE_EQ(layout.ballRadius(), 9);
}

TEST(OrbitLayout, RadiiBallsAndPlacesForEveryOrderAndBothDirectionsOfY) {
    struct Case {
        int order;
        double width, height;
        double unit;
        std::vector<double> radiiInUnits;
        double ballRadiusInUnits;
    };
    // From order 3 up the spacing is 0.5 / (n - 1) and the radii run from 0.75 to 1.25. The unit
    // is the smaller of width / (3.5 + spacing) and height / (3.366 + spacing): for order 4 in 600
    // x 900 that is min(163.6, 254.8), so the width decides, while for order 7 in 720 x 324 the
    // height does. Orders 1 and 2 keep the unit of a 3x3, 80, although their outermost ring has
    // radius 1.
    const Case cases[] = {
        {1, 300, 300, 80, {1}, 0.2},
        {2, 300, 300, 80, {0.75, 1}, 0.1125},
        {3, 1280, 300, 300 / 3.6160254037844384, {0.75, 1, 1.25}, 0.1125},
        {4, 600, 900, 600 / (3.5 + 0.5 / 3), {0.75, 0.75 + 1 / 6.0, 0.75 + 2 / 6.0, 1.25}, 0.45 / 6},
        {5, 400, 400, 400 / 3.625, {0.75, 0.875, 1, 1.125, 1.25}, 0.05625},
        {7,
         720,
         324,
         324 / (3.3660254037844384 + 0.5 / 6),
         {0.75, 0.75 + 1 / 12.0, 0.75 + 2 / 12.0, 1, 1.25 - 2 / 12.0, 1.25 - 1 / 12.0, 1.25},
         0.45 / 12},
    };
    for (const Case& c : cases)
        for (bool bottomUp : {true, false}) {
            const OrbitLayout layout = OrbitLayout::make(c.order, QSizeF(c.width, c.height), bottomUp);
            const std::string context = "order " + std::to_string(c.order) + (bottomUp ? " y up" : " y down");
            EXPECT_NEAR(layout.unit, c.unit, 1e-9) << context;
            ASSERT_EQ(layout.orbitRadii.size(), c.radiiInUnits.size()) << context;
            for (std::size_t k = 0; k < c.radiiInUnits.size(); ++k)
                EXPECT_NEAR(layout.orbitRadii[k], c.radiiInUnits[k] * c.unit, 1e-9)
                    << context << " layer " << k;
            EXPECT_NEAR(layout.ballRadius(), c.ballRadiusInUnits * c.unit, 1e-9) << context;
            EXPECT_EQ(layout.allFaceletBallsPositions.size(), static_cast<std::size_t>(6 * c.order * c.order))
                << context;
            EXPECT_EQ(layout.allOrbitsCoords.size(), static_cast<std::size_t>(3 * c.order)) << context;
            // One side alone decides the unit, yet the content must fit both. The margin absorbs
            // rounding on the side it fills completely.
            EXPECT_LE(layout.contentSize.width(), c.width + 1e-9) << context;
            EXPECT_LE(layout.contentSize.height(), c.height + 1e-9) << context;
            // The Y centre is above the others with y up, below them with y down.
            const double rise = layout.orbitCenters.at(2).y() - layout.orbitCenters.at(0).y();
            EXPECT_NEAR(rise, (bottomUp ? 1 : -1) * 0.8660254037844386 * c.unit, 1e-9) << context;
        }
}

// Two rings of different axes cross twice, and the crossings hold stickers of opposite faces. Seen
// from the third axis's centre, the near crossing must go to the inner face and the far one to the
// outer.
TEST(OrbitLayout, EachFaceGathersAroundItsCentreOrLiesOutside) {
    // Front around Z, up around Y, right around X; their opposite faces on the outside.
    for (int n : {2, 3, 7})
        for (bool bottomUp : {true, false}) {
            const OrbitLayout layout = OrbitLayout::make(n, QSizeF(400, 400), bottomUp);
            const struct {
                ZZFaceIndex inner, outer;
                ZZAxisIndex around;
            } pairs[] = {{0, 2, 4}, {4, 5, 2}, {1, 3, 0}};
            for (const auto& pair : pairs)
                for (int i = 0; i < n; ++i)
                    for (int j = 0; j < n; ++j) {
                        // The same two rings carry one sticker of each face of the pair.
                        ZZVector3i inner{i, j, n - 1}, outer{i, j, 0};
                        // The coordinate along the pair's own axis is n - 1 for the inner face and
                        // 0 for the outer. The other two are shared, which keeps both stickers on
                        // the same rings: {0, 2, 2} and {0, 2, 0} for front and back of a 3x3.
                        if (pair.inner == 4)
                            inner = {i, n - 1, j}, outer = {i, 0, j};
                        if (pair.inner == 1)
                            inner = {n - 1, i, j}, outer = {0, i, j};
                        const QPointF c = layout.orbitCenters.at(pair.around);
                        const QPointF pIn = layout.position(faceletBallCoords(pair.inner, inner));
                        const QPointF pOut = layout.position(faceletBallCoords(pair.outer, outer));
                        EXPECT_LT(distance(pIn, c), distance(pOut, c))
                            << "order " << n << " face " << pair.inner << " at " << i << ", " << j;
                    }
        }
}

// The two rings come in axis order, without the face's own axis. Quarters 0 to 3 run up, front,
// down, back on X rings; front, right, back, left on Y rings; right, up, left, down on Z rings.
TEST(OrbitCoords, StickersGetTheQuartersOfTheirFacesOnTheRingsAcrossThem) {
    // The front sticker of the up-left front corner of a 3x3.
    EXPECT_EQ(faceletBallCoords(0, {0, 2, 2}), (ZZFaceletBallCoords{at(0, 0, 1), at(2, 2, 0)}));
    const struct {
        ZZFaceIndex face;
        ZZVector3i position;
        ZZFaceletBallCoords coords;
    } cases[] = {
        {4, {1, 2, 0}, {at(0, 1, 0), at(4, 0, 1)}}, // up: X quarter 0, Z quarter 1
        {5, {2, 0, 1}, {at(0, 2, 2), at(4, 1, 3)}}, // down
        {1, {2, 1, 2}, {at(2, 1, 1), at(4, 2, 0)}}, // right: Y quarter 1, Z quarter 0
        {3, {0, 0, 0}, {at(2, 0, 3), at(4, 0, 2)}}, // left
        {2, {1, 1, 0}, {at(0, 1, 3), at(2, 1, 2)}}, // back
    };
    for (const auto& c : cases)
        EXPECT_EQ(faceletBallCoords(c.face, c.position), c.coords) << "face " << c.face;
    EXPECT_EQ(
        ZZFaceletBall({4, faceletBallCoords(0, {0, 2, 2})}).description(),
        "ZZFaceletBall[color=4, coords=\tZZFaceletBallCoord[orbit=ZZOrbitCoord[+X, layer=0], rotation=1]\n"
        "\tZZFaceletBallCoord[orbit=ZZOrbitCoord[+Y, layer=2], rotation=0]]");
    // Equality looks at the place alone: colours 1 and 5 at one place are equal, one colour at two
    // places is not.
    EXPECT_EQ((ZZFaceletBall{1, faceletBallCoords(0, {0, 2, 2})}),
              (ZZFaceletBall{5, faceletBallCoords(0, {0, 2, 2})}));
    EXPECT_FALSE((ZZFaceletBall{1, faceletBallCoords(0, {0, 2, 2})}) ==
                 (ZZFaceletBall{1, faceletBallCoords(0, {1, 2, 2})}));
}

TEST(OrbitCoords, EveryStickerOfEveryOrderLiesOnTwoRingsAndAPositiveTurnAdvancesItsQuarter) {
    for (int n = 1; n <= 7; ++n) {
        const ZZCubeModel model(n);
        for (const ZZCubie& cubie : model.allCubies())
            for (ZZFaceIndex face = 0; face < 6; ++face) {
                if (!cubie.isCurrentFaceletVisibleAt(face))
                    continue;
                const ZZVector3i p = cubie.gridPosition();
                const ZZFaceletBallCoords coords = faceletBallCoords(face, p);
                const std::string context = "order " + std::to_string(n) + " face " + std::to_string(face) +
                                            " at " + ZZStringFromVector3i(p);
                for (const ZZFaceletBallCoord& c : coords) {
                    // No ring runs across the face's own axis.
                    EXPECT_EQ(
                        ZZVector3iDot(ZZVectorOfAxisIndex(c.orbit.orbitAxis), ZZDirectionOfFaceIndex(face)),
                        0)
                        << context;
                    // A positive quarter turn about the ring's axis keeps the sticker on the ring, one
                    // quarter on.
                    const ZZAxisIndex axis = c.orbit.orbitAxis;
                    // Face and grid position must turn together. The front sticker at {0, 2, 2} of
                    // a 3x3, turned +1 about X, lands on the down face at {0, 0, 2}, so its X
                    // quarter goes from 1 to 2.
                    const ZZFaceletBallCoords turned = faceletBallCoords(
                        model.rotatedFaceIndexOf(face, axis, 1), model.rotatedGridPositionFrom(p, axis, 1));
                    // The ring is picked by axis because its index can shift: a front sticker has
                    // rings X and Y, but after a turn about Y it is on the right with rings Y and
                    // Z.
                    const auto& onRing = turned[0].orbit.orbitAxis == axis ? turned[0] : turned[1];
                    EXPECT_EQ(onRing.orbit, c.orbit) << context;
                    EXPECT_EQ(onRing.rotationAngle, (c.rotationAngle + 1) % 4) << context;
                }
            }
    }
}

TEST(OrbitCoords, LMovesTheUpLeftFrontStickerToTheDownQuarterAndRLeavesIt) {
    ZZCubeModel model(3);
    // Taken before any turn, since the cubie's position changes while its id still finds it.
    const uint64_t id = model.cubieAtPosition({0, 2, 2}).cubieId();
    auto frontSticker = [&] {
        for (const ZZCubie& c : model.allCubies())
            if (c.cubieId() == id)
                for (ZZFaceIndex f = 0; f < 6; ++f)
                    if (c.currentFaceletColorAt(f) == 0)
                        return faceletBallCoords(f, c.gridPosition());
        return ZZFaceletBallCoords{};
    };
    // The cubie sits at x = 0, outside layer 2, so its sticker must stay where it was.
    model.rotateCubeLayers({2}, 0, -1); // R
    EXPECT_EQ(frontSticker(), (ZZFaceletBallCoords{at(0, 0, 1), at(2, 2, 0)}));
    // Axis 1 points opposite to axis 0, which reverses the sign of the turn. The sticker goes from
    // X quarter 1, front, to quarter 2, down.
    model.rotateCubeLayers({0}, 1, -1); // L: +1 about +X
    EXPECT_EQ(frontSticker()[0], at(0, 0, 2));
}
