/*
 * Adapts a GameScene to the PlayCubeScene interface. Calls travel inwards through the
 * PlayCubeScene overrides; those written inline here pass straight to m_scene with nothing cached
 * or checked on the way. Notices travel outwards through the GameSceneDelegate overrides, towards
 * the two stored callbacks. The scene and the 3D view are shared with whoever else holds them, so
 * another owner can call the same GameScene directly.
 */
#pragma once

#include "play/PlayCubeScene.h"
#include "scene/GameScene.h"
#include "scene/GameSceneDelegate.h"

#include <memory>

namespace scene3d {
// A forward declaration is enough here, because a std::shared_ptr may be declared, passed and
// stored for an incomplete type.
class SceneView;
}

// The play screen's scene: a GameScene seen through the screen's 3D view. It forwards the screen's calls,
// hit-tests cubie nodes through the view's camera, passes the scene's set-up notice on and tells its
// observer whenever the face marks or their lines change.
class GameScenePlayScene final : public PlayCubeScene,
                                 public GameSceneDelegate,
                                 public std::enable_shared_from_this<GameScenePlayScene> {
public:
    // Hands the object out in a shared_ptr, which enable_shared_from_this depends on:
    // shared_from_this() throws std::bad_weak_ptr on an object that no shared_ptr owns.
    static std::shared_ptr<GameScenePlayScene> make(int numLayers,
                                                    std::shared_ptr<scene3d::SceneView> sceneView);
    // Both pointers are kept for the object's whole life. A GameScene must be given, as the inline
    // methods below dereference it without a test.
    GameScenePlayScene(std::shared_ptr<GameScene> scene, std::shared_ptr<scene3d::SceneView> sceneView);

    // The reference is to the member itself and ends with this object. A caller that needs the
    // scene for longer copies the pointer, as the win screen does before it gives this object
    // away.
    const std::shared_ptr<GameScene>& scene() const { return m_scene; }

    // Needs a scene that already has its cube model, since both pointers are dereferenced here.
    const ZZCubeModel& cubeModel() const override { return *m_scene->cubeModel(); }
    void setupSceneWithVisibleFrame(PlayViewRect visibleFrame, std::function<void()> didSetup) override;
    void relayoutInVisibleFrame(PlayViewRect visibleFrame) override;
    void setCubeZoom(float zoom) override { m_scene->setCubeZoom(zoom); }
    void removeAllFaceMarks() override { m_scene->removeAllFaceMarks(); }
    void rotateLayers(const CubeTurn& turn, double duration, double beginTime,
                      TurnCompletion completion) override;
    CubeTurn cubeNodesDidRotateWithLayers(const CubeTurn& turn) override;
    void undoRotateLayers(const CubeTurn& turn, double duration, std::function<void()> completion) override;
    void rotateLayersByAngle(const CubeTurn& turn, double angle) override;
    void animateLayersToAngle(const CubeTurn& turn, double angle, double duration,
                              std::function<void()> completion) override;
    void runCustomAction(double duration, std::function<void(double)> step,
                         std::function<void()> completion) override;
    double convertGestureRotationAngleFromTranslation(double translation) const override;
    double convertGestureTranslationFromRotationAngle(double angle) const override;
    // The answer may be an empty optional, so a caller tests it before reading the hit.
    std::optional<PlayCubieHit> hitTestCubie(PlayViewPoint location) const override;
    std::optional<PlayCubieHit> hitTestNearestCubie(PlayViewPoint location) const override;

    // Counted from the scene's own collection at each call, so there is no second count to keep in
    // step when marks come and go.
    std::size_t faceMarkCount() const override { return m_scene->faceMarks().size(); }
    bool hasFaceMarkAt(ZZFaceIndex homeFace, ZZVector3i gridPosition) const override;
    void setFacemarkAt(ZZFaceIndex homeFace, ZZVector3i gridPosition) override;
    void removeFaceMarksAt(ZZFaceIndex homeFace, ZZVector3i gridPosition) override;

    // The touch methods only split the point into x and y. The coordinates stay those of the view,
    // so a caller must not convert them first.
    void touchesBeganWithLocationInView(PlayViewPoint p) override {
        m_scene->touchesBeganWithLocationInView(p.x, p.y);
    }
    void touchesMovedWithLocationInView(PlayViewPoint p) override {
        m_scene->touchesMovedWithLocationInView(p.x, p.y);
    }
    void touchesEndedWithLocationInView(PlayViewPoint p) override {
        m_scene->touchesEndedWithLocationInView(p.x, p.y);
    }
    void touchSpotTappedWithLocationInView(PlayViewPoint p) override {
        m_scene->__touchSpotTappedWithLocationInView(p.x, p.y);
    }

    // No flag here records whether updates are running. Each call reaches the scene, including a
    // repeated start or stop.
    void startDisplayLinkUpdate() override { m_scene->startDisplayLinkUpdate(); }
    void stopDisplayLinkUpdate() override { m_scene->stopDisplayLinkUpdate(); }
    void resetDeviceAttitude() override { m_scene->resetDeviceAttitude(); }

    // Called after each of the scene's notices about turns, undo and marks, and at once when a mark's
    // lines are hidden or shown.
    void setFaceMarksDidChange(std::function<void()> observer) { m_faceMarksDidChange = std::move(observer); }
    void showCubeIn2DSceneWithScnViewVisibleFrame(PlayViewRect visibleFrame, PlayViewRect scnViewBounds,
                                                  std::function<void()> completion) override;
    void hideCubeIn2DSceneWithScnViewVisibleFrame(PlayViewRect visibleFrame, PlayViewRect scnViewBounds,
                                                  std::function<void()> completion) override;

    void gameScenedidSetup(GameScene&) override;
    void gameSceneDidRotateWithLayers(GameScene&, const CubeTurn&) override;
    void gameSceneDididUndoRotateLayers(GameScene&, const CubeTurn&,
                                        const std::vector<std::shared_ptr<SCNGuidingLineNode>>&) override;
    void gameSceneDidSetFacemarkAt(GameScene&, ZZFaceIndex, const std::shared_ptr<SCNCubeNode>&) override;
    void gameSceneDidRemoveFacemarkAt(GameScene&, ZZFaceIndex, const std::shared_ptr<SCNCubeNode>&) override;
    void gameSceneDidChangeGuidingLinesVisibilityOfFaceMark(GameScene&, const ZZFaceMark&) override;

private:
    // The observer is empty until setFaceMarksDidChange() is given one, and calling an empty
    // std::function throws std::bad_function_call.
    void faceMarksDidChange() const;

    // Shared ownership: the scene lives on after this object if another holder, such as the win
    // screen, still has it.
    std::shared_ptr<GameScene> m_scene;
    std::shared_ptr<scene3d::SceneView> m_sceneView;
    std::function<void()> m_didSetup;
    // Kept as long as this object or until replaced. An observer that captured a shared_ptr to
    // this object would keep it alive in a cycle.
    std::function<void()> m_faceMarksDidChange;
};
