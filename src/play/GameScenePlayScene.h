#pragma once

#include "play/PlayCubeScene.h"
#include "scene/GameScene.h"
#include "scene/GameSceneDelegate.h"

#include <memory>

namespace scene3d {
class SceneView;
}

// The play screen's scene: a GameScene seen through the screen's 3D view. It forwards the screen's calls,
// hit-tests cubie nodes through the view's camera and passes the scene's set-up notice on.
class GameScenePlayScene final : public PlayCubeScene,
                                 public GameSceneDelegate,
                                 public std::enable_shared_from_this<GameScenePlayScene> {
public:
    static std::shared_ptr<GameScenePlayScene> make(int numLayers,
                                                    std::shared_ptr<scene3d::SceneView> sceneView);
    GameScenePlayScene(std::shared_ptr<GameScene> scene, std::shared_ptr<scene3d::SceneView> sceneView);

    const std::shared_ptr<GameScene>& scene() const { return m_scene; }

    const ZZCubeModel& cubeModel() const override { return *m_scene->cubeModel(); }
    void setupSceneWithVisibleFrame(PlayViewRect visibleFrame, std::function<void()> didSetup) override;
    void setCubeZoom(float zoom) override { m_scene->setCubeZoom(zoom); }
    void removeAllFaceMarks() override {}
    void rotateLayers(const std::set<int>& layers, ZZAxisIndex axis, int rotationDirection, double duration,
                      bool applyToLayer, bool addGuidingLines, bool showingRotationIndication,
                      TurnCompletion completion) override;
    void rotateLayersByAngle(const std::set<int>& layers, ZZAxisIndex axis, double angle,
                             bool gestureApplyToLayer) override;
    void animateLayersToAngle(const std::set<int>& layers, ZZAxisIndex axis, double angle,
                              bool gestureApplyToLayer, double duration,
                              std::function<void()> completion) override;
    void runCustomAction(double duration, std::function<void(double)> step,
                         std::function<void()> completion) override;
    GuidingLineNodes cubeNodesDidRotateWithLayers(const std::set<int>& layers, ZZAxisIndex axis,
                                                  int rotationDirection, bool applyToLayer,
                                                  bool addsGuidingLines) override;
    void undoRotateLayers(const std::set<int>& layers, ZZAxisIndex axis, int rotationDirection,
                          bool gestureApplyToLayer, const GuidingLineNodes& guidingLineNodesGenerated,
                          double duration, std::function<void()> completion) override;
    double convertGestureRotationAngleFromTranslation(double translation) const override;
    double convertGestureTranslationFromRotationAngle(double angle) const override;
    std::optional<PlayCubieHit> hitTestCubie(PlayViewPoint location) const override;

    void gameScenedidSetup(GameScene&) override;

private:
    std::shared_ptr<GameScene> m_scene;
    std::shared_ptr<scene3d::SceneView> m_sceneView;
    std::function<void()> m_didSetup;
};
