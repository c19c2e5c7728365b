/*
 * Measures how reliably and how fast the cube detectors find a face in rendered frames whose true
 * box is known. The command sorts its own options from the shared ones, then runs one of two
 * suites, which differ in renderer, targets and default frame counts. For each order a suite
 * passes a render function to the recall and false-positive loops; these render in parallel
 * batches, then detect and time the frames one by one. Every detection of an order adds to the
 * same list of times, so the mean and p95 cover frames with and without a cube.
 */
#include "ScanCommands.h"
#include "ScanOptions.h"
#include "platform/media/synthetic/HandHeldFrame.h"
#include "platform/media/synthetic/SyntheticCubeFrame.h"
#include "platform/vision/ModelInput.h"
#include "recognition/CubeDetectionHelper.h"
#include "recognition/ScanLog.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <functional>
#include <opencv2/core.hpp>

namespace {

// Rendering runs on a few cores; detection is timed one frame at a time, with nothing else running.
constexpr int renderThreads = 6;
// Bounds how many rendered frames are held in memory at once, whatever the count asked for.
constexpr int batchSize = 24;
// The printed result lines spell this threshold out as 0.85, so the two have to change together.
constexpr double matchingIou = 0.85;

// Overlap area divided by the area the two boxes cover together; both boxes are given by centre
// and size. For two boxes of 0.2 by 0.2, one shifted sideways by 0.02, the overlap is 0.18 * 0.2 =
// 0.036 and the union 0.08 - 0.036 = 0.044, so the result is about 0.82, which does not count as a
// match.
double iou(const recognition::CubeDetectionPrediction& p, const media::NormalisedBox& t) {
    // Boxes that lie apart give a negative extent. Without the clamp, two negative extents would
    // multiply into a positive overlap.
    const double ix = std::max(0.0, std::min(p.x + p.width / 2, t.x + t.width / 2) -
                                        std::max(p.x - p.width / 2, t.x - t.width / 2));
    const double iy = std::max(0.0, std::min(p.y + p.height / 2, t.y + t.height / 2) -
                                        std::max(p.y - p.height / 2, t.y - t.height / 2));
    const double inter = ix * iy;
    return inter / (p.width * p.height + t.width * t.height - inter);
}

// One detection with its wall time in milliseconds, cropping and scaling included.
struct Timed {
    std::optional<recognition::CubeDetectionPrediction> prediction;
    double ms;
};

// What the scanning screen does per frame: crop, scale, detect.
Timed detect(int n, const vision::BgraImage& frame) {
    // The clock starts once the frame exists, so rendering is never part of the time.
    const auto start = std::chrono::steady_clock::now();
    const vision::BgraImage input = vision::centerCropAndScale(frame.view());
    auto prediction = recognition::CubeDetectionHelper::predictCubeWithNumLayers(n, input.view(), {}, {});
    const std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - start;
    return {prediction, elapsed.count()};
}

// recallOn dereferences trueBox, so its render function must set it; falsePositivesOn never looks
// at it.
struct Frame {
    vision::BgraImage image;
    std::optional<media::NormalisedBox> trueBox;
};

// Renders `count` frames in batches on a few threads and hands each batch, in order, to `use`.
void inBatches(int count, const std::function<Frame(int)>& render,
               const std::function<void(int, const Frame&)>& use) {
    std::vector<Frame> batch;
    // The last batch may be smaller: 50 frames run as 24, 24 and 2. A count of 0 renders nothing
    // and never calls use.
    for (int start = 0; start < count; start += batchSize) {
        const int size = std::min(batchSize, count - start);
        // The slots exist before the threads start, and each index writes only its own slot, so
        // the rendering needs no lock. It does mean that render is called from several threads at
        // once and must not change shared state.
        batch.assign(std::size_t(size), {});
        cv::parallel_for_(cv::Range(0, size), [&](const cv::Range& r) {
            for (int i = r.start; i < r.end; ++i)
                batch[std::size_t(i)] = render(start + i);
        });
        // parallel_for_ returns only when the whole batch is rendered. The calls to use then run
        // in turn on the calling thread, so detection does not compete with rendering and the
        // tallies need no lock.
        for (int i = 0; i < size; ++i)
            use(start + i, batch[std::size_t(i)]);
    }
}

// Tally of one run over frames with a cube. A frame without a detection raises only the frame
// count, so the recall is taken over all frames but the median IoU over the detected ones.
struct Recall {
    int frames{0};
    int found{0};    // with a box matching the true one
    int detected{0}; // with any box
    std::vector<double> ious;

    void add(const std::optional<recognition::CubeDetectionPrediction>& p,
             const media::NormalisedBox& truth) {
        ++frames;
        if (!p)
            return;
        ++detected;
        ious.push_back(iou(*p, truth));
        // The comparison adds 1 for a match and 0 otherwise; a box that lies too far off still
        // counts as detected.
        found += ious.back() >= matchingIou;
    }
    // The lower bound of 1 makes an empty run 0 % instead of a division by zero.
    double percent() const { return 100.0 * found / std::max(frames, 1); }
    // Sorts the list in place, hence not const. With an even number of values it takes the upper
    // of the two middle ones: index 2, the third, out of 4.
    double medianIou() {
        if (ious.empty())
            return 0;
        std::sort(ious.begin(), ious.end());
        return ious[ious.size() / 2];
    }
};

struct Times {
    std::vector<double> ms;
    double mean() const {
        double total = 0;
        for (double t : ms)
            total += t;
        return total / double(std::max<std::size_t>(ms.size(), 1));
    }
    // Sorts in place and takes the value 95 % of the way up: index 285 of 300. The integer
    // division keeps the index below the size for any list that is not empty.
    double p95() {
        std::sort(ms.begin(), ms.end());
        return ms.empty() ? 0 : ms[ms.size() * 95 / 100];
    }
};

// How many faces of order n the detector finds in `count` rendered frames (each detection timed).
Recall recallOn(int n, int count, const std::function<Frame(int)>& render, Times& times) {
    Recall recall;
    inBatches(count, render, [&](int, const Frame& frame) {
        const Timed t = detect(n, frame.image);
        // The caller's list is appended to, not replaced, so successive runs for one order add up.
        times.ms.push_back(t.ms);
        recall.add(t.prediction, *frame.trueBox);
    });
    return recall;
}

// In how many of `count` rendered frames without a cube the detector of order n finds a face.
int falsePositivesOn(int n, int count, const std::function<Frame(int)>& render, Times& times) {
    int falsePositives = 0;
    inBatches(count, render, [&](int, const Frame& frame) {
        const Timed t = detect(n, frame.image);
        times.ms.push_back(t.ms);
        falsePositives += t.prediction.has_value();
    });
    return falsePositives;
}

// The frames the detectors were tuned on: the first renderer, every camera and lighting change.
bool benchFirstRenderer(const ScanOptions& options, bool wide, int empty) {
    std::printf("synthetic frames, seeds %llu.., every camera and lighting change%s, roll up to 15 degrees\n",
                static_cast<unsigned long long>(options.seed), wide ? " (the wider tuning variation)" : "");
    media::SyntheticLimits limits;
    limits.wide = wide;
    bool met = true;
    for (int n : options.orders) {
        Times times;
        // Makes the render function for frames with or without a cube. The inner lambda copies the
        // flag because it outlives this call; the order, options and limits are captured by
        // reference and live as long as the loop pass that uses them.
        auto firstRenderer = [&](bool cube) {
            return [&, cube](int i) {
                const auto f = media::renderSyntheticFrame(
                    media::randomSyntheticScene(n, options.seed + std::uint64_t(i), limits, cube));
                return Frame{f.image, f.trueBox};
            };
        };
        Recall recall = recallOn(n, options.count, firstRenderer(true), times);
        const int falsePositives = falsePositivesOn(n, empty, firstRenderer(false), times);
        const double meanMs = times.mean();
        std::printf("order %d: recall %.1f %% (%d/%d with IoU >= 0.85; %d detected at all, median IoU %.3f), "
                    "false positives %d/%d empty frames, %.2f ms mean, %.2f ms p95 per frame\n",
                    n, recall.percent(), recall.found, recall.frames, recall.detected, recall.medianIou(),
                    falsePositives, empty, meanMs, times.p95());
        std::fflush(stdout);
        // One order that misses a target keeps the result false for the rest of the run.
        met = met && recall.percent() >= 95.0 && falsePositives == 0 && meanMs <= 30.0;
    }
    std::printf("targets (recall >= 95 %%, no false positives, <= 30 ms): %s\n", met ? "met" : "NOT met");
    return met;
}

// Frames the tuning never saw: the second renderer, condition by condition.
bool benchSecondRenderer(const ScanOptions& options, int empty) {
    std::printf(
        "held-out frames of the second renderer, seeds %llu.., %d frames per condition, %d without a cube\n",
        static_cast<unsigned long long>(options.seed), options.count, empty);
    std::vector<std::string> missed;
    for (int n : options.orders) {
        Times times;
        std::printf("order %d:\n", n);
        for (media::HeldOutCondition condition : media::allHeldOutConditions) {
            Recall recall = recallOn(
                n, options.count,
                [&](int i) {
                    // The seed depends only on the frame index, so each condition and order goes
                    // through the same range of seeds.
                    const auto f = media::renderHandHeldFrame(
                        media::randomHandHeldScene(n, options.seed + std::uint64_t(i), condition));
                    return Frame{f.image, f.trueBox};
                },
                times);
            // Stickerless cubes are measured and printed, but their recall can never make the run
            // miss its targets.
            const bool target = condition != media::HeldOutCondition::Stickerless;
            const double needed = condition == media::HeldOutCondition::Roll10To15 ? 97.0 : 99.0;
            std::printf(
                "  %-21s recall %5.1f %% (%d/%d with IoU >= 0.85; %d detected at all, median IoU %.3f)%s\n",
                (std::string(media::heldOutConditionName(condition)) + ":").c_str(), recall.percent(),
                recall.found, recall.frames, recall.detected, recall.medianIou(),
                target ? "" : " (not a target)");
            std::fflush(stdout);
            if (target && recall.percent() < needed)
                missed.push_back("order " + std::to_string(n) + " " +
                                 std::string(media::heldOutConditionName(condition)));
        }
        // Empty frames are rendered once per order, under the neutral condition, and not once for
        // each condition.
        const int falsePositives = falsePositivesOn(
            n, empty,
            [&](int i) {
                const auto f = media::renderHandHeldFrame(media::randomHandHeldScene(
                    n, options.seed + std::uint64_t(i), media::HeldOutCondition::Neutral, false));
                return Frame{f.image, f.trueBox};
            },
            times);
        const double meanMs = times.mean();
        std::printf("  without a cube:       false positives %d/%d\n  time:                 %.2f ms mean, "
                    "%.2f ms p95 per frame\n",
                    falsePositives, empty, meanMs, times.p95());
        std::fflush(stdout);
        if (falsePositives > 0)
            missed.push_back("order " + std::to_string(n) + " false positives");
        // The mean spans the frames of all conditions, stickerless ones included, plus the empty
        // frames.
        if (meanMs > 8.0)
            missed.push_back("order " + std::to_string(n) + " time");
    }
    std::printf(
        "targets (recall >= 99 %% up to roll 10 degrees, >= 97 %% at 10-15, no false positives, <= 8 ms): ");
    if (missed.empty())
        std::printf("met\n");
    // Joins the misses into one line: the first gets the "NOT met" prefix, later ones a comma, and
    // the last ends the line.
    for (std::size_t i = 0; i < missed.size(); ++i)
        std::printf("%s%s%s", i ? ", " : "NOT met: ", missed[i].c_str(), i + 1 == missed.size() ? "\n" : "");
    return missed.empty();
}

} // namespace

int benchDetectCommand(const CliArguments& arguments) {
    constexpr std::string_view usage = "usage: bench-detect [--order N] [--count C] [--seed S] [--renderer "
                                       "first|second] [--wide] [--empty E]";
    // The options only this command takes; the rest are the scan commands' shared ones.
    CliArguments shared;
    std::string renderer = "first";
    bool wide = false;
    std::optional<int> empty;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& a = arguments[i];
        if (a == "--wide") {
            wide = true;
        } else if (a == "--renderer" || a == "--empty") {
            if (i + 1 >= arguments.size())
                return reportBadCall("bench-detect", a + " needs a value");
            // Steps past the value, so that the loop does not take it for an option of its own.
            const std::string& v = arguments[++i];
            if (a == "--renderer") {
                if (v != "first" && v != "second")
                    return reportBadCall("bench-detect", "--renderer must be first or second");
                renderer = v;
            } else {
                int value = 0;
                const auto [end, error] = std::from_chars(v.data(), v.data() + v.size(), value);
                // Zero is accepted and skips the frames without a cube; a negative number or
                // trailing characters are refused.
                if (error != std::errc() || end != v.data() + v.size() || value < 0)
                    return reportBadCall("bench-detect", "--empty must be a whole number");
                empty = value;
            }
        } else {
            // Everything unknown here passes on in its order, so a shared option keeps its value
            // right behind it and parseScanOptions can report what it does not know.
            shared.push_back(a);
        }
    }
    // Checked after the loop because --wide and --renderer may come in either order.
    const bool second = renderer == "second";
    if (wide && second)
        return reportBadCall("bench-detect", "--wide widens the first renderer only");
    auto options = parseScanOptions("bench-detect", shared, false);
    if (!options)
        return kExitBadCall;
    if (!options->files.empty())
        return reportBadCall("bench-detect", usage);
    if (second) {
        // The held-out seeds start past every seed the detectors were tuned or developed on (the first
        // renderer's below 2000000, the second renderer's 2000000 to 2000149); the frames per condition
        // are fewer.
        if (std::find(shared.begin(), shared.end(), "--seed") == shared.end())
            options->seed = 3000000;
        if (std::find(shared.begin(), shared.end(), "--count") == shared.end())
            options->count = 300;
    }
    // This OpenCV setting holds for the whole process; it caps the threads that parallel_for_ uses
    // in inBatches.
    cv::setNumThreads(renderThreads);
    recognition::setScanLogSink({});
    // Without --empty, the second renderer gets 500 empty frames and the first as many as it has
    // frames with a cube.
    if (second)
        benchSecondRenderer(*options, empty.value_or(500));
    else
        benchFirstRenderer(*options, wide, empty.value_or(options->count));
    recognition::resetScanLogSink();
    return 0;
}
