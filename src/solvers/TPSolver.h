#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The one entry point through which the screens solve a cube: picks the solver for the cube's order and
// hands on the limits that solver understands. Runs on the caller's thread.
class TPSolver {
public:
    TPSolver() = delete;

    // True exactly for orders 2, 3 and 4.
    static bool canSolveCubeWithNumLayers(int64_t numLayers);

    // The solution in the shared move notation ("" for a solved cube, or for order 1), or none for every
    // failure: an order that cannot be solved, a facelet string of the wrong length or content for its
    // order, an impossible cube, no solution within maxDepth moves, or the time-out. maxDepth, timeOut and
    // timeMin (milliseconds) reach the 3x3 search; the 2x2 search takes timeOut as its only limit; the 4x4
    // solver keeps fixed limits of its own. verbose is not passed on.
    static std::optional<std::string> solutionForNumLayers(int64_t numLayers, std::string_view facelets,
                                                           int maxDepth, int64_t timeOut, int64_t timeMin,
                                                           int verbose);

private:
    static std::optional<std::string> solutionFor3x3x3CubeFacelets_(std::string_view facelets, int maxDepth,
                                                                    int64_t timeOut, int64_t timeMin,
                                                                    int verbose);
    // Defined beside the 4x4 solver, which owns its tables and limits.
    static std::optional<std::string> solutionFor4x4x4CubeFacelets_(std::string_view facelets);
};
