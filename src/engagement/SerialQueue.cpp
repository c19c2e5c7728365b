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

SerialQueue::~SerialQueue() {
    if (isCurrent()) {
        std::fputs("SerialQueue:: destroyed from its own thread\n", stderr);
        std::abort();
    }
    m_thread->quit();
    m_thread->wait();
    m_context.reset();
}

void SerialQueue::post(std::function<void()> task) {
    QMetaObject::invokeMethod(m_context.get(), std::move(task), Qt::QueuedConnection);
}

void SerialQueue::runAndWait(std::function<void()> task) {
    QMetaObject::invokeMethod(m_context.get(), std::move(task), Qt::BlockingQueuedConnection);
}
