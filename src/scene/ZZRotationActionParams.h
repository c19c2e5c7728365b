#pragma once

#include "scene/ZZOrbitCoord.h"

#include <QPointF>
#include <set>
#include <variant>
#include <vector>

class ZZCubie;

// How one ball travels during a quarter turn of the orbit view.
// A ball on a ring of the turning axis moves along that ring, around the ring family's centre.
struct RotationAroundRotatingAxis {
    // The ball's place on that ring before the move.
    ZZFaceletBallCoord faceletBallCoord0_aroundRotationAxis;
    double byAngle{0};
};
// A sticker of the turned outer face swings around a pivot of its own.
struct RotationParallelToRotatingAxis {
    QPointF rotationPivot;
    double byAngle{0};
};
using RotationActionType = std::variant<RotationAroundRotatingAxis, RotationParallelToRotatingAxis>;

// One ball's move in a quarter turn: its place before and after, and how it gets there.
struct ZZRotationActionParams {
    ZZFaceletBallCoords faceletBallCoords0;
    ZZFaceletBallCoords faceletBallCoords1;
    RotationActionType actionType;
};

// A turn that follows the player's finger: the layers and the axis as the caller gave them (the axis may
// be negative), and the cubies those layers held when the drag began.
struct ZZOnFlyRotatingCubeFaceletBalls {
    std::set<int> layers;
    ZZAxisIndex rotationAxis{0};
    std::vector<const ZZCubie*> cubiesAffected;
};
