/*
 * Follows camera frames through the pipeline: offer() puts a frame on the worker unless one is
 * already being examined, the worker crops it and asks the detector, and a found face goes to the
 * receiver by way of the main run loop. The hand-off between the two sides is a pair of flags,
 * produced and consumed, which closes when a face is sent and reopens with resetHandOff(). Most
 * tests step the worker and the loop by hand, so each interleaving is chosen; the last one uses
 * real threads and checks that the counters add up.
 */
#include "recognition/FramePipeline.h"

#include "platform/foundation/GlobalQueue.h"
#include "platform/foundation/ManualRunLoop.h"

#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <thread>

namespace {

using recognition::RecognizingState;

// The main-thread side, recording what reaches it in order; it takes each face as the screen does.
class RecordingReceiver final : public recognition::FramePipelineReceiver {
public:
    void clearRecognizingPass() override { calls.push_back("clear pass"); }
    void _frameModelPredictionDidFail() override { calls.push_back("no face"); }
    void _transitionToStateWillRecognizeCube() override { calls.push_back("first face"); }
    void
    _frameModelPredictionDidSucceedWithRecognizedFace(const recognition::RecognizedFrame& frame) override {
        calls.push_back("face");
        frames.push_back(frame);
        // Only one result may be on its way, and it always finds the hand-off taken.
        EXPECT_TRUE(pipeline->produced());
        EXPECT_FALSE(pipeline->consumed());
        // With takeFaces off the hand-off stays closed after delivery, until the test calls
        // resetHandOff() itself.
        if (takeFaces) {
            pipeline->resetHandOff();
        }
    }

    // Set by make() once the pipeline exists, since the pipeline's constructor already needs the
    // receiver.
    std::shared_ptr<recognition::FramePipeline> pipeline;
    std::vector<std::string> calls;
    std::vector<recognition::RecognizedFrame> frames;
    bool takeFaces{true};
};

// A frame of one colour, or with its centre square in another colour than its edges.
std::shared_ptr<const vision::BgraImage> picture(int width, int height, std::array<std::uint8_t, 3> inside,
                                                 std::array<std::uint8_t, 3> outside) {
    vision::BgraImage image(width, height);
    // The square is as wide as the shorter side and centred. For 1080 x 1920, m is 1080, x0 is 0
    // and y0 is 420, so rows 420 to 1499 get the inside colour.
    const int m = std::min(width, height);
    const int x0 = (width - m) / 2, y0 = (height - m) / 2;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const bool in = x >= x0 && x < x0 + m && y >= y0 && y < y0 + m;
            std::uint8_t* p = image.data() + image.stride() * std::size_t(y) + std::size_t(x) * 4;
            const auto& c = in ? inside : outside;
            // Colours are given in blue, green, red order, so {0, 0, 255} is red. Alpha is opaque.
            p[0] = c[0], p[1] = c[1], p[2] = c[2], p[3] = 255;
        }
    }
    return std::make_shared<const vision::BgraImage>(std::move(image));
}

// Replaces the main run loop and the global queue with ones that move only when told to.
// worker.runAll() does the examining and loop.runPending() delivers what was posted to the main
// thread, so a test can look at the state between the two.
class FramePipelineTest : public ::testing::Test {
protected:
    FramePipelineTest() {
        foundation::RunLoop::setMain(&loop);
        foundation::setGlobalQueue(&worker);
    }
    ~FramePipelineTest() override {
        // Both globals point at members of this fixture. The destructor's body runs before the
        // members are destroyed, so nothing is left pointing at them.
        foundation::setGlobalQueue(nullptr);
        foundation::RunLoop::setMain(nullptr);
    }

    // A pipeline whose detector finds a face filling the middle of the square whenever `seeing` is set.
    void make(int numLayers = 3) {
        pipeline = std::make_shared<recognition::FramePipeline>(
            numLayers,
            [this](int,
                   const vision::BgraView& input) -> std::optional<recognition::CubeDetectionPrediction> {
                // Index 2 is the red byte, and 415 is the last row and column of the 416 x 416
                // input. The two corners show whether anything outside the centre square got in.
                inputs.push_back({input.width, input.height, input.pixel(0, 0)[2], input.pixel(415, 415)[2]});
                if (!seeing) {
                    return std::nullopt;
                }
                // Confidence first, then the centre of the box and its size: it covers the middle
                // half of the input in both directions.
                return recognition::CubeDetectionPrediction{0.9, 0.5, 0.5, 0.5, 0.5};
            },
            receiver);
        receiver->pipeline = pipeline;
    }
    void offer(const std::shared_ptr<const vision::BgraImage>& image) {
        pipeline->offer({image, loop.now()});
    }

    foundation::ManualRunLoop loop;
    foundation::ManualExecutor worker;
    std::shared_ptr<RecordingReceiver> receiver{std::make_shared<RecordingReceiver>()};
    std::shared_ptr<recognition::FramePipeline> pipeline;
    struct Input {
        int width, height, topLeftRed, bottomRightRed;
    };
    std::vector<Input> inputs;
    bool seeing{true};
};

TEST_F(FramePipelineTest, TheDetectorSeesTheFramesCentreSquareScaledTo416) {
    make();
    pipeline->setRecognizingState(RecognizingState::InRecognizingFace);
    // 1080 x 1920 portrait: the square from row 420 is red, the rows above and below blue.
    offer(picture(1080, 1920, {0, 0, 255}, {255, 0, 0}));
    worker.runAll();
    loop.runPending();
    ASSERT_EQ(inputs.size(), 1u);
    EXPECT_EQ(inputs[0].width, 416);
    EXPECT_EQ(inputs[0].height, 416);
    EXPECT_EQ(inputs[0].topLeftRed, 255) << "no blue row above the square leaks in";
    EXPECT_EQ(inputs[0].bottomRightRed, 255);
    ASSERT_EQ(receiver->frames.size(), 1u);
    const auto& g = receiver->frames[0].geometry;
    EXPECT_EQ((std::array<int, 6>{g.pixelBufferWidth, g.pixelBufferHeight, g.cropX0, g.cropY0, g.cropWidth,
                                  g.cropHeight}),
              (std::array<int, 6>{1080, 1920, 0, 420, 1080, 1080}));
    EXPECT_NEAR(receiver->frames[0].face->getGridAtRow(1, 1)->red(), 1.0, 1e-9);
    EXPECT_EQ(pipeline->latestMeans()->reds.size(), 9u);
    EXPECT_TRUE(pipeline->cubeFaceRecognized());
}

TEST_F(FramePipelineTest, OnlyTheStatesThatLookAtFramesExamineThem) {
    make();
    const auto frame = picture(64, 48, {9, 9, 9}, {9, 9, 9});
    // In these states a frame must not even reach the detector, so the recorded inputs stay empty
    // after the whole round.
    for (auto state :
         {RecognizingState::Init, RecognizingState::WillRecognizeFace, RecognizingState::DidRecognizeFace,
          RecognizingState::PlayerDidTurnCubeToNextFace, RecognizingState::WillSolveCube}) {
        pipeline->setRecognizingState(state);
        offer(frame);
        worker.runAll();
    }
    EXPECT_TRUE(inputs.empty());
    pipeline->setRecognizingState(RecognizingState::WaitForPlayerToPlaceCube);
    offer(frame);
    worker.runAll();
    // loop.runPending() has not been called, yet the receiver has heard of the first face: this
    // call arrives while worker.runAll() is still running.
    EXPECT_EQ(receiver->calls, (std::vector<std::string>{"first face"}))
        << "handed over while the worker waits";
}

TEST_F(FramePipelineTest, AFrameOfferedWhileOneIsExaminedIsDroppedNotQueued) {
    make();
    pipeline->setRecognizingState(RecognizingState::InRecognizingFace);
    const auto frame = picture(64, 48, {9, 9, 9}, {9, 9, 9});
    offer(frame);
    offer(frame);
    offer(frame);
    // The first offer occupies the worker and the other two are dropped. Once it has run, the
    // fourth is accepted, which gives 4 offered, 2 dropped and 2 examined.
    EXPECT_EQ(worker.pendingCount(), 1);
    worker.runAll();
    offer(frame);
    worker.runAll();
    const auto stats = pipeline->statistics();
    EXPECT_EQ(stats.offered, 4);
    EXPECT_EQ(stats.droppedWhileBusy, 2);
    EXPECT_EQ(stats.examined, 2);
}

TEST_F(FramePipelineTest, UntilTheMainThreadHasTakenAFaceTheNextOnesAreDropped) {
    make();
    receiver->takeFaces = false;
    pipeline->setRecognizingState(RecognizingState::InRecognizingFace);
    EXPECT_FALSE(pipeline->produced());
    EXPECT_TRUE(pipeline->consumed());
    const auto frame = picture(64, 48, {9, 9, 9}, {9, 9, 9});
    offer(frame);
    worker.runAll();
    // The flags change as soon as the worker has a face, before the main loop delivers it. The
    // next frame is therefore examined, but its face is dropped.
    EXPECT_TRUE(pipeline->produced());
    EXPECT_FALSE(pipeline->consumed());
    offer(frame);
    worker.runAll();
    EXPECT_EQ(pipeline->statistics().droppedNotConsumed, 1);
    loop.runPending();
    EXPECT_EQ(receiver->frames.size(), 1u);
    // Delivery alone does not reopen the hand-off, so this face is dropped too, although the loop
    // has run in between.
    offer(frame);
    worker.runAll();
    loop.runPending();
    EXPECT_EQ(receiver->frames.size(), 1u) << "still not taken: the hand-off stays closed";

    pipeline->resetHandOff();
    offer(frame);
    worker.runAll();
    loop.runPending();
    EXPECT_EQ(receiver->frames.size(), 2u);
}

TEST_F(FramePipelineTest, AFrameWithoutAFaceEndsTheRunBeforeTheFailureIsHandled) {
    make();
    seeing = false;
    pipeline->setRecognizingState(RecognizingState::WaitForPlayerToTurnToNextFace);
    offer(picture(64, 48, {9, 9, 9}, {9, 9, 9}));
    worker.runAll();
    // The order matters: the run of recognized faces is cleared first, so whoever handles the
    // failure finds it already ended.
    EXPECT_EQ(receiver->calls, (std::vector<std::string>{"clear pass", "no face"}));
    EXPECT_FALSE(pipeline->cubeFaceRecognized());
}

TEST_F(FramePipelineTest, AStoppedPipelineHandsNothingOn) {
    make();
    pipeline->setRecognizingState(RecognizingState::InRecognizingFace);
    offer(picture(64, 48, {9, 9, 9}, {9, 9, 9}));
    // Stopped with the frame already queued, so the check for it has to happen when the work runs
    // and not only in offer().
    pipeline->stop();
    worker.runAll();
    loop.runPending();
    EXPECT_TRUE(receiver->calls.empty());
}

// Real threads: frames come from a camera thread as fast as it can, the worker examines them on the thread
// pool and the main thread takes the faces. Whatever the interleaving, every offered frame is examined or
// dropped, at most one face is on its way at any time, and nothing stalls.
TEST_F(FramePipelineTest, UnderRealThreadsEveryFrameIsExaminedOrDroppedAndTheHandOffNeverStalls) {
    // Takes away the fixture's hand-stepped worker, which nobody would run here.
    foundation::setGlobalQueue(nullptr);
    make();
    pipeline->setRecognizingState(RecognizingState::InRecognizingFace);
    const auto frame = picture(64, 48, {9, 9, 9}, {9, 9, 9});
    constexpr int frames = 2000;
    std::atomic<bool> sent{false};
    std::thread camera([&] {
        for (int f = 0; f < frames; ++f) {
            pipeline->offer({frame, 0.0});
        }
        // Set after the last offer, so the counts cannot be taken as final while frames are still
        // coming.
        sent = true;
    });
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    auto settled = [&] {
        const auto s = pipeline->statistics();
        // Two sums must balance. Every frame was examined or dropped while busy, and every
        // examined one was delivered or dropped at a closed hand-off. With 1900 of the 2000
        // dropped while busy, 100 were examined; if 30 of those met a closed hand-off, 70 must
        // have been delivered.
        return sent && s.examined + s.droppedWhileBusy == frames && pipeline->consumed() &&
               long(receiver->frames.size()) + s.droppedNotConsumed == s.examined;
    };
    while (!settled() && std::chrono::steady_clock::now() < giveUp) {
        // This thread plays the main thread. Faces are recorded while it runs the loop, so it can
        // read the receiver's list without a lock.
        loop.runPending();
        std::this_thread::yield();
    }
    // Joined before the assertion, because ASSERT_TRUE returns on failure and destroying a thread
    // that is still joinable ends the program.
    camera.join();
    ASSERT_TRUE(settled()) << "the pipeline stalled";
    EXPECT_GT(receiver->frames.size(), 0u);
}

} // namespace
