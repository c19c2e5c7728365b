#pragma once

#include <QObject>
#include <QThread>
#include <functional>
#include <memory>

// A thread with its own event loop that runs posted work one task at a time, in posting order. Qt objects
// made by its tasks (network managers, replies) live on that thread and deliver their signals there.
class SerialQueue {
public:
    explicit SerialQueue(const QString& label);
    // Drops the work not yet run and joins the thread. Destroying the queue from one of its own tasks is a
    // programming error.
    ~SerialQueue();

    // Safe to call from any thread.
    void post(std::function<void()> task);
    // Runs `task` on the queue and waits for it; never call it from the queue itself.
    void runAndWait(std::function<void()> task);

    bool isCurrent() const { return QThread::currentThread() == m_thread.get(); }

private:
    std::unique_ptr<QThread> m_thread;
    std::unique_ptr<QObject> m_context;
};
