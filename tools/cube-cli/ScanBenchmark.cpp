#include "ScanCommands.h"
#include "ScanOptions.h"
#include "model/ZZCubeModel.h"
#include "model/ZZRotationAction.h"
#include "platform/media/synthetic/SyntheticCubeFrame.h"
#include "platform/vision/ModelInput.h"
#include "recognition/CubeDetectionHelper.h"
#include "recognition/ScanAssembly.h"
#include "recognition/ScanLog.h"
#include "recognition/StickerSampling.h"
#include "solvers/TPSolver.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <map>
#include <random>

namespace {

constexpr ZZAxisIndex plusX = 0, plusY = 2;
constexpr double maxTiltDegrees = 8.0;
constexpr int framesPerFace = 10;
const std::string faceLetters = "URFDLB";

std::string frontFace(const ZZCubeModel& model) {
    const auto n = std::size_t(model.numLayers());
    return model.convertCubeToFaceletsString().substr(2 * n * n, n * n);
}

// A random cube, held in a random way, scanned as the hints ask: the six front faces in scan order. The
// model is left in the final orientation of the scan.
std::array<std::string, 6> heldFaces(ZZCubeModel& model, std::mt19937_64& rng) {
    const int n = model.numLayers();
    for (int t = 0; t < 40; ++t) {
        const int q = int(rng() % 3) - 1;
        model.rotateCubeLayers({int(rng() % unsigned(n))}, ZZAxisIndex(2 * (rng() % 3)), q == 0 ? 2 : q);
    }
    for (int t = int(rng() % 4); t > 0; --t)
        model.rotateCubeLayers(ZZAllLayers(n), ZZAxisIndex(2 * (rng() % 3)), 1);
    const std::set<int> all = ZZAllLayers(n);
    std::array<std::string, 6> faces;
    faces[0] = frontFace(model);
    for (int i = 1; i <= 3; ++i) {
        model.rotateCubeLayers(all, plusY, -1);
        faces[std::size_t(i)] = frontFace(model);
    }
    model.rotateCubeLayers(all, plusX, 1);
    faces[4] = frontFace(model);
    model.rotateCubeLayers(all, plusX, 2);
    faces[5] = frontFace(model);
    return faces;
}

enum class Outcome { Solved, NoDetection, Misread, MisclusteredOnly, NoSolution, WrongSolution };

struct Tally {
    std::map<Outcome, int> counts;
    int recognised{0};
};

bool sameUpToRenaming(const std::string& a, const std::string& b) {
    std::map<char, char> forward, backward;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (forward.emplace(a[i], b[i]).first->second != b[i] ||
            backward.emplace(b[i], a[i]).first->second != a[i])
            return false;
    return a.size() == b.size();
}

// One whole scan: six frames through detection and sampling, then clustering, naming and solving.
Outcome scanOnce(int n, std::uint64_t seed, const media::SyntheticLimits& limits, bool& recognised) {
    std::mt19937_64 rng(seed);
    ZZCubeModel truth(n);
    const auto faces = heldFaces(truth, rng);
    std::array<foundation::Color, 6> palette = media::standardStickerColours();
    std::shuffle(palette.begin(), palette.end(), rng);

    // One room and one camera for the whole scan: the lighting drifts a little from face to face, while
    // blur, noise and glare change with every frame.
    const media::SyntheticScene lighting = media::randomSyntheticScene(n, seed, limits);
    std::uniform_real_distribution<double> drift(-1.0, 1.0);

    recognition::RecognizedCube cube(n);
    for (std::size_t f = 0; f < faces.size(); ++f) {
        std::optional<recognition::GridColors> colours;
        // The screen examines frames until one shows the face.
        for (int attempt = 0; attempt < framesPerFace && !colours; ++attempt) {
            media::SyntheticScene scene =
                media::randomSyntheticScene(n, seed * 64 + f * 8 + std::uint64_t(attempt), limits);
            scene.stickerColours.clear();
            for (char letter : faces[f])
                scene.stickerColours.push_back(palette[faceLetters.find(letter)]);
            if (limits.varied) {
                scene.exposure = lighting.exposure * (1.0 + 0.08 * drift(rng));
                scene.warmth = lighting.warmth + 0.03 * drift(rng);
                scene.lightGradient = lighting.lightGradient + 0.05 * drift(rng);
            }
            const auto frame = media::renderSyntheticFrame(scene);
            const vision::BgraImage input = vision::centerCropAndScale(frame.image.view());
            const auto box =
                recognition::CubeDetectionHelper::predictCubeWithNumLayers(n, input.view(), {}, {});
            if (box)
                colours = recognition::sampleGridColors(input.view(), n, *box);
        }
        if (!colours)
            return Outcome::NoDetection;
        cube.addRecognizedCubeFaceWithReds(colours->reds, colours->greens, colours->blues);
    }
    const recognition::RecognizedCube sampled = cube.copy();
    const auto centroids = cube.clusterKMeansGridsWithK(6, cube.flattenedGrids(), 100, 100, true, seed);
    recognition::updateGridsColorsOfRecognizedCubeFaces(cube, centroids);
    const auto adjusted = recognition::rotationAdjustedFacesFromCube(cube);
    const auto facelets = recognition::RecognizedCube::stringNotationFromFaceletsOfNumLayers(n, adjusted);
    const std::string truthFacelets = truth.convertCubeToFaceletsString();
    if (!facelets || !sameUpToRenaming(*facelets, truthFacelets)) {
        // Tells a misread of the samples from an unlucky set of random clustering starts.
        for (std::uint64_t retry = 1; retry <= 5; ++retry) {
            recognition::RecognizedCube again = sampled.copy();
            again.clusterKMeansGridsWithK(6, again.flattenedGrids(), 100, 100, true, seed + retry * 7919);
            const auto named = recognition::RecognizedCube::stringNotationFromFaceletsOfNumLayers(
                n, recognition::rotationAdjustedFacesFromCube(again));
            if (named && sameUpToRenaming(*named, truthFacelets))
                return Outcome::MisclusteredOnly;
        }
        return Outcome::Misread;
    }
    recognised = true;

    // The minimum search time is left out: it only trades time for shorter solutions.
    const auto solution = TPSolver::solutionForNumLayers(n, *facelets, 20, 3000, 0, 0);
    if (!solution)
        return Outcome::NoSolution;
    ZZRecognizedCubeFaces clusters;
    for (const auto& [key, face] : adjusted)
        for (const auto& row : face.grids()) {
            clusters[key].emplace_back();
            for (const auto& grid : row)
                clusters[key].back().push_back(grid->clusterId());
        }
    ZZCubeModel scanned(n, clusters);
    for (const auto& action : ZZRotationAction::rotationActionsForSolutionString(*solution, n, false))
        scanned.rotateCubeLayers(action.layers(), action.axisIndex(), action.rotationDirection());
    return scanned.testIfGameWin() ? Outcome::Solved : Outcome::WrongSolution;
}

} // namespace

int benchScanCommand(const CliArguments& arguments) {
    auto options = parseScanOptions("bench-scan", arguments, true);
    if (!options)
        return kExitBadCall;
    if (!options->files.empty())
        return reportBadCall("bench-scan",
                             "usage: bench-scan [--order N] [--count C] [--seed S] [--roll DEGREES]");
    if (std::find(arguments.begin(), arguments.end(), "--count") == arguments.end())
        options->count = 100;
    recognition::setScanLogSink({});
    std::printf("synthetic scans, seeds %llu.., roll up to %.1f degrees, tilt up to %.1f degrees\n",
                static_cast<unsigned long long>(options->seed), options->maxRollDegrees, maxTiltDegrees);
    for (int n : options->orders)
        for (bool varied : {false, true}) {
            const media::SyntheticLimits limits{varied, options->maxRollDegrees, maxTiltDegrees};
            Tally tally;
            for (int i = 0; i < options->count; ++i) {
                bool recognised = false;
                ++tally.counts[scanOnce(n, options->seed + std::uint64_t(i), limits, recognised)];
                tally.recognised += recognised;
            }
            std::printf(
                "order %d, %s: %.1f %% recognised (%d/%d), %d solved and checked on the model; failures: "
                "%d without a detection, %d misread (%d of them read right from other clustering starts), "
                "%d without a solution, %d wrong solution\n",
                n, varied ? "noise and lighting changes" : "clean", 100.0 * tally.recognised / options->count,
                tally.recognised, options->count, tally.counts[Outcome::Solved],
                tally.counts[Outcome::NoDetection],
                tally.counts[Outcome::Misread] + tally.counts[Outcome::MisclusteredOnly],
                tally.counts[Outcome::MisclusteredOnly], tally.counts[Outcome::NoSolution],
                tally.counts[Outcome::WrongSolution]);
            std::fflush(stdout);
        }
    recognition::resetScanLogSink();
    return 0;
}
