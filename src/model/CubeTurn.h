#pragma once

#include "model/ZZGeometry.h"
#include "model/ZZGuidingLineNodes.h"

#include <set>

// One turn as it travels from a drag, a key, a scramble or a solution through the scene into the history:
// the layers along an axis, the signed number of quarter turns, whether it turns those layers or the whole
// cube, and what the turn carries for face marks. The scene's commit fills in the guiding lines it added,
// and undoing the turn hands them back.
struct CubeTurn {
    std::set<int> layers{};
    ZZAxisIndex axis{0};
    // Signed number of quarter turns: rotationDirection * pi/2 about the axis's signed unit vector.
    int rotationDirection{0};
    // False for a turn of the whole cube, whose layers are then all of them.
    bool applyToLayer{true};
    // The commit builds guiding lines for the face marks on the turned layers.
    bool addGuidingLines{false};
    // An arrow shows the turn while it animates.
    bool showingRotationIndication{false};
    ZZGuidingLineNodes guidingLineNodesGenerated{};

    // All layers of a cube of numLayers about `axis`.
    static CubeTurn wholeCube(int numLayers, ZZAxisIndex axis, int rotationDirection);

    int quarterTurnCount() const;
    // One quarter turn of the same layers in this turn's sense, without guiding lines of its own yet.
    CubeTurn quarterTurn() const;
    // The same turn in `rotationDirection` quarter turns.
    CubeTurn withRotationDirection(int rotationDirection) const;
};
