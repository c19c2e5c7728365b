#pragma once

#include "platform/media/VideoFrame.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace media {

// Where camera pictures come from: a webcam, a folder of pictures or synthetic frames; whoever takes the
// frames cannot tell which. Each frame goes to one handler on the thread that delivers it (the camera's
// streaming thread, or the main thread), and the latest one is kept for a preview. Nothing queues: a
// handler that is busy drops frames, so a slow reader never makes the source fall behind.
class FrameSource {
public:
    using FrameHandler = std::function<void(const VideoFrame&)>;
    using FailureHandler = std::function<void(const std::string& message)>;

    FrameSource();
    virtual ~FrameSource() = default;
    FrameSource(const FrameSource&) = delete;
    FrameSource& operator=(const FrameSource&) = delete;

    // Makes the source ready to start (main thread): nullopt, or why it cannot run, worded for the player
    // ("No camera found"). A source that failed set-up never delivers a frame.
    virtual std::optional<std::string> setup() = 0;
    // Main thread. Frames follow start(); after stop() returns none is handed on.
    virtual void start() = 0;
    virtual void stop() = 0;
    virtual bool isRunning() const = 0;

    // Must return quickly and may be called on any thread; set it before start().
    void setFrameHandler(FrameHandler handler);
    // Runs on the main thread when a running source fails (the camera is lost or busy); the source has
    // stopped by then.
    void setFailureHandler(FailureHandler handler);
    // The latest frame delivered, from any thread; empty before the first.
    VideoFrame latestFrame() const;

protected:
    void deliver(const VideoFrame& frame);
    void fail(const std::string& message);

    struct State;
    // Delivers frames for a thread that may outlive the source: once the source is gone, a frame handed
    // to it is dropped.
    class Delivery {
    public:
        void operator()(const VideoFrame& frame) const;

    private:
        friend class FrameSource;
        explicit Delivery(std::weak_ptr<State> state) : m_state(std::move(state)) {}
        std::weak_ptr<State> m_state;
    };
    Delivery delivery() const { return Delivery(m_state); }

private:
    std::shared_ptr<State> m_state;
};

} // namespace media
