#pragma once

#include "platform/foundation/RunLoop.h"

#include <utility>
#include <vector>

// Background work. Solvers, table builds and clustering run here and report back with RunLoop::main().post.
namespace foundation {

enum class QueuePriority { UserInitiated, Default, Utility, Background };

class Executor {
public:
    virtual ~Executor() = default;
    virtual void async(QueuePriority priority, Task task) = 0;
};

// The process's global queues: a thread pool unless a test has installed its own executor.
Executor& globalQueue();
void setGlobalQueue(Executor* executor); // nullptr restores the thread pool

// Main thread, as the program ends: waits until the thread pool's work is done, running the main loop's
// events meanwhile, because that work may wait for the main thread to take its result (and must not post
// to a main loop that has gone).
void finishThreadPoolWork();

// A test executor: work waits until the test runs it, on the test's thread.
class ManualExecutor final : public Executor {
public:
    void async(QueuePriority priority, Task task) override;
    // Runs queued work, including work queued meanwhile; returns how many tasks ran.
    int runAll();
    int pendingCount() const;

private:
    std::vector<std::pair<QueuePriority, Task>> m_tasks;
};

} // namespace foundation
