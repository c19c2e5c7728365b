/*
 * Checks turns, undos, drags and hit tests of the cube against its model. A turn is started with a
 * duration and a completion, the virtual clock is moved on, and the nodes' shown poses are read on
 * the way and at the end. The model and the nodes must agree once a turn is committed; the
 * completion runs first, and the delegate is told afterwards through the loop. Tests that list
 * delegate messages therefore run the loop before comparing.
 */
#include "SceneTestSupport.h"
#include "platform/scene3d/Transaction.h"
#include "scene/GuidingLineNodes.h"

#include <cmath>
#include <random>

namespace {

constexpr double kHalfPi = 1.5707963267948966;

// The angle about +X that turns `from` into `to`.
double angleAboutX(scene3d::Vec3 from, scene3d::Vec3 to) {
    // Uses the cross and dot products of the y and z parts and ignores x. From (0, 1, 0) to (0, 0,
    // 1) gives +90 degrees; the result lies between -180 and 180.
    return std::atan2(from.y * to.z - from.z * to.y, from.y * to.y + from.z * to.z);
}

} // namespace

TEST_F(SceneTest, NodePosesEqualTheModelAfterEveryCommittedTurnForEveryOrder) {
    // A fixed seed makes a failure repeatable, and the order and step in the message locate it.
    std::mt19937 random(1234);
    for (int n = 1; n <= 7; ++n) {
        makeScene(n);
        for (int step = 0; step < 24; ++step) {
            std::set<int> layers;
            for (int l = 0; l < n; ++l)
                if (random() % 3 == 0)
                    layers.insert(l);
            // Each layer is chosen with a chance of one in three, so the set may be empty; then
            // one layer is taken.
            if (layers.empty())
                layers.insert(static_cast<int>(random() % n));
            const int axis = static_cast<int>(random() % 6);
            // Runs from -2 to 2, so half turns and turns of direction 0 occur too.
            const int direction = static_cast<int>(random() % 5) - 2;
            const bool whole = random() % 5 == 0;
            const std::string context = "order " + std::to_string(n) + " step " + std::to_string(step);
            // One step in four is animated and the others are immediate, so both ways of
            // committing act on the same scrambled cube.
            if (step % 4 == 0) {
                bool done = false;
                scene->rotateLayers(turn(whole ? ZZAllLayers(n) : layers, axis, direction, !whole), 0.25,
                                    [&](const CubeTurn&) { done = true; });
                // Exactly the duration: the completion must have run by then, not a frame later.
                loop.advance(0.25);
                ASSERT_TRUE(done) << context;
            } else {
                scene->rotateLayers(turn(whole ? ZZAllLayers(n) : layers, axis, direction, !whole), {});
            }
            // Compared after each step, since an error in a pose would be carried on by the turns
            // that follow.
            expectNodesMatchModel(context);
        }
    }
}

TEST_F(SceneTest, AnimatedTurnEasesToTheHalfAngleAtHalfTimeAndCompletesBeforeTheDelegateHears) {
    auto delegate = std::make_shared<RecordingDelegate>(loop);
    makeScene(3);
    scene->setDelegate(delegate);
    loop.runPending();
    // Holds the node itself, because the position's occupant changes when the turn is committed.
    const auto corner = scene->_cubeNodeAtGridPosition({2, 2, 2});
    const scene3d::Vec3 start = corner->presentationPosition();
    std::vector<double> completions;
    const double t0 = loop.now();
    // R: the right layer about +X, clockwise seen from the right.
    scene->rotateLayers(turn({2}, 0, -1), 0.25, [&](const CubeTurn& committed) {
        EXPECT_TRUE(committed.guidingLineNodesGenerated.empty());
        completions.push_back(loop.now() - t0);
        // Inside the completion the delegate may have heard of the set-up at most, never of this
        // turn.
        EXPECT_TRUE(delegate->events.empty() || delegate->events.back() == "setup");
    });
    // Eased in over the first half: a quarter of the way in time, well short of a quarter of the angle.
    loop.advance(0.0625);
    // A quarter of the duration. The angle is negative, so being greater than -0.2 quarter turns
    // means less than 18 degrees have been covered.
    EXPECT_GT(angleAboutX(start, corner->presentationPosition()), -0.2 * kHalfPi);
    loop.advance(0.0625);
    // The easing is symmetric, so at half time the corner stands at exactly 45 degrees.
    const scene3d::Vec3 half =
        scene3d::Quat::fromAxisAngle({1, 0, 0}, static_cast<float>(-kHalfPi / 2)).rotate(start);
    EXPECT_LT(scene3d::length(corner->presentationPosition() - half), 1e-4f);
    EXPECT_TRUE(completions.empty());
    // Eased out over the second: three quarters of the way in time, past three quarters of the angle.
    loop.advance(0.0625);
    // Three quarters of the time, and more than 72 of the 90 degrees are done.
    EXPECT_LT(angleAboutX(start, corner->presentationPosition()), -0.8 * kHalfPi);
    loop.advance(0.0625);
    ASSERT_EQ(completions.size(), 1u);
    EXPECT_NEAR(completions[0], 0.25, 1e-12);
    // Further time must not run the completion again.
    loop.advance(1);
    EXPECT_EQ(completions.size(), 1u);
    EXPECT_EQ(delegate->events, (std::vector<std::string>{"setup", "rotated 0 -1"}));
    EXPECT_NEAR(delegate->times[0] - t0, 0.25, 1e-12)
        << "posted right after the completion, same virtual time";
    expectNodesMatchModel("after R");
}

TEST_F(SceneTest, ChainedTurnsCompleteOnceEachInOrderAtExactTimes) {
    auto delegate = std::make_shared<RecordingDelegate>(loop);
    makeScene(3);
    scene->setDelegate(delegate);
    loop.runPending();
    std::vector<std::pair<std::string, double>> log;
    const double t0 = loop.now();
    // The second turn is started from within the first one's completion, so the scene has to be
    // ready for a new turn by then. It begins at 0.2 and ends at 0.5.
    scene->rotateLayers(turn({2}, 0, 1), 0.2, [&](const CubeTurn&) {
        log.emplace_back("first", loop.now() - t0);
        scene->rotateLayers(turn({0}, 2, 2), 0.3,
                            [&](const CubeTurn&) { log.emplace_back("second", loop.now() - t0); });
    });
    // One large step covers both turns. The times in the log show that callbacks run at their due
    // moments and not at the end of the step.
    loop.advance(2);
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].first, "first");
    EXPECT_NEAR(log[0].second, 0.2, 1e-12);
    EXPECT_EQ(log[1].first, "second");
    EXPECT_NEAR(log[1].second, 0.5, 1e-12);
    EXPECT_EQ(delegate->events, (std::vector<std::string>{"setup", "rotated 0 1", "rotated 2 2"}));
    expectNodesMatchModel("after two turns");
}

TEST_F(SceneTest, ATurnBegunInThePastKeepsItsScheduleThoughItsFirstHalfEndsLate) {
    makeScene(3);
    loop.advance(1);
    // The first half was due before the turn was even asked for, so its completion runs late; the second
    // half still begins when the first was due.
    const double begin = loop.now() - 0.1875;
    double completed = -1;
    scene3d::Transaction::begin();
    // The turn began 0.1875 ago. Its first half was due at 0.125, which is 0.0625 ago, and its end
    // is still 0.0625 ahead.
    scene3d::Transaction::setBeginTime(begin);
    scene->rotateLayers(turn({2}, 0, 1), 0.25, [&](const CubeTurn&) { completed = loop.now(); });
    scene3d::Transaction::commit();
    loop.advance(1);
    // Had the second half been counted from the late completion, the end would come 0.0625 too
    // late.
    EXPECT_NEAR(completed, begin + 0.25, 1e-12);
    expectNodesMatchModel("after a late turn");
}

TEST_F(SceneTest, ZeroDurationTurnCompletesOnTheNextFrameInTheSameOrder) {
    auto delegate = std::make_shared<RecordingDelegate>(loop);
    makeScene(3);
    scene->setDelegate(delegate);
    loop.runPending();
    std::vector<std::string> order;
    // A duration of zero and a tiny one have to behave alike.
    for (double d : {0.0, 0.0001}) {
        order.clear();
        scene->rotateLayers(turn({1}, 4, 1), d, [&](const CubeTurn&) { order.push_back("completion"); });
        order.push_back("returned");
        loop.runPending();
        // The completion must not run inside the call that starts the turn, so a caller can finish
        // its own work first.
        EXPECT_EQ(order, (std::vector<std::string>{"returned", "completion"})) << d;
        EXPECT_EQ(delegate->events.back(), "rotated 4 1");
    }
    expectNodesMatchModel("after two quick turns");
}

TEST_F(SceneTest, TurnOfDirectionZeroChangesNothingAndPostsNothing) {
    auto delegate = std::make_shared<RecordingDelegate>(loop);
    makeScene(3);
    scene->setDelegate(delegate);
    loop.runPending();
    const std::string before = scene->cubeModel()->convertCubeToFaceletsString();
    CubeTurn withLines = turn({0}, 0, 0);
    withLines.addGuidingLines = true;
    // Commits directly, without animation. Guiding lines are asked for, yet a turn that moves
    // nothing makes none.
    EXPECT_TRUE(scene->cubeNodesDidRotateWithLayers(withLines).guidingLineNodesGenerated.empty());
    bool done = false;
    // The animated way must still run its completion, or a caller waiting for it would hang.
    scene->rotateLayers(turn({0}, 0, 0), 0.2, [&](const CubeTurn& committed) {
        done = true;
        EXPECT_TRUE(committed.guidingLineNodesGenerated.empty());
    });
    loop.advance(1);
    EXPECT_TRUE(done);
    EXPECT_EQ(scene->cubeModel()->convertCubeToFaceletsString(), before);
    // Only the set-up is reported; a turn of direction 0 sends no message.
    EXPECT_EQ(delegate->events, std::vector<std::string>{"setup"});
}

TEST_F(SceneTest, UndoRestoresPosesAndModelAndReportsTheUndoneDirection) {
    auto delegate = std::make_shared<RecordingDelegate>(loop);
    makeScene(3);
    scene->setDelegate(delegate);
    const std::string solved = scene->cubeModel()->convertCubeToFaceletsString();
    scene->rotateLayers(turn({2}, 0, 1), {});
    loop.runPending();
    // Taken after the turn, so this is the cubie the turn brought here.
    const auto corner = scene->_cubeNodeAtGridPosition({2, 0, 2});
    const scene3d::Vec3 before = corner->presentationPosition();
    bool done = false;
    // The undo is given the turn as it was made, with direction 1, and moves the opposite way
    // itself.
    scene->undoRotateLayers(turn({2}, 0, 1), 0.25, [&] { done = true; });
    // Each step is a quarter of the duration, so the corner should have gone back 22.5, 45 and
    // 67.5 degrees. The undo is linear, unlike the eased turn.
    for (const double fraction : {0.25, 0.5, 0.75}) {
        loop.advance(0.0625);
        EXPECT_NEAR(angleAboutX(before, corner->presentationPosition()), -fraction * kHalfPi, 1e-4)
            << "linear in time, at " << fraction;
    }
    EXPECT_FALSE(done);
    loop.advance(0.0625);
    EXPECT_TRUE(done);
    EXPECT_EQ(scene->cubeModel()->convertCubeToFaceletsString(), solved);
    expectNodesMatchModel("after undo");
    loop.runPending();
    // The message names the direction of the turn that was undone, 1, not that of the motion.
    EXPECT_EQ(delegate->events, (std::vector<std::string>{"setup", "rotated 0 1", "undone 0 1 removed 0"}));
}

TEST_F(SceneTest, UndoOfZeroDurationJumpsToTheEndWithoutNaN) {
    makeScene(3);
    scene->rotateLayers(turn({0, 1}, 2, -1), {});
    bool done = false;
    // With no duration the elapsed share would be zero divided by zero, so the end has to be
    // reached without computing it.
    scene->undoRotateLayers(turn({0, 1}, 2, -1), 0, [&] { done = true; });
    loop.runPending();
    EXPECT_TRUE(done);
    for (const auto& node : scene->allCubieNodes()) {
        const scene3d::Vec3 p = node->presentationPosition();
        // Tested apart from the model comparison, so that a bad number is reported as such at the
        // first node.
        ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
    }
    expectNodesMatchModel("after instant undo");
}

// A horizontal gesture turns the whole cube about +Y, any other about +X.
TEST_F(SceneTest, AWholeCubeGestureTurnsAboutYWhenHorizontalAndAboutXOtherwise) {
    // Pairs of gesture direction and expected axis index: 1 gives index 2, which is +Y, and 2
    // gives index 0, which is +X.
    for (const auto& [gesture, axis] : {std::pair{1, 2}, std::pair{2, 0}}) {
        makeScene(3);
        bool done = false;
        scene->rotateCubeWithGestureDirection(gesture, -1, 0.25, [&] { done = true; });
        loop.advance(0.3);
        ASSERT_TRUE(done) << "gesture " << gesture;
        // A separate model turned directly gives the expected state, so the gesture's choice of
        // axis is tested without relying on the scene.
        ZZCubeModel expected(3);
        expected.rotateCubeLayers(ZZAllLayers(3), axis, -1);
        EXPECT_EQ(scene->cubeModel()->convertCubeToFaceletsString(), expected.convertCubeToFaceletsString())
            << "gesture " << gesture;
        expectNodesMatchModel("after the gesture's turn");
    }
}

TEST_F(SceneTest, WholeCubeTurnsCarryGuidingLinesAndUndoReportsNoRemovedLines) {
    auto delegate = std::make_shared<RecordingDelegate>(loop);
    makeScene(3);
    scene->setDelegate(delegate);
    auto line =
        SCNGuidingLineNode::guidingLineNodeWithGridCenterPosFrom({-1, 1, 1}, 0, {1, 1, 1}, 0, 0, "", 1, 0.05);
    auto label = scene3d::Node::make();
    line->setTextNode(label);
    // The line must hang under the ornaments container, where the cube's turns reach it.
    scene->cubesOrnamentsContainer()->addChildNode(line);
    bool done = false;
    scene->rotateCubeWithGestureDirection(1, 1, 0.25, [&] { done = true; });
    loop.advance(0.125);
    // Half way, the y part of the rotation is the sine of 22.5 degrees, about 0.38, while a line
    // left behind would show 0.
    EXPECT_GT(std::abs(line->presentationOrientation().y), 0.1f) << "the line turns with the cube";
    loop.advance(0.125);
    ASSERT_TRUE(done);
    const ZZQuaternion y90 = ZZQuaternionMakeWithAxisAngle(ZZVector3i{0, 1, 0}, static_cast<float>(kHalfPi));
    // The settled orientation, from which later turns go on, has to be updated as well as the one
    // shown.
    EXPECT_NEAR(std::abs(line->currentOrientation().y), std::abs(y90.y), 1e-6);
    const scene3d::Quat o = line->orientation();
    // A quaternion and its negative are the same rotation, so the absolute value of the dot
    // product is compared with 1.
    EXPECT_NEAR(std::abs(scene3d::dot(o, toSceneQuaternion(y90))), 1, 1e-6);
    // The label takes the inverse of its parent's rotation, so the two cancel and the text keeps
    // its direction.
    EXPECT_NEAR(std::abs(scene3d::dot(label->orientation(), o.conjugate())), 1, 1e-6)
        << "label stays upright";
    expectNodesMatchModel("after y");

    // A following drag starts where the lines stand.
    scene->rotateLayersByAngle(turn(ZZAllLayers(3), 2, 0, false), 0.0);
    // A drag of angle 0 must leave the line at the quarter turn already made, not put it back to
    // its first orientation.
    EXPECT_NEAR(std::abs(scene3d::dot(line->orientation(), toSceneQuaternion(y90))), 1, 1e-6);

    CubeTurn whole = turn(ZZAllLayers(3), 2, 1, false);
    // The line is listed as made by this turn. For a single layer's undo that could mean removal,
    // but a whole-cube undo must keep it.
    whole.guidingLineNodesGenerated = guidingLineNodesOf({line});
    scene->undoRotateLayers(whole, 0.15, {});
    loop.advance(1);
    EXPECT_EQ(line->parentNode(), scene->cubesOrnamentsContainer()) << "whole-cube undo keeps the lines";
    // A w of 1 is the identity: the undo has taken the line back to where it began.
    EXPECT_NEAR(std::abs(line->currentOrientation().w), 1, 1e-6);
    EXPECT_EQ(delegate->events.back(), "undone 2 1 removed 0");
}

TEST_F(SceneTest, AnimatedGuidingLineTurnEndsAtTheFullAngle) {
    makeScene(3);
    auto line =
        SCNGuidingLineNode::guidingLineNodeWithGridCenterPosFrom({-1, 1, 1}, 0, {1, 1, 1}, 0, 0, "", 1, 0.05);
    scene->cubesOrnamentsContainer()->addChildNode(line);
    bool done = false;
    // Calls the lines' own animation without turning the cube, so its course can be checked by
    // itself.
    scene->_rotateGuidingLinesAroundAxisIndex(0, -1, 0.25, [&] { done = true; });
    loop.advance(0.125);
    const scene3d::Quat half = scene3d::Quat::fromAxisAngle({1, 0, 0}, static_cast<float>(-kHalfPi / 2));
    // Direction -1 about +X gives -45 degrees at half time.
    EXPECT_NEAR(std::abs(scene3d::dot(line->orientation(), half)), 1, 1e-5) << "linear in time";
    loop.advance(0.125);
    EXPECT_TRUE(done);
    const scene3d::Quat full = scene3d::Quat::fromAxisAngle({1, 0, 0}, static_cast<float>(-kHalfPi));
    EXPECT_NEAR(std::abs(scene3d::dot(line->orientation(), full)), 1, 1e-5);
}

TEST_F(SceneTest, DragAngleIsAQuarterTurnPerCubeWidthOnScreen) {
    for (double zoom : {1.0, 0.5}) {
        makeScene(3);
        scene->setCubeZoom(zoom);
        const double cameraZ = scene->cameraNode()->position().z;
        // The cube's width on screen, which shrinks as the camera moves away. At zoom 0.5 a
        // shorter drag therefore makes the same quarter turn.
        const double a = scene->cubieSize() * 3 * 200 / (std::tan(M_PI / 12) * cameraZ);
        EXPECT_NEAR(scene->convertGestureRotationAngleFromTranslation(a), kHalfPi, 1e-4) << zoom;
        // The two conversions must be inverses of each other at each zoom.
        EXPECT_NEAR(scene->convertGestureTranslationFromRotationAngle(kHalfPi), a, 1e-3) << zoom;
    }
}

TEST_F(SceneTest, HitTestFindsTheCubieAndFaceUnderEachProjectedStickerCentre) {
    makeScene(3, 400, 800, {0.34906584f, 0, 0});
    // Two turns first, so that some cubies are away from home and turned. A hit that reported a
    // node's home place or its own side would then be noticed.
    scene->rotateLayers(turn({2}, 0, -1), {});
    scene->rotateLayers(turn({2}, 2, 1), {});
    const double s = scene->cubieSize();
    for (const ZZCubie& cubie : scene->cubeModel()->allCubies()) {
        // The front and the up face are the two that this tilt turns towards the camera.
        for (int face : {0, 4}) {
            if (!cubie.isCurrentFaceletVisibleAt(face))
                continue;
            const ZZVector3i d = ZZDirectionOfFaceIndex(face);
            // The point lies on the box's surface, and the box is 0.995 of a cubie wide.
            const scene3d::Vec3 local =
                modelPosition(cubie) + toSceneVector(d) * static_cast<float>(0.995 * s / 2);
            const scene3d::Vec3 world = scene->cubieNodesContainer()->worldTransform().transformPoint(local);
            const scene3d::Vec3 point = view->projectPoint(world);
            const auto hits = view->hitTest({point.x, point.y});
            ASSERT_FALSE(hits.empty());
            const auto node = std::dynamic_pointer_cast<SCNCubeNode>(hits[0].node);
            ASSERT_TRUE(node) << "a cubie is nearest";
            SCOPED_TRACE(ZZStringFromVector3i(cubie.gridPosition()) + " face " + std::to_string(face) +
                         " hit " + node->description());
            EXPECT_EQ(node->cubie(), &cubie);
            // The hit's normal is in the node's own space. The node's orientation brings it into
            // the container's space, where the face directions hold without the tilt.
            const scene3d::Vec3 normal = node->orientation().rotate(hits[0].localNormal);
            EXPECT_LT(scene3d::length(normal - toSceneVector(d)), 1e-4f)
                << node->description() << " face " << face;
        }
    }
}

TEST_F(SceneTest, NodeLookupOfAnUnknownPositionIsAProgrammingError) {
    makeScene(2);
    // Positions of order 2 run from 0 to 1, so no cubie can stand at 5. The lookup throws instead
    // of returning null, and callers need no check.
    EXPECT_THROW(scene->_cubeNodeAtGridPosition({5, 5, 5}), std::logic_error);
}
