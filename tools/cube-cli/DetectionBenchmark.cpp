#include "ScanCommands.h"
#include "ScanOptions.h"
#include "platform/media/synthetic/SyntheticCubeFrame.h"
#include "platform/vision/ModelInput.h"
#include "recognition/CubeDetectionHelper.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace {

double iou(const recognition::CubeDetectionPrediction& p, const media::NormalisedBox& t) {
    const double ix = std::max(0.0, std::min(p.x + p.width / 2, t.x + t.width / 2) -
                                        std::max(p.x - p.width / 2, t.x - t.width / 2));
    const double iy = std::max(0.0, std::min(p.y + p.height / 2, t.y + t.height / 2) -
                                        std::max(p.y - p.height / 2, t.y - t.height / 2));
    const double inter = ix * iy;
    return inter / (p.width * p.height + t.width * t.height - inter);
}

struct Timed {
    std::optional<recognition::CubeDetectionPrediction> prediction;
    double ms;
};

// What the scanning screen does per frame: crop, scale, detect.
Timed detect(int n, const vision::BgraImage& frame) {
    const auto start = std::chrono::steady_clock::now();
    const vision::BgraImage input = vision::centerCropAndScale(frame.view());
    auto prediction = recognition::CubeDetectionHelper::predictCubeWithNumLayers(n, input.view(), {}, {});
    const std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - start;
    return {prediction, elapsed.count()};
}

} // namespace

int benchDetectCommand(const CliArguments& arguments) {
    const auto options = parseScanOptions("bench-detect", arguments, false);
    if (!options)
        return kExitBadCall;
    if (!options->files.empty())
        return reportBadCall("bench-detect", "usage: bench-detect [--order N] [--count C] [--seed S]");
    std::printf("synthetic frames, seeds %llu.., every camera and lighting change, roll up to 15 degrees\n",
                static_cast<unsigned long long>(options->seed));
    const media::SyntheticLimits limits;
    bool met = true;
    for (int n : options->orders) {
        int found = 0, foundLoose = 0, falsePositives = 0;
        std::vector<double> times, ious;
        for (int i = 0; i < options->count; ++i) {
            const std::uint64_t seed = options->seed + std::uint64_t(i);
            const auto frame = media::renderSyntheticFrame(media::randomSyntheticScene(n, seed, limits));
            const Timed t = detect(n, frame.image);
            times.push_back(t.ms);
            if (t.prediction) {
                ++foundLoose;
                const double overlap = iou(*t.prediction, *frame.trueBox);
                ious.push_back(overlap);
                found += overlap >= 0.85;
            }
            const auto empty =
                media::renderSyntheticFrame(media::randomSyntheticScene(n, seed, limits, false));
            const Timed e = detect(n, empty.image);
            times.push_back(e.ms);
            falsePositives += e.prediction.has_value();
        }
        std::sort(times.begin(), times.end());
        std::sort(ious.begin(), ious.end());
        double total = 0;
        for (double t : times)
            total += t;
        const double recall = 100.0 * found / options->count;
        const double meanMs = total / double(times.size());
        std::printf("order %d: recall %.1f %% (%d/%d with IoU >= 0.85; %d detected at all, median IoU %.3f), "
                    "false positives %d/%d empty frames, %.2f ms mean, %.2f ms p95 per frame\n",
                    n, recall, found, options->count, foundLoose, ious.empty() ? 0.0 : ious[ious.size() / 2],
                    falsePositives, options->count, meanMs, times[times.size() * 95 / 100]);
        met = met && recall >= 95.0 && falsePositives == 0 && meanMs <= 30.0;
    }
    std::printf("targets (recall >= 95 %%, no false positives, <= 30 ms): %s\n", met ? "met" : "NOT met");
    return 0;
}
