#pragma once

#include "model/ZZGeometry.h"

#include <memory>
#include <set>
#include <vector>

class GameScene;
class SCNCubeNode;
class SCNGuidingLineNode;

// What a game scene tells its owner. Every operation is optional (the defaults do nothing). All but the
// last arrive asynchronously on the main loop, after the task that caused them; in particular the
// notification of a turn arrives after the turn's own completion has run.
class GameSceneDelegate {
public:
    virtual ~GameSceneDelegate() = default;

    // Once, after the one-time set-up.
    virtual void gameScenedidSetup(GameScene&) {}
    // After every committed turn with a rotation direction other than 0.
    virtual void
    gameSceneDidRotateWithLayers(GameScene&, const std::set<int>& /*layers*/, ZZAxisIndex /*axis*/,
                                 int /*rotationDirection*/, bool /*applyToLayer*/,
                                 const std::vector<std::shared_ptr<SCNGuidingLineNode>>& /*added*/) {}
    // After an undo finished; the direction is the undone turn's, and the removed lines are empty for a
    // whole-cube turn.
    virtual void
    gameSceneDididUndoRotateLayers(GameScene&, const std::set<int>& /*layers*/, ZZAxisIndex /*axisIndex*/,
                                   int /*rotationDirection*/, bool /*gestureApplyToLayer*/,
                                   const std::vector<std::shared_ptr<SCNGuidingLineNode>>& /*removed*/) {}
    virtual void gameSceneDidSetFacemarkAt(GameScene&, ZZFaceIndex /*homeFace*/,
                                           const std::shared_ptr<SCNCubeNode>& /*cubeNode*/) {}
    virtual void gameSceneDidRemoveFacemarkAt(GameScene&, ZZFaceIndex /*homeFace*/,
                                              const std::shared_ptr<SCNCubeNode>& /*cubeNode*/) {}
};
