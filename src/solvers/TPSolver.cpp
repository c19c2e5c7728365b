/*
 * Sends a solve request to the solver for the cube's order. The 3x3 path checks the length, runs
 * the two-phase search and turns its error text into an empty optional, so callers never have to
 * parse messages.
 */
#include "solvers/TPSolver.h"

#include "solvers/CubeSolver_BiDi_BFS.h"
#include "solvers/SolverLog.h"
#include "solvers/TPSearch.h"

namespace {

// Six faces of 3 * 3 and of 4 * 4 stickers.
constexpr std::size_t kFacelets3x3 = 54;
constexpr std::size_t kFacelets4x4 = 96;

} // namespace

bool TPSolver::canSolveCubeWithNumLayers(int64_t numLayers) {
    return numLayers >= 2 && numLayers <= 4;
}

std::optional<std::string> TPSolver::solutionForNumLayers(int64_t numLayers, std::string_view facelets,
                                                          int maxDepth, int64_t timeOut, int64_t timeMin,
                                                          int /*verbose*/) {
    solverLog("Solving cube with facelets=" + std::string(facelets));
    switch (numLayers) {
    case 1:
        return std::string();
    case 2:
        // The 2x2 result is returned as it comes, without the length check or the "Error" test of
        // the 3x3 path.
        return CubeSolver_BiDi_BFS().solveWithColorString(facelets, true, timeOut);
    case 3:
        return solutionFor3x3x3CubeFacelets_(facelets, maxDepth, timeOut, timeMin, 0);
    case 4:
        // The length is checked before the call, so a wrong string does not set off the 4x4 table
        // build.
        if (facelets.size() != kFacelets4x4) {
            solverLog("Solution: Error 1");
            return std::nullopt;
        }
        return solutionFor4x4x4CubeFacelets_(facelets);
    default:
        solverLog("Only 3x3x3 or 2x2x2 cube can be solved with the two-phase algorithm!");
        return std::nullopt;
    }
}

std::optional<std::string> TPSolver::solutionFor3x3x3CubeFacelets_(std::string_view facelets, int maxDepth,
                                                                   int64_t timeOut, int64_t timeMin,
                                                                   int verbose) {
    // The search reads only the first 54 characters; a longer string is not a 3x3 cube.
    if (facelets.size() != kFacelets3x3) {
        solverLog("Solution: Error 1");
        return std::nullopt;
    }
    std::string result = TPSearch().solutionForFacelets(facelets, maxDepth, timeOut, timeMin, verbose);
    solverLog("Solution: " + result);
    // The search returns moves and failures in the same string, told apart only by this prefix. An
    // empty string is a valid answer and passes through.
    if (result.starts_with("Error")) {
        return std::nullopt;
    }
    return result;
}
