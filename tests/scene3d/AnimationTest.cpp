/*
 * Runs node animations on a manual clock and checks values at chosen instants. A transaction
 * changes the node's model value at once and lets the presented value follow over its duration,
 * whereas the actions tested here move the model value itself. Completions arrive from the loop,
 * once a test advances it or runs what is pending. The fixture therefore has to install its loop
 * as the main one before a test body starts.
 */
#include "platform/foundation/ManualRunLoop.h"
#include "platform/scene3d/Action.h"
#include "platform/scene3d/Node.h"
#include "platform/scene3d/Transaction.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace scene3d;

namespace {

constexpr float kPi = static_cast<float>(M_PI);

class Animation : public ::testing::Test {
protected:
    void SetUp() override { foundation::RunLoop::setMain(&loop); }
    void TearDown() override {
        // Let whatever a failed test left running end before the loop goes.
        loop.advance(10);
        // The loop is a member and dies with the fixture, so it must not remain the main one.
        foundation::RunLoop::setMain(nullptr);
    }
    // Frames of 1/64 s fall on exact binary fractions, so mid-animation checks land on a frame.
    foundation::ManualRunLoop loop{1.0 / 64.0};
};

// Turning +X about Y by an angle gives (cos, 0, -sin), hence the negated z. The result stays
// within -pi to pi, so a turn of 198 degrees reads as -162.
float yAngle(Quat q) {
    const Vec3 v = q.rotate({1, 0, 0});
    return std::atan2(-v.z, v.x);
}

} // namespace

TEST_F(Animation, TransactionMovesThePresentedValueAndCompletesOnceAtItsEnd) {
    auto node = Node::make();
    std::vector<double> completions;
    const double start = loop.now();
    Transaction::begin();
    Transaction::setAnimationDuration(0.25);
    Transaction::setCompletionBlock([&] { completions.push_back(loop.now() - start); });
    node->setPosition({4, 0, 0});
    Transaction::commit();

    EXPECT_EQ(node->position().x, 4) << "the model value changes at once";
    EXPECT_EQ(node->presentationPosition().x, 0);
    EXPECT_TRUE(completions.empty()) << "never inside commit";
    loop.advance(0.125);
    EXPECT_NEAR(node->presentationPosition().x, 2, 1e-5);
    loop.advance(0.125);
    ASSERT_EQ(completions.size(), 1u);
    EXPECT_DOUBLE_EQ(completions[0], 0.25);
    EXPECT_EQ(node->presentationPosition().x, 4);
    // Another second past the end shows that the completion is not repeated.
    loop.advance(1);
    EXPECT_EQ(completions.size(), 1u);
    EXPECT_EQ(loop.pendingCount(), 0) << "an idle scene leaves the loop idle";
}

TEST_F(Animation, ATransactionBegunInThePastStartsPartWayAndEndsOnItsSchedule) {
    loop.advance(1.0);
    auto node = Node::make();
    double completed = -1;
    // The transaction is already 0.0625 s old when it is set up. The first advance makes that
    // 0.125 of 0.25 s, so x is 2, and the second brings it exactly to its end.
    const double begin = loop.now() - 0.0625;
    Transaction::begin();
    Transaction::setBeginTime(begin);
    Transaction::setAnimationDuration(0.25);
    Transaction::setCompletionBlock([&] { completed = loop.now(); });
    EXPECT_DOUBLE_EQ(Transaction::beginTime(), begin);
    Transaction::begin();
    EXPECT_DOUBLE_EQ(Transaction::beginTime(), begin) << "a nested transaction inherits the begin time";
    // The nested transaction sets no duration of its own, yet this move has to follow the outer
    // 0.25 s.
    node->setPosition({4, 0, 0});
    Transaction::commit();
    Transaction::commit();
    EXPECT_DOUBLE_EQ(Transaction::beginTime(), loop.now()) << "outside any transaction: now";
    loop.advance(0.0625);
    EXPECT_NEAR(node->presentationPosition().x, 2, 1e-5) << "half way at begin + 0.125";
    loop.advance(0.125);
    EXPECT_DOUBLE_EQ(completed, begin + 0.25);
    EXPECT_EQ(node->presentationPosition().x, 4);
}

// Both angles are the same pose, but their quaternions have opposite signs. Blending them without
// regard to sign would swing the node through a full turn, so every step must already read 90
// degrees.
TEST_F(Animation, OrientationFrom450DegreesTo90DegreesTakesTheShortWay) {
    auto node = Node::make();
    node->setOrientation(Quat::fromAxisAngle({0, 1, 0}, 2.5f * kPi));
    bool done = false;
    Transaction::begin();
    Transaction::setAnimationDuration(0.25);
    Transaction::setCompletionBlock([&] { done = true; });
    node->setOrientation(Quat::fromAxisAngle({0, 1, 0}, kPi / 2));
    Transaction::commit();
    for (int i = 0; i < 5; ++i) {
        loop.advance(0.05);
        EXPECT_NEAR(yAngle(node->presentationOrientation()), kPi / 2, 1e-4) << "step " << i;
    }
    EXPECT_TRUE(done);
}

// The inner transaction has nothing to wait for, so its completion is in by the check at 0.25 s.
// The outer one is held back by its own move until 0.5 s.
TEST_F(Animation, NestedTransactionsCompleteInnerFirstAndOuterAfterBoth) {
    auto a = Node::make();
    auto b = Node::make();
    std::vector<std::string> order;
    Transaction::begin();
    Transaction::setAnimationDuration(0.5);
    Transaction::setCompletionBlock([&] { order.push_back("outer"); });
    a->setPosition({1, 0, 0});
    Transaction::begin();
    Transaction::setAnimationDuration(0);
    Transaction::setCompletionBlock([&] { order.push_back("inner"); });
    b->setPosition({2, 0, 0});
    Transaction::commit();
    EXPECT_EQ(b->presentationPosition().x, 2) << "a zero-length inner transaction applies at once";
    Transaction::commit();
    loop.advance(0.25);
    EXPECT_EQ(order, std::vector<std::string>{"inner"});
    loop.advance(0.25);
    EXPECT_EQ(order, (std::vector<std::string>{"inner", "outer"}));
}

// With nothing to animate, the duration of 1 s is not waited out: running the pending work is
// enough.
TEST_F(Animation, TransactionThatAnimatesNothingCompletesOnTheNextFrame) {
    int calls = 0;
    Transaction::begin();
    Transaction::setAnimationDuration(1.0);
    Transaction::setCompletionBlock([&] { ++calls; });
    Transaction::commit();
    EXPECT_EQ(calls, 0);
    loop.runPending();
    EXPECT_EQ(calls, 1);
}

// The duration falls between two frames, 9/64 = 0.140625 and 10/64 = 0.15625. The last call must
// still get 0.15, not a frame's time, and the completion must read 0.15 on the clock as well.
TEST_F(Animation, CustomActionEndsWithACallAtExactlyItsDuration) {
    auto node = Node::make();
    std::vector<double> elapsed;
    double completedAt = -1;
    const double start = loop.now();
    node->runAction(Action::customAction(0.15, [&](Node&, double t) { elapsed.push_back(t); }),
                    [&] { completedAt = loop.now() - start; });
    loop.advance(1);
    ASSERT_FALSE(elapsed.empty());
    EXPECT_DOUBLE_EQ(elapsed.back(), 0.15);
    for (double t : elapsed)
        EXPECT_LE(t, 0.15);
    EXPECT_NEAR(completedAt, 0.15, 1e-12);
}

// A caller can finish its own work after runAction before the step or the completion runs, even
// when the action takes no time.
TEST_F(Animation, ZeroLengthActionRunsOnTheNextFrameNeverInsideTheCall) {
    auto node = Node::make();
    std::vector<std::string> order;
    node->runAction(Action::run([&](Node&) { order.push_back("step"); }), [&] { order.push_back("done"); });
    order.push_back("returned");
    loop.runPending();
    EXPECT_EQ(order, (std::vector<std::string>{"returned", "step", "done"}));
}

TEST_F(Animation, RotateByKeepsItsDirectionPastHalfATurn) {
    auto node = Node::make();
    // This is 198 degrees. Blending between start and end poses would take the 162 degrees the
    // other way round, so the action has to follow the angle itself.
    const float angle = 1.1f * kPi;
    node->runAction(Action::rotateBy(angle, {0, 1, 0}, 1.0));
    loop.advance(0.5);
    EXPECT_NEAR(yAngle(node->orientation()), angle / 2, 1e-4)
        << "halfway is 99 degrees, not the short way back";
    loop.advance(0.5);
    // The full 198 degrees lie beyond yAngle's range, so the expected reading is one turn less.
    EXPECT_NEAR(yAngle(node->orientation()), angle - 2 * kPi, 1e-4);
}

TEST_F(Animation, GroupEndsWithItsLongestActionAndSequenceRunsInTurn) {
    auto node = Node::make();
    double groupDone = -1;
    const double start = loop.now();
    node->runAction(Action::group({Action::moveTo({1, 0, 0}, 0.25), Action::fadeOpacityTo(0.1f, 0.5)}),
                    [&] { groupDone = loop.now() - start; });
    loop.advance(0.25);
    EXPECT_EQ(node->position().x, 1);
    // Still at its initial -1: the move is over, but the fade keeps the group open until 0.5 s.
    EXPECT_LT(groupDone, 0);
    loop.advance(0.25);
    EXPECT_NEAR(groupDone, 0.5, 1e-12);
    EXPECT_FLOAT_EQ(node->opacity(), 0.1f);

    // The move starts from x = 1, where the group left the node, and ends at 2. Hiding takes no
    // time, so it is due as soon as the wait ends, 0.25 s after the start.
    node->runAction(
        Action::sequence({Action::moveBy({1, 0, 0}, 0.125), Action::wait(0.125), Action::hide()}));
    loop.advance(0.125);
    EXPECT_FLOAT_EQ(node->position().x, 2);
    EXPECT_FALSE(node->isHidden());
    loop.advance(0.125);
    EXPECT_TRUE(node->isHidden());
}

// A running action must not keep its node alive. The node goes at the end of the inner scope,
// before the 0.1 s wait is over, and advancing well past that time must not bring the completion.
TEST_F(Animation, ActionsOfADestroyedNodeAreDroppedWithTheirCompletions) {
    bool completed = false;
    {
        auto node = Node::make();
        node->runAction(Action::wait(0.1), [&] { completed = true; });
    }
    loop.advance(1);
    EXPECT_FALSE(completed);
}
