/*
 * Checks how the cube leans with the device, frame by frame, with a scripted motion source and a
 * virtual clock. A test sets the device's angle, lets one display frame pass and reads the
 * container's angle, which is the resting tilt plus the followed movement. The last two tests do
 * without a scene and check the tilt and attitude arithmetic alone.
 */
#include "SceneTestSupport.h"
#include "ScriptedMotion.h"
#include "scene/DeviceTilt.h"

#include <cmath>
#include <memory>
#include <numbers>

namespace {

constexpr double kDegree = std::numbers::pi / 180.0;

class Tilt : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        makeScene(3, 400, 800, {0.3f, 0, 0});
        scene->setMotionManager(motion);
        // Clears the message posted by the set-up, so that tests counting pending callbacks start
        // from none.
        loop.runPending();
    }
    // One display frame; the shown tilt about x, in degrees.
    double frame() {
        // A power of two is exact in binary, so repeated frames add no rounding error to the
        // clock.
        loop.advance(1.0 / 64.0);
        return scene->cubieNodesContainer()->eulerAngles().x / kDegree;
    }

    std::shared_ptr<ScriptedMotion> motion = std::make_shared<ScriptedMotion>();
};

// About 17.19 degrees, which leaves 17.81 before the limit of 35.
constexpr double kRest = 0.3 / kDegree;

} // namespace

TEST_F(Tilt, FrameByFrameTheCubeFollowsTheDeviceReturnsByTwoAndAHalfDegreesAndStopsAtThirtyFive) {
    scene->setAutomaticallyDeviceOrientsToZeroAngles(false);
    scene->startDisplayLinkUpdate();
    ASSERT_TRUE(scene->isDisplayLinkUpdateActive());
    struct Frame {
        double device;
        bool returns;
        double shown; // above the resting tilt
    };
    const std::vector<Frame> frames{
        {0, false, 0},           // the first frame only takes the reference
        {10, false, 10},         // followed at once
        {10, true, 7.5},         // held still with the speed at 0: 2.5 degrees a frame
        {10, true, 5},           //
        {10, true, 2.5},         //
        {10, true, 0},           // back after four frames
        {10, true, 0},           // and never past zero
        {60, false, 35 - kRest}, // a tilt beyond 35 degrees shows 35
        {50, false, 35 - kRest}, // still beyond
        {20, false, 10},         // below again
    };
    // The 10 degrees returned in the middle frames stay taken off afterwards: a device at 20 shows
    // 10, and one at 50 would show 40 above rest, which the limit cuts.
    for (std::size_t i = 0; i < frames.size(); ++i) {
        motion->tiltForwards(frames[i].device);
        scene->setAutomaticallyDeviceOrientsToZeroAngles(frames[i].returns);
        EXPECT_NEAR(frame(), kRest + frames[i].shown, 1e-3) << "frame " << i;
    }
}

TEST_F(Tilt, RightAfterAMovementTheReturnStartsSlowly) {
    scene->startDisplayLinkUpdate();
    motion->tiltForwards(0);
    frame();
    motion->tiltForwards(10);
    // The cube follows by 10 and returns 2.5 within the same frame, as the speed counted is still
    // 0.
    EXPECT_NEAR(frame(), kRest + 7.5, 1e-3) << "the step uses the speed before the movement";
    const double after = frame();
    EXPECT_GT(after, kRest + 7.4) << "the speed of the movement holds the cube back";
}

TEST_F(Tilt, AfterAResetTheCubeStandsAtRestFromTheSecondFrameOn) {
    scene->setAutomaticallyDeviceOrientsToZeroAngles(false);
    scene->startDisplayLinkUpdate();
    frame();
    motion->tiltForwards(10);
    EXPECT_NEAR(frame(), kRest + 10, 1e-3);
    // Only asks for a new reference; the next frame takes it and still shows the old angle.
    scene->resetDeviceAttitude();
    EXPECT_NEAR(frame(), kRest + 10, 1e-3) << "the first frame takes the new reference";
    EXPECT_NEAR(frame(), kRest, 1e-3);
}

TEST_F(Tilt, StartingTwiceRunsOneFrameCallbackAndStoppingPutsTheCubeBackAtRest) {
    scene->setAutomaticallyDeviceOrientsToZeroAngles(false);
    ASSERT_EQ(loop.pendingCount(), 0);
    scene->startDisplayLinkUpdate();
    scene->startDisplayLinkUpdate();
    // The second start must not queue another callback, or the cube would be updated twice per
    // frame.
    EXPECT_EQ(loop.pendingCount(), 1);
    frame();
    motion->tiltForwards(10);
    frame();
    scene->stopDisplayLinkUpdate();
    EXPECT_EQ(loop.pendingCount(), 0);
    EXPECT_FALSE(motion->active);
    EXPECT_NEAR(scene->cubieNodesContainer()->eulerAngles().x / kDegree, kRest, 1e-3);
    EXPECT_NEAR(scene->cubesOrnamentsContainer()->eulerAngles().x / kDegree, kRest, 1e-3);
    // A second stop, with nothing running, is allowed.
    scene->stopDisplayLinkUpdate();
}

TEST_F(Tilt, WithoutASensorNothingStartsAndNothingRunsPerFrame) {
    motion->available = false;
    scene->startDisplayLinkUpdate();
    EXPECT_FALSE(scene->isDisplayLinkUpdateActive());
    EXPECT_EQ(loop.pendingCount(), 0);
    scene->stopDisplayLinkUpdate();
    EXPECT_EQ(loop.pendingCount(), 0);
}

TEST_F(Tilt, BeforeTheSetUpTheTiltDoesNotStart) {
    // A scene without set-up has no view to tilt in, so the start is ignored even with a working
    // sensor.
    auto unset = GameScene::make(3);
    unset->setMotionManager(motion);
    unset->startDisplayLinkUpdate();
    EXPECT_FALSE(unset->isDisplayLinkUpdateActive());
    EXPECT_EQ(loop.pendingCount(), 0);
}

// The device's yaw crossing the half turn is a small movement, not a whole turn the other way.
TEST(DeviceTiltFrames, AnAngleCrossingTheHalfTurnIsASmallChange) {
    DeviceTilt tilt;
    tilt.update(services::Attitude::fromEulerAngles(0, 0, 0), {}, true);
    tilt.update(services::Attitude::fromEulerAngles(0, 0, 179 * kDegree), {}, true);
    const double speed = tilt.deviceMotionSpeed();
    tilt.update(services::Attitude::fromEulerAngles(0, 0, -179 * kDegree), {}, true);
    // From 179 to -179 degrees is a change of 2, not 358. The speed is smoothed: 0.95 of the old
    // value plus 0.05 of the new change.
    EXPECT_NEAR(tilt.deviceMotionSpeed(), 0.95 * speed + 0.05 * 2 * kDegree, 1e-6);
}

TEST(DeviceAttitude, EulerAnglesComeBackAndARelativeAttitudeIsTheChange) {
    const auto a = services::Attitude::fromEulerAngles(0.3, -0.2, 1.1);
    EXPECT_NEAR(a.pitch(), 0.3, 1e-9);
    EXPECT_NEAR(a.roll(), -0.2, 1e-9);
    EXPECT_NEAR(a.yaw(), 1.1, 1e-9);
    const auto reference = services::Attitude::fromEulerAngles(0, 0, 0.7);
    const auto turned = services::Attitude::fromEulerAngles(0, 0, 1.0);
    // 1.0 - 0.7 = 0.3 about the same axis, with nothing left over in the others.
    EXPECT_NEAR(turned.relativeTo(reference).yaw(), 0.3, 1e-9);
    EXPECT_NEAR(turned.relativeTo(reference).pitch(), 0, 1e-9);
}
