/*
 * Hands frames and failures to the handlers set on a source and keeps the latest frame, all in one
 * mutex-guarded state. The handlers are copied under the lock and called outside it, so a handler
 * just replaced may still finish a call. The state is shared so that a Delivery can refer to it
 * weakly from another thread.
 */
#include "platform/media/FrameSource.h"

#include <mutex>

namespace media {

struct FrameSource::State {
    std::mutex mutex;
    FrameHandler handler;
    FailureHandler failure;
    VideoFrame latest;

    void deliver(const VideoFrame& frame) {
        FrameHandler call;
        {
            std::lock_guard lock(mutex);
            latest = frame;
            call = handler;
        }
        // Outside the lock: the handler may read the latest frame or replace itself.
        if (call) {
            call(frame);
        }
    }
};

FrameSource::FrameSource() : m_state(std::make_shared<State>()) {}

void FrameSource::setFrameHandler(FrameHandler handler) {
    std::lock_guard lock(m_state->mutex);
    m_state->handler = std::move(handler);
}

void FrameSource::setFailureHandler(FailureHandler handler) {
    std::lock_guard lock(m_state->mutex);
    m_state->failure = std::move(handler);
}

VideoFrame FrameSource::latestFrame() const {
    std::lock_guard lock(m_state->mutex);
    return m_state->latest;
}

void FrameSource::deliver(const VideoFrame& frame) {
    m_state->deliver(frame);
}

void FrameSource::fail(const std::string& message) {
    FailureHandler failure;
    {
        std::lock_guard lock(m_state->mutex);
        failure = m_state->failure;
    }
    if (failure) {
        failure(message);
    }
}

void FrameSource::Delivery::operator()(const VideoFrame& frame) const {
    // This keeps the state alive for the call, not the FrameSource, so the handler may still be
    // running when the source is gone.
    if (auto state = m_state.lock()) {
        state->deliver(frame);
    }
}

} // namespace media
