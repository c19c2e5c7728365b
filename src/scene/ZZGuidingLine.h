#pragma once

#include "model/ZZGeometry.h"

#include <string>

// One move of a marked sticker as data, as the face-mark menu lists it: where the sticker was before the
// turn (its cubie's grid position and the face it looked out of), where it is after, the box side it is
// painted on, and the turn's notation, empty for a middle-layer turn.
struct ZZGuidingLine {
    ZZVector3i gridPositionFrom;
    ZZFaceIndex faceIndexFrom{0};
    ZZVector3i gridPositionTo;
    ZZFaceIndex faceIndexTo{0};
    ZZFaceIndex originalFaceIndex{0};
    std::string notionText;
};
