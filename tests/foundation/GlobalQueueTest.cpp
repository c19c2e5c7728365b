/*
 * Checks both ways of running queued work: an executor that a test drives by hand, and the thread
 * pool behind the global queue when no executor is installed.
 */
#include "platform/foundation/GlobalQueue.h"

#include <future>
#include <gtest/gtest.h>
#include <string>
#include <thread>

using foundation::QueuePriority;

namespace {

// The first task appends "a" and queues "c" behind the waiting "b", so runAll counts 3 although 2
// were pending. The priorities do not change the order: the background task runs first because it
// was queued first.
TEST(ManualExecutor, RunsWorkOnlyWhenToldInOrderIncludingWorkQueuedMeanwhile) {
    foundation::ManualExecutor executor;
    foundation::setGlobalQueue(&executor);
    std::string order;
    foundation::globalQueue().async(QueuePriority::Background, [&] {
        order += 'a';
        foundation::globalQueue().async(QueuePriority::UserInitiated, [&] { order += 'c'; });
    });
    foundation::globalQueue().async(QueuePriority::UserInitiated, [&] { order += 'b'; });
    EXPECT_EQ(order, "");
    EXPECT_EQ(executor.pendingCount(), 2);
    EXPECT_EQ(executor.runAll(), 3);
    EXPECT_EQ(order, "abc");
    EXPECT_EQ(executor.pendingCount(), 0);
    // The executor is a local, so the global pointer to it must be cleared before it goes.
    foundation::setGlobalQueue(nullptr);
}

TEST(GlobalQueue, ThreadPoolRunsWorkOffTheCallingThread) {
    std::promise<std::thread::id> ranOn;
    foundation::globalQueue().async(QueuePriority::Default,
                                    [&] { ranOn.set_value(std::this_thread::get_id()); });
    EXPECT_NE(ranOn.get_future().get(), std::this_thread::get_id());
}

} // namespace
