/*
 * Runs the Qt-backed loop on real time to check order, due times, frames and the end of pool work.
 * Most tests queue callbacks, enter QEventLoop::exec and rely on one callback to call quit, so a
 * callback that never ran would leave the test waiting instead of failing. The pool test has no
 * event loop of its own and lets finishThreadPoolWork do the waiting.
 */
#include "platform/foundation/QtRunLoop.h"

#include "platform/foundation/GlobalQueue.h"

#include <QEventLoop>
#include <atomic>
#include <future>
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <vector>

using foundation::QtRunLoop;
using foundation::TimerHandle;

namespace {

// These run Qt's real event loop; they assert order and due times, never how fast anything happens.
TEST(QtRunLoop, PostsRunInOrderLaterAlsoFromOtherThreads) {
    QtRunLoop loop;
    QEventLoop events;
    std::string order;
    loop.post([&] { order += 'a'; });
    // join returns before the next post is made, so b has a fixed place between a and c although
    // it comes from another thread.
    std::thread([&] { loop.post([&] { order += 'b'; }); }).join();
    loop.post([&] {
        order += 'c';
        // Runs only after its caller has finished, which puts d before e. As the last work queued,
        // it also ends exec.
        loop.post([&] {
            order += 'e';
            events.quit();
        });
        order += 'd';
    });
    EXPECT_EQ(order, "");
    events.exec();
    EXPECT_EQ(order, "abcde");
}

TEST(QtRunLoop, TimersFireNoEarlierThanDueAndInDueOrder) {
    QtRunLoop loop;
    QEventLoop events;
    std::vector<std::pair<char, double>> fired;
    // Read before anything is scheduled, so a due time counted from here is never later than the
    // real one and can serve as a lower bound.
    const double start = loop.now();
    TimerHandle ticks;
    int tickCount = 0;
    ticks = loop.repeat(0.002, [&] {
        fired.emplace_back('r', loop.now() - start);
        if (++tickCount == 3) {
            ticks.cancel();
        }
    });
    loop.postAfter(0.007, [&] {
        fired.emplace_back('b', loop.now() - start);
        events.quit();
    });
    loop.postAfter(0.001, [&] { fired.emplace_back('a', loop.now() - start); });
    events.exec();
    ASSERT_EQ(fired.size(), 5u);
    // The ticks stop themselves after the third, due at 0.006, so b at 0.007 comes last and quits.
    const std::string expectedOrder = "arrrb";
    const std::vector<double> due{0.001, 0.002, 0.004, 0.006, 0.007};
    for (std::size_t i = 0; i < fired.size(); ++i) {
        EXPECT_EQ(fired[i].first, expectedOrder[i]);
        EXPECT_GE(fired[i].second, due[i]);
    }
}

TEST(QtRunLoop, BeforeWaitingLooksAfterTheWorkThatWasDue) {
    QtRunLoop loop;
    QEventLoop events;
    std::string order;
    TimerHandle look = loop.beforeWaiting([&] {
        order += 'W';
        // How many looks come is left open. The test quits at the first one after b and then
        // checks just the pairs aW and bW.
        if (order.find('b') != std::string::npos) {
            events.quit();
        }
    });
    loop.post([&] { order += 'a'; });
    loop.postAfter(0.002, [&] { order += 'b'; });
    events.exec();
    look.cancel();
    EXPECT_NE(order.find("aW"), std::string::npos);
    ASSERT_GE(order.size(), 2u);
    EXPECT_EQ(order.substr(order.size() - 2), "bW");
}

TEST(QtRunLoop, FramesTickUntilTheLastObserverCancels) {
    QtRunLoop loop(0.001);
    QEventLoop events;
    std::vector<double> ticks;
    TimerHandle observer;
    observer = loop.onFrame([&](double now) {
        ticks.push_back(now);
        if (ticks.size() == 3) {
            observer.cancel();
            // At one frame per millisecond, these further 5 ms leave room for more ticks, so a
            // count of exactly three shows that the cancel worked.
            loop.postAfter(0.005, [&] { events.quit(); });
        }
    });
    events.exec();
    ASSERT_EQ(ticks.size(), 3u);
    EXPECT_LT(ticks[0], ticks[1]);
    EXPECT_LT(ticks[1], ticks[2]);
}

// The end of the program: work on the pool that waits for the main thread still gets its answer, and
// nothing is left running when the wait returns.
TEST(QtRunLoop, FinishingThePoolsWorkAnswersWorkThatWaitsForTheMainThread) {
    QtRunLoop loop;
    std::atomic<int> answered{0};
    std::atomic<int> finished{0};
    for (int i = 0; i < 4; ++i) {
        foundation::globalQueue().async(foundation::QueuePriority::Default, [&] {
            std::promise<void> taken;
            std::future<void> answer = taken.get_future();
            // The worker blocks until this post has run. If the main thread merely slept in
            // finishThreadPoolWork, neither side could go on, so that call has to keep running
            // posts while it waits.
            loop.post([&] {
                ++answered;
                taken.set_value();
            });
            answer.wait();
            ++finished;
        });
    }
    foundation::finishThreadPoolWork();
    EXPECT_EQ(answered, 4);
    EXPECT_EQ(finished, 4);
}

} // namespace
