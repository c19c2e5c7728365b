#include "solvers/SolverLog.h"
#include "solvers/TPSolver.h"
#include "solvers/four/Search4.h"

// Order 4 is answered by the 4x4 reduction solver, which keeps fixed limits of its own.
std::optional<std::string> TPSolver::solutionFor4x4x4CubeFacelets_(std::string_view facelets) {
    four::Search4::initTable();
    std::string result = four::Search4().solutionForFacelets(facelets);
    solverLog("Solution: " + result);
    if (result.starts_with("Error")) {
        return std::nullopt;
    }
    return result;
}
