#include "solvers/TPSolver.h"

// Order 4 is answered by the 4x4 reduction solver, which is not part of this library yet; until it is,
// every 4x4 cube gets no solution rather than a made-up one.
std::optional<std::string> TPSolver::solutionFor4x4x4CubeFacelets_(std::string_view /*facelets*/) {
    return std::nullopt;
}
