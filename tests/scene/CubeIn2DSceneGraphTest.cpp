/*
 * Builds the orbit view under a bare root node and checks the rings, balls and lights it adds and
 * how turns and drags move the balls. Time passes only through loop.advance, so the moments at
 * which moves end can be checked exactly. A turn of the view does not touch the model: the tests
 * turn the model themselves with the same layers, axis and sign, and then compare the spheres with
 * it.
 */
#include "OrbitTestSupport.h"
#include "SceneTestSupport.h"
#include "model/GameResource.h"
#include "model/GameSettings.h"
#include "scene/SCNScene_CubeIn2D.h"
#include "scene/ZZCubeIn2DSceneDelegate_SceneKit.h"

#include <cmath>

namespace {

class CubeIn2DSceneGraph : public SceneTest {
protected:
    // Starts afresh with a solved model, a new root and a new view, all owned by the fixture, so
    // the returned reference holds until the next call.
    SCNScene_CubeIn2D& makeView(int order, QSizeF size = QSizeF(20, 12)) {
        model = std::make_shared<ZZCubeModel>(order);
        root = scene3d::Node::make();
        view = std::make_unique<SCNScene_CubeIn2D>();
        view->setUpSceneWithCubeModel(model, root, size);
        return *view;
    }

    // The scene handles its nodes through an abstract type; the delegate gives the scene3d node
    // behind one.
    static const std::shared_ptr<scene3d::Node>& sphereOf(const ZZCubeIn2DScene::NodePtr& node) {
        return ZZCubeIn2DSceneDelegate_SceneKit::sceneNodeOf(node);
    }

    // The leading :: picks the free function of the same name; without it the name would find this
    // member itself.
    void expectSpheresFollowModel(const std::string& context) const {
        ::expectSpheresFollowModel(*view, *model, context);
    }

    std::shared_ptr<ZZCubeModel> model;
    std::shared_ptr<scene3d::Node> root;
    std::unique_ptr<SCNScene_CubeIn2D> view;
};

} // namespace

TEST_F(CubeIn2DSceneGraph, ThreeByThreeHasNineRingsFiftyFourBallsAndLightsOfItsOwn) {
    makeView(3);
    int rings = 0, holders = 0, lights = 0, ambient = 0;
    for (const auto& child : root->childNodes()) {
        // Children of the root are either lights or parents of rings and ball holders, so a light
        // is counted and skipped. Whatever is not directional counts as ambient.
        if (const auto& light = child->light()) {
            (light->type == scene3d::LightType::Directional ? lights : ambient)++;
            // Lights, rings and balls all carry 16, so these lights share a category with the
            // nodes they are meant for.
            EXPECT_EQ(light->categoryBitMask, 16u);
            if (light->type == scene3d::LightType::Directional) {
                // White 1.0, 1.0 and 0.9 at Euler angles (-36, -27, 0), (-72, -18, 0) and (36, 27, 0)
                // degrees.
                const scene3d::Vec3 e = child->eulerAngles();
                // The x angle alone tells the directional lights apart: about -1.26, -0.63 and
                // 0.63 radians, of which only the last has white 0.9.
                const double white = e.x < -1 ? 1.0 : e.x < 0 ? 1.0 : 0.9;
                EXPECT_DOUBLE_EQ(light->color.r, white);
                const bool known = std::abs(e.x + 0.6283185f) + std::abs(e.y + 0.47123888f) < 1e-5 ||
                                   std::abs(e.x + 1.256637f) + std::abs(e.y + 0.31415924f) < 1e-5 ||
                                   std::abs(e.x - 0.6283185f) + std::abs(e.y - 0.47123888f) < 1e-5;
                EXPECT_TRUE(known) << e.x << ", " << e.y;
            }
            EXPECT_FALSE(light->castsShadow);
            continue;
        }
        for (const auto& node : child->childNodes()) {
            if (node->name() == "ORBIT_NODE") {
                ++rings;
                EXPECT_EQ(node->geometry()->kind(), scene3d::GeometryKind::Torus);
                EXPECT_EQ(node->categoryBitMask(), 16u);
                EXPECT_FALSE(node->castsShadow());
                EXPECT_EQ(node->geometry()->materials().front()->lightingModel,
                          scene3d::LightingModel::PhysicallyBased);
                // Laid into the x-y plane: the torus's own axis (+y) now points along +z.
                const scene3d::Vec3 axis = node->orientation().rotate({0, 1, 0});
                EXPECT_NEAR(axis.z, 1, 1e-6);
                continue;
            }
            ++holders;
            // Each ball hangs from a holder of its own. Turns run as actions on the holder, which
            // carries the sphere along.
            ASSERT_EQ(node->childNodes().size(), 1u);
            const auto& sphere = node->childNodes().front();
            EXPECT_EQ(sphere->name(), "FACELETBALL_NODE");
            EXPECT_EQ(sphere->geometry()->kind(), scene3d::GeometryKind::Sphere);
            EXPECT_EQ(sphere->categoryBitMask(), 16u);
            EXPECT_FALSE(sphere->castsShadow());
        }
    }
    // Three axes with three layers each make 9 rings, and six faces of nine stickers make 54
    // balls.
    EXPECT_EQ(rings, 9);
    EXPECT_EQ(holders, 54);
    EXPECT_EQ(lights, 3);
    EXPECT_EQ(ambient, 1);
    expectSpheresFollowModel("solved");
}

TEST_F(CubeIn2DSceneGraph, AChainedHalfTurnPlaysTwoQuartersOfTheGivenDurationAndCompletesOnceAfterTheSecond) {
    makeView(3);
    std::vector<double> completions;
    const double t0 = loop.now();
    // Each quarter lasts 0.3, so the first ends at 0.3 and the second at 0.6. The steps below stop
    // at 0.25, 0.55 and 0.65, on both sides of those ends.
    view->rotateCubeFaceletBallsWithLayers({2}, 0, 2, 0.3, [&] { completions.push_back(loop.now() - t0); });
    loop.advance(0.25);
    // Mid-way through the first quarter the right face's corner is off its place.
    const auto& nodes = view->cubeIn2DScene().faceletBallNodes();
    const auto& corner = sphereOf(nodes.at(faceletBallCoords(1, {2, 0, 0})));
    EXPECT_TRUE(corner->parentNode()->hasActions());
    loop.advance(0.3);
    EXPECT_TRUE(completions.empty());
    loop.advance(0.1);
    ASSERT_EQ(completions.size(), 1u);
    // The callback sees the moment the move ended, 0.6, although the loop was advanced to 0.65.
    EXPECT_NEAR(completions.front(), 0.6, 1e-9);
    model->rotateCubeLayers({2}, 0, 2);
    expectSpheresFollowModel("after a chained R2");
    loop.advance(1);
    EXPECT_EQ(completions.size(), 1u);
}

TEST_F(CubeIn2DSceneGraph, NoQuartersCompleteAtOnceAndATurnOfDurationZeroBeforeItReturns) {
    makeView(2);
    bool none = false;
    // With nothing to play, the callback runs inside the call and no time has to pass.
    view->rotateCubeFaceletBallsWithLayers({0}, 5, 0, 0.3, [&] { none = true; });
    EXPECT_TRUE(none);
    bool quick = false;
    // Axis 5 is the opposite of axis 4, so sign -1 about it turns the same way as sign 1 about
    // axis 4.
    view->rotateCubeFaceletBallsWithLayers({0}, 5, -1, 0, [&] { quick = true; });
    EXPECT_TRUE(quick);
    model->rotateCubeLayers({0}, 5, -1);
    expectSpheresFollowModel("after a quick turn about -Z");
}

TEST_F(CubeIn2DSceneGraph, BallsTakeTheLightingModelOfTheSettingsWhenTheViewIsBuilt) {
    // Set before makeView, because the balls take their lighting model while the view is built.
    GameSettings::sharedInstance().setPhysicallyBasedLighting(false);
    makeView(2);
    const auto& nodes = view->cubeIn2DScene().faceletBallNodes();
    EXPECT_EQ(sphereOf(nodes.begin()->second)->geometry()->materials().front()->lightingModel,
              scene3d::LightingModel::Blinn);
    // Rings don't follow the setting and stay physically based.
    const auto& ring = sphereOf(view->cubeIn2DScene().orbitNodes().begin()->second);
    EXPECT_EQ(ring->geometry()->materials().front()->lightingModel, scene3d::LightingModel::PhysicallyBased);
}

TEST_F(CubeIn2DSceneGraph, ABallGivenANewMoveMidWayTakesItFromItsStartAndTheEarlierMoveStillCompletes) {
    makeView(3);
    int first = 0, second = 0;
    view->rotateCubeFaceletBallsWithLayers({2}, 2, 1, 0.25, [&] { ++first; });
    loop.advance(0.1);
    // The model takes the first turn before the second begins, which keeps the order view, model,
    // view, model even though the balls are still moving.
    model->rotateCubeLayers({2}, 2, 1);
    view->rotateCubeFaceletBallsWithLayers({2}, 2, 1, 0.25, [&] { ++second; });
    loop.advance(0.01);
    // At 0.11 the first move is far from its 0.25, yet its callback has run: being replaced counts
    // as completing, so a caller waiting for it is not left hanging.
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    loop.advance(0.25);
    EXPECT_EQ(second, 1);
    model->rotateCubeLayers({2}, 2, 1);
    expectSpheresFollowModel("after U' U' with the second begun early");
    // An action left over from the replaced move would shift balls or call back again during this
    // second.
    loop.advance(1);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    expectSpheresFollowModel("a second later");
}

TEST_F(CubeIn2DSceneGraph, ADragShowsTheDraggedBallsAtTheAngleAndCancelPutsThemBack) {
    makeView(3);
    view->_beginOnFlyRotatingFaceletBallsWithRotationAxis(4, {2});
    view->rotateCubeFaceletBalls_onFlyWithCurrentAngle(0.7, 0);
    const auto& nodes = view->cubeIn2DScene().faceletBallNodes();
    const auto& corner = sphereOf(nodes.at(faceletBallCoords(0, {0, 0, 2})));
    // The place at rest comes from the layout, so it is unaffected by the drag that has moved the
    // sphere.
    const QPointF place = view->cubeIn2DScene().layout()->position(faceletBallCoords(0, {0, 0, 2}));
    const scene3d::Vec3 shown = corner->worldTransform().translationPart();
    EXPECT_GT(std::hypot(shown.x - place.x(), shown.y - place.y()), 0.01);
    view->_cancelOnFlyRotatingCubeFaceletBalls();
    expectSpheresFollowModel("after a cancelled drag");
    view->_beginOnFlyRotatingFaceletBallsWithRotationAxis(4, {2});
    // Minus a right angle about axis 4 is the pose that the turn of sign -1 below commits.
    view->rotateCubeFaceletBalls_onFlyWithCurrentAngle(-1.5707963267948966, 0);
    view->_endOnFlyRotatingCubeFaceletBalls();
    // Ending a drag does not record a turn. This turn of duration 0 does, and the null callback
    // shows that a completion is optional.
    view->rotateCubeFaceletBallsWithLayers({2}, 4, -1, 0, nullptr);
    model->rotateCubeLayers({2}, 4, -1);
    expectSpheresFollowModel("after F by a drag");
}
