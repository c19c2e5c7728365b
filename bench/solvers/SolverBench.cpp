/*
 * Times the two-phase solver on seeded random cubes and checks each answer on the cube model. Both
 * benchmarks draw their cubes first, pass them through one solving loop that sorts the results
 * into solved, failed and wrong, and print the same summary. The 3x3 run also builds and reports
 * its tables beforehand, so that this work stays out of the solve times. The 2x2 run reuses the
 * 3x3 draw and keeps just the corner stickers.
 */
#include "SolverBench.h"

#include "CubeStates.h"
#include "DepthTablesSetup.h"
#include "ModelCheck.h"
#include "solvers/TPCoordCube.h"
#include "solvers/TPCubieCube.h"
#include "solvers/TPSolver.h"

#include <algorithm>
#include <chrono>
#include <iomanip>
#include <numeric>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double millisSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The corner stickers of a 3x3 facelet string are the facelet string of a 2x2 with those corners.
std::string cornersOf(const std::string& facelets3) {
    std::string f;
    for (int face = 0; face < 6; ++face) {
        // These are the corners of a face read row by row. Face 2 starts at 18 and gives stickers
        // 18, 20, 24 and 26; the six faces give 24 letters.
        for (const int i : {0, 2, 6, 8}) {
            f += facelets3[face * 9 + i];
        }
    }
    return f;
}

// The 3x3 solver keeps the cube's orientation; the 2x2 solver keeps its down-left-back corner in place,
// so its cube may end solved in another orientation.
bool solvesOnModel(int n, const std::string& facelets, const std::string& solution) {
    return n == 3 ? solvercheck::solvesInPlace(n, facelets, solution)
                  : solvercheck::solvesInAnyOrientation(n, facelets, solution);
}

// Each cube adds one time and counts in exactly one of solved, failures and wrong. Moves are
// summed for solved cubes alone.
struct Run {
    std::vector<double> millis;
    long long moves = 0;
    int solved = 0;
    int failures = 0;
    int wrong = 0;
};

Run solveAll(int n, const std::vector<std::string>& cubes, const SolverBenchOptions& options) {
    Run run;
    for (const std::string& facelets : cubes) {
        const auto start = Clock::now();
        const std::optional<std::string> solution = TPSolver::solutionForNumLayers(
            n, facelets, options.maxDepth, options.timeOut, options.timeMin, 0);
        // The clock is read before the solution is checked, so the model's work is not part of the
        // time. Cubes without a solution keep their time in the figures too.
        run.millis.push_back(millisSince(start));
        if (!solution) {
            ++run.failures;
        } else if (!solvesOnModel(n, facelets, *solution)) {
            ++run.wrong;
        } else {
            ++run.solved;
            run.moves += solvercheck::moveCount(*solution);
        }
    }
    return run;
}

// Taken by value because the times are sorted here, while the caller still reads its own copy.
void printRun(Run run, std::ostream& out) {
    std::sort(run.millis.begin(), run.millis.end());
    const size_t count = run.millis.size();
    // With 200 sorted times, the median is entry 100 and p99 entry 198. The cap keeps the index
    // inside the list. It must not be called on an empty list, where count - 1 would wrap around.
    const auto at = [&](double q) { return run.millis[std::min(count - 1, static_cast<size_t>(q * count))]; };
    out << std::fixed << std::setprecision(3);
    out << "cubes: " << count << '\n';
    if (count > 0) {
        out << "mean ms: " << std::accumulate(run.millis.begin(), run.millis.end(), 0.0) / count << '\n';
        out << "median ms: " << at(0.5) << '\n';
        out << "p99 ms: " << at(0.99) << '\n';
        out << "max ms: " << run.millis.back() << '\n';
    }
    // With nothing solved the mean length prints as 0 instead of dividing by zero.
    out << "mean length: " << (run.solved > 0 ? double(run.moves) / run.solved : 0.0) << '\n';
    out << "failures: " << run.failures << '\n';
    out << "wrong solutions: " << run.wrong << '\n';
}

size_t twoPhaseTableBytes() {
    using C = TPCoordCube;
    using Q = TPCubieCube;
    // sizeof counts the storage of the members themselves, filled or not. Memory that a member
    // held on the heap would not show up here, and the distance tables are not in the sum.
    return sizeof(C::sliceMoveTable) + sizeof(C::sliceConjTable) + sizeof(C::flipMoveTable) +
           sizeof(C::twistMoveTable) + sizeof(C::cornerPermMoveTable) + sizeof(C::edgePermMoveTable) +
           sizeof(C::slicePermMoveTable) + sizeof(C::slicePermConjTable) + sizeof(C::sliceTwistPruning) +
           sizeof(C::sliceFlipPruning) + sizeof(C::sliceEdgePermPruning) + sizeof(C::sliceCornerPermPruning) +
           sizeof(Q::CubeSym) + sizeof(Q::moveCube) + sizeof(Q::symProduct) + sizeof(Q::symInverse) +
           sizeof(Q::symMoveMap) + sizeof(Q::symMoveMapPhase2) + sizeof(Q::sym8Product) +
           sizeof(Q::sym8MoveMap) + sizeof(Q::flipRawToSym) + sizeof(Q::flipSymToRaw) +
           sizeof(Q::flipSelfSymmetry) + sizeof(Q::twistRawToSym) + sizeof(Q::twistSymToRaw) +
           sizeof(Q::twistSelfSymmetry) + sizeof(Q::permRawToSym) + sizeof(Q::permSymToRaw) +
           sizeof(Q::permSelfSymmetry) + sizeof(Q::udCombsToPermSym);
}

std::vector<std::string> randomFacelets(const SolverBenchOptions& options) {
    // The generator starts from the seed on each call, so equal options give the same cubes in
    // both benchmarks.
    std::mt19937_64 rng(options.seed);
    std::vector<std::string> cubes;
    for (int i = 0; i < options.count; ++i) {
        cubes.push_back(solvercheck::randomFacelets(rng));
    }
    return cubes;
}

} // namespace

bool runBench3(const SolverBenchOptions& options, std::ostream& out) {
    // The first call builds the tables; in a fresh process this is the whole build.
    const auto start = Clock::now();
    TPCubieCube::initAllOnce_();
    out << std::fixed << std::setprecision(3) << "table build ms: " << millisSince(start) << '\n';
    out << "table bytes: " << twoPhaseTableBytes() << '\n';
    // This waits for the distance tables, so the memory figure below includes them and no solve
    // overlaps their making.
    printDepthTablesSetup(solvercheck::prepareDepthTables(options.cacheFolder), out);
    out << "resident bytes: " << solvercheck::residentBytes() << '\n';
    const Run run = solveAll(3, randomFacelets(options), options);
    printRun(run, out);
    // Cubes left unsolved are printed as failures but do not make the benchmark return false; a
    // wrong solution does.
    return run.wrong == 0;
}

bool runBench2(const SolverBenchOptions& options, std::ostream& out) {
    std::vector<std::string> cubes;
    for (const std::string& facelets : randomFacelets(options)) {
        cubes.push_back(cornersOf(facelets));
    }
    const Run run = solveAll(2, cubes, options);
    printRun(run, out);
    return run.wrong == 0;
}
