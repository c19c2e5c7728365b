#include "play/GameScenePlayScene.h"

#include "platform/scene3d/Action.h"
#include "platform/scene3d/SceneView.h"
#include "platform/scene3d/Transaction.h"
#include "scene/SCNCubeNode.h"

namespace {

PlayCubeScene::GuidingLineNodes nodesOf(const GameScene::GuidingLines& lines) {
    return {lines.begin(), lines.end()};
}

GameScene::GuidingLines guidingLinesOf(const PlayCubeScene::GuidingLineNodes& nodes) {
    GameScene::GuidingLines lines;
    for (const auto& node : nodes) {
        if (auto line = std::dynamic_pointer_cast<SCNGuidingLineNode>(node)) {
            lines.push_back(std::move(line));
        }
    }
    return lines;
}

} // namespace

std::shared_ptr<GameScenePlayScene> GameScenePlayScene::make(int numLayers,
                                                             std::shared_ptr<scene3d::SceneView> sceneView) {
    auto made = std::make_shared<GameScenePlayScene>(GameScene::make(numLayers), std::move(sceneView));
    made->m_scene->setDelegate(made);
    return made;
}

GameScenePlayScene::GameScenePlayScene(std::shared_ptr<GameScene> scene,
                                       std::shared_ptr<scene3d::SceneView> sceneView)
    : m_scene(std::move(scene)), m_sceneView(std::move(sceneView)) {}

void GameScenePlayScene::setupSceneWithVisibleFrame(PlayViewRect visibleFrame,
                                                    std::function<void()> didSetup) {
    m_didSetup = std::move(didSetup);
    m_sceneView->setScene(m_scene);
    m_scene->setupSceneWithScnViewVisibleFrame(
        QRectF(visibleFrame.x, visibleFrame.y, visibleFrame.width, visibleFrame.height), m_sceneView, true);
    m_sceneView->setPointOfView(m_scene->cameraNode());
}

void GameScenePlayScene::gameScenedidSetup(GameScene&) {
    if (auto didSetup = std::exchange(m_didSetup, {})) {
        didSetup();
    }
}

void GameScenePlayScene::rotateLayers(const std::set<int>& layers, ZZAxisIndex axis, int rotationDirection,
                                      double duration, bool applyToLayer, bool addGuidingLines,
                                      bool showingRotationIndication, TurnCompletion completion) {
    m_scene->rotateLayers(layers, axis, rotationDirection, duration, applyToLayer, addGuidingLines,
                          showingRotationIndication,
                          [completion = std::move(completion)](const GameScene::GuidingLines& added) {
                              completion(nodesOf(added));
                          });
}

void GameScenePlayScene::rotateLayersByAngle(const std::set<int>& layers, ZZAxisIndex axis, double angle,
                                             bool gestureApplyToLayer) {
    m_scene->rotateLayers(layers, axis, angle, gestureApplyToLayer);
}

void GameScenePlayScene::animateLayersToAngle(const std::set<int>& layers, ZZAxisIndex axis, double angle,
                                              bool gestureApplyToLayer, double duration,
                                              std::function<void()> completion) {
    scene3d::Transaction::begin();
    scene3d::Transaction::setAnimationDuration(duration);
    scene3d::Transaction::setCompletionBlock(std::move(completion));
    m_scene->rotateLayers(layers, axis, angle, gestureApplyToLayer);
    scene3d::Transaction::commit();
}

void GameScenePlayScene::runCustomAction(double duration, std::function<void(double)> step,
                                         std::function<void()> completion) {
    m_scene->rootNode()->runAction(
        scene3d::Action::customAction(
            duration, [step = std::move(step)](scene3d::Node&, double elapsed) { step(elapsed); }),
        std::move(completion));
}

PlayCubeScene::GuidingLineNodes GameScenePlayScene::cubeNodesDidRotateWithLayers(const std::set<int>& layers,
                                                                                 ZZAxisIndex axis,
                                                                                 int rotationDirection,
                                                                                 bool applyToLayer,
                                                                                 bool addsGuidingLines) {
    return nodesOf(m_scene->cubeNodesDidRotateWithLayers(layers, axis, rotationDirection, applyToLayer,
                                                         addsGuidingLines));
}

void GameScenePlayScene::undoRotateLayers(const std::set<int>& layers, ZZAxisIndex axis,
                                          int rotationDirection, bool gestureApplyToLayer,
                                          const GuidingLineNodes& guidingLineNodesGenerated, double duration,
                                          std::function<void()> completion) {
    m_scene->undoRotateLayers(layers, axis, rotationDirection, gestureApplyToLayer,
                              guidingLinesOf(guidingLineNodesGenerated), duration, std::move(completion));
}

double GameScenePlayScene::convertGestureRotationAngleFromTranslation(double translation) const {
    return m_scene->convertGestureRotationAngleFromTranslation(translation);
}

double GameScenePlayScene::convertGestureTranslationFromRotationAngle(double angle) const {
    return m_scene->convertGestureTranslationFromRotationAngle(angle);
}

std::optional<PlayCubieHit> GameScenePlayScene::hitTestCubie(PlayViewPoint location) const {
    for (const auto& hit :
         m_sceneView->hitTest({static_cast<float>(location.x), static_cast<float>(location.y)})) {
        const auto* node = dynamic_cast<const SCNCubeNode*>(hit.node.get());
        if (node && node->name() == "CUBIE" && node->cubie()) {
            return PlayCubieHit{node->cubie()->gridPosition(),
                                {hit.localNormal.x, hit.localNormal.y, hit.localNormal.z}};
        }
    }
    return std::nullopt;
}
