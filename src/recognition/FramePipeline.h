#pragma once

#include "platform/media/VideoFrame.h"
#include "recognition/CubeDetectionPrediction.h"
#include "recognition/RecognizedCubeFace.h"
#include "recognition/RecognizingState.h"
#include "recognition/StickerSampling.h"

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace recognition {

// The camera frame a result came from and the square of it the detector saw, in camera pixels.
struct FrameGeometry {
    int pixelBufferWidth{0};
    int pixelBufferHeight{0};
    int cropX0{0};
    int cropY0{0};
    int cropWidth{0};
    int cropHeight{0};
};

// A face found in a frame, on its way to the main thread.
struct RecognizedFrame {
    std::shared_ptr<RecognizedCubeFace> face;
    CubeDetectionPrediction prediction;
    FrameGeometry geometry;
    double timeStamp{0.0};
};

// The main-thread side of the pipeline: the scanning screen.
class FramePipelineReceiver {
public:
    virtual ~FramePipelineReceiver() = default;
    // A frame without a face: the run of detections ends, then the failure is handled.
    virtual void clearRecognizingPass() = 0;
    virtual void _frameModelPredictionDidFail() = 0;
    // The first face seen while waiting for the cube.
    virtual void _transitionToStateWillRecognizeCube() = 0;
    // A face while one is being recognised or the turn to the next is awaited; arrives through the
    // produced/consumed hand-off, which the receiver resets once it has handled the result.
    virtual void _frameModelPredictionDidSucceedWithRecognizedFace(const RecognizedFrame& frame) = 0;
};

// The frame pipeline of the scanning screen. Frames are offered from whatever thread delivers them; one at
// a time is examined on a global queue (while it is, later frames are dropped, never queued), and only in
// the states that look at frames: the centre square is cut out and scaled to the detector's input, the
// detector looks for the face, and each sticker's colour is the mean of its cell of the detected box.
// A frame without a face, and a face seen while the screen waits for the cube, are handed to the main
// thread while the worker waits; a face seen later crosses through the produced/consumed hand-off, so at
// most one result is ever on its way and faces arriving meanwhile are dropped.
class FramePipeline : public std::enable_shared_from_this<FramePipeline> {
public:
    using Detector =
        std::function<std::optional<CubeDetectionPrediction>(int numLayers, const vision::BgraView&)>;

    // The shipped detector of the order, with its confidence threshold of 0.7.
    static Detector shippedDetector();

    // Made on the main thread, which the pipeline remembers as the one to hand results to.
    FramePipeline(int numLayers, Detector detector, std::weak_ptr<FramePipelineReceiver> receiver);

    // Any thread.
    void offer(const media::VideoFrame& frame);
    // Main thread: the state the next examined frame is judged by.
    void setRecognizingState(RecognizingState state) { m_state = state; }
    // No frame is examined or handed on after this.
    void stop();

    // The three ways an examined frame reaches the main thread, also for a result source of its own (a test
    // script). Any thread; the first two wait for the main thread.
    // A frame without a face: the run of detections ends, then the failure is handled.
    void reportNoFace();
    // The first face seen while the screen waits for the cube.
    void reportFirstFace();
    // A face while one is recognised or the turn to the next is awaited: posted to the main thread unless
    // the previous result has not been consumed yet, in which case it is dropped.
    void handOff(RecognizedFrame frame);

    bool produced() const { return m_produced; }
    bool consumed() const { return m_consumed; }
    // What the main thread does once it has handled a result (produced NO, then consumed YES: the other
    // order could let a result slip in between and stall the hand-off for good).
    void resetHandOff();
    // Whether the latest examined frame had a face, and its sticker means, read together.
    bool cubeFaceRecognized() const { return m_flagCubeFaceRecognized; }
    void clearCubeFaceRecognized() { m_flagCubeFaceRecognized = false; }
    std::optional<GridColors> latestMeans() const;

    struct Statistics {
        long offered{0};
        long droppedWhileBusy{0};
        long droppedNotConsumed{0};
        long examined{0};
        // Seconds per examined frame for the crop, the scaling, the detection and the sampling, for the
        // latest frames (at most maxTimedFrames).
        std::vector<double> examinationSeconds;
    };
    Statistics statistics() const;
    static constexpr std::size_t maxTimedFrames = 1000;

private:
    void examine(const media::VideoFrame& frame);
    // Runs `task` on the main thread and waits for it (at once when already there).
    void runOnMainAndWait(const std::function<void(FramePipelineReceiver&)>& task);

    int m_numLayers;
    Detector m_detector;
    std::weak_ptr<FramePipelineReceiver> m_receiver;
    std::thread::id m_mainThread;
    std::atomic<RecognizingState> m_state{RecognizingState::Init};
    std::atomic<bool> m_examining{false};
    std::atomic<bool> m_stopped{false};
    std::atomic<bool> m_produced{false};
    std::atomic<bool> m_consumed{true};
    std::atomic<bool> m_flagCubeFaceRecognized{false};
    mutable std::mutex m_mutex;
    std::optional<GridColors> m_means;
    Statistics m_statistics;
};

} // namespace recognition
