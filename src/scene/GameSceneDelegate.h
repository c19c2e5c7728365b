#pragma once

#include "model/CubeTurn.h"
#include "model/ZZGeometry.h"

#include <memory>
#include <vector>

class GameScene;
class SCNCubeNode;
class SCNGuidingLineNode;
class ZZFaceMark;

// What a game scene tells its owner. Every operation is optional (the defaults do nothing). All but the
// last (the visibility of a mark's lines) arrive asynchronously on the main loop, after the task that caused
// them; in particular the notification of a turn arrives after the turn's own completion has run.
class GameSceneDelegate {
public:
    virtual ~GameSceneDelegate() = default;

    // Once, after the one-time set-up.
    virtual void gameScenedidSetup(GameScene&) {}
    // After every committed turn with a rotation direction other than 0, with the guiding lines it added.
    virtual void gameSceneDidRotateWithLayers(GameScene&, const CubeTurn& /*committed*/) {}
    // After an undo finished, with the turn as it was made (not its reverse); the removed lines are empty
    // for a whole-cube turn.
    virtual void
    gameSceneDididUndoRotateLayers(GameScene&, const CubeTurn& /*undone*/,
                                   const std::vector<std::shared_ptr<SCNGuidingLineNode>>& /*removed*/) {}
    virtual void gameSceneDidSetFacemarkAt(GameScene&, ZZFaceIndex /*homeFace*/,
                                           const std::shared_ptr<SCNCubeNode>& /*cubeNode*/) {}
    virtual void gameSceneDidRemoveFacemarkAt(GameScene&, ZZFaceIndex /*homeFace*/,
                                              const std::shared_ptr<SCNCubeNode>& /*cubeNode*/) {}
    // At once, within the call that hid or showed the mark's lines.
    virtual void gameSceneDidChangeGuidingLinesVisibilityOfFaceMark(GameScene&, const ZZFaceMark&) {}
};
