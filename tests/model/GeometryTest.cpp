/*
 * Checks the index, vector, quaternion and curve helpers against results obtained another way:
 * integer matrices for rotations, difference quotients for tangents and the move parser for
 * notation. Matrix arithmetic here is exact, so a mismatch in a rotation test points to the
 * quaternion side. Some tests also use a cube model, to see that the helpers agree with the way
 * layers really turn. Axis indices run in pairs, with 0, 2 and 4 for +X, +Y and +Z and the next
 * index for the opposite direction.
 */
#include "model/ZZCubeModel.h"
#include "model/ZZGeometry.h"
#include "model/ZZRotationAction.h"

#include <array>
#include <cmath>
#include <gtest/gtest.h>
#include <map>
#include <stdexcept>
#include <vector>

namespace {

using Matrix = std::array<std::array<int, 3>, 3>;

// In the product a * b, b acts first, the same order ZZQuaternionMultiply is expected to keep.
// Comparing the two only makes sense while both agree on this.
Matrix multiply(const Matrix& a, const Matrix& b) {
    Matrix c{};
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            for (int k = 0; k < 3; ++k) {
                c[i][j] += a[i][k] * b[k][j];
            }
        }
    }
    return c;
}

ZZVector3i apply(const Matrix& m, ZZVector3i v) {
    return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z, m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
            m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
}

// Quarter turns by the right-hand rule about +X, +Y and +Z, written out as integer matrices.
const std::array<Matrix, 3> kQuarterTurnMatrices{{
    {{{1, 0, 0}, {0, 0, -1}, {0, 1, 0}}},
    {{{0, 0, 1}, {0, 1, 0}, {-1, 0, 0}}},
    {{{0, -1, 0}, {1, 0, 0}, {0, 0, 1}}},
}};
// Must stay in step with kQuarterTurnMatrices, since one index g is used for both. Adding 1 to an
// entry gives the opposite axis.
const std::array<ZZAxisIndex, 3> kPositiveAxes{0, 2, 4};

// The three unit vectors already determine a rotation. The mixed ones add unequal lengths and
// signs, so a swapped or negated coordinate shows up there as well.
const std::vector<ZZVector3i> kProbeVectors{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 2, 3}, {-3, 1, -2}};

// Matrices serve as the map key because they compare exactly; quaternions reached by different
// routes may differ in rounding or sign. The first quaternion to reach a matrix is kept, and later
// ones are dropped. The search ends when a round finds no new matrix, and it must then have met
// the 24 rotations of a cube.
TEST(Geometry, TheTwentyFourOrientationsAgreeWithIntegerRotationMatrices) {
    // Breadth-first over products of quarter turns, the quaternion and the matrix built side by side.
    std::map<Matrix, ZZQuaternion> found{{Matrix{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}, ZZQuaternion{}}};
    std::vector<std::pair<Matrix, ZZQuaternion>> frontier(found.begin(), found.end());
    while (!frontier.empty()) {
        std::vector<std::pair<Matrix, ZZQuaternion>> next;
        for (const auto& [matrix, quaternion] : frontier) {
            for (size_t g = 0; g < 3; ++g) {
                // The new turn is multiplied on the left in both forms, so it acts after the
                // rotation reached so far. Swapping the factors in just one of them would pair a
                // matrix with the wrong quaternion.
                const Matrix m = multiply(kQuarterTurnMatrices[g], matrix);
                const ZZQuaternion q =
                    ZZQuaternionMultiply(ZZQuaternionForQuarterTurns(kPositiveAxes[g], 1), quaternion);
                if (found.emplace(m, q).second) {
                    next.emplace_back(m, q);
                }
            }
        }
        frontier = std::move(next);
    }
    ASSERT_EQ(found.size(), 24u);
    for (const auto& [matrix, quaternion] : found) {
        for (const ZZVector3i v : kProbeVectors) {
            EXPECT_EQ(ZZQuaternionRotateVector3i(v, quaternion), apply(matrix, v))
                << ZZStringFromQuaternion(quaternion) << " on " << ZZStringFromVector3i(v);
        }
    }
}

TEST(Geometry, QuarterTurnsAboutNegativeAxesAndMultiplesMatchTheMatrices) {
    for (size_t g = 0; g < 3; ++g) {
        const Matrix& turn = kQuarterTurnMatrices[g];
        // Two quarter turns make the half turn and three make the inverse, so the expected
        // matrices for counts 2 and -1 follow from the one written out above. A negative axis
        // flips the sense: +1 about -X is the inverse, and -1 about -X is the plain turn.
        const Matrix half = multiply(turn, turn);
        const Matrix inverse = multiply(half, turn);
        const std::array<std::pair<ZZQuaternion, Matrix>, 4> cases{{
            {ZZQuaternionForQuarterTurns(kPositiveAxes[g], -1), inverse},
            {ZZQuaternionForQuarterTurns(kPositiveAxes[g] + 1, 1), inverse},
            {ZZQuaternionForQuarterTurns(kPositiveAxes[g] + 1, -1), turn},
            {ZZQuaternionForQuarterTurns(kPositiveAxes[g], 2), half},
        }};
        for (const auto& [quaternion, matrix] : cases) {
            for (const ZZVector3i v : kProbeVectors) {
                EXPECT_EQ(ZZQuaternionRotateVector3i(v, quaternion), apply(matrix, v)) << "axis " << g;
            }
        }
    }
}

// Centring puts the middle of the cube at the origin so that a rotation maps the grid onto itself.
// Odd orders have a middle layer at 0; even orders skip it, so for n=4 the positions 0, 1, 2, 3
// become -2, -1, 1, 2.
TEST(Geometry, CentredCoordinatesRoundTripAndSkipZeroOnEvenCubes) {
    const std::map<int, std::vector<int>> expected{
        {1, {0}}, {2, {-1, 1}}, {3, {-1, 0, 1}}, {4, {-2, -1, 1, 2}}, {6, {-3, -2, -1, 1, 2, 3}}};
    for (const auto& [n, centred] : expected) {
        for (int v = 0; v < n; ++v) {
            EXPECT_EQ(ZZCenteredFromGridPosition({v, v, v}, n),
                      (ZZVector3i{centred[v], centred[v], centred[v]}))
                << "N=" << n << " v=" << v;
        }
    }
    for (int n = 1; n <= 7; ++n) {
        for (int v = 0; v < n; ++v) {
            // Uses different values for the coordinates, so the round trip also notices mixed-up
            // components.
            const ZZVector3i p{v, n - 1 - v, v / 2};
            EXPECT_EQ(ZZGridPositionFromCentered(ZZCenteredFromGridPosition(p, n), n), p) << "N=" << n;
        }
    }
}

TEST(Geometry, QuarterTurnsMapEvenAndOddLatticesOntoThemselves) {
    for (int n = 2; n <= 7; ++n) {
        const ZZCubeModel model(n);
        for (ZZAxisIndex axis = 0; axis < 6; ++axis) {
            for (int v = 0; v < n; ++v) {
                const ZZVector3i p{v, 0, n - 1};
                // A turned position must still be a grid cell, and turning it back must give the
                // start. An error in the gap at zero on even orders would push a coordinate out of
                // 0..n-1 or shift it by one.
                const ZZVector3i turned = model.rotatedGridPositionFrom(p, axis, 1);
                for (const int c : {turned.x, turned.y, turned.z}) {
                    EXPECT_TRUE(c >= 0 && c < n)
                        << "N=" << n << " axis " << axis << " " << ZZStringFromVector3i(turned);
                }
                EXPECT_EQ(model.rotatedGridPositionFrom(turned, axis, -1), p);
            }
        }
    }
    // Worked through by hand: {2, 2, 2} is centred to (1, 1, 1), a quarter turn about +Y sends x
    // to z and z to -x, giving (1, 1, -1), and moving back to the grid gives {2, 2, 0}.
    EXPECT_EQ(ZZCubeModel(3).rotatedGridPositionFrom({2, 2, 2}, 2, 1), (ZZVector3i{2, 2, 0}));
    EXPECT_EQ(ZZQuaternionRotateVector3i({1, 0, 0}, ZZQuaternionForQuarterTurns(4, 1)),
              (ZZVector3i{0, 1, 0}));
}

TEST(Geometry, QuaternionFromVectors) {
    const auto expectNear = [](ZZQuaternion q, ZZQuaternion expected) {
        EXPECT_NEAR(q.x, expected.x, 1e-6);
        EXPECT_NEAR(q.y, expected.y, 1e-6);
        EXPECT_NEAR(q.z, expected.z, 1e-6);
        EXPECT_NEAR(q.w, expected.w, 1e-6);
    };
    // Length must not matter, so a vector twice as long in the same direction gives the identity.
    // Opposite vectors have no unique rotation axis; the next two checks pin down which half turn
    // is chosen, including its sign.
    expectNear(ZZQuaternionFromVectors({0, 0, 2}, {0, 0, 1}), {0, 0, 0, 1});
    expectNear(ZZQuaternionFromVectors({1, 0, 0}, {-1, 0, 0}), {0, -1, 0, 0});
    expectNear(ZZQuaternionFromVectors({0, 1, 0}, {0, -1, 0}), {1, 0, 0, 0});

    // For a general pair it is enough that the rotation carries one unit direction onto the other.
    const ZZVector3f u{0.3f, -1.2f, 0.7f}, v{2.0f, 0.5f, 0.1f};
    const ZZVector3f turned =
        ZZQuaternionRotateVector3f(ZZVector3fNormalize(u).vector, ZZQuaternionFromVectors(u, v));
    const ZZVector3f target = ZZVector3fNormalize(v).vector;
    EXPECT_NEAR(ZZVector3fLength(ZZVector3fSubtract(turned, target)), 0, 1e-6);

    // Opposite directions whose normalised dot product misses -1 by rounding still give a half turn.
    const ZZVector3f w{0.1f, 0.2f, 0.3f};
    const ZZVector3f unit = ZZVector3fNormalize(w).vector;
    const ZZVector3f opposite{-unit.x, -unit.y, -unit.z};
    const ZZQuaternion q = ZZQuaternionFromVectors(w, opposite);
    // Unit length is tested on its own because near-opposite vectors are where normalising a tiny
    // axis could go wrong; after that the rotation must really reach the opposite direction.
    EXPECT_NEAR(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w, 1, 1e-5);
    EXPECT_NEAR(ZZVector3fLength(ZZVector3fSubtract(ZZQuaternionRotateVector3f(unit, q), opposite)), 0, 1e-5);
}

TEST(Geometry, GestureDirectionsAndDragAxes) {
    struct Case {
        double dx, dy;
        int direction;
    };
    // Result 1 is a mostly horizontal drag, 2 a mostly vertical one and 0 an unclear one, whatever
    // the sign. The last two cases close in on the limit: with 10 across, 7.4 down is still
    // horizontal, but 7.6 is too close to a diagonal.
    for (const Case c : {Case{10, 10, 0}, Case{10, 2, 1}, Case{-10, 2, 1}, Case{2, 10, 2}, Case{2, -10, 2},
                         Case{0, 0, 0}, Case{10, 7.4, 1}, Case{10, 7.6, 0}}) {
        EXPECT_EQ(ZZGestureDirectionFromTranslation(c.dx, c.dy), c.direction) << c.dx << ", " << c.dy;
    }
    // Rows are faces and columns are the horizontal and vertical axis. A horizontal drag on the
    // front turns about +Y, a vertical one about +X. An unclear direction of 0 gets the vertical
    // axis, as the third check in the loop expects.
    const std::array<std::array<ZZAxisIndex, 2>, 6> axes{{{2, 0}, {2, 5}, {2, 1}, {2, 4}, {5, 0}, {4, 0}}};
    for (ZZFaceIndex face = 0; face < 6; ++face) {
        EXPECT_EQ(ZZRotationAxisForGestureOnFace(face, 1), axes[face][0]);
        EXPECT_EQ(ZZRotationAxisForGestureOnFace(face, 2), axes[face][1]);
        EXPECT_EQ(ZZRotationAxisForGestureOnFace(face, 0), axes[face][1]);
    }
    EXPECT_THROW(ZZRotationAxisForGestureOnFace(6, 1), std::invalid_argument);
}

TEST(Geometry, NotationOfOuterLayerTurnsIsTheMoveTheParserReads) {
    // The first column is layer 0, the second the far layer. A positive turn about +X looks
    // clockwise from the left and counterclockwise from the right, so the same turn is written L
    // on one side and R' on the other.
    const std::array<std::array<const char*, 2>, 6> expected{
        {{"L", "R'"}, {"L'", "R"}, {"D", "U'"}, {"D'", "U"}, {"B", "F'"}, {"B'", "F"}}};
    for (ZZAxisIndex axis = 0; axis < 6; ++axis) {
        EXPECT_EQ(ZZNotationForAxisTurn(axis, 1, 0), expected[axis][0]);
        EXPECT_EQ(ZZNotationForAxisTurn(ZZOppositeAxisIndex(axis), -1, 0), expected[axis][0]);
        EXPECT_EQ(ZZNotationForAxisTurn(axis, 1, 4), expected[axis][1]);
    }
    EXPECT_THROW(ZZNotationForAxisTurn(6, 1, 0), std::invalid_argument);

    for (const int n : {2, 3, 5}) {
        for (ZZAxisIndex axis = 0; axis < 6; ++axis) {
            for (const int direction : {1, -1}) {
                for (const int layer : {0, n - 1}) {
                    const std::string move = ZZNotationForAxisTurn(axis, direction, layer);
                    // Plays the same turn twice, once directly and once through the written move,
                    // and compares the resulting strings. This ties the notation to the parser, so
                    // changing the sign convention in just one of them fails here.
                    ZZCubeModel turned(n), parsed(n);
                    turned.rotateCubeLayers({layer}, axis, direction);
                    for (const ZZRotationAction& action :
                         ZZRotationAction::rotationActionsForSolutionString(move, n, false)) {
                        parsed.rotateCubeLayers(action.layers(), action.axisIndex(),
                                                action.rotationDirection());
                    }
                    EXPECT_EQ(turned.convertCubeToFaceletsString(), parsed.convertCubeToFaceletsString())
                        << "N=" << n << " axis " << axis << " direction " << direction << " layer " << layer
                        << " move " << move;
                }
            }
        }
    }
}

// Bad indices don't throw in these helpers, and the substitute differs between them: axis -1
// yields the vector of +X but the name -X, and face 7 yields the left direction but the name UP.
// Callers can't tell a fallback from a real answer, so the exact values are fixed here. State 4 is
// in range and has a name of its own.
TEST(Geometry, OutOfRangeIndicesFallBack) {
    EXPECT_EQ(ZZDirectionOfFaceIndex(7), (ZZVector3i{-1, 0, 0}));
    EXPECT_EQ(ZZFaceIndexFromDirection({0, 0, 0}), 2);
    EXPECT_EQ(ZZVectorOfAxisIndex(-1), (ZZVector3i{1, 0, 0}));
    EXPECT_EQ(ZZOppositeAxisIndex(9), 1);
    EXPECT_TRUE(ZZIsNegativeAxis(6));
    EXPECT_FALSE(ZZIsNegativeAxis(-1));
    EXPECT_EQ(ZZLayerCoordinateOfFace(9, 5), 0);
    EXPECT_EQ(ZZFaceNameOfFaceIndex(7), "UP");
    EXPECT_EQ(ZZAxisNameOfAxisIndex(-1), "-X");
    EXPECT_EQ(ZZGameStateName(12), "GAME_STATE_INIT");
    EXPECT_EQ(ZZGameStateName(4), "GAME_STATE_IN_ANIMATION_COMLETING_ROTATION");
}

TEST(Geometry, BezierCurvesHitTheirEndsAndTangentsAreDerivatives) {
    const ZZVector3f p0{0, 0, 0}, p1{1, 2, 0}, p2{3, -1, 2}, p3{4, 4, -1};
    // Exact equality is fair at the ends, because at t = 0 and t = 1 the weights of the other
    // control points are exactly zero.
    EXPECT_EQ(ZZBezierQuadraticPoint(p0, p1, p2, 0), p0);
    EXPECT_EQ(ZZBezierQuadraticPoint(p0, p1, p2, 1), p2);
    EXPECT_EQ(ZZBezierCubicPoint(p0, p1, p2, p3, 0), p0);
    EXPECT_EQ(ZZBezierCubicPoint(p0, p1, p2, p3, 1), p3);
    // The step is a compromise: a larger one makes the difference quotient a poorer derivative, a
    // smaller one lets float rounding dominate the subtraction. The tolerance of 1e-2 leaves room
    // for both.
    constexpr float h = 1e-3f;
    for (const float t : {0.1f, 0.5f, 0.8f}) {
        const ZZVector3f quadratic =
            ZZVector3fScale(ZZVector3fSubtract(ZZBezierQuadraticPoint(p0, p1, p2, t + h),
                                               ZZBezierQuadraticPoint(p0, p1, p2, t - h)),
                            1 / (2 * h));
        const ZZVector3f cubic =
            ZZVector3fScale(ZZVector3fSubtract(ZZBezierCubicPoint(p0, p1, p2, p3, t + h),
                                               ZZBezierCubicPoint(p0, p1, p2, p3, t - h)),
                            1 / (2 * h));
        EXPECT_NEAR(ZZVector3fLength(ZZVector3fSubtract(quadratic, ZZBezierQuadraticTangent(p0, p1, p2, t))),
                    0, 1e-2);
        EXPECT_NEAR(ZZVector3fLength(ZZVector3fSubtract(cubic, ZZBezierCubicTangent(p0, p1, p2, p3, t))), 0,
                    1e-2);
    }
}

} // namespace
