#pragma once

// The value types and pure helpers every part of the cube logic speaks in: grid positions, scene points,
// orientation quaternions, face and axis numbers, and the fixed tables that relate them. Nothing here has
// state; every function is safe to call from any thread.

#include <cstdint>
#include <set>
#include <string>

// A cubie's grid position (each coordinate 0..N-1; x to the right, y up, z towards the viewer), or a unit
// direction with components -1, 0, +1.
struct ZZVector3i {
    int32_t x = 0;
    int32_t y = 0;
    int32_t z = 0;

    friend bool operator==(const ZZVector3i&, const ZZVector3i&) = default;
};

// A point, offset or control point in scene space.
struct ZZVector3f {
    float x = 0;
    float y = 0;
    float z = 0;

    friend bool operator==(const ZZVector3f&, const ZZVector3f&) = default;
};

// An orientation: vector part first, scalar last. A cubie's orientation maps its home frame to its
// current frame.
struct ZZQuaternion {
    float x = 0;
    float y = 0;
    float z = 0;
    float w = 1;

    friend bool operator==(const ZZQuaternion&, const ZZQuaternion&) = default;
};

// 0 front (+z), 1 right (+x), 2 back (-z), 3 left (-x), 4 up (+y), 5 down (-y). A sticker colour is the
// face index of the face it belongs to when solved; -1 marks a side without a sticker.
using ZZFaceIndex = int;
// 0 +X, 1 -X, 2 +Y, 3 -Y, 4 +Z, 5 -Z.
using ZZAxisIndex = int;

struct ZZNormalizedVector3f {
    ZZVector3f vector;
    float length = 0;
};

// Makers and conversions.
ZZVector3i ZZVector3iMake(int32_t x, int32_t y, int32_t z);
ZZVector3f ZZVector3fFromVector3i(ZZVector3i v);
// Rounds each component to the nearest integer, halves away from zero.
ZZVector3i ZZVector3iFromVector3f(ZZVector3f v);

// Float vector arithmetic.
ZZVector3f ZZVector3fAdd(ZZVector3f a, ZZVector3f b);
ZZVector3f ZZVector3fSubtract(ZZVector3f a, ZZVector3f b);
ZZVector3f ZZVector3fScale(ZZVector3f v, float s);
ZZVector3f ZZVector3fMultiply(ZZVector3f a, ZZVector3f b);
ZZVector3f ZZVector3fCross(ZZVector3f a, ZZVector3f b);
float ZZVector3fLength(ZZVector3f v);
// The unit vector and the length; a vector of length 1e-10 or less comes back unchanged.
ZZNormalizedVector3f ZZVector3fNormalize(ZZVector3f v);

// Integer vector helpers.
int32_t ZZVector3iDot(ZZVector3i a, ZZVector3i b);
bool ZZVector3iEqual(ZZVector3i a, ZZVector3i b);

// Quaternions. Angles are radians, positive by the right-hand rule; the axis is not normalised.
ZZQuaternion ZZQuaternionMakeWithAxisAngle(ZZVector3f axis, float angle);
ZZQuaternion ZZQuaternionMakeWithAxisAngle(ZZVector3i axis, float angle);
// Hamilton product: applying a * b to a vector applies b first, then a.
ZZQuaternion ZZQuaternionMultiply(ZZQuaternion a, ZZQuaternion b);
ZZQuaternion ZZQuaternionConjugate(ZZQuaternion q);
ZZVector3f ZZQuaternionRotateVector3f(ZZVector3f v, ZZQuaternion q);
// Rotates in float and rounds each component, which absorbs the float error of quarter-turn quaternions.
ZZVector3i ZZQuaternionRotateVector3i(ZZVector3i v, ZZQuaternion q);
// The rotation that takes direction u to direction v.
ZZQuaternion ZZQuaternionFromVectors(ZZVector3f u, ZZVector3f v);
// The rotation of n quarter turns about an axis.
ZZQuaternion ZZQuaternionForQuarterTurns(ZZAxisIndex axis, int n);

// Bezier curves, t in 0..1.
ZZVector3f ZZBezierQuadraticPoint(ZZVector3f p0, ZZVector3f p1, ZZVector3f p2, float t);
ZZVector3f ZZBezierQuadraticTangent(ZZVector3f p0, ZZVector3f p1, ZZVector3f p2, float t);
ZZVector3f ZZBezierCubicPoint(ZZVector3f p0, ZZVector3f p1, ZZVector3f p2, ZZVector3f p3, float t);
ZZVector3f ZZBezierCubicTangent(ZZVector3f p0, ZZVector3f p1, ZZVector3f p2, ZZVector3f p3, float t);

// Faces, axes and directions. Values outside 0..5 get the fixed fallbacks noted per function.
ZZVector3i ZZDirectionOfFaceIndex(ZZFaceIndex face); // outside 0..5: (-1, 0, 0)
ZZFaceIndex ZZFaceIndexFromDirection(ZZVector3i d);  // not a unit axis: 2
ZZVector3i ZZVectorOfAxisIndex(ZZAxisIndex axis);    // outside 1..5: (1, 0, 0)
ZZAxisIndex ZZOppositeAxisIndex(ZZAxisIndex axis);   // outside 0..5: 1
bool ZZIsXAxis(ZZAxisIndex axis);
bool ZZIsYAxis(ZZAxisIndex axis);
bool ZZIsNegativeAxis(ZZAxisIndex axis); // 1, 3, 5 and anything above 5
// N-1 for front, right and up; 0 for every other value.
int ZZLayerCoordinateOfFace(ZZFaceIndex face, int numLayers);
// Layers 0..N-1: the layer set of a whole-cube turn.
std::set<int> ZZAllLayers(int numLayers);

// Grid coordinates relative to the cube's centre, chosen so that quarter turns map the lattice onto
// itself: on even cubes 0 never occurs (grid 0..3 of a 4x4 becomes -2, -1, +1, +2).
ZZVector3i ZZCenteredFromGridPosition(ZZVector3i p, int numLayers);
ZZVector3i ZZGridPositionFromCentered(ZZVector3i c, int numLayers);

// Gestures: 0 undecided, 1 horizontal, 2 vertical.
int ZZGestureDirectionFromTranslation(double dx, double dy);
// The axis a drag on a face turns the touched layer about. Throws std::invalid_argument for a face
// outside 0..5.
ZZAxisIndex ZZRotationAxisForGestureOnFace(ZZFaceIndex face, int gestureDirection);

// The move text of a quarter turn of an outer layer (layer 0 or any other layer, read as N-1).
// Throws std::invalid_argument for an axis outside 0..5.
std::string ZZNotationForAxisTurn(ZZAxisIndex axis, int rotationDirection, int layer);

// Text forms for log lines and descriptions.
std::string ZZStringFromVector3i(ZZVector3i v);
std::string ZZStringFromVector3f(ZZVector3f v);
std::string ZZStringFromQuaternion(ZZQuaternion q);
std::string ZZFaceNameOfFaceIndex(ZZFaceIndex face); // outside 0..5: "UP"
std::string ZZAxisNameOfAxisIndex(ZZAxisIndex axis); // outside 0..5: "-X"
std::string ZZGameStateName(long state);             // 0 and outside 1..9: "GAME_STATE_INIT"
