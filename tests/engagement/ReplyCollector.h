#pragma once

#include "engagement/MoreAppListManager.h"

#include <QThread>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <vector>

// Gathers the replies of the manager's completions, which arrive on its queue's thread, and lets the test
// wait for them with a deadline.
class ReplyCollector {
public:
    struct Received {
        AppsInfoListReply reply;
        QString thread;
        int caller;
    };

    MoreAppListManager::Completion completion(int caller = 0) {
        return [this, caller](const AppsInfoListReply& reply) {
            {
                std::lock_guard lock(m_mutex);
                m_received.push_back({reply, QThread::currentThread()->objectName(), caller});
            }
            m_arrived.notify_all();
        };
    }

    // The first `count` replies, or fewer when they do not all come within `seconds`.
    std::vector<Received> waitFor(std::size_t count, double seconds = 10) {
        std::unique_lock lock(m_mutex);
        m_arrived.wait_for(lock, std::chrono::duration<double>(seconds),
                           [&] { return m_received.size() >= count; });
        return m_received;
    }

    std::size_t count() {
        std::lock_guard lock(m_mutex);
        return m_received.size();
    }

    void clear() {
        std::lock_guard lock(m_mutex);
        m_received.clear();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_arrived;
    std::vector<Received> m_received;
};
