#pragma once

#include "model/ZZGeometry.h"

#include <QPointF>
#include <cstdint>
#include <functional>
#include <memory>

// What the orbit view's logic asks of whatever draws it: a node for every ring and every ball, and moves of
// ball nodes. The view lies in the x-y plane; angles are radians, counter-clockwise positive.
class ZZCubeIn2DSceneDelegate {
public:
    // A drawn ring or ball. The logic only keeps it and hands it back.
    class Node {
    public:
        virtual ~Node() = default;
    };
    using NodePtr = std::shared_ptr<Node>;

    virtual ~ZZCubeIn2DSceneDelegate() = default;

    virtual NodePtr createOrbitNode(ZZAxisIndex orbitAxis, QPointF center, double radius,
                                    double tubeRadius) = 0;
    virtual NodePtr createFaceletBallNode(int64_t faceletColor, QPointF position, double radius) = 0;
    // Moves the ball from `start` to `end` by turning it `angle` about `pivot` over `duration`, then calls
    // `completion` with the ball resting at `end`. With duration 0 the ball is placed at once and the
    // completion runs before this returns.
    virtual void rotateFaceletBallNode(const NodePtr& ballNode, std::function<void()> completion,
                                       QPointF pivot, double angle, QPointF start, QPointF end,
                                       double duration) = 0;
    // Shows the ball at `faceletBallPosition0` turned by `byAngle_on_fly` about `rotationPivot`, animated
    // over `duration` (at once for 0).
    virtual void rotateFaceletBallNode_onFly(const NodePtr& ballNode, QPointF rotationPivot,
                                             QPointF faceletBallPosition0, double byAngle_on_fly,
                                             double duration) = 0;
};
