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
    std::optional<PlayCubieHit> hitTestCubie(PlayViewPoint location) const override;
    void showCubeIn2DSceneWithScnViewVisibleFrame(PlayViewRect visibleFrame, PlayViewRect scnViewBounds,
                                                  std::function<void()> completion) override;
    void hideCubeIn2DSceneWithScnViewVisibleFrame(PlayViewRect visibleFrame, PlayViewRect scnViewBounds,
                                                  std::function<void()> completion) override;

    void gameScenedidSetup(GameScene&) override;

private:
    std::shared_ptr<GameScene> m_scene;
    std::shared_ptr<scene3d::SceneView> m_sceneView;
    std::function<void()> m_didSetup;
};
