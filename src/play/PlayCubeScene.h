#pragma once

#include "model/ZZCubeModel.h"
#include "model/ZZGeometry.h"
#include "play/TurnScene.h"

#include <cstddef>
#include <functional>
#include <optional>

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

// What the play screen asks of its 3D scene: the cube's model, the turns of a turn scene, the drag pose,
// the hit tests, the drag-distance conversion, face marks, the touch spot, the tilt and the 2D view.
class PlayCubeScene : public TurnScene {
public:
    virtual const ZZCubeModel& cubeModel() const = 0;

    // The one-time set-up for the part of the view the bars leave free; `didSetup` is posted afterwards.
    virtual void setupSceneWithVisibleFrame(PlayViewRect visibleFrame, std::function<void()> didSetup) = 0;
    // Every later layout (a resized window): the cube is framed again in the new visible frame.
    virtual void relayoutInVisibleFrame(PlayViewRect visibleFrame) = 0;
    virtual void setCubeZoom(float zoom) = 0;
    virtual void removeAllFaceMarks() = 0;

    // Poses the dragged layers (or the whole cube) of `turn` at `angle` without touching the model.
    virtual void rotateLayersByAngle(const CubeTurn& turn, double angle) = 0;
    // Animates the dragged layers from their pose to `angle` in one transaction of `duration`.
    virtual void animateLayersToAngle(const CubeTurn& turn, double angle, double duration,
                                      std::function<void()> completion) = 0;
    // Calls `step(elapsed)` every frame for `duration` seconds (the last call with elapsed == duration),
    // then `completion`.
    virtual void runCustomAction(double duration, std::function<void(double elapsed)> step,
                                 std::function<void()> completion) = 0;

    // A drag across one on-screen cube width is a quarter turn.
    virtual double convertGestureRotationAngleFromTranslation(double translation) const = 0;
    virtual double convertGestureTranslationFromRotationAngle(double angle) const = 0;

    // The nearest cubie under a view point, if any.
    virtual std::optional<PlayCubieHit> hitTestCubie(PlayViewPoint location) const = 0;
    // The nearest surface under a view point when it is a cubie's, looking through the face marks' markers
    // and lines and the touch spot, which stand over the stickers they mark.
    virtual std::optional<PlayCubieHit> hitTestNearestCubie(PlayViewPoint location) const = 0;

    // Face marks, each on the sticker of a cubie (by its grid position now) and the box side it is painted
    // on.
    virtual std::size_t faceMarkCount() const = 0;
    virtual bool hasFaceMarkAt(ZZFaceIndex homeFace, ZZVector3i gridPosition) const = 0;
    virtual void setFacemarkAt(ZZFaceIndex homeFace, ZZVector3i gridPosition) = 0;
    virtual void removeFaceMarksAt(ZZFaceIndex homeFace, ZZVector3i gridPosition) = 0;

    // The touch spot under a finger, in view points.
    virtual void touchesBeganWithLocationInView(PlayViewPoint location) = 0;
    virtual void touchesMovedWithLocationInView(PlayViewPoint location) = 0;
    virtual void touchesEndedWithLocationInView(PlayViewPoint location) = 0;
    virtual void touchSpotTappedWithLocationInView(PlayViewPoint location) = 0;

    // The tilt that follows the device (where it has a motion sensor).
    virtual void startDisplayLinkUpdate() = 0;
    virtual void stopDisplayLinkUpdate() = 0;
    virtual void resetDeviceAttitude() = 0;

    // The flat orbit view above the cube, for the part of the view the bars leave free in a view of that
    // size; it follows every turn while shown. Each completion runs once the slide has ended, on a later
    // pass of the main loop, or at once for a hide while nothing is shown.
    virtual void showCubeIn2DSceneWithScnViewVisibleFrame(PlayViewRect visibleFrame,
                                                          PlayViewRect scnViewBounds,
                                                          std::function<void()> completion) = 0;
    virtual void hideCubeIn2DSceneWithScnViewVisibleFrame(PlayViewRect visibleFrame,
                                                          PlayViewRect scnViewBounds,
                                                          std::function<void()> completion) = 0;
};
