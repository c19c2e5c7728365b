#pragma once

#include "model/ZZCubeModel.h"
#include "platform/scene3d/Node.h"
#include "scene/ZZCubeIn2DScene.h"

#include <QSizeF>
#include <functional>
#include <memory>
#include <set>

// The orbit view as the 3D cube scene holds it: it builds the view under a node of that scene, with three
// lights of its own that light nothing else, and passes fixed turns and drags on to the view's logic. The
// 3D scene decides where the view stands and when it shows; it makes a new one each time.
class SCNScene_CubeIn2D {
public:
    SCNScene_CubeIn2D();

    const std::shared_ptr<const ZZCubeModel>& cubeModel() const { return m_cubeModel; }
    const ZZCubeIn2DScene& cubeIn2DScene() const { return *m_cubeIn2DScene; }

    // Once: the view of `cubeModel` filling `boundingSize` (scene units) in the x-y plane of `rootNode`.
    void setUpSceneWithCubeModel(std::shared_ptr<const ZZCubeModel> cubeModel,
                                 const std::shared_ptr<scene3d::Node>& inRootNode, QSizeF boundingSize);

    void _beginOnFlyRotatingFaceletBallsWithRotationAxis(ZZAxisIndex rotationAxis,
                                                         const std::set<int>& layers);
    void rotateCubeFaceletBalls_onFlyWithCurrentAngle(double currentAngle, double duration);
    void _cancelOnFlyRotatingCubeFaceletBalls();
    void _endOnFlyRotatingCubeFaceletBalls();
    // nRotations signed quarter turns one after another, each over `duration`; `completion` after the last
    // (at once for 0, which first puts the layers' balls back at their places).
    void rotateCubeFaceletBallsWithLayers(const std::set<int>& layers, ZZAxisIndex around, int nRotations,
                                          double duration, std::function<void()> completion);

private:
    std::shared_ptr<const ZZCubeModel> m_cubeModel;
    // Shared so that a chain of quarter turns can tell that the view it was turning is gone.
    std::shared_ptr<ZZCubeIn2DScene> m_cubeIn2DScene;
};
