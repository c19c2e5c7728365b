/*
 * Works out which sticker a small cube shows towards a face, and converts the cube to and from its
 * archive form. A home side's direction is rotated by the stored orientation to find where it
 * points now; the inverse lookup searches the six home sides with that same step, and the colour
 * and visibility queries rest on the search. Decoding therefore accepts only orientations that
 * carry axes onto axes, a check the constructor does not make.
 */
#include "model/ZZCubie.h"

#include "model/ArchiveReader.h"

#include <cmath>
#include <stdexcept>

namespace {

bool isFace(ZZFaceIndex f) {
    return f >= 0 && f < 6;
}

// Quarter-turn products drift in the last bits of a float, so an orientation is accepted when it takes
// each axis to within a small distance of an axis rather than when it equals one of 24 exact values.
bool mapsAxesOntoAxes(ZZQuaternion q) {
    constexpr float kTolerance = 1e-3f;
    // Far from unit length it would stretch the axes, and a huge one would overflow their rounding.
    const float squaredNorm = q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w;
    // The negated comparison also rejects a norm that is NaN, since NaN fails every ordering test.
    if (!(std::abs(squaredNorm - 1.0f) <= kTolerance)) {
        return false;
    }
    for (ZZFaceIndex f = 0; f < 6; ++f) {
        const ZZVector3f turned =
            ZZQuaternionRotateVector3f(ZZVector3fFromVector3i(ZZDirectionOfFaceIndex(f)), q);
        const ZZVector3i axis = ZZVector3iFromVector3f(turned);
        // A squared length of 1 means exactly one component rounded to +1 or -1. A 45 degree turn
        // gives (0.707, 0.707, 0), which rounds to a squared length of 2; a 10 degree turn rounds
        // to an axis but lies about 0.17 away from it, so the distance test refuses it.
        if (ZZVector3iDot(axis, axis) != 1 ||
            ZZVector3fLength(ZZVector3fSubtract(turned, ZZVector3fFromVector3i(axis))) > kTolerance) {
            return false;
        }
    }
    return true;
}

} // namespace

ZZCubie::ZZCubie(ZZVector3i gridPosition, ZZQuaternion orientation, const FaceletColors& faceletColors,
                 uint64_t cubieId)
    : m_faceletColors(faceletColors), m_cubieId(cubieId), m_gridPosition(gridPosition),
      m_cubieOrientation(orientation) {}

// After a quarter turn about +Y, home side 0 points along (1, 0, 0), so the answer is 1. A home
// face outside 0..5 takes the fallback direction and answers as side 3 does.
ZZFaceIndex ZZCubie::currentFaceletIndexAt(ZZFaceIndex homeFace) const {
    return ZZFaceIndexFromDirection(
        ZZQuaternionRotateVector3i(ZZDirectionOfFaceIndex(homeFace), m_cubieOrientation));
}

ZZFaceIndex ZZCubie::inverseLookupForFacelet(ZZFaceIndex currentFace) const {
    // With an axis-to-axis orientation exactly one side matches, so the search order does not
    // matter.
    for (ZZFaceIndex f = 0; f < 6; ++f) {
        if (currentFaceletIndexAt(f) == currentFace) {
            return f;
        }
    }
    throw std::logic_error("ZZCubie:: inverseLookupForFacelet() no home side faces " +
                           std::to_string(currentFace) + ", " + description());
}

int64_t ZZCubie::currentFaceletColorAt(ZZFaceIndex currentFace) const {
    return m_faceletColors[static_cast<size_t>(inverseLookupForFacelet(currentFace))];
}

int64_t ZZCubie::originalFaceletColorAt(ZZFaceIndex homeFace) const {
    // The check must precede the cast, because a negative face would become a huge unsigned index.
    if (!isFace(homeFace)) {
        throw std::invalid_argument("Error: parameter face must in 0..5, face=" + std::to_string(homeFace));
    }
    return m_faceletColors[static_cast<size_t>(homeFace)];
}

bool ZZCubie::isCurrentFaceletVisibleAt(ZZFaceIndex currentFace) const {
    return currentFaceletColorAt(currentFace) != -1;
}

std::string ZZCubie::description() const {
    return "Cube[#" + std::to_string(m_cubieId) + "] pos=" + ZZStringFromVector3i(m_gridPosition) +
           " orient=" + ZZStringFromQuaternion(m_cubieOrientation);
}

JsonValue ZZCubie::encodeWithCoder() const {
    const ZZVector3i p = m_gridPosition;
    const ZZQuaternion q = m_cubieOrientation;
    JsonValue::Array colors;
    // Colours are stored in home order, which turns leave alone; the archived orientation is
    // needed to tell where each one faces.
    for (const int64_t color : m_faceletColors) {
        colors.push_back(JsonValue::integer(color));
    }
    return JsonValue::Object{
        {"cubeId", JsonValue::integer(m_cubieId)},
        {"gridPosition", JsonValue::Array{JsonValue::integer(int64_t{p.x}), JsonValue::integer(int64_t{p.y}),
                                          JsonValue::integer(int64_t{p.z})}},
        {"cubeOrientation", JsonValue::Array{JsonValue::real(q.x), JsonValue::real(q.y), JsonValue::real(q.z),
                                             JsonValue::real(q.w)}},
        {"faceColors", std::move(colors)},
    };
}

ZZCubie ZZCubie::initWithCoder(const JsonValue& archive, const std::string& path) {
    const ArchiveReader reader(archive, path);
    const auto id = reader.integer("cubeId", 0, INT64_MAX);
    // The bounds are those of int32_t, so the narrowing casts below keep the value.
    const auto position = reader.integers("gridPosition", 3, INT32_MIN, INT32_MAX);
    const auto orientation = reader.floats("cubeOrientation", 4);
    const auto colors = reader.integers("faceColors", 6, -1, 5);
    const ZZQuaternion q{orientation[0], orientation[1], orientation[2], orientation[3]};
    if (!mapsAxesOntoAxes(q)) {
        reader.fail("cubeOrientation", "is not a quarter-turn rotation: " + ZZStringFromQuaternion(q));
    }
    FaceletColors faceletColors{};
    for (size_t i = 0; i < faceletColors.size(); ++i) {
        faceletColors[i] = colors[i];
    }
    const ZZVector3i p{static_cast<int32_t>(position[0]), static_cast<int32_t>(position[1]),
                       static_cast<int32_t>(position[2])};
    return ZZCubie(p, q, faceletColors, static_cast<uint64_t>(id));
}
