/*
 * Runs whole simulated scans and counts at which stage each one ends. A seed fixes a scrambled
 * cube, its sticker colours and the lighting; the six faces are then rendered, detected and
 * sampled, and the samples clustered into colours, named as a facelet string and solved. Since the
 * true cube is known, the string is compared with it before solving, and the solution is checked
 * on a model afterwards. Each order is measured twice, clean and with noise and lighting changes.
 */
#include "ScanCommands.h"
#include "ScanOptions.h"
#include "model/ZZCubeModel.h"
#include "model/ZZRotationAction.h"
#include "platform/media/synthetic/SyntheticCubeFrame.h"
#include "platform/vision/ModelInput.h"
#include "recognition/CubeDetectionHelper.h"
#include "recognition/ScanAssembly.h"
#include "recognition/ScanLog.h"
#include "recognition/ScannedCubeModel.h"
#include "recognition/StickerSampling.h"
#include "recognition/SyntheticScan.h"
#include "solvers/TPSolver.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <map>
#include <random>

namespace {

constexpr double maxTiltDegrees = 8.0;
constexpr int framesPerFace = 10;
// A letter's position here is also the index of its colour in the shuffled palette.
const std::string faceLetters = "URFDLB";

// How a scan ended, with one value for each stage that can stop it. MisclusteredOnly is a misread
// that came out right when the same samples were clustered from another start.
enum class Outcome { Solved, NoDetection, Misread, MisclusteredOnly, NoSolution, WrongSolution };

// Recognised scans are counted apart from the outcomes, because a scan read correctly can still
// end as NoSolution or WrongSolution.
struct Tally {
    std::map<Outcome, int> counts;
    int recognised{0};
};

// True when one consistent one-to-one exchange of letters turns a into b. "UUR" matches "FFB", but
// not "FFF": there R would also map to F, which the backward map already ties to U. The forward
// map alone would let two colours merge unnoticed.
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
    // A random cube, held in a random way, scanned as the hints ask; the model ends as the scan leaves it.
    ZZCubeModel truth(n);
    recognition::scrambleAndPickUp(truth, rng);
    // Taken after the scramble and pick-up, so these are the letters the camera would see, face by
    // face in scan order.
    const auto faces = recognition::scannedFaceLetters(truth);
    std::array<foundation::Color, 6> palette = media::standardStickerColours();
    // Colours are dealt to the letters at random, so no colour stands for a fixed face. This is
    // why results are compared up to renaming.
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
            // The random scene supplies the camera and the surroundings; its stickers are replaced
            // by those of the true face. With the letters in URFDLB order, an F sticker gets
            // palette[2].
            scene.stickerColours.clear();
            for (char letter : faces[f])
                scene.stickerColours.push_back(palette[faceLetters.find(letter)]);
            // Ties the light to the room's values: exposure stays within 8 % of them, while warmth
            // and gradient shift by at most 0.03 and 0.05. Clean runs keep what the scene came
            // with.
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
        // A single face that is never found ends the scan, as the cube cannot be assembled from
        // five.
        if (!colours)
            return Outcome::NoDetection;
        cube.addRecognizedCubeFaceWithReds(colours->reds, colours->greens, colours->blues);
    }
    // Copied before clustering, so that the retries below start from the untouched samples.
    const recognition::RecognizedCube sampled = cube.copy();
    const auto centroids = cube.clusterKMeansGridsWithK(6, cube.flattenedGrids(), 100, 100, true, seed);
    recognition::updateGridsColorsOfRecognizedCubeFaces(cube, centroids);
    const auto adjusted = recognition::rotationAdjustedFacesFromCube(cube);
    const auto facelets = recognition::RecognizedCube::stringNotationFromFaceletsOfNumLayers(n, adjusted);
    const std::string truthFacelets = truth.convertCubeToFaceletsString();
    if (!facelets || !sameUpToRenaming(*facelets, truthFacelets)) {
        // Tells a misread of the samples from an unlucky set of random clustering starts.
        for (std::uint64_t retry = 1; retry <= 5; ++retry) {
            // Each retry clusters a new copy with its own seed. The seeds derive from the scan's
            // seed, so a rerun reports the same outcome.
            recognition::RecognizedCube again = sampled.copy();
            again.clusterKMeansGridsWithK(6, again.flattenedGrids(), 100, 100, true, seed + retry * 7919);
            const auto named = recognition::RecognizedCube::stringNotationFromFaceletsOfNumLayers(
                n, recognition::rotationAdjustedFacesFromCube(again));
            if (named && sameUpToRenaming(*named, truthFacelets))
                return Outcome::MisclusteredOnly;
        }
        return Outcome::Misread;
    }
    // Set before solving, so a failure of the solver does not lower the recognition rate.
    recognised = true;

    // The minimum search time is left out: it only trades time for shorter solutions.
    const auto solution = TPSolver::solutionForNumLayers(n, *facelets, 20, 3000, 0, 0);
    if (!solution)
        return Outcome::NoSolution;
    // The solution is tried on the faces as scanned, whose naming it was computed for, and not on
    // the true model, whose letters may differ.
    return recognition::solutionSolvesScannedCube(n, adjusted, *solution) ? Outcome::Solved
                                                                          : Outcome::WrongSolution;
}

} // namespace

int benchScanCommand(const CliArguments& arguments) {
    auto options = parseScanOptions("bench-scan", arguments, true);
    if (!options)
        return kExitBadCall;
    if (!options->files.empty())
        return reportBadCall("bench-scan",
                             "usage: bench-scan [--order N] [--count C] [--seed S] [--roll DEGREES]");
    // The argument list is searched because the parsed options do not show whether their count was
    // given or is a default.
    if (std::find(arguments.begin(), arguments.end(), "--count") == arguments.end())
        options->count = 100;
    recognition::setScanLogSink({});
    std::printf("synthetic scans, seeds %llu.., roll up to %.1f degrees, tilt up to %.1f degrees\n",
                static_cast<unsigned long long>(options->seed), options->maxRollDegrees, maxTiltDegrees);
    for (int n : options->orders)
        for (bool varied : {false, true}) {
            // Both passes use the same seeds, and scramble and palette are drawn before the
            // lighting matters, so the clean and the varied run scan the same cubes in the same
            // colours.
            const media::SyntheticLimits limits{varied, options->maxRollDegrees, maxTiltDegrees};
            Tally tally;
            for (int i = 0; i < options->count; ++i) {
                // Reset for each scan, because scanOnce only ever sets it to true.
                bool recognised = false;
                ++tally.counts[scanOnce(n, options->seed + std::uint64_t(i), limits, recognised)];
                tally.recognised += recognised;
            }
            // Misreads are printed as a total that includes the ones another clustering start got
            // right. Outcomes that never occurred read as 0, since the map creates missing entries
            // with that value.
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
