/*
 * Stands in for the play scene by keeping a real cube model and running its timed work on the
 * test's loop. Turns and slides wait for the loop's clock, and their completions run when a test
 * advances it. The model changes when a turn completes, not when it starts, while `poseAngle`
 * holds the angle of layers that are still between two positions. The remaining state is a plain
 * record that tests read or set.
 */
#include "FakePlayCubeScene.h"

#include <algorithm>
#include <memory>
#include <numbers>
#include <stdexcept>
#include <utility>

void FakePlayCubeScene::setupSceneWithVisibleFrame(PlayViewRect, std::function<void()> didSetup) {
    ++setupCount;
    // Posted rather than called, so setup isn't reported until the loop next runs.
    m_loop.post(std::move(didSetup));
}

void FakePlayCubeScene::rotateLayers(const CubeTurn& turn, double duration, double beginTime,
                                     TurnCompletion completion) {
    // Turns must follow one another; an overlap throws at once, so the test stops at the call that
    // caused it.
    if (runningTurns > 0) {
        throw std::logic_error("a second turn started before the first completed");
    }
    ++runningTurns;
    // `beginTime` is a time on the loop's clock and the loop wants a delay: at 10.0, a turn of 0.3
    // s that begins at 10.5 completes after 0.8 s. The count goes down before `completion` runs,
    // so the completion may start the next turn.
    m_loop.postAfter(beginTime + duration - m_loop.now(), [=, this] {
        --runningTurns;
        completion(cubeNodesDidRotateWithLayers(turn));
    });
}

void FakePlayCubeScene::animateLayersToAngle(const CubeTurn&, double angle, double duration,
                                             std::function<void()> completion) {
    // No angles in between are shown: `poseAngle` keeps its old value until the duration is over.
    // The model isn't touched.
    m_loop.postAfter(duration, [this, angle, completion = std::move(completion)] {
        poseAngle = angle;
        completion();
    });
}

void FakePlayCubeScene::runCustomAction(double duration, std::function<void(double)> step,
                                        std::function<void()> completion) {
    const double start = m_loop.now();
    // The callback needs the handle to cancel itself, but the handle is assigned after the
    // callback has been made. Sharing it lets the callback see the later value.
    auto handle = std::make_shared<foundation::TimerHandle>();
    *handle = m_loop.onFrame([=, this](double now) {
        // Capped so the last step gets exactly `duration`: for 0.5 s, a frame at 0.52 s passes
        // 0.5.
        const double elapsed = std::min(now - start, duration);
        step(elapsed);
        if (elapsed >= duration) {
            handle->cancel();
            completion();
        }
    });
}

CubeTurn FakePlayCubeScene::cubeNodesDidRotateWithLayers(const CubeTurn& turn) {
    // The model takes over the turned position, so the pose returns to 0; otherwise the turn would
    // count twice.
    m_model.rotateCubeLayers(turn.layers, turn.axis, turn.rotationDirection);
    poseAngle = 0;
    return turn;
}

void FakePlayCubeScene::undoRotateLayers(const CubeTurn& turn, double duration,
                                         std::function<void()> completion) {
    m_loop.postAfter(duration, [=, this] {
        // The same layers and axis with the direction negated take the turn back, once the
        // duration is over.
        m_model.rotateCubeLayers(turn.layers, turn.axis, -turn.rotationDirection);
        completion();
    });
}

double FakePlayCubeScene::convertGestureRotationAngleFromTranslation(double translation) const {
    // 270 points make a quarter turn, so 135 points give pi / 4. The function below is the
    // inverse.
    return translation / quarterTurnTranslation * std::numbers::pi / 2;
}

double FakePlayCubeScene::convertGestureTranslationFromRotationAngle(double angle) const {
    return angle / (std::numbers::pi / 2) * quarterTurnTranslation;
}

void FakePlayCubeScene::showCubeIn2DSceneWithScnViewVisibleFrame(PlayViewRect visibleFrame,
                                                                 PlayViewRect scnViewBounds,
                                                                 std::function<void()> completion) {
    cubeIn2DShown = true;
    cubeIn2DVisibleFrame = visibleFrame;
    cubeIn2DBounds = scnViewBounds;
    m_loop.postAfter(0.75, std::move(completion));
}

void FakePlayCubeScene::hideCubeIn2DSceneWithScnViewVisibleFrame(PlayViewRect visibleFrame,
                                                                 PlayViewRect scnViewBounds,
                                                                 std::function<void()> completion) {
    cubeIn2DVisibleFrame = visibleFrame;
    cubeIn2DBounds = scnViewBounds;
    // The flag is cleared as the hide begins, so a second hide during the slide completes at once.
    // The frames above are recorded in either case.
    if (!std::exchange(cubeIn2DShown, false)) {
        completion();
        return;
    }
    m_loop.postAfter(0.75, std::move(completion));
}

bool FakePlayCubeScene::hasFaceMarkAt(ZZFaceIndex homeFace, ZZVector3i gridPosition) const {
    return std::find(marks.begin(), marks.end(), std::pair(homeFace, gridPosition)) != marks.end();
}

void FakePlayCubeScene::setFacemarkAt(ZZFaceIndex homeFace, ZZVector3i gridPosition) {
    // A mark is kept once per face and position, so the number of marks counts distinct ones and
    // one removal is enough.
    if (!hasFaceMarkAt(homeFace, gridPosition)) {
        marks.emplace_back(homeFace, gridPosition);
    }
}

void FakePlayCubeScene::removeFaceMarksAt(ZZFaceIndex homeFace, ZZVector3i gridPosition) {
    std::erase(marks, std::pair(homeFace, gridPosition));
}
