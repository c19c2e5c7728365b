#pragma once

#include "model/ZZCubeModel.h"
#include "model/ZZGeometry.h"
#include "model/ZZRotationAction.h"

#include <functional>
#include <optional>
#include <set>

// What the play screen asks of its 3D scene: the cube's model, the turns that animate it, the drag pose and
// its commit, the undo, the hit test and the drag-distance conversion. The model changes only when a turn
// is committed; completions run on the main thread, after the scene has committed, and never inside the
// call that started the turn.
struct PlayViewPoint {
    double x{0};
    double y{0};
};

struct PlayViewRect {
    double x{0};
    double y{0};
    double width{0};
    double height{0};
};

// A finger on a cubie: the cubie's current grid position and the hit normal in the cubie node's own
// (home) frame.
struct PlayCubieHit {
    ZZVector3i gridPosition;
    ZZVector3f localNormal;
};

class PlayCubeScene {
public:
    using GuidingLineNodes = ZZRotationAction::GuidingLineNodes;
    using TurnCompletion = std::function<void(GuidingLineNodes)>;

    virtual ~PlayCubeScene() = default;

    virtual const ZZCubeModel& cubeModel() const = 0;

    // The one-time set-up for the part of the view the bars leave free; `didSetup` is posted afterwards.
    virtual void setupSceneWithVisibleFrame(PlayViewRect visibleFrame, std::function<void()> didSetup) = 0;
    virtual void setCubeZoom(float zoom) = 0;
    virtual void removeAllFaceMarks() = 0;

    // One animated turn of `rotationDirection` quarter turns, eased in to the half and out to the end; the
    // completion gets the guiding-line nodes the commit added.
    virtual void rotateLayers(const std::set<int>& layers, ZZAxisIndex axis, int rotationDirection,
                              double duration, bool applyToLayer, bool addGuidingLines,
                              bool showingRotationIndication, TurnCompletion completion) = 0;

    // Poses the dragged layers (or the whole cube) at `angle` without touching the model.
    virtual void rotateLayersByAngle(const std::set<int>& layers, ZZAxisIndex axis, double angle,
                                     bool gestureApplyToLayer) = 0;
    // Animates the dragged layers from their pose to `angle` in one transaction of `duration`.
    virtual void animateLayersToAngle(const std::set<int>& layers, ZZAxisIndex axis, double angle,
                                      bool gestureApplyToLayer, double duration,
                                      std::function<void()> completion) = 0;
    // Calls `step(elapsed)` every frame for `duration` seconds (the last call with elapsed == duration),
    // then `completion`.
    virtual void runCustomAction(double duration, std::function<void(double elapsed)> step,
                                 std::function<void()> completion) = 0;
    // Commits one turn that the caller has posed: turns the model and returns the guiding lines added.
    virtual GuidingLineNodes cubeNodesDidRotateWithLayers(const std::set<int>& layers, ZZAxisIndex axis,
                                                          int rotationDirection, bool applyToLayer,
                                                          bool addsGuidingLines) = 0;

    // Reverses a recorded turn linearly over `duration` (> 0), then turns the model back.
    virtual void undoRotateLayers(const std::set<int>& layers, ZZAxisIndex axis, int rotationDirection,
                                  bool gestureApplyToLayer, const GuidingLineNodes& guidingLineNodesGenerated,
                                  double duration, std::function<void()> completion) = 0;

    // A drag across one on-screen cube width is a quarter turn.
    virtual double convertGestureRotationAngleFromTranslation(double translation) const = 0;
    virtual double convertGestureTranslationFromRotationAngle(double angle) const = 0;

    // The nearest cubie under a view point, if any.
    virtual std::optional<PlayCubieHit> hitTestCubie(PlayViewPoint location) const = 0;
};
