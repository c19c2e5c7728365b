/*
 * Tests the geometry and bookkeeping of the orbit view without drawing: a recording delegate keeps
 * the rings, balls, drag angles and pending callbacks that the scene hands to it. A scene is given
 * its delegate, set up with a model and then told to create its nodes, in that order. Turns and
 * drags go to the scene first and to the model afterwards, and the balls' colours and places are
 * then compared with the model. The last test checks that calls out of order stop with an error.
 */
#include "OrbitTestSupport.h"

#include <random>
#include <set>
#include <stdexcept>
#include <tuple>

namespace {

constexpr double kHalfPi = 1.5707963267948966;
constexpr double kPi = 3.141592653589793;

class CubeIn2DScene : public ::testing::Test {
protected:
    // Makes a new scene each time, because setting one up twice is an error. The nodes come last:
    // they need the delegate that makes them and the model and size given to setupScene.
    ZZCubeIn2DScene& makeScene(int order, QSizeF size = QSizeF(400, 400), bool bottomUp = true) {
        model = std::make_shared<ZZCubeModel>(order);
        delegate = std::make_shared<RecordingOrbitDelegate>();
        scene = std::make_unique<ZZCubeIn2DScene>();
        scene->setSceneDelegate(delegate);
        scene->setupScene(model, size, bottomUp);
        scene->createSceneNodes();
        return *scene;
    }

    // A fixed quarter turn of the view at once, then of the model, as a caller must order them.
    void turn(const std::set<int>& layers, ZZAxisIndex axis, int sign) {
        // Set by the callback, so the assertion below fails if the turn is still pending when the
        // call returns. In that case the model is left unturned.
        bool done = false;
        scene->rotateCubeFaceletBalls(layers, axis, sign, 0, [&] { done = true; });
        ASSERT_TRUE(done) << "a turn of duration 0 completes before it returns";
        model->rotateCubeLayers(layers, axis, sign);
    }

    // Each ball's colour and where it is shown, to a millionth of the view's unit.
    static std::multiset<std::tuple<int64_t, long, long>> shownBalls(const ZZCubeIn2DScene& view) {
        // Balls are told apart by colour and place and not by node, so two scenes with different
        // nodes can be compared. A multiset keeps entries that happen to be equal.
        std::multiset<std::tuple<int64_t, long, long>> balls;
        // Rounding to whole grains makes the places integers that compare with ==: half a unit
        // becomes 500000 whatever the size of the view.
        const double grain = 1e-6 * view.layout()->unit;
        for (const auto& [coords, node] : view.faceletBallNodes()) {
            const auto& b = RecordingOrbitDelegate::ball(node);
            balls.emplace(b.color, std::lround(b.position.x() / grain), std::lround(b.position.y() / grain));
        }
        return balls;
    }
    std::multiset<std::tuple<int64_t, long, long>> shownBalls() const { return shownBalls(*scene); }

    // Keyed by the node's address, because a turn gives a node new coordinates while the node
    // itself stays the same. The keys are good only as long as the scene keeps its nodes.
    std::map<const ZZCubeIn2DSceneDelegate::Node*, QPointF> ballPositions() const {
        std::map<const ZZCubeIn2DSceneDelegate::Node*, QPointF> positions;
        for (const auto& [coords, node] : scene->faceletBallNodes())
            positions[node.get()] = RecordingOrbitDelegate::ball(node).position;
        return positions;
    }

    std::shared_ptr<ZZCubeModel> model;
    std::shared_ptr<RecordingOrbitDelegate> delegate;
    std::unique_ptr<ZZCubeIn2DScene> scene;
};

std::set<int> randomLayers(std::mt19937& random, int n) {
    switch (random() % 4) {
    case 0:
        return ZZAllLayers(n);
    case 1:
        // Two neighbouring outer layers turn together only from order 4 on: {0, 1} or {2, 3} for n
        // = 4. Smaller orders fall through to a single layer.
        if (n >= 4)
            return random() % 2 ? std::set<int>{0, 1} : std::set<int>{n - 2, n - 1};
        [[fallthrough]];
    default:
        return {static_cast<int>(random() % static_cast<unsigned>(n))};
    }
}

} // namespace

TEST_F(CubeIn2DScene, CreatesARingPerLayerAndAxisAndABallOfTheModelsColourAtEveryPlace) {
    makeScene(3, QSizeF(300, 300));
    EXPECT_EQ(scene->orbitNodes().size(), 9u);
    EXPECT_EQ(scene->faceletBallNodes().size(), 54u);
    EXPECT_DOUBLE_EQ(delegate->ballRadius, 9);
    for (const auto& [orbit, node] : scene->orbitNodes()) {
        const auto& ring = static_cast<const RecordingOrbitDelegate::Ring&>(*node);
        EXPECT_EQ(ring.axis, orbit.orbitAxis);
        // Rings grow by 20 per layer: radii 60, 80 and 100 for layers 0, 1 and 2 in this 300 by
        // 300 view.
        EXPECT_DOUBLE_EQ(ring.radius, 60 + 20 * orbit.orbitLayer);
        EXPECT_DOUBLE_EQ(ring.tubeRadius, 1.6);
    }
    expectBallsFollowModel(*scene, *model, "solved");
}

TEST_F(CubeIn2DScene, EveryMoveTurnsItsBallFromItsPlaceOntoItsNewPlace) {
    // For every order, axis, layer and sense: the rotation lands exactly on the new place, ring balls go
    // round their centre in the sense of the turn by less than a full turn, and turned faces by a right
    // angle.
    for (int n = 1; n <= 7; ++n) {
        makeScene(n, QSizeF(500, 420));
        for (ZZAxisIndex axis = 0; axis < 6; ++axis)
            for (int layer = 0; layer < n; ++layer)
                for (int sign : {-1, 1}) {
                    const std::string context = "order " + std::to_string(n) + " axis " +
                                                std::to_string(axis) + " layer " + std::to_string(layer) +
                                                " sign " + std::to_string(sign);
                    // Axes come in opposite pairs, the even one positive. Sign 1 about axis 3 is
                    // thus sense -1 about axis 2, and ring angles are judged by that sense.
                    const int sense = axis % 2 == 0 ? sign : -sign;
                    const ZZAxisIndex positive = axis - axis % 2;
                    // This only works out the moves. The scene is not turned between the cases, so
                    // each one starts from the same places.
                    const auto moves = scene->rotationActionParams({layer}, axis, sign);
                    ASSERT_FALSE(moves.empty()) << context;
                    for (const auto& move : moves) {
                        const QPointF p0 = scene->layout()->position(move.faceletBallCoords0);
                        const QPointF p1 = scene->layout()->position(move.faceletBallCoords1);
                        // The ring's centre is the pivot unless the move turns out to be a face
                        // swing, which brings its own.
                        QPointF pivot = scene->layout()->orbitCenters.at(positive);
                        double angle = 0;
                        if (const auto* swing =
                                std::get_if<RotationParallelToRotatingAxis>(&move.actionType)) {
                            pivot = swing->rotationPivot;
                            angle = swing->byAngle;
                            // Some faces are seen from behind, so their sense is the face's own.
                            if (move.faceletBallCoords0 != move.faceletBallCoords1) {
                                // A sticker that keeps its place, such as the centre of a face of
                                // odd order, is not held to a right angle.
                                EXPECT_NEAR(std::abs(angle), kHalfPi, 1e-7) << context;
                            }
                        } else {
                            const auto& ring = std::get<RotationAroundRotatingAxis>(move.actionType);
                            angle = ring.byAngle;
                            // Rings are filed under the positive axis, so a turn about axis 5
                            // names the ring of axis 4.
                            EXPECT_EQ(ring.faceletBallCoord0_aroundRotationAxis.orbit,
                                      (ZZOrbitCoord{positive, layer}))
                                << context;
                            EXPECT_GT(angle * sense, 0) << context;
                            EXPECT_LT(std::abs(angle), 2 * kPi) << context;
                        }
                        // One check serves both kinds of move: turning the old place about the
                        // pivot by the angle must give the new place, so an animation ends without
                        // a jump.
                        const QPointF landed = RecordingOrbitDelegate::rotated(p0, pivot, angle);
                        EXPECT_NEAR(landed.x(), p1.x(), 1e-6) << context;
                        EXPECT_NEAR(landed.y(), p1.y(), 1e-6) << context;
                    }
                }
    }
}

TEST_F(CubeIn2DScene, AnOuterFaceSwingsAsOneAboutItsCentreWhileItsRingsTurnInTheSenseOfTheTurn) {
    // The up face swings about a point near the Y centre, the front near Z, the right near X; every face's
    // stickers swing about nearly one point in one sense, and ring balls go counter-clockwise for a
    // positive turn.
    for (int n : {2, 3, 5, 7}) {
        // Order 1 is left out: its single layer holds both outer faces, so a turn would swing 2
        // stickers and not n * n = 1.
        makeScene(n);
        const double unit = scene->layout()->unit;
        const struct {
            ZZAxisIndex axis;
            int layer;
            // -1 marks faces at layer 0, whose pivots must agree with each other but are not
            // compared with a ring centre.
            ZZAxisIndex nearCenter;
        } faces[] = {{4, n - 1, 4}, {4, 0, -1}, {0, n - 1, 0}, {0, 0, -1}, {2, n - 1, 2}, {2, 0, -1}};
        for (const auto& face : faces) {
            const std::string context = "order " + std::to_string(n) + " axis " + std::to_string(face.axis) +
                                        " layer " + std::to_string(face.layer);
            std::vector<QPointF> pivots;
            std::set<int> senses;
            int ringBalls = 0;
            for (const auto& move : scene->rotationActionParams({face.layer}, face.axis, 1)) {
                if (const auto* swing = std::get_if<RotationParallelToRotatingAxis>(&move.actionType)) {
                    pivots.push_back(swing->rotationPivot);
                    // The sticker in the middle of an odd face may have angle 0, which has no
                    // sense and must not count as a second one.
                    if (swing->byAngle != 0)
                        senses.insert(swing->byAngle > 0 ? 1 : -1);
                } else {
                    ++ringBalls;
                    EXPECT_GT(std::get<RotationAroundRotatingAxis>(move.actionType).byAngle, 0) << context;
                }
            }
            // An outer layer is a face of n * n stickers plus n stickers on each of the four
            // sides: 9 swings and 12 ring balls for order 3.
            ASSERT_EQ(pivots.size(), static_cast<std::size_t>(n * n)) << context;
            EXPECT_EQ(ringBalls, 4 * n) << context;
            EXPECT_EQ(senses.size(), 1u) << context;
            // The pivots are worked out sticker by sticker and need not coincide, so each is
            // compared with their mean within a quarter of a unit.
            QPointF mean;
            for (QPointF p : pivots)
                mean += p / static_cast<double>(pivots.size());
            for (QPointF p : pivots)
                EXPECT_LT(std::hypot(p.x() - mean.x(), p.y() - mean.y()), 0.25 * unit) << context;
            if (face.nearCenter >= 0) {
                const QPointF c = scene->layout()->orbitCenters.at(face.nearCenter);
                EXPECT_LT(std::hypot(mean.x() - c.x(), mean.y() - c.y()), 0.5 * unit) << context;
            }
        }
    }
}

TEST_F(CubeIn2DScene, ATurnOfSignZeroMovesNoBallAndKeepsEveryNodeInPlace) {
    makeScene(3);
    // Turning once first gives the test a cube that is no longer solved, where a misplaced ball
    // would show.
    turn({0}, 0, 1);
    // A copy and not a reference; otherwise the comparison after the turn would set the map
    // against itself.
    const auto before = scene->faceletBallNodes();
    const auto moves = scene->rotationActionParams({1}, 4, 0);
    // The middle layer of order 3 has no face of its own, so its moves are the 4 * 3 ring balls
    // alone.
    EXPECT_EQ(moves.size(), 12u);
    for (const auto& move : moves)
        std::visit([](const auto& type) { EXPECT_EQ(type.byAngle, 0); }, move.actionType);
    turn({1}, 4, 0);
    EXPECT_EQ(scene->faceletBallNodes(), before);
    expectBallsFollowModel(*scene, *model, "after a sign-0 turn");
}

TEST_F(CubeIn2DScene, BallsFollowTheModelThroughRandomTurnsAndDragsOfEveryOrder) {
    // The fixed seed repeats the same sequence, so the order and step named in a failure can be
    // reached again.
    std::mt19937 random(20240611);
    for (int n = 1; n <= 7; ++n) {
        // Odd orders run with bottomUp true and even ones with false, so both settings are
        // covered.
        makeScene(n, QSizeF(600, 480), n % 2 == 1);
        for (int step = 0; step < 40; ++step) {
            const std::string context = "order " + std::to_string(n) + " step " + std::to_string(step);
            const std::set<int> layers = randomLayers(random, n);
            const ZZAxisIndex axis = static_cast<ZZAxisIndex>(random() % 6);
            if (random() % 2 == 0) {
                // The remainder 0, 1 or 2 becomes sign -1, 0 or 1, so turns that move nothing are
                // mixed in.
                turn(layers, axis, static_cast<int>(random() % 3) - 1);
            } else {
                // A drag through a few angles, then either given up or let go on a right angle and committed.
                scene->beginOnFlyRotatingCubeFaceletBalls(layers, axis);
                // Angles up to 7 radians go past a full turn of 6.28 in both directions. Each call
                // gives the whole angle of the drag and not a step, so only the last one counts.
                for (int k = 0; k < 3; ++k)
                    scene->rotateCubeFaceletBalls_onFly(std::uniform_real_distribution<>(-7, 7)(random), 0);
                if (random() % 3 == 0) {
                    // A cancelled drag must leave no trace: the model is not turned, and the
                    // comparison at the end of the step still has to hold.
                    scene->cancelOnFlyRotatingCubeFaceletBalls();
                } else {
                    // From -3 to 3 quarters, so a drag may be let go after more than one quarter
                    // or back where it began.
                    const int quarters = static_cast<int>(random() % 7) - 3;
                    scene->rotateCubeFaceletBalls_onFly(quarters * kHalfPi, 0);
                    // Taken before the drag ends, so it holds what the player last saw, to be
                    // compared with the places after the turns.
                    const auto posed = ballPositions();
                    scene->endOnFlyRotatingCubeFaceletBalls();
                    // Several quarters are committed as single turns one after another: -3
                    // quarters become three turns of sign -1.
                    for (int q = 0; q < std::abs(quarters); ++q)
                        turn(layers, axis, quarters > 0 ? 1 : -1);
                    if (quarters == 0)
                        turn(layers, axis, 0);
                    // Let go on a right angle, the drag already showed every ball where the turns put it.
                    for (const auto& [node, position] : ballPositions()) {
                        ASSERT_NEAR(posed.at(node).x(), position.x(), 1e-6) << context;
                        ASSERT_NEAR(posed.at(node).y(), position.y(), 1e-6) << context;
                    }
                }
                // Both ways out must clear the drag, since beginning another one while it is open
                // is an error.
                EXPECT_FALSE(scene->isOnFlyRotating()) << context;
            }
            expectBallsFollowModel(*scene, *model, context);
        }
    }
}

TEST_F(CubeIn2DScene, ADragShowsTheFractionOfTheQuarterItIsInAndCancellingPutsBallsBack) {
    makeScene(3);
    const auto rest = ballPositions();
    scene->beginOnFlyRotatingCubeFaceletBalls({2}, 0);
    scene->rotateCubeFaceletBalls_onFly(1.2, 0);
    // 1.2 rad is 76% of the first quarter: each ball is shown that far along its quarter-turn move.
    const auto full = scene->rotationActionParams({2}, 0, 1);
    ASSERT_EQ(delegate->onFlyAngles.size(), full.size());
    for (std::size_t i = 0; i < full.size(); ++i)
        std::visit(
            [&](const auto& type) {
                // 1.2 / 1.5708 is 0.764, so a ball whose quarter move is a right angle shows 1.2
                // rad, while a ring ball with a longer way shows 0.764 of that.
                EXPECT_NEAR(delegate->onFlyAngles[i], 1.2 / kHalfPi * type.byAngle, 1e-9);
            },
            full[i].actionType);
    // 2.0 rad: one quarter complete and 27% into the second (q = 2, s = 1, c = 1), which shows as the drag
    // of a cube turned once already, by the rest.
    scene->rotateCubeFaceletBalls_onFly(2.0, 0);
    const auto twoRadians = shownBalls();
    EXPECT_NEAR((2.0 - kHalfPi) / kHalfPi, 0.2732, 1e-4);
    // A copy of the model takes the turn, so the fixture's own model stays as it was for the rest
    // of the test.
    auto turnedOnce = std::make_shared<ZZCubeModel>(*model);
    turnedOnce->rotateCubeLayers({2}, 0, 1);
    ZZCubeIn2DScene reference;
    reference.setSceneDelegate(std::make_shared<RecordingOrbitDelegate>());
    reference.setupScene(turnedOnce, QSizeF(400, 400), true);
    reference.createSceneNodes();
    reference.beginOnFlyRotatingCubeFaceletBalls({2}, 0);
    // The rest is 2.0 - 1.5708 = 0.4292 rad, the same pose as 2.0 rad on the cube that was not
    // turned.
    reference.rotateCubeFaceletBalls_onFly(2.0 - kHalfPi, 0);
    EXPECT_EQ(twoRadians, shownBalls(reference));
    scene->cancelOnFlyRotatingCubeFaceletBalls();
    // Compared exactly and without a tolerance: cancelling must restore the places themselves, not
    // turn the balls back to them.
    EXPECT_EQ(ballPositions(), rest);
    // A negative axis drags the same balls the other way.
    scene->beginOnFlyRotatingCubeFaceletBalls({2}, 1);
    // Axis 1 is the opposite of axis 0, so minus a right angle about it is the positive quarter
    // turn that is committed below about axis 0.
    scene->rotateCubeFaceletBalls_onFly(-kHalfPi, 0);
    scene->endOnFlyRotatingCubeFaceletBalls();
    const auto posed = ballPositions();
    turn({2}, 0, 1);
    EXPECT_EQ(ballPositions().size(), posed.size());
    for (const auto& [node, position] : ballPositions())
        EXPECT_NEAR(std::hypot(posed.at(node).x() - position.x(), posed.at(node).y() - position.y()), 0,
                    1e-6);
    expectBallsFollowModel(*scene, *model, "after R' by a drag about -X");
}

TEST_F(CubeIn2DScene, AnimatedTurnCompletesOnceAfterTheLastBallRests) {
    makeScene(2);
    int completions = 0;
    scene->rotateCubeFaceletBalls({1}, 2, 1, 0.25, [&] { ++completions; });
    // An outer layer of order 2 has 4 face stickers and 4 * 2 ring balls, so 12 moves are waiting.
    ASSERT_EQ(delegate->pending.size(), 12u);
    for (const auto& move : delegate->moves)
        EXPECT_EQ(move.duration, 0.25);
    // The recording delegate never finishes an animation by itself. The test ends the moves one by
    // one, and the scene's own callback may run only with the twelfth.
    for (std::size_t i = 0; i + 1 < delegate->pending.size(); ++i)
        delegate->pending[i]();
    EXPECT_EQ(completions, 0);
    delegate->pending.back()();
    EXPECT_EQ(completions, 1);
}

TEST_F(CubeIn2DScene, MisuseOfTheCallingOrderStopsWithItsMessage) {
    // Passes only if the call throws a std::logic_error whose text contains the message. A call
    // that returns normally is reported as a failure.
    auto expectError = [](const std::function<void()>& call, const std::string& message) {
        try {
            call();
            ADD_FAILURE() << "no error, expected: " << message;
        } catch (const std::logic_error& e) {
            EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
        }
    };
    // The delegate is set, so the setup that was skipped is the only thing for createSceneNodes to
    // object to.
    ZZCubeIn2DScene fresh;
    fresh.setSceneDelegate(std::make_shared<RecordingOrbitDelegate>());
    expectError([&] { fresh.createSceneNodes(); }, "ZZCubeIn2DScene:: setup scene first!");
    makeScene(3);
    expectError([&] { scene->setupScene(model, QSizeF(100, 100), true); },
                "ZZCubeIn2DScene:: Scene has been set up already!");
    // The message is matched letter for letter as the scene spells it, so a change of its wording
    // there has to be made here too.
    expectError([&] { scene->createSceneNodes(); }, "ZZCubeIn2DScene:: Scene nodes alread created1");
    expectError([&] { scene->rotateCubeFaceletBalls_onFly(0.3, 0); },
                "-beginOnFlyRotatingCubeFaceletBalls: must be called first!");
    expectError([&] { scene->endOnFlyRotatingCubeFaceletBalls(); },
                "-beginOnFlyRotatingCubeFaceletBalls: must be called first!");
    // The refused calls above must leave the scene usable, since this drag has to begin on the
    // same one. It stays open so that the second begin is refused.
    scene->beginOnFlyRotatingCubeFaceletBalls({0}, 2);
    expectError([&] { scene->beginOnFlyRotatingCubeFaceletBalls({0}, 2); },
                "Previous on-fly rotatingCubeFaceletBalls not ended correctly");
}
