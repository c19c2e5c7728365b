#include "FakePlayCubeScene.h"

#include <algorithm>
#include <memory>
#include <numbers>
#include <stdexcept>

void FakePlayCubeScene::setupSceneWithVisibleFrame(PlayViewRect, std::function<void()> didSetup) {
    ++setupCount;
    m_loop.post(std::move(didSetup));
}

void FakePlayCubeScene::rotateLayers(const std::set<int>& layers, ZZAxisIndex axis, int rotationDirection,
                                     double duration, bool applyToLayer, bool addGuidingLines, bool,
                                     TurnCompletion completion) {
    if (runningTurns > 0) {
        throw std::logic_error("a second turn started before the first completed");
    }
    ++runningTurns;
    m_loop.postAfter(duration, [=, this] {
        --runningTurns;
        completion(
            cubeNodesDidRotateWithLayers(layers, axis, rotationDirection, applyToLayer, addGuidingLines));
    });
}

void FakePlayCubeScene::animateLayersToAngle(const std::set<int>&, ZZAxisIndex, double angle, bool,
                                             double duration, std::function<void()> completion) {
    m_loop.postAfter(duration, [this, angle, completion = std::move(completion)] {
        poseAngle = angle;
        completion();
    });
}

void FakePlayCubeScene::runCustomAction(double duration, std::function<void(double)> step,
                                        std::function<void()> completion) {
    const double start = m_loop.now();
    auto handle = std::make_shared<foundation::TimerHandle>();
    *handle = m_loop.onFrame([=, this](double now) {
        const double elapsed = std::min(now - start, duration);
        step(elapsed);
        if (elapsed >= duration) {
            handle->cancel();
            completion();
        }
    });
}

PlayCubeScene::GuidingLineNodes FakePlayCubeScene::cubeNodesDidRotateWithLayers(const std::set<int>& layers,
                                                                                ZZAxisIndex axis,
                                                                                int rotationDirection, bool,
                                                                                bool) {
    m_model.rotateCubeLayers(layers, axis, rotationDirection);
    poseAngle = 0;
    return {};
}

void FakePlayCubeScene::undoRotateLayers(const std::set<int>& layers, ZZAxisIndex axis, int rotationDirection,
                                         bool, const GuidingLineNodes&, double duration,
                                         std::function<void()> completion) {
    m_loop.postAfter(duration, [=, this] {
        m_model.rotateCubeLayers(layers, axis, -rotationDirection);
        completion();
    });
}

double FakePlayCubeScene::convertGestureRotationAngleFromTranslation(double translation) const {
    return translation / quarterTurnTranslation * std::numbers::pi / 2;
}

double FakePlayCubeScene::convertGestureTranslationFromRotationAngle(double angle) const {
    return angle / (std::numbers::pi / 2) * quarterTurnTranslation;
}
