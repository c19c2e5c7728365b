/*
 * Takes camera frames, examines at most one at a time on a global queue and reports the outcome to
 * the receiver on the main thread. A frame passes from offer to examine, which crops it, runs the
 * detector and samples the sticker colours. Finding no face, or the first face while waiting for
 * the cube, is reported with the worker blocked until the receiver has reacted; a recognised face
 * is posted without waiting. After such a hand-off further faces are discarded until resetHandOff
 * opens the slot again. The mutex guards the statistics and the latest colours.
 */
#include "recognition/FramePipeline.h"

#include "platform/foundation/GlobalQueue.h"
#include "platform/foundation/RunLoop.h"
#include "platform/vision/ModelInput.h"
#include "recognition/CubeDetectionHelper.h"
#include "recognition/ScanLog.h"

#include <chrono>
#include <cstdio>
#include <future>

namespace recognition {

namespace {

// The pattern must hold exactly two floating-point conversions. Text beyond 95 characters is cut
// off, as snprintf keeps room for the terminator.
std::string format(const char* pattern, double a, double b) {
    char line[96];
    std::snprintf(line, sizeof line, pattern, a, b);
    return line;
}

} // namespace

FramePipeline::Detector FramePipeline::shippedDetector() {
    return [](int numLayers, const vision::BgraView& image) {
        return CubeDetectionHelper::predictCubeWithNumLayers(numLayers, image, std::nullopt,
                                                             CubeDetectionHelper::confidenceThreshold);
    };
}

// The constructing thread is remembered as the main thread, so a pipeline has to be created there;
// runOnMainAndWait relies on it to choose between a direct call and a wait.
FramePipeline::FramePipeline(int numLayers, Detector detector, std::weak_ptr<FramePipelineReceiver> receiver)
    : m_numLayers(numLayers), m_detector(std::move(detector)), m_receiver(std::move(receiver)),
      m_mainThread(std::this_thread::get_id()) {}

void FramePipeline::offer(const media::VideoFrame& frame) {
    {
        std::lock_guard lock(m_mutex);
        ++m_statistics.offered;
    }
    // This test comes before the busy flag is claimed. Returning after the claim would leave the
    // flag set, and later frames would all count as dropped.
    if (m_stopped || !frame.image) {
        return;
    }
    // Testing and claiming are one step, so of two simultaneous offers only one goes on. The other
    // frame is dropped, not queued, which keeps the examined picture close to what the camera sees
    // now.
    if (m_examining.exchange(true)) {
        std::lock_guard lock(m_mutex);
        ++m_statistics.droppedWhileBusy;
        return;
    }
    foundation::globalQueue().async(foundation::QueuePriority::UserInitiated,
                                    [self = shared_from_this(), frame] {
                                        self->examine(frame);
                                        self->m_examining = false;
                                    });
}

void FramePipeline::stop() {
    // Doesn't interrupt a running examination; examine looks at the flag at its start and again
    // after the detector.
    m_stopped = true;
}

void FramePipeline::resetHandOff() {
    m_produced = false;
    m_consumed = true;
}

std::optional<GridColors> FramePipeline::latestMeans() const {
    std::lock_guard lock(m_mutex);
    return m_means;
}

FramePipeline::Statistics FramePipeline::statistics() const {
    std::lock_guard lock(m_mutex);
    return m_statistics;
}

void FramePipeline::runOnMainAndWait(const std::function<void(FramePipelineReceiver&)>& task) {
    auto call = [receiver = m_receiver, task] {
        if (auto r = receiver.lock()) {
            task(*r);
        }
    };
    // Waiting here for a task that only this same thread can run would never end, so it is called
    // directly.
    if (std::this_thread::get_id() == m_mainThread) {
        call();
        return;
    }
    auto done = std::make_shared<std::promise<void>>();
    std::future<void> finished = done->get_future();
    // A loop that goes away without running the task drops it, and with it the promise: the wait ends.
    foundation::RunLoop::main().post([call, done] {
        call();
        done->set_value();
    });
    finished.wait();
}

void FramePipeline::examine(const media::VideoFrame& frame) {
    // Read once, so the whole examination follows one state even if the main thread moves on
    // meanwhile.
    const RecognizingState state = m_state;
    if (m_stopped || !examinesFrames(state)) {
        return;
    }
    const auto started = std::chrono::steady_clock::now();
    const vision::BgraView camera = frame.image->view();
    const vision::CropSquare crop = vision::centerCropSquare(camera.width, camera.height);
    const vision::BgraImage input = vision::centerCropAndScale(camera);
    const auto detectStarted = std::chrono::steady_clock::now();
    const auto prediction = m_detector(m_numLayers, input.view());
    const double detectSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - detectStarted).count();
    const auto colours = prediction ? sampleGridColors(input.view(), m_numLayers, *prediction) : std::nullopt;
    {
        std::lock_guard lock(m_mutex);
        ++m_statistics.examined;
        auto& times = m_statistics.examinationSeconds;
        // The oldest time makes room before the new one is added, so the list never exceeds
        // maxTimedFrames.
        if (times.size() == maxTimedFrames) {
            times.erase(times.begin());
        }
        times.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
    }
    if (m_stopped) {
        return;
    }
    // A detection whose colours can't be sampled counts as no face.
    if (!prediction || !colours) {
        m_flagCubeFaceRecognized = false;
        reportNoFace();
        return;
    }
    // While waiting for the cube its presence is enough; these colours are neither stored nor
    // handed on.
    if (state == RecognizingState::WaitForPlayerToPlaceCube) {
        reportFirstFace();
        return;
    }
    scanLog(format("prediction: confidence=%.2f time=%.2f", prediction->confidence, detectSeconds));
    {
        std::lock_guard lock(m_mutex);
        m_means = *colours;
    }
    m_flagCubeFaceRecognized = true;
    // The camera size and the crop square travel with the prediction, which was made on the
    // cropped, scaled picture, so that the receiver can relate it to the full frame.
    handOff(
        {std::make_shared<RecognizedCubeFace>(m_numLayers, colours->reds, colours->greens, colours->blues),
         *prediction,
         {camera.width, camera.height, crop.x0, crop.y0, crop.side, crop.side},
         frame.timestamp});
}

void FramePipeline::reportNoFace() {
    runOnMainAndWait([](FramePipelineReceiver& r) {
        r.clearRecognizingPass();
        r._frameModelPredictionDidFail();
    });
}

void FramePipeline::reportFirstFace() {
    runOnMainAndWait([](FramePipelineReceiver& r) { r._transitionToStateWillRecognizeCube(); });
}

void FramePipeline::handOff(RecognizedFrame frame) {
    if (!m_consumed) {
        scanLog("Not consumed yet, discard pixelbuffer");
        std::lock_guard lock(m_mutex);
        ++m_statistics.droppedNotConsumed;
        return;
    }
    // The slot is closed before posting, so the next frame can't hand off a second face while this
    // one is pending.
    m_consumed = false;
    m_produced = true;
    foundation::RunLoop::main().post([receiver = m_receiver, frame = std::move(frame)] {
        if (auto r = receiver.lock()) {
            r->_frameModelPredictionDidSucceedWithRecognizedFace(frame);
        }
    });
}

} // namespace recognition
