#include "scene/ZZOrbitCoord.h"

#include <stdexcept>
#include <utility>

namespace {

constexpr ZZAxisIndex kOrbitAxes[3] = {0, 2, 4};

// Quarter 0..3 of each ring family, by face: X rings up, front, down, back; Y rings front, right, back,
// left; Z rings right, up, left, down. -1 for the two faces a family's rings never pass.
constexpr int32_t kQuarterOfFace[3][6] = {
    // front, right, back, left, up, down
    {1, -1, 3, -1, 0, 2},
    {0, 1, 2, 3, -1, -1},
    {-1, 0, -1, 2, 1, 3},
};

int32_t coordinateAlong(ZZAxisIndex orbitAxis, ZZVector3i p) {
    return orbitAxis == 0 ? p.x : orbitAxis == 2 ? p.y : p.z;
}

} // namespace

std::string ZZOrbitCoord::description() const {
    return "ZZOrbitCoord[" + ZZAxisNameOfAxisIndex(orbitAxis) + ", layer=" + std::to_string(orbitLayer) + "]";
}

std::string ZZFaceletBallCoord::description() const {
    return "ZZFaceletBallCoord[orbit=" + orbit.description() + ", rotation=" + std::to_string(rotationAngle) +
           "]";
}

int32_t orbitQuarterOfFace(ZZAxisIndex orbitAxis, ZZFaceIndex faceIndex) {
    const int32_t quarter =
        orbitAxis % 2 == 0 && orbitAxis >= 0 && orbitAxis <= 4 && faceIndex >= 0 && faceIndex < 6
            ? kQuarterOfFace[orbitAxis / 2][faceIndex]
            : -1;
    if (quarter < 0)
        throw std::logic_error("ZZOrbitCoord:: no ring of axis " + std::to_string(orbitAxis) +
                               " passes face " + std::to_string(faceIndex));
    return quarter;
}

ZZFaceletBallCoords faceletBallCoords(ZZFaceIndex faceIndex, ZZVector3i gridPosition) {
    const ZZVector3i outward = ZZDirectionOfFaceIndex(faceIndex);
    ZZFaceletBallCoords coords;
    std::size_t found = 0;
    for (ZZAxisIndex axis : kOrbitAxes) {
        if (ZZVector3iDot(ZZVectorOfAxisIndex(axis), outward) != 0)
            continue;
        coords[found++] = {{axis, coordinateAlong(axis, gridPosition)}, orbitQuarterOfFace(axis, faceIndex)};
    }
    return coords;
}
