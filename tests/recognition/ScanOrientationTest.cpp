#include "ScanLogCapture.h"
#include "model/ZZCubeModel.h"
#include "model/ZZRotationAction.h"
#include "recognition/RecognizedCube.h"
#include "recognition/ScanAssembly.h"
#include "recognition/ScannedCubeModel.h"
#include "recognition/SyntheticScan.h"
#include "solvers/TPSolver.h"

#include <gtest/gtest.h>
#include <map>
#include <random>

using namespace recognition;

namespace {

// A scanned, clustered cube: each sticker's cluster is its colour renamed by `clusterOfColour`.
RecognizedCube clusteredScan(int n, const std::array<std::string, 6>& faces,
                             const std::map<char, int>& clusterOfColour) {
    RecognizedCube cube(n);
    const auto count = std::size_t(n * n);
    for (const auto& letters : faces) {
        RecognizedCubeFace face(n, std::vector<double>(count, 0.5), std::vector<double>(count, 0.5),
                                std::vector<double>(count, 0.5));
        for (std::size_t i = 0; i < count; ++i)
            face.getGridAtRow(int(i) / n, int(i) % n)->setClusterId(clusterOfColour.at(letters[i]));
        cube.addRecognizedCubeFace(std::move(face));
    }
    return cube;
}

void scramble(ZZCubeModel& model, std::mt19937& rng, int turns, bool wholeCube) {
    const int n = model.numLayers();
    for (int t = 0; t < turns; ++t) {
        const ZZAxisIndex axis = ZZAxisIndex(2 * (rng() % 3));
        const int quarter = int(rng() % 3) - 1;
        model.rotateCubeLayers(wholeCube ? ZZAllLayers(n) : std::set<int>{int(rng() % unsigned(n))}, axis,
                               quarter == 0 ? 2 : quarter);
    }
}

} // namespace

TEST(ScanOrientation, AScanFollowingTheHintsGivesTheCubesFaceletString) {
    ScanLogCapture quiet;
    std::mt19937 rng(2024);
    for (int n : {2, 3, 4})
        for (int trial = 0; trial < 6; ++trial) {
            ZZCubeModel model(n);
            scramble(model, rng, 30, false);
            // However the player first holds the cube.
            scramble(model, rng, trial, true);
            const auto faces = recognition::scannedFaceLetters(model);

            std::string colours = "URFDLB";
            std::shuffle(colours.begin(), colours.end(), rng);
            std::map<char, int> cluster;
            for (int i = 0; i < 6; ++i)
                cluster[colours[std::size_t(i)]] = i;
            const RecognizedCube scan = clusteredScan(n, faces, cluster);
            const RecognizedFaces adjusted = rotationAdjustedFacesFromCube(scan);
            const auto facelets = RecognizedCube::stringNotationFromFaceletsOfNumLayers(n, adjusted);
            ASSERT_TRUE(facelets) << "n=" << n << " trial " << trial;

            // The letters are the cube's own colours renamed one to one.
            const std::string truth = model.convertCubeToFaceletsString();
            ASSERT_EQ(facelets->size(), truth.size());
            std::map<char, char> renamed, back;
            for (std::size_t i = 0; i < truth.size(); ++i) {
                EXPECT_EQ(renamed.emplace(truth[i], (*facelets)[i]).first->second, (*facelets)[i])
                    << "n=" << n;
                EXPECT_EQ(back.emplace((*facelets)[i], truth[i]).first->second, truth[i]) << "n=" << n;
            }
            // The adjusted faces share the scan's stickers and fill the model the same way.
            ZZCubeModel scanned(n, recognition::clusterIdsOfFaces(adjusted));
            const std::string scannedLetters = scanned.convertCubeToFaceletsString();
            for (std::size_t i = 0; i < truth.size(); ++i)
                ASSERT_EQ(scannedLetters[i], "FRBLUD"[cluster.at(truth[i])]) << "n=" << n << " sticker " << i;

            // And the solvers accept the string: its solution solves the scanned cube (the generous time-out
            // keeps slow sanitizer builds from failing). The 4x4 solver's tables take too long to build
            // for a unit test; the scan benchmark covers it.
            if (n == 4)
                continue;
            const auto solution = TPSolver::solutionForNumLayers(n, *facelets, 20, 120000, 0, 0);
            ASSERT_TRUE(solution) << *facelets;
            for (const auto& action : ZZRotationAction::rotationActionsForSolutionString(*solution, n, false))
                scanned.rotateCubeLayers(action.layers(), action.axisIndex(), action.rotationDirection());
            EXPECT_TRUE(scanned.testIfGameWin()) << "n=" << n << " " << *solution;
        }
}
