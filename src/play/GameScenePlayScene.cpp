/*
 * Adapts the 3D game scene and its view to the plain types the play screen uses, such as
 * PlayViewRect and PlayCubieHit. Calls go inward almost unchanged, with transactions added where a
 * turn needs a start time or an animation. Reports come back because make registers the object as
 * the scene's delegate: the end of setup fires a one-time callback, and the reports that affect
 * face marks all go to faceMarksDidChange. Touches are resolved here by two hit tests that differ
 * in what may stand in front of a cubie.
 */
#include "play/GameScenePlayScene.h"

#include "platform/foundation/Log.h"
#include "platform/scene3d/Action.h"
#include "platform/scene3d/SceneView.h"
#include "platform/scene3d/Transaction.h"
#include "scene/SCNCubeNode.h"

namespace {

QRectF rectOf(PlayViewRect r) {
    return {r.x, r.y, r.width, r.height};
}

} // namespace

// The delegate is set after construction because it takes a shared pointer, which does not exist
// while the constructor runs. An object built by the constructor alone does not register itself
// and so gets no reports from the scene through this step.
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
    // Stored before the setup call, so the callback is in place even if the scene reports before
    // that call returns.
    m_didSetup = std::move(didSetup);
    m_sceneView->setScene(m_scene);
    m_scene->setupSceneWithScnViewVisibleFrame(rectOf(visibleFrame), m_sceneView, true);
    // The camera is read after the setup call, so the view gets the node the scene holds by then.
    m_sceneView->setPointOfView(m_scene->cameraNode());
}

void GameScenePlayScene::relayoutInVisibleFrame(PlayViewRect visibleFrame) {
    m_scene->relayoutInScnViewVisibleFrame(
        QRectF(visibleFrame.x, visibleFrame.y, visibleFrame.width, visibleFrame.height));
}

void GameScenePlayScene::gameScenedidSetup(GameScene&) {
    // The member is emptied before the call. The callback therefore runs once per setup, and if it
    // starts another setup, the new callback it stores is not wiped out.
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

// Returns the turn the scene answers with, not the argument, so callers should go on with the
// result.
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

// rotateLayersByAngle has no duration of its own; the transaction around it supplies one. Duration
// and completion are set before the angle changes, so that the change is made under them, and
// begin and commit must stay paired.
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
    // The action runs on the root node, so it is not tied to any one cubie or layer. The wrapper
    // drops the node argument and passes only the elapsed value to the step.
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

namespace {

// A hit counts only if its node is an SCNCubeNode, is named "CUBIE" and has a cubie attached. The
// cast gives null for a node of another type or a null node, and the result is then empty. The
// normal passed on is the hit's local one.
std::optional<PlayCubieHit> cubieHit(const scene3d::HitTestResult& hit) {
    const auto* node = dynamic_cast<const SCNCubeNode*>(hit.node.get());
    if (node && node->name() == "CUBIE" && node->cubie()) {
        return PlayCubieHit{node->cubie()->gridPosition(),
                            {hit.localNormal.x, hit.localNormal.y, hit.localNormal.z}};
    }
    return std::nullopt;
}

// The face marks' markers and lines (with their labels and heads) and the touch spot stand over the very
// stickers a player taps, and are only pointers to them.
bool isOrnament(const scene3d::Node& node) {
    // The walk starts at the node itself and climbs to the root, because a hit may land on a
    // child, such as a line's label, that does not carry one of these names.
    for (const scene3d::Node* n = &node; n; n = n->parentNode().get()) {
        if (n->name() == "GUDING_LINE" || n->name() == "FACE_MARKER" || n->name() == "TOUCH_SPOT") {
            return true;
        }
    }
    return false;
}

} // namespace

// Looks through ornaments but stops at the first other hit, even when that is no cubie. For hits
// in the order marker, some other node, cubie, the result is empty, whereas hitTestCubie returns
// the cubie.
std::optional<PlayCubieHit> GameScenePlayScene::hitTestNearestCubie(PlayViewPoint location) const {
    for (const auto& hit :
         m_sceneView->hitTest({static_cast<float>(location.x), static_cast<float>(location.y)})) {
        if (!isOrnament(*hit.node)) {
            return cubieHit(hit);
        }
    }
    return std::nullopt;
}

// The position must hold a cube node, since the node found there is dereferenced. setFacemarkAt
// and removeFaceMarksAt look up their node in the same way but pass the pointer on as it is.
bool GameScenePlayScene::hasFaceMarkAt(ZZFaceIndex homeFace, ZZVector3i gridPosition) const {
    return m_scene->faceMarkIndexAt(homeFace, *m_scene->_cubeNodeAtGridPosition(gridPosition)).has_value();
}

void GameScenePlayScene::setFacemarkAt(ZZFaceIndex homeFace, ZZVector3i gridPosition) {
    m_scene->setFacemarkAt(homeFace, m_scene->_cubeNodeAtGridPosition(gridPosition));
}

void GameScenePlayScene::removeFaceMarksAt(ZZFaceIndex homeFace, ZZVector3i gridPosition) {
    m_scene->removeFaceMarksAt(homeFace, m_scene->_cubeNodeAtGridPosition(gridPosition));
}

// The listener is optional and is told nothing about what changed, so it has to read the marks
// again.
void GameScenePlayScene::faceMarksDidChange() const {
    if (m_faceMarksDidChange) {
        m_faceMarksDidChange();
    }
}

// A turn counts as a change because the marks' guiding lines record the moves made.
void GameScenePlayScene::gameSceneDidRotateWithLayers(GameScene&, const CubeTurn&) {
    faceMarksDidChange();
}

void GameScenePlayScene::gameSceneDididUndoRotateLayers(
    GameScene&, const CubeTurn&, const std::vector<std::shared_ptr<SCNGuidingLineNode>>&) {
    foundation::logLine("Delegate: -gameScene:dididUndoRotateLayers:!");
    faceMarksDidChange();
}

void GameScenePlayScene::gameSceneDidSetFacemarkAt(GameScene&, ZZFaceIndex,
                                                   const std::shared_ptr<SCNCubeNode>&) {
    foundation::logLine("Delegate: -gameScene:didSetFacemarkAt:!");
    faceMarksDidChange();
}

void GameScenePlayScene::gameSceneDidRemoveFacemarkAt(GameScene&, ZZFaceIndex,
                                                      const std::shared_ptr<SCNCubeNode>&) {
    foundation::logLine("Delegate: -gameScene:didRemoveFacemarkAt:!");
    faceMarksDidChange();
}

void GameScenePlayScene::gameSceneDidChangeGuidingLinesVisibilityOfFaceMark(GameScene&, const ZZFaceMark&) {
    faceMarksDidChange();
}

// Skips whatever is not a cubie, ornament or not, and takes the first cubie in the order the view
// returns its hits. It is empty only when no hit is a cubie.
std::optional<PlayCubieHit> GameScenePlayScene::hitTestCubie(PlayViewPoint location) const {
    for (const auto& hit :
         m_sceneView->hitTest({static_cast<float>(location.x), static_cast<float>(location.y)})) {
        if (auto cubie = cubieHit(hit)) {
            return cubie;
        }
    }
    return std::nullopt;
}

// Only the size of scnViewBounds reaches the scene; its origin is dropped. The same holds for the
// hiding counterpart below.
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
