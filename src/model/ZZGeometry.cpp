/*
 * Provides the arithmetic beneath the cube: vectors, quaternions, curves, numbering of faces and
 * axes, gesture decisions and text forms. Constant tables indexed by face or axis number supply
 * directions, opposites and names, so the row order is part of the numbering. An integer vector is
 * rotated by going to float, through two quaternion products, and back by rounding. Rotation is
 * about the origin, so a grid position has to be centred first and converted back to the grid
 * afterwards.
 */
#include "model/ZZGeometry.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace {

constexpr double kQuarterTurn = 1.5707963267948966;
// Vectors this short are treated as having no usable direction.
constexpr float kTinyLength = 1e-10f;

struct AxisRow {
    ZZVector3i vector;
    ZZAxisIndex opposite;
    const char* name;
};

// The row number is the axis number. The axis tests and the move and gesture tables further down
// rely on the same order, so rows cannot be moved alone.
constexpr std::array<AxisRow, 6> kAxes{{
    {{1, 0, 0}, 1, "+X"},
    {{-1, 0, 0}, 0, "-X"},
    {{0, 1, 0}, 3, "+Y"},
    {{0, -1, 0}, 2, "-Y"},
    {{0, 0, 1}, 5, "+Z"},
    {{0, 0, -1}, 4, "-Z"},
}};

struct FaceRow {
    ZZVector3i direction;
    const char* name;
};

// The row number is the face number, and ZZFaceIndexFromDirection spells out the reverse mapping
// by hand; the two must change together.
constexpr std::array<FaceRow, 6> kFaces{{
    {{0, 0, 1}, "FRONT"},
    {{1, 0, 0}, "RIGHT"},
    {{0, 0, -1}, "BACK"},
    {{-1, 0, 0}, "LEFT"},
    {{0, 1, 0}, "UP"},
    {{0, -1, 0}, "DOWN"},
}};

bool isValidIndex(int i) {
    return i >= 0 && i < 6;
}

// Rounding is needed because a turned component may arrive as 0.9999999, which a plain cast would
// cut to 0.
int32_t roundHalfAwayFromZero(float v) {
    return static_cast<int32_t>(std::lround(v));
}

// An order of 3 maps 0, 1, 2 to -1, 0, 1. An even order has no middle layer, so the upper half is
// shifted by one to skip 0: an order of 2 maps 0, 1 to -1, 1. The values are symmetric about 0,
// but the step across the centre of an even cube is 2, so they are not distances there.
int centeredFromGrid(int v, int n) {
    if (n % 2 == 1) {
        return v - (n - 1) / 2;
    }
    return v < n / 2 ? v - n / 2 : v - n / 2 + 1;
}

// Undoes centeredFromGrid for the same n. On an even cube c must not be 0, which would land on the
// same layer as -1: for n = 4 both give 1.
int gridFromCentered(int c, int n) {
    if (n % 2 == 1) {
        return c + (n - 1) / 2;
    }
    return c < 0 ? c + n / 2 : c + n / 2 - 1;
}

float dot(ZZVector3f a, ZZVector3f b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

std::string format(const char* pattern, auto... values) {
    char buffer[128];
    const int length = std::snprintf(buffer, sizeof buffer, pattern, values...);
    return std::string(buffer, static_cast<size_t>(length));
}

} // namespace

ZZVector3i ZZVector3iMake(int32_t x, int32_t y, int32_t z) {
    return {x, y, z};
}

ZZVector3f ZZVector3fFromVector3i(ZZVector3i v) {
    return {static_cast<float>(v.x), static_cast<float>(v.y), static_cast<float>(v.z)};
}

ZZVector3i ZZVector3iFromVector3f(ZZVector3f v) {
    return {roundHalfAwayFromZero(v.x), roundHalfAwayFromZero(v.y), roundHalfAwayFromZero(v.z)};
}

ZZVector3f ZZVector3fAdd(ZZVector3f a, ZZVector3f b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}

ZZVector3f ZZVector3fSubtract(ZZVector3f a, ZZVector3f b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}

ZZVector3f ZZVector3fScale(ZZVector3f v, float s) {
    return {v.x * s, v.y * s, v.z * s};
}

ZZVector3f ZZVector3fMultiply(ZZVector3f a, ZZVector3f b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z};
}

ZZVector3f ZZVector3fCross(ZZVector3f a, ZZVector3f b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

float ZZVector3fLength(ZZVector3f v) {
    return std::sqrt(dot(v, v));
}

ZZNormalizedVector3f ZZVector3fNormalize(ZZVector3f v) {
    const float length = ZZVector3fLength(v);
    // Dividing by such a length could yield infinities or NaN. The length is returned as well, so
    // a caller can recognise this case, as ZZQuaternionFromVectors does.
    if (length <= kTinyLength) {
        return {v, length};
    }
    return {ZZVector3fScale(v, 1.0f / length), length};
}

// The sum is formed in int32_t, so components must be small, as grid positions and unit directions
// are.
int32_t ZZVector3iDot(ZZVector3i a, ZZVector3i b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

bool ZZVector3iEqual(ZZVector3i a, ZZVector3i b) {
    return a == b;
}

// The half angle is used because a rotation multiplies by the quaternion on both sides, each
// contributing half the turn. The axis must have unit length for a unit result. A quarter turn
// about (0, 1, 0) gives about (0, 0.707, 0, 0.707).
ZZQuaternion ZZQuaternionMakeWithAxisAngle(ZZVector3f axis, float angle) {
    const float s = std::sin(angle / 2);
    const float c = std::cos(angle / 2);
    return {axis.x * s, axis.y * s, axis.z * s, c};
}

ZZQuaternion ZZQuaternionMakeWithAxisAngle(ZZVector3i axis, float angle) {
    return ZZQuaternionMakeWithAxisAngle(ZZVector3fFromVector3i(axis), angle);
}

ZZQuaternion ZZQuaternionMultiply(ZZQuaternion a, ZZQuaternion b) {
    const ZZVector3f av{a.x, a.y, a.z};
    const ZZVector3f bv{b.x, b.y, b.z};
    // The cross product changes sign when a and b are swapped, which is what makes the order of
    // turns matter; for turns about one axis it vanishes.
    const ZZVector3f cross = ZZVector3fCross(av, bv);
    return {a.w * b.x + b.w * a.x + cross.x, a.w * b.y + b.w * a.y + cross.y, a.w * b.z + b.w * a.z + cross.z,
            a.w * b.w - dot(av, bv)};
}

// This is the inverse rotation only when q has unit length.
ZZQuaternion ZZQuaternionConjugate(ZZQuaternion q) {
    return {-q.x, -q.y, -q.z, q.w};
}

ZZVector3f ZZQuaternionRotateVector3f(ZZVector3f v, ZZQuaternion q) {
    // The vector travels as a quaternion with scalar 0. With q = (0, 0.707, 0, 0.707), (0, 0, 1)
    // becomes (1, 0, 0). A q that is not of unit length also scales the vector by its squared
    // length.
    const ZZQuaternion r =
        ZZQuaternionMultiply(ZZQuaternionMultiply(q, {v.x, v.y, v.z, 0}), ZZQuaternionConjugate(q));
    return {r.x, r.y, r.z};
}

ZZVector3i ZZQuaternionRotateVector3i(ZZVector3i v, ZZQuaternion q) {
    return ZZVector3iFromVector3f(ZZQuaternionRotateVector3f(ZZVector3fFromVector3i(v), q));
}

ZZQuaternion ZZQuaternionFromVectors(ZZVector3f u, ZZVector3f v) {
    u = ZZVector3fNormalize(u).vector;
    v = ZZVector3fNormalize(v).vector;
    const ZZNormalizedVector3f half = ZZVector3fNormalize(ZZVector3fAdd(u, v));
    // Opposite directions have no halfway vector. Float rounding can make u + v vanish while the dot
    // product misses -1 by an ulp, so a halfway vector too short to normalise counts as opposite too;
    // otherwise the result would be the zero quaternion.
    if (dot(u, v) == -1.0f || half.length <= kTinyLength) {
        // Chooses the coordinate axis along which u has its smallest component, ties included, so
        // that the cross product with u stays well away from zero.
        ZZVector3f e{0, 0, 1};
        const float ax = std::fabs(u.x), ay = std::fabs(u.y), az = std::fabs(u.z);
        if (ax < ay && ax < az) {
            e = {1, 0, 0};
        } else if (ay < az) {
            e = {0, 1, 0};
        }
        // A half turn has scalar part cos(90 degrees) = 0, and any unit axis perpendicular to u
        // will do. For u = (1, 0, 0) and its opposite, e is (0, 0, 1) and the axis comes out as
        // (0, -1, 0).
        const ZZNormalizedVector3f w = ZZVector3fNormalize(ZZVector3fCross(u, e));
        return {w.vector.x, w.vector.y, w.vector.z, 0};
    }
    // The halfway vector lies at half the angle from u, so the cross and dot products are already
    // the sine and cosine a quaternion needs. From +X to +Y this gives (0, 0, 0.707, 0.707).
    const ZZVector3f axis = ZZVector3fCross(u, half.vector);
    return {axis.x, axis.y, axis.z, dot(u, half.vector)};
}

// A negative n turns the other way. n is not reduced modulo 4: four turns give w near -1, the same
// orientation as the identity but not equal to it under ==.
ZZQuaternion ZZQuaternionForQuarterTurns(ZZAxisIndex axis, int n) {
    return ZZQuaternionMakeWithAxisAngle(ZZVectorOfAxisIndex(axis), static_cast<float>(n * kQuarterTurn));
}

ZZVector3f ZZBezierQuadraticPoint(ZZVector3f p0, ZZVector3f p1, ZZVector3f p2, float t) {
    const double s = 1.0 - t;
    // The weights sum to 1 (0.25, 0.5, 0.25 at t = 0.5), and at t = 0 and t = 1 they leave just p0
    // or p2, so the curve meets its ends.
    const double a = s * s, b = 2 * s * t, c = double(t) * t;
    return {float(a * p0.x + b * p1.x + c * p2.x), float(a * p0.y + b * p1.y + c * p2.y),
            float(a * p0.z + b * p1.z + c * p2.z)};
}

ZZVector3f ZZBezierQuadraticTangent(ZZVector3f p0, ZZVector3f p1, ZZVector3f p2, float t) {
    // These are the derivatives of the point weights and sum to 0. The result is not normalised:
    // at t = 0 it is 2 * (p1 - p0), which is zero when those points coincide.
    const float a = -2 * (1 - t), b = 2 - 4 * t, c = 2 * t;
    return {a * p0.x + b * p1.x + c * p2.x, a * p0.y + b * p1.y + c * p2.y, a * p0.z + b * p1.z + c * p2.z};
}

ZZVector3f ZZBezierCubicPoint(ZZVector3f p0, ZZVector3f p1, ZZVector3f p2, ZZVector3f p3, float t) {
    const double s = 1.0 - t, u = t;
    // The curve starts at p0 and ends at p3, while p1 and p2 only pull it: at t = 0.5 the weights
    // are 0.125, 0.375, 0.375, 0.125.
    const double a = s * s * s, b = 3 * s * s * u, c = 3 * s * u * u, d = u * u * u;
    return {float(a * p0.x + b * p1.x + c * p2.x + d * p3.x),
            float(a * p0.y + b * p1.y + c * p2.y + d * p3.y),
            float(a * p0.z + b * p1.z + c * p2.z + d * p3.z)};
}

ZZVector3f ZZBezierCubicTangent(ZZVector3f p0, ZZVector3f p1, ZZVector3f p2, ZZVector3f p3, float t) {
    const double s = 1.0 - t, u = t;
    // Derivatives of the cubic weights, giving 3 * (p1 - p0) at the start and 3 * (p3 - p2) at the
    // end, unnormalised.
    const double a = -3 * s * s, b = 3 * s * s - 6 * u * s, c = 6 * u * s - 3 * u * u, d = 3 * u * u;
    return {float(a * p0.x + b * p1.x + c * p2.x + d * p3.x),
            float(a * p0.y + b * p1.y + c * p2.y + d * p3.y),
            float(a * p0.z + b * p1.z + c * p2.z + d * p3.z)};
}

ZZVector3i ZZDirectionOfFaceIndex(ZZFaceIndex face) {
    return isValidIndex(face) ? kFaces[face].direction : ZZVector3i{-1, 0, 0};
}

// Components are tested in the order x, y, z and the first that is +1 or -1 decides, so (1, 1, 0)
// gives 1. The final return serves (0, 0, -1) as well as vectors with no such component, including
// zero.
ZZFaceIndex ZZFaceIndexFromDirection(ZZVector3i d) {
    if (d.x == 1) {
        return 1;
    }
    if (d.x == -1) {
        return 3;
    }
    if (d.y == 1) {
        return 4;
    }
    if (d.y == -1) {
        return 5;
    }
    if (d.z == 1) {
        return 0;
    }
    return 2;
}

ZZVector3i ZZVectorOfAxisIndex(ZZAxisIndex axis) {
    return isValidIndex(axis) ? kAxes[axis].vector : ZZVector3i{1, 0, 0};
}

ZZAxisIndex ZZOppositeAxisIndex(ZZAxisIndex axis) {
    return isValidIndex(axis) ? kAxes[axis].opposite : 1;
}

bool ZZIsXAxis(ZZAxisIndex axis) {
    return axis == 0 || axis == 1;
}

bool ZZIsYAxis(ZZAxisIndex axis) {
    return axis == 2 || axis == 3;
}

bool ZZIsNegativeAxis(ZZAxisIndex axis) {
    return axis == 1 || axis == 3 || axis == 5 || axis > 5;
}

std::set<int> ZZAllLayers(int numLayers) {
    std::set<int> layers;
    for (int i = 0; i < numLayers; ++i)
        layers.insert(i);
    return layers;
}

int ZZLayerCoordinateOfFace(ZZFaceIndex face, int numLayers) {
    // Faces 0, 1 and 4 point along positive axes, so their cubies sit at the high end of the grid.
    return face == 0 || face == 1 || face == 4 ? numLayers - 1 : 0;
}

// On an order of 3, grid (2, 0, 0) becomes (1, -1, -1); a quarter turn about +Y makes that (-1,
// -1, -1), which ZZGridPositionFromCentered returns as (0, 0, 0).
ZZVector3i ZZCenteredFromGridPosition(ZZVector3i p, int numLayers) {
    return {centeredFromGrid(p.x, numLayers), centeredFromGrid(p.y, numLayers),
            centeredFromGrid(p.z, numLayers)};
}

ZZVector3i ZZGridPositionFromCentered(ZZVector3i c, int numLayers) {
    return {gridFromCentered(c.x, numLayers), gridFromCentered(c.y, numLayers),
            gridFromCentered(c.z, numLayers)};
}

int ZZGestureDirectionFromTranslation(double dx, double dy) {
    const double length = std::sqrt(dx * dx + dy * dy);
    // A drag of practically no length is left undivided; its components stay far below the
    // threshold and the answer is 0.
    if (length >= 1e-10) {
        dx /= length;
        dy /= length;
    }
    // Only direction counts, not distance. A drag of (10, 3) has dx of about 0.96 and is
    // horizontal, while (3, 3) gives 0.71 on both and stays undecided. Both components of a unit
    // vector cannot exceed 0.8, so the order of the tests is free.
    if (std::fabs(dx) > 0.8) {
        return 1;
    }
    if (std::fabs(dy) > 0.8) {
        return 2;
    }
    return 0;
}

ZZAxisIndex ZZRotationAxisForGestureOnFace(ZZFaceIndex face, int gestureDirection) {
    // Per face: the axis of a horizontal drag, then the axis of any other drag.
    static constexpr std::array<std::array<ZZAxisIndex, 2>, 6> kAxisForDrag{{
        {2, 0},
        {2, 5},
        {2, 1},
        {2, 4},
        {5, 0},
        {4, 0},
    }};
    if (!isValidIndex(face)) {
        throw std::invalid_argument("Error: parameter face must in 0..5, face=" + std::to_string(face));
    }
    // Any direction other than 1, including the undecided 0, takes the second column. For a
    // horizontal drag on the front the axis is +Y, about which a positive turn carries the front
    // towards the right.
    return kAxisForDrag[face][gestureDirection == 1 ? 0 : 1];
}

std::string ZZNotationForAxisTurn(ZZAxisIndex axis, int rotationDirection, int layer) {
    // Per axis, after a -1 turn has been replaced by the +1 turn about the opposite axis: the move of
    // layer 0, then the move of the far layer.
    static constexpr std::array<std::array<const char*, 2>, 6> kNotation{{
        {"L", "R'"},
        {"L'", "R"},
        {"D", "U'"},
        {"D'", "U"},
        {"B", "F'"},
        {"B'", "F"},
    }};
    if (!isValidIndex(axis)) {
        throw std::invalid_argument("Error: parameter axis must in 0..5, axis=" + std::to_string(axis));
    }
    // Only -1 is flipped; other values are read as +1. Axis 2 with -1 on the far layer becomes
    // axis 3 and yields "U". The axis has to be validated first, since the opposite lookup would
    // turn an invalid one into a valid number.
    if (rotationDirection == -1) {
        axis = ZZOppositeAxisIndex(axis);
    }
    return kNotation[axis][layer == 0 ? 0 : 1];
}

std::string ZZStringFromVector3i(ZZVector3i v) {
    return format("[%d, %d, %d]", v.x, v.y, v.z);
}

std::string ZZStringFromVector3f(ZZVector3f v) {
    return format("[%.2f, %.2f, %.2f]", double(v.x), double(v.y), double(v.z));
}

std::string ZZStringFromQuaternion(ZZQuaternion q) {
    return format("Q[xyz=(%.3f, %.3f, %.3f), w=%.3f]", double(q.x), double(q.y), double(q.z), double(q.w));
}

std::string ZZFaceNameOfFaceIndex(ZZFaceIndex face) {
    return isValidIndex(face) ? kFaces[face].name : "UP";
}

std::string ZZAxisNameOfAxisIndex(ZZAxisIndex axis) {
    return isValidIndex(axis) ? kAxes[axis].name : "-X";
}

std::string ZZGameStateName(long state) {
    static constexpr std::array<const char*, 10> kNames{
        "GAME_STATE_INIT",
        "GAME_STATE_READY",
        "GAME_STATE_IN_ROTATION_GESTURE",
        "GAME_STATE_IN_ANIMATION_MOMENTUM",
        "GAME_STATE_IN_ANIMATION_COMLETING_ROTATION",
        "GAME_STATE_IN_ANIMATION_UNDOING",
        "GAME_STATE_SHUFFLING",
        "GAME_STATE_IN_ANIMATION",
        "GAME_STATE_IN_PERFORMING_ACTIONS",
        "GAME_STATE_SOLVED",
    };
    // The position in the list is the state number, so a new name must keep the order, and the
    // upper bound must follow the list's length.
    return state >= 1 && state <= 9 ? kNames[static_cast<size_t>(state)] : kNames[0];
}
