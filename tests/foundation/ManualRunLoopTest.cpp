/*
 * Drives a run loop whose clock the test moves by hand, so due times, order and cancellation can
 * be compared exactly and without sleeping. The tests build a loop, schedule callbacks that append
 * to a local string or vector, then step it with advance or runPending and compare the record. The
 * callbacks capture those locals by reference, so they have to run while the test body is still on
 * the stack. The last test leaves scheduling aside and covers the process-wide main loop pointer.
 */
#include "platform/foundation/ManualRunLoop.h"

#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

using foundation::ManualRunLoop;
using foundation::TimerHandle;

namespace {

TEST(ManualRunLoop, TimersFireAtTheirExactDueTimes) {
    ManualRunLoop loop;
    std::vector<double> fired;
    // The callback reads now() while it runs, which shows the clock stopping at 0.1 on the way to
    // 0.25 instead of jumping to the end first.
    loop.postAfter(0.3, [&] { fired.push_back(loop.now()); });
    loop.postAfter(0.1, [&] { fired.push_back(loop.now()); });
    loop.advance(0.25);
    EXPECT_EQ(fired, std::vector<double>{0.1});
    EXPECT_EQ(loop.now(), 0.25);
    // This step ends on the due time itself: a timer due exactly at the end of an advance fires
    // within it.
    loop.advance(0.05);
    EXPECT_EQ(fired, (std::vector<double>{0.1, 0.3}));
}

TEST(ManualRunLoop, RepeatingTimerDoesNotDriftOverManySmallSteps) {
    ManualRunLoop loop;
    std::vector<double> ticks;
    loop.repeat(0.1, [&] { ticks.push_back(loop.now()); });
    // 300 steps of 0.01 make 3.0, which holds 30 periods of 0.1. Neither number has an exact
    // binary form, so summing them as doubles would gather rounding error and miss the exact
    // comparisons below.
    for (int step = 0; step < 300; ++step) {
        loop.advance(0.01);
    }
    ASSERT_EQ(ticks.size(), 30u);
    for (std::size_t k = 0; k < ticks.size(); ++k) {
        // Exact equality, with no tolerance: the third tick must equal 3 / 10, which differs in
        // its last bit from 0.1 + 0.1 + 0.1.
        EXPECT_EQ(ticks[k], static_cast<double>(k + 1) / 10.0) << "tick " << k;
    }
    EXPECT_EQ(loop.now(), 3.0);
}

TEST(ManualRunLoop, TimersDueTogetherRunInSchedulingOrder) {
    ManualRunLoop loop;
    std::string order;
    loop.repeat(0.5, [&] { order += 'r'; });
    loop.postAfter(1.0, [&] { order += 'a'; });
    loop.postAfter(1.0, [&] { order += 'b'; });
    // The repeating timer ticks at 0.5 and again at 1.0, where it meets both one-shots. It was
    // scheduled before them, so its second tick still goes first.
    loop.advance(1.0);
    EXPECT_EQ(order, "rrab");
}

TEST(ManualRunLoop, PostRunsLaterInOrderAndNeverInsideTheCaller) {
    ManualRunLoop loop;
    std::string order;
    loop.post([&] {
        order += '1';
        // A post made inside a running post joins the end of the queue, behind x, and the same
        // runPending call still drains it.
        loop.post([&] { order += '3'; });
        order += '2';
    });
    loop.post([&] { order += 'x'; });
    EXPECT_EQ(order, "");
    loop.runPending();
    EXPECT_EQ(order, "12x3");
}

TEST(ManualRunLoop, ZeroDelayBehavesLikePostAndCanBeCancelled) {
    ManualRunLoop loop;
    std::string order;
    loop.post([&] { order += 'a'; });
    loop.postAfter(0.0, [&] { order += 'b'; });
    TimerHandle cancelled = loop.postAfter(-1.0, [&] { order += 'c'; });
    cancelled.cancel();
    loop.runPending();
    EXPECT_EQ(order, "ab");
    // runPending runs what is already due and leaves the clock where it was.
    EXPECT_EQ(loop.now(), 0.0);
}

TEST(ManualRunLoop, CancelStopsATimerAndIsSafeToRepeat) {
    ManualRunLoop loop;
    int once = 0;
    int repeated = 0;
    TimerHandle oneShot = loop.postAfter(0.2, [&] { ++once; });
    // Declared before it is assigned so that the callback can capture it by reference and cancel
    // the very timer it runs from.
    TimerHandle repeating;
    repeating = loop.repeat(0.1, [&] {
        if (++repeated == 3) {
            repeating.cancel();
        }
    });
    EXPECT_TRUE(oneShot.isActive());
    // Uncancelled, the repeating timer would tick ten times in this step. The cancel in its third
    // tick has to take effect within the same advance.
    loop.advance(1.0);
    EXPECT_EQ(once, 1);
    EXPECT_EQ(repeated, 3);
    EXPECT_FALSE(oneShot.isActive());
    EXPECT_FALSE(repeating.isActive());
    // A timer that has fired, one already cancelled and a handle that never held a timer:
    // cancelling does nothing for these.
    oneShot.cancel();
    repeating.cancel();
    TimerHandle().cancel();
    EXPECT_EQ(loop.pendingCount(), 0);
}

TEST(ManualRunLoop, EachStopRunsTimersThenPostsThenFramesThenPosts) {
    ManualRunLoop loop(0.5);
    std::string order;
    TimerHandle frames = loop.onFrame([&](double) {
        order += 'F';
        loop.post([&] { order += 'q'; });
    });
    // Due at the same moment as the first frame boundary, so a single stop at 0.5 holds both kinds
    // of work and their posts.
    loop.postAfter(0.5, [&] {
        order += 'T';
        loop.post([&] { order += 'p'; });
    });
    loop.advance(0.5);
    EXPECT_EQ(order, "TpFq");
    frames.cancel();
}

TEST(ManualRunLoop, FramesTickOnFrameBoundariesOnlyWhileObserved) {
    ManualRunLoop loop(0.25);
    std::vector<double> ticks;
    TimerHandle observer = loop.onFrame([&](double now) { ticks.push_back(now); });
    loop.advance(0.6);
    EXPECT_EQ(ticks, (std::vector<double>{0.25, 0.5}));
    loop.advance(0.15);
    EXPECT_EQ(ticks, (std::vector<double>{0.25, 0.5, 0.75}));
    EXPECT_EQ(loop.pendingCount(), 1);
    observer.cancel();
    loop.advance(1.0);
    EXPECT_EQ(ticks.size(), 3u);
    EXPECT_EQ(loop.pendingCount(), 0);
    // Unobserved time passes in one step, and the frames stay on the same grid.
    observer = loop.onFrame([&](double now) { ticks.push_back(now); });
    // The clock stood at 1.75 when the observer came back, so this step ends at 2.05 and passes
    // one boundary, 2.0.
    loop.advance(0.3);
    EXPECT_EQ(ticks, (std::vector<double>{0.25, 0.5, 0.75, 2.0}));
    observer.cancel();
}

TEST(ManualRunLoop, DelaysThatAreNotNumbersOrHugeNeitherWrapNorFireEarly) {
    ManualRunLoop loop;
    std::string order;
    // NaN counts as due at once, while infinity and 1e300 stay pending. Converting a double that
    // does not fit to an integer type is undefined in C++, so such delays need handling before any
    // conversion.
    loop.postAfter(std::numeric_limits<double>::quiet_NaN(), [&] { order += 'n'; });
    TimerHandle never = loop.postAfter(std::numeric_limits<double>::infinity(), [&] { order += 'i'; });
    loop.postAfter(1e300, [&] { order += 'h'; });
    loop.advance(1000.0);
    EXPECT_EQ(order, "n");
    EXPECT_TRUE(never.isActive());
}

TEST(ManualRunLoop, PendingCountSeesPostsTimersAndObservers) {
    ManualRunLoop loop;
    loop.post([] {});
    TimerHandle timer = loop.postAfter(1.0, [] {});
    TimerHandle frames = loop.onFrame([](double) {});
    EXPECT_EQ(loop.pendingCount(), 3);
    loop.runPending();
    EXPECT_EQ(loop.pendingCount(), 2);
    timer.cancel();
    frames.cancel();
    EXPECT_EQ(loop.pendingCount(), 0);
}

// A look before waiting comes once after each advance or runPending, after everything else, and it
// neither wakes the loop nor counts as work.
TEST(ManualRunLoop, BeforeWaitingLooksOnceAtTheEndOfEachBurst) {
    ManualRunLoop loop(0.5);
    std::string order;
    TimerHandle look = loop.beforeWaiting([&] {
        order += 'W';
        loop.post([&] { order += 'p'; });
    });
    EXPECT_EQ(loop.pendingCount(), 0);
    loop.postAfter(0.5, [&] { order += 'T'; });
    // Four frame boundaries pass, yet W appears once, at the end of the whole call. The p it posts
    // waits for the next runPending, which then ends with a look of its own.
    loop.advance(2.0);
    EXPECT_EQ(order, "TW");
    loop.runPending();
    EXPECT_EQ(order, "TWpW");
    look.cancel();
    // The second look had posted another p before the cancel, so that one still runs, with no W
    // after it.
    loop.runPending();
    EXPECT_EQ(order, "TWpWp");
    EXPECT_EQ(loop.pendingCount(), 0);
}

TEST(ManualRunLoop, MainLoopIsForgottenWhenItIsDestroyed) {
    {
        ManualRunLoop loop;
        foundation::RunLoop::setMain(&loop);
        EXPECT_EQ(&foundation::RunLoop::main(), &loop);
    }
    // The loop died while it was still installed, so main() must end the process with this message
    // and not hand out a dangling reference. The death test makes the call in a child process.
    EXPECT_DEATH(foundation::RunLoop::main(), "before a loop was installed");
}

} // namespace
