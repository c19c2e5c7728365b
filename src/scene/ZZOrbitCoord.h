#pragma once

#include "model/ZZGeometry.h"

#include <array>
#include <compare>
#include <cstdint>
#include <string>

// Where a sticker sits in the flat orbit view. Every layer of the cube is drawn as a ring; only the positive
// axes 0 (+X), 2 (+Y) and 4 (+Z) have rings, so a turn about a negative axis is the opposite turn about the
// positive one. A ring of axis a and layer k carries the stickers of the four faces around that layer, each
// face's stickers filling one quarter of it; a positive quarter turn about a moves a sticker from quarter q
// to quarter q + 1 (mod 4).

// One ring.
struct ZZOrbitCoord {
    ZZAxisIndex orbitAxis{0};
    int32_t orbitLayer{0};

    auto operator<=>(const ZZOrbitCoord&) const = default;
    // "ZZOrbitCoord[+X, layer=2]"
    std::string description() const;
};

// A sticker's place on one ring: the ring and the quarter of it (0..3) that holds the sticker's face.
struct ZZFaceletBallCoord {
    ZZOrbitCoord orbit;
    int32_t rotationAngle{0};

    auto operator<=>(const ZZFaceletBallCoord&) const = default;
    // "ZZFaceletBallCoord[orbit=ZZOrbitCoord[+X, layer=2], rotation=1]"
    std::string description() const;
};

// A ball's place: its coordinates on the two rings through it, kept in the order of their ring axes so
// that one place has one value. The key of every per-ball table.
using ZZFaceletBallCoords = std::array<ZZFaceletBallCoord, 2>;

// The two coordinates of the sticker that points to `faceIndex` from the cubie at `gridPosition`: one on the
// ring of each positive axis perpendicular to the face, at the position's layer along that axis and the
// face's quarter of that ring. The same for every cube order.
ZZFaceletBallCoords faceletBallCoords(ZZFaceIndex faceIndex, ZZVector3i gridPosition);

// The quarter a face fills on the rings of a positive axis (the face must be perpendicular to it).
int32_t orbitQuarterOfFace(ZZAxisIndex orbitAxis, ZZFaceIndex faceIndex);
