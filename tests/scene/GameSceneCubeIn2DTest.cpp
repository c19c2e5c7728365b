/*
 * Drives a scene's show and hide of its second, flat view with a loop that the tests advance by
 * hand, so each stage is read at a known time. A show takes 0.75 s: the cube shrinks and moves
 * down for 0.5 s, then the view grows for 0.25 s. A hide takes the view away first and then
 * restores the cube. The fixture's counters tell how often completions ran, and
 * expectViewFollowsModel compares the view's balls with the cube model after turns made before,
 * during and after a show.
 */
#include "OrbitTestSupport.h"
#include "SceneTestSupport.h"
#include "model/GameSettings.h"

namespace {

constexpr double kHalfPi = 1.5707963267948966;

class GameSceneCubeIn2D : public SceneTest {
protected:
    void expectNear(scene3d::Vec3 actual, scene3d::Vec3 expected, const std::string& what) const {
        EXPECT_NEAR(actual.x, expected.x, 1e-4) << what;
        EXPECT_NEAR(actual.y, expected.y, 1e-4) << what;
        EXPECT_NEAR(actual.z, expected.z, 1e-4) << what;
    }
    // The completion adds to the caller's counter rather than setting a flag, so a completion that
    // ran twice or not at all shows up in the count. The counter must outlive all pending work in
    // the loop.
    void show(QRectF frame, QSizeF bounds, int* completions) {
        scene->showCubeIn2DSceneWithScnViewVisibleFrame(frame, bounds, [completions] { ++*completions; });
    }
    void hide(QRectF frame, QSizeF bounds, int* completions) {
        scene->hideCubeIn2DSceneWithScnViewVisibleFrame(frame, bounds, [completions] { ++*completions; });
    }
    // ASSERT_TRUE leaves only this helper when there is no view. It guards the dereference below,
    // but the calling test goes on.
    void expectViewFollowsModel(const std::string& context) const {
        ASSERT_TRUE(scene->scnScene_cubeIn2D()) << context;
        expectSpheresFollowModel(*scene->scnScene_cubeIn2D(), *scene->cubeModel(), context);
    }
};

} // namespace

TEST_F(GameSceneCubeIn2D, ShowShrinksTheCubeIntoTheLowerPartThenGrowsTheViewAboveIt) {
    // An 800 x 400 view whose bars leave 320 points: a GL frame of 20 x 8 from y = 1 of a 10 high view;
    // cubie 8 / 3.6; margin 0.05 * s * 3 / 2; cube part 0.55 of the rest, the view the other 0.45.
    view = std::make_shared<scene3d::SceneView>();
    view->setBoundsSize({800, 400});
    scene = GameScene::make(3);
    scene->setupSceneWithScnViewVisibleFrame(QRectF(0, 40, 800, 320), view, false);
    // With 800 points for 20 units, s is about 2.222 and margin 0.167. Of the remaining 7.833
    // units the cube part hc gets 4.308 and the view h2 gets 3.525.
    const double s = 8 / 3.6, margin = 0.05 * s * 1.5, hc = 0.55 * (8 - margin), h2 = 8 - margin - hc;
    const QRectF frame(0, 40, 800, 320);
    const QSizeF bounds(800, 400);
    const scene3d::Vec3 resting = scene->cubeRootNode()->position();
    int shown = 0;
    show(frame, bounds, &shown);
    // The view exists from the start, folded and hidden.
    ASSERT_TRUE(scene->cubeIn2DRootNode());
    EXPECT_TRUE(scene->cubeIn2DRootNode()->isHidden());
    EXPECT_FLOAT_EQ(scene->cubeIn2DRootNode()->scale().x, 0.1f);
    // Heights are counted from the bottom of the view, and the final -5 moves them to the origin
    // in the middle of its 10 units: 1 + 4.308 + 0.167 + 1.763 - 5 = 2.238. The depth 1.5 * s is
    // half the cube's edge, which puts the view level with the front face.
    expectNear(scene->cubeIn2DRootNode()->position(),
               {0, static_cast<float>(1 + hc + margin + h2 / 2 - 5), static_cast<float>(1.5 * s)},
               "view position");
    loop.advance(0.5);
    // The whole cube is scaled to fit its part: 4.308 / 8 is about 0.539, centred at 1 + 2.154 - 5
    // = -1.846.
    const float scale = static_cast<float>(hc / 8);
    EXPECT_NEAR(scene->cubeRootNode()->scale().x, scale, 1e-5);
    expectNear(scene->cubeRootNode()->position(), {0, static_cast<float>(1 + hc / 2 - 5), 0}, "shrunk cube");
    EXPECT_FALSE(scene->cubeIn2DRootNode()->isHidden());
    EXPECT_EQ(shown, 0);
    loop.advance(0.25);
    EXPECT_FLOAT_EQ(scene->cubeIn2DRootNode()->scale().x, 1.0f);
    // The growth ends at exactly 0.75 s, so work still queued for that moment is run before the
    // count is read.
    loop.runPending();
    EXPECT_EQ(shown, 1);
    const auto& orbit = scene->scnScene_cubeIn2D()->cubeIn2DScene();
    // Six sides of nine facelets each.
    EXPECT_EQ(orbit.faceletBallNodes().size(), 54u);
    // The view fills the upper part: (20, h2) bounds its rings.
    EXPECT_LE(orbit.layout()->contentSize.height(), h2 + 1e-6);
    EXPECT_NEAR(orbit.layout()->contentSize.height(), h2, 1e-6);

    int hidden = 0;
    hide(frame, bounds, &hidden);
    // The hide runs the stages backwards: the view is gone after the first 0.25 s, while the cube
    // needs another 0.5 s to return.
    loop.advance(0.25);
    EXPECT_FALSE(scene->cubeIn2DRootNode());
    EXPECT_FALSE(scene->scnScene_cubeIn2D());
    // Looks through the cube root's siblings: apart from the cube itself, no node there may still
    // hold children.
    for (const auto& child : scene->cubeRootNode()->parentNode()->childNodes())
        EXPECT_TRUE(child->childNodes().empty() || child == scene->cubeRootNode()) << "no view left behind";
    loop.advance(0.5);
    loop.runPending();
    EXPECT_EQ(hidden, 1);
    EXPECT_EQ(scene->cubeRootNode()->scale(), (scene3d::Vec3{1, 1, 1}));
    expectNear(scene->cubeRootNode()->position(), resting, "cube back where set-up put it");
    // Two more seconds would bring out a late or repeated completion of either animation.
    loop.advance(2);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(hidden, 1);
}

TEST_F(GameSceneCubeIn2D, OnATallFrameTheCubeKeepsItsSizeAndOnlyMovesDown) {
    // 400 x 800: a GL frame of 20 x 40, so the cube part (0.55 of 40 less the margin) is wider than tall
    // enough for the whole cube.
    makeScene(3, 400, 800);
    int shown = 0;
    show(QRectF(0, 0, 400, 800), QSizeF(400, 800), &shown);
    loop.advance(0.75);
    // Here s is 5.556 and hc is 21.77, more than the 20 units the cube takes with its surroundings
    // (3.6 * s). The ratio is above 1, so the scale stays at 1, and the centre goes to 10.885 - 20
    // = -9.115.
    const double s = 20 / 3.6, hc = 0.55 * (40 - 0.05 * s * 1.5);
    EXPECT_FLOAT_EQ(scene->cubeRootNode()->scale().x, 1.0f);
    expectNear(scene->cubeRootNode()->position(), {0, static_cast<float>(hc / 2 - 20), 0}, "cube moved down");
}

TEST_F(GameSceneCubeIn2D, HidingWhileHiddenCompletesBeforeReturningAndForwardsDoNothing) {
    makeScene(2);
    int hidden = 0;
    // The loop isn't advanced before the count is read, so the completion has to run inside the
    // call.
    hide(QRectF(0, 0, 400, 800), QSizeF(400, 800), &hidden);
    EXPECT_EQ(hidden, 1);
    bool turned = false;
    scene->_cubeIn2D_beginOnFlyRotatingFaceletBallsWithRotationAxis(0, {1});
    scene->_cubeIn2D_rotateCubeFaceletBalls_onFlyWithCurrentAngle(0.4);
    scene->_cubeIn2D_endOnFlyRotatingCubeFaceletBalls();
    scene->_cubeIn2D_cancelOnFlyRotatingFaceletBallsWithRotationAxis();
    // Even without a view the completion must run, and at once despite the 0.25 s duration, or a
    // caller waiting for the balls would never go on.
    scene->_cubeIn2D_rotateCubeFaceletBallsWithLayers({1}, 0, 1, 0.25, [&] { turned = true; });
    EXPECT_TRUE(turned);
    EXPECT_FALSE(scene->scnScene_cubeIn2D());
}

// GameScene::make alone is not enough: a show needs the set-up first and throws std::logic_error
// without it.
TEST_F(GameSceneCubeIn2D, ShowingBeforeSetUpIsAProgrammingError) {
    scene = GameScene::make(3);
    EXPECT_THROW(
        scene->showCubeIn2DSceneWithScnViewVisibleFrame(QRectF(0, 0, 400, 800), QSizeF(400, 800), {}),
        std::logic_error);
}

TEST_F(GameSceneCubeIn2D, TurnsThatStartWhileTheCubeIsStillShrinkingReachTheView) {
    makeScene(3);
    int shown = 0;
    show(QRectF(0, 0, 400, 800), QSizeF(400, 800), &shown);
    loop.advance(0.1);
    // A drag that begins while the cube shrinks and is let go after the view has grown.
    const CubeTurn right{.layers = {2}, .axis = 0};
    scene->rotateLayersByAngle(right, 0.5);
    // The view is still hidden at 0.1 s, but its scene already exists and takes the drag, so no
    // angle is lost by the time it appears.
    EXPECT_TRUE(scene->scnScene_cubeIn2D()->cubeIn2DScene().isOnFlyRotating());
    loop.advance(0.8);
    EXPECT_EQ(shown, 1);
    // The angle is the total since the drag began, not a step added to the earlier 0.5. Turning
    // the nodes doesn't change the model; the commit below does that and ends the view's drag
    // state.
    scene->rotateLayersByAngle(right, kHalfPi);
    scene->cubeNodesDidRotateWithLayers(right.withRotationDirection(1));
    EXPECT_FALSE(scene->scnScene_cubeIn2D()->cubeIn2DScene().isOnFlyRotating());
    expectViewFollowsModel("after a drag across the show");
    // An animated turn that starts as soon as the next show begins and ends after it.
    int hidden = 0;
    hide(QRectF(0, 0, 400, 800), QSizeF(400, 800), &hidden);
    loop.advance(1);
    show(QRectF(0, 0, 400, 800), QSizeF(400, 800), &shown);
    bool committed = false;
    scene->rotateLayers({.layers = {0}, .axis = 2, .rotationDirection = 1}, 0.25,
                        [&](const CubeTurn&) { committed = true; });
    loop.advance(1);
    EXPECT_TRUE(committed);
    EXPECT_EQ(shown, 2);
    expectViewFollowsModel("after a turn during the show");
}

TEST_F(GameSceneCubeIn2D, EveryKindOfSceneTurnReachesTheShownView) {
    // In order 1 the layers n - 1 and 0 are the same one, so the outer-layer turns below also
    // cover a cube with a single layer.
    for (int n : {1, 2, 4}) {
        makeScene(n);
        int shown = 0;
        show(QRectF(0, 0, 400, 800), QSizeF(400, 800), &shown);
        loop.advance(0.8);
        ASSERT_EQ(shown, 1);
        const std::string order = "order " + std::to_string(n);
        // Animated, whole-cube, at once, an undo, and a drag given up, then one of other layers committed.
        scene->rotateLayers({.layers = {n - 1}, .axis = 3, .rotationDirection = -1}, 0.25, {});
        loop.advance(0.3);
        expectViewFollowsModel(order + " after an animated turn");
        scene->rotateCubeWithGestureDirection(2, 1, 0.25, {});
        loop.advance(0.3);
        expectViewFollowsModel(order + " after a whole-cube turn");
        const CubeTurn front{.layers = {n - 1}, .axis = 4, .rotationDirection = 1};
        scene->rotateLayers(front, {});
        expectViewFollowsModel(order + " after a turn at once");
        bool undone = false;
        scene->undoRotateLayers(front, 0.15, [&] { undone = true; });
        // Halfway through the 0.15 s undo the view must be turning along with the cube. The next
        // 0.1 s takes the clock past its end.
        loop.advance(0.075);
        EXPECT_TRUE(scene->scnScene_cubeIn2D()->cubeIn2DScene().isOnFlyRotating()) << order;
        loop.advance(0.1);
        EXPECT_TRUE(undone);
        expectViewFollowsModel(order + " after an undo");
        scene->rotateLayersByAngle({.layers = {0}, .axis = 0}, 0.7);
        // Going back to a total angle of 0 gives the drag up with no commit, which leaves the view
        // free for a drag of other layers.
        scene->rotateLayersByAngle({.layers = {0}, .axis = 0}, 0);
        expectViewFollowsModel(order + " after a drag given up");
        const CubeTurn wholeCube = CubeTurn::wholeCube(n, 2, 0);
        // The drag passes one quarter (-1.571) on its way to three (-4.712), so the view can't
        // assume that a drag ends within a quarter turn.
        scene->rotateLayersByAngle(wholeCube, -2.0);
        scene->rotateLayersByAngle(wholeCube, -3 * kHalfPi);
        // One commit stands for one quarter turn, so three quarters take three commits in the same
        // direction.
        for (int q = 0; q < 3; ++q)
            scene->cubeNodesDidRotateWithLayers(wholeCube.withRotationDirection(-1));
        expectViewFollowsModel(order + " after a whole-cube drag of three quarters");
    }
}

TEST_F(GameSceneCubeIn2D, AHideDuringTheShowEndsItAndLeavesTheCubeAsSetUp) {
    makeScene(3, 800, 400);
    const QRectF frame(0, 0, 800, 400);
    const QSizeF bounds(800, 400);
    const scene3d::Vec3 resting = scene->cubeRootNode()->position();
    int shown = 0, hidden = 0;
    show(frame, bounds, &shown);
    loop.advance(0.3);
    // At 0.3 s the cube is still shrinking. Unlike a hide while hidden, this one has an animation
    // to run, so its completion must wait.
    hide(frame, bounds, &hidden);
    EXPECT_EQ(hidden, 0);
    loop.advance(0.75);
    loop.runPending();
    EXPECT_EQ(hidden, 1);
    EXPECT_FALSE(scene->cubeIn2DRootNode());
    EXPECT_EQ(scene->cubeRootNode()->scale(), (scene3d::Vec3{1, 1, 1}));
    expectNear(scene->cubeRootNode()->position(), resting, "cube back where set-up put it");
    loop.advance(2);
    EXPECT_EQ(shown, 0) << "a show that was overtaken never reports the view shown";
    // The scene is hidden again, so the next show works as the first.
    show(frame, bounds, &shown);
    loop.advance(0.8);
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(scene->scnScene_cubeIn2D());
}

TEST_F(GameSceneCubeIn2D, AHideDuringAHideCompletesWithItAndAShowDuringAHideFollowsIt) {
    makeScene(2);
    const QRectF frame(0, 0, 400, 800);
    const QSizeF bounds(400, 800);
    int shown = 0, hidden = 0;
    show(frame, bounds, &shown);
    // A second show during the first joins it: one animation, but both completions run, hence 2.
    show(frame, bounds, &shown);
    loop.advance(0.8);
    EXPECT_EQ(shown, 2);
    hide(frame, bounds, &hidden);
    loop.advance(0.3);
    hide(frame, bounds, &hidden);
    // Asked for 0.3 s into the hide, this show has to wait for its end at 0.75 s. At 0.8 s both
    // hides have completed while the count of shows is still 2; the show ends at about 1.5 s,
    // within the next 0.8 s.
    show(frame, bounds, &shown);
    EXPECT_EQ(hidden, 0);
    loop.advance(0.5);
    EXPECT_EQ(hidden, 2);
    EXPECT_EQ(shown, 2);
    loop.advance(0.8);
    EXPECT_EQ(shown, 3);
    expectViewFollowsModel("shown again after the hides");
}

TEST_F(GameSceneCubeIn2D, TheLightingSwitchReachesTheBallsButNotTheRings) {
    makeScene(2);
    int shown = 0;
    show(QRectF(0, 0, 400, 800), QSizeF(400, 800), &shown);
    loop.advance(0.8);
    // Switched after the show, so nodes that already exist must change, not just ones built later.
    scene->setUsesPhysicallyBasedLighting(false);
    const auto& orbit = scene->scnScene_cubeIn2D()->cubeIn2DScene();
    auto lightingOf = [](const ZZCubeIn2DScene::NodePtr& node) {
        return ZZCubeIn2DSceneDelegate_SceneKit::sceneNodeOf(node)
            ->geometry()
            ->materials()
            .front()
            ->lightingModel;
    };
    for (const auto& [coords, node] : orbit.faceletBallNodes())
        EXPECT_EQ(lightingOf(node), scene3d::LightingModel::Blinn);
    for (const auto& [coords, node] : orbit.orbitNodes())
        EXPECT_EQ(lightingOf(node), scene3d::LightingModel::PhysicallyBased);
}
