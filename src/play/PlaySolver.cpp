/*
 * Fills both function slots with lambdas that forward to TPSolver, so a caller can copy a slot and
 * run it without the screen.
 */
#include "play/PlaySolver.h"

#include "solvers/TPSolver.h"

PlaySolver PlaySolver::facade() {
    return {[](int numLayers) { return TPSolver::canSolveCubeWithNumLayers(numLayers); },
            [](int numLayers, const std::string& facelets, int maxDepth, int64_t timeOut, int64_t timeMin,
               int verbose) {
                return TPSolver::solutionForNumLayers(numLayers, facelets, maxDepth, timeOut, timeMin,
                                                      verbose);
            }};
}
