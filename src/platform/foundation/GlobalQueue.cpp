/*
 * Hands background tasks to an executor chosen at each globalQueue() call: the installed one if
 * there is one, otherwise a wrapper around Qt's global thread pool. ManualExecutor instead keeps
 * tasks in a list until runAll() is called.
 */
#include "platform/foundation/GlobalQueue.h"

#include <QCoreApplication>
#include <QThreadPool>
#include <atomic>

namespace foundation {

namespace {

// Higher numbers leave QThreadPool's queue first.
int poolPriority(QueuePriority priority) {
    switch (priority) {
    case QueuePriority::UserInitiated:
        return 3;
    case QueuePriority::Default:
        return 2;
    case QueuePriority::Utility:
        return 1;
    case QueuePriority::Background:
        return 0;
    }
    return 0;
}

class ThreadPoolExecutor final : public Executor {
public:
    void async(QueuePriority priority, Task task) override {
        QThreadPool::globalInstance()->start(std::move(task), poolPriority(priority));
    }
};

std::atomic<Executor*> installedExecutor{nullptr};

} // namespace

Executor& globalQueue() {
    if (Executor* executor = installedExecutor.load()) {
        return *executor;
    }
    static ThreadPoolExecutor pool;
    return pool;
}

// Only the pointer is stored, so the caller keeps ownership and must install another or nullptr
// before destroying the executor.
void setGlobalQueue(Executor* executor) {
    installedExecutor = executor;
}

void finishThreadPoolWork() {
    // Waits in slices of 10 ms so that events are handled between them; one unbroken wait would
    // deadlock with a task that is waiting for the main thread.
    while (!QThreadPool::globalInstance()->waitForDone(10)) {
        QCoreApplication::processEvents();
    }
}

void ManualExecutor::async(QueuePriority priority, Task task) {
    m_tasks.emplace_back(priority, std::move(task));
}

int ManualExecutor::runAll() {
    int ran = 0;
    while (!m_tasks.empty()) {
        // Moved out and erased before it runs, because the task may queue more work and so
        // reallocate the vector. Tasks run in the order queued; the priority is ignored.
        Task task = std::move(m_tasks.front().second);
        m_tasks.erase(m_tasks.begin());
        task();
        ++ran;
    }
    return ran;
}

int ManualExecutor::pendingCount() const {
    return static_cast<int>(m_tasks.size());
}

} // namespace foundation
