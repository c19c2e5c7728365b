#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

// The solver as the play screen calls it: which orders it takes, and one synchronous solve with limits.
// The facade is the production form; tests script answers.
struct PlaySolver {
    using Solve =
        std::function<std::optional<std::string>(int numLayers, const std::string& facelets, int maxDepth,
                                                 int64_t timeOut, int64_t timeMin, int verbose)>;
    std::function<bool(int numLayers)> canSolveCubeWithNumLayers;
    Solve solutionForNumLayers;

    // The solver facade for orders 2 to 4.
    static PlaySolver facade();
};
