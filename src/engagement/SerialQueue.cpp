/*
 * Each task becomes a queued event for m_context, an object that lives on the queue's thread, so
 * that thread's event loop runs the tasks one after another.
 */
#include "engagement/SerialQueue.h"

#include <QMetaObject>
#include <cstdio>
#include <cstdlib>

SerialQueue::SerialQueue(const QString& label)
    : m_thread(std::make_unique<QThread>()), m_context(std::make_unique<QObject>()) {
    m_thread->setObjectName(label);
    m_context->moveToThread(m_thread.get());
    m_thread->start();
}

namespace {

// Waiting for the queue from inside it would never return; stop loudly instead.
void requireOtherThread(const SerialQueue& queue, const char* operation) {
    if (queue.isCurrent()) {
        std::fprintf(stderr, "SerialQueue:: %s called from the queue's own thread\n", operation);
        std::abort();
    }
}

} // namespace

SerialQueue::~SerialQueue() {
    requireOtherThread(*this, "~SerialQueue()");
    m_thread->quit();
    m_thread->wait();
    // The context is deleted only once the thread has ended, so no task can be running on it;
    // events still pending for it go with it.
    m_context.reset();
}

void SerialQueue::post(std::function<void()> task) {
    QMetaObject::invokeMethod(m_context.get(), std::move(task), Qt::QueuedConnection);
}

void SerialQueue::runAndWait(std::function<void()> task) {
    requireOtherThread(*this, "runAndWait()");
    // Blocks the caller until the tasks posted earlier and this one have run.
    QMetaObject::invokeMethod(m_context.get(), std::move(task), Qt::BlockingQueuedConnection);
}
