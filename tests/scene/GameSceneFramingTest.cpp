#include "SceneTestSupport.h"

#include <QRectF>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double kReferenceDistance = 37.32050807568877;

// The play screen's bars: 110 points at the top and at the bottom.
QRectF visibleFrame(QSizeF window) {
    return {0, 110, window.width(), window.height() - 220};
}

// The cube as the settings rest it by default: tipped 20 degrees towards the viewer.
const scene3d::Vec3 kRestingTilt{0.34906584f, 0, 0};

// Where every corner of every cubie lands in the view, as the renderer draws it.
QRectF drawnArea(const GameScene& scene, const scene3d::SceneView& view) {
    double left = 1e9, top = 1e9, right = -1e9, bottom = -1e9;
    for (const auto& node : scene.allCubieNodes()) {
        const scene3d::Mat4 world = node->worldTransform();
        const float h = static_cast<float>(0.995 * scene.cubieSize() / 2);
        for (int corner = 0; corner < 8; ++corner) {
            const scene3d::Vec3 local{corner & 1 ? h : -h, corner & 2 ? h : -h, corner & 4 ? h : -h};
            const scene3d::Vec3 seen = view.projectPoint(world.transformPoint(local));
            left = std::min(left, double(seen.x));
            right = std::max(right, double(seen.x));
            top = std::min(top, double(seen.y));
            bottom = std::max(bottom, double(seen.y));
        }
    }
    return {left, top, right - left, bottom - top};
}

} // namespace

// A tall window keeps the phone's framing; a wide or large one shrinks the cube until it keeps the same
// margin up and down, whether the scene was set up at that size or the window was resized to it.
TEST_F(SceneTest, TheCubeFitsBetweenTheBarsAtEveryWindowSize) {
    const QSizeF sizes[] = {{390, 844}, {800, 600}, {1600, 1000}, {1200, 400}, {320, 400}};
    for (const QSizeF size : sizes) {
        for (const bool resized : {false, true}) {
            const QSizeF first = resized ? QSizeF(390, 844) : size;
            view = std::make_shared<scene3d::SceneView>();
            view->setBoundsSize({static_cast<float>(first.width()), static_cast<float>(first.height())});
            scene = GameScene::make(3);
            scene->setCubeOrientation(kRestingTilt);
            scene->setupSceneWithScnViewVisibleFrame(visibleFrame(first), view, false);
            view->setScene(scene);
            view->setPointOfView(scene->cameraNode());
            if (resized) {
                view->setBoundsSize({static_cast<float>(size.width()), static_cast<float>(size.height())});
                scene->relayoutInScnViewVisibleFrame(visibleFrame(size));
            }
            const QRectF frame = visibleFrame(size);
            const QRectF drawn = drawnArea(*scene, *view);
            const std::string context = std::to_string(int(size.width())) + "x" +
                                        std::to_string(int(size.height())) + (resized ? " resized" : "");
            EXPECT_TRUE(frame.contains(drawn)) << context;
            EXPECT_NEAR(drawn.center().x(), frame.center().x(), 0.5) << context;
            // It fills the frame in the direction that binds it, as on the phone.
            EXPECT_GT(std::max(drawn.width() / frame.width(), drawn.height() / frame.height()), 0.75)
                << context;
        }
    }
    // The phone's own framing in the tall window: a third of 20 units over 1.2.
    view->setBoundsSize({390, 844});
    scene = GameScene::make(3);
    scene->setCubeOrientation(kRestingTilt);
    scene->setupSceneWithScnViewVisibleFrame(visibleFrame({390, 844}), view, false);
    EXPECT_NEAR(scene->cubieSizeInScene(), 20 / (1.2 * 3), 1e-4);
}

// A new framing scales the cube's containers: the nodes stay in the set-up's units, so turns go on
// placing them where the model puts them, and the camera keeps its distance to the front face.
TEST_F(SceneTest, ANewFramingScalesTheCubeAndTurnsGoOnMatchingTheModel) {
    makeScene(3, 390, 844, kRestingTilt);
    const double setUp = scene->cubieSize();
    view->setBoundsSize({1600, 1000});
    scene->relayoutInScnViewVisibleFrame(visibleFrame({1600, 1000}));
    const double k = scene->cubieSizeInScene() / setUp;
    EXPECT_LT(k, 1.0);
    EXPECT_NEAR(scene->cubieNodesContainer()->scale().x, k, 1e-6);
    EXPECT_NEAR(scene->cubesOrnamentsContainer()->scale().y, k, 1e-6);
    EXPECT_EQ(scene->cubieSize(), setUp);
    EXPECT_NEAR(scene->cameraNode()->position().z, 3 * scene->cubieSizeInScene() / 2 + kReferenceDistance,
                1e-4);
    scene->rotateLayers(CubeTurn{{2}, ZZAxisIndex{0}, 1, true}, 0.25, {});
    loop.advance(1.0);
    expectNodesMatchModel("after a turn at the new size");
}
