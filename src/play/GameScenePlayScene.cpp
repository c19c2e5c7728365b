#include "play/GameScenePlayScene.h"

#include "platform/scene3d/Action.h"
#include "platform/scene3d/SceneView.h"
#include "platform/scene3d/Transaction.h"
#include "scene/SCNCubeNode.h"

namespace {

QRectF rectOf(PlayViewRect r) {
    return {r.x, r.y, r.width, r.height};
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
    m_scene->setupSceneWithScnViewVisibleFrame(rectOf(visibleFrame), m_sceneView, true);
    m_sceneView->setPointOfView(m_scene->cameraNode());
}

void GameScenePlayScene::gameScenedidSetup(GameScene&) {
    if (auto didSetup = std::exchange(m_didSetup, {})) {
        didSetup();
    }
}

void GameScenePlayScene::rotateLayers(const CubeTurn& turn, double duration, double beginTime,
                                      TurnCompletion completion) {
    // The scene's turn begins at the begin time of the transaction around it.
    scene3d::Transaction::begin();
    scene3d::Transaction::setBeginTime(beginTime);
    m_scene->rotateLayers(turn, duration, std::move(completion));
    scene3d::Transaction::commit();
}

CubeTurn GameScenePlayScene::cubeNodesDidRotateWithLayers(const CubeTurn& turn) {
    return m_scene->cubeNodesDidRotateWithLayers(turn);
}

void GameScenePlayScene::undoRotateLayers(const CubeTurn& turn, double duration,
                                          std::function<void()> completion) {
    m_scene->undoRotateLayers(turn, duration, std::move(completion));
}

void GameScenePlayScene::rotateLayersByAngle(const CubeTurn& turn, double angle) {
    m_scene->rotateLayersByAngle(turn, angle);
}

void GameScenePlayScene::animateLayersToAngle(const CubeTurn& turn, double angle, double duration,
                                              std::function<void()> completion) {
    scene3d::Transaction::begin();
    scene3d::Transaction::setAnimationDuration(duration);
    scene3d::Transaction::setCompletionBlock(std::move(completion));
    m_scene->rotateLayersByAngle(turn, angle);
    scene3d::Transaction::commit();
}

void GameScenePlayScene::runCustomAction(double duration, std::function<void(double)> step,
                                         std::function<void()> completion) {
    m_scene->rootNode()->runAction(
        scene3d::Action::customAction(
            duration, [step = std::move(step)](scene3d::Node&, double elapsed) { step(elapsed); }),
        std::move(completion));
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

void GameScenePlayScene::showCubeIn2DSceneWithScnViewVisibleFrame(PlayViewRect visibleFrame,
                                                                  PlayViewRect scnViewBounds,
                                                                  std::function<void()> completion) {
    m_scene->showCubeIn2DSceneWithScnViewVisibleFrame(rectOf(visibleFrame), rectOf(scnViewBounds).size(),
                                                      std::move(completion));
}

void GameScenePlayScene::hideCubeIn2DSceneWithScnViewVisibleFrame(PlayViewRect visibleFrame,
                                                                  PlayViewRect scnViewBounds,
                                                                  std::function<void()> completion) {
    m_scene->hideCubeIn2DSceneWithScnViewVisibleFrame(rectOf(visibleFrame), rectOf(scnViewBounds).size(),
                                                      std::move(completion));
}
