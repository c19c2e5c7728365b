/*
 * Derives new turns by copying, so the turn they start from stays unchanged.
 */
#include "model/CubeTurn.h"

#include <cstdlib>

CubeTurn CubeTurn::wholeCube(int numLayers, ZZAxisIndex axis, int rotationDirection) {
    return {.layers = ZZAllLayers(numLayers),
            .axis = axis,
            .rotationDirection = rotationDirection,
            .applyToLayer = false};
}

int CubeTurn::quarterTurnCount() const {
    return std::abs(rotationDirection);
}

CubeTurn CubeTurn::quarterTurn() const {
    // The two comparisons give the sign: -2 becomes -1, 3 becomes 1 and 0 stays 0. The copy also
    // brings the guiding lines, hence the reset below.
    CubeTurn quarter = withRotationDirection((rotationDirection > 0) - (rotationDirection < 0));
    quarter.guidingLineNodesGenerated = {};
    return quarter;
}

CubeTurn CubeTurn::withRotationDirection(int direction) const {
    CubeTurn turn = *this;
    turn.rotationDirection = direction;
    return turn;
}
