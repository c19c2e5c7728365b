#pragma once

#include "platform/foundation/Color.h"
#include "platform/scene3d/Geometry.h"
#include "platform/scene3d/Node.h"
#include "scene/ZZCubeIn2DSceneDelegate.h"

#include <map>
#include <memory>
#include <vector>

// Draws the orbit view with the scene graph, under one container node: rings are thin tori, balls are small
// spheres, each inside a holder node that carries its place and turns it. Rings and balls have category bit
// mask 16 and cast no shadow, so only the view's own lights reach them.
//
// A ball that is given a new move while its previous one is still on its way gives that one up: the new
// move starts from its own start point, and the earlier move's completion still runs, on the main loop.
class ZZCubeIn2DSceneDelegate_SceneKit final : public ZZCubeIn2DSceneDelegate {
public:
    // `orbitColors` by ring axis (0, 2, 4); `cubeFaceColors` by colour number; `ballSegmentCount` the
    // spheres' detail (the more balls, the smaller each is drawn and the fewer it needs).
    ZZCubeIn2DSceneDelegate_SceneKit(std::shared_ptr<scene3d::Node> containerNode,
                                     std::map<ZZAxisIndex, foundation::Color> orbitColors,
                                     std::vector<foundation::Color> cubeFaceColors, int ballSegmentCount);

    NodePtr createOrbitNode(ZZAxisIndex orbitAxis, QPointF center, double radius, double tubeRadius) override;
    NodePtr createFaceletBallNode(int64_t faceletColor, QPointF position, double radius) override;
    void rotateFaceletBallNode(const NodePtr& ballNode, std::function<void()> completion, QPointF pivot,
                               double angle, QPointF start, QPointF end, double duration) override;
    void rotateFaceletBallNode_onFly(const NodePtr& ballNode, QPointF rotationPivot,
                                     QPointF faceletBallPosition0, double byAngle_on_fly,
                                     double duration) override;

    // The scene node a node of this delegate stands for: a ring's torus, a ball's sphere (whose parent is
    // its holder).
    static const std::shared_ptr<scene3d::Node>& sceneNodeOf(const NodePtr& node);

private:
    struct SceneNode;
    struct BallNode;
    static BallNode& ballOf(const NodePtr& node);
    static void placeAtRest(BallNode& ball, QPointF position);
    static void placeAtPivot(BallNode& ball, QPointF pivot, QPointF start);
    static void finishPendingMove(BallNode& ball);

    std::shared_ptr<scene3d::Node> m_containerNode;
    std::map<ZZAxisIndex, foundation::Color> m_ORBIT_COLORS;
    std::vector<foundation::Color> m_CUBE_FACE_COLORS;
    int m_ballSegmentCount;
    // Rings of one layer share a mesh, balls share one mesh and one geometry per colour, so that the
    // renderer draws them as a few instanced batches.
    std::map<double, std::shared_ptr<const scene3d::Mesh>> m_torusMeshes;
    std::shared_ptr<const scene3d::Mesh> m_sphereMesh;
    double m_sphereRadius{0};
    std::map<int64_t, std::shared_ptr<scene3d::Geometry>> m_ballGeometries;
};
