#include "recognition/FaceChange.h"

#include <array>
#include <cmath>

namespace recognition {

namespace {

constexpr double sameFaceCosine = 0.95;
// How far apart two stickers' chromaticities (components over their sum) lie when they show different
// colours of a cube: red and orange are about 0.3 apart, white and yellow 0.35.
constexpr double otherColourDistance = 0.1;
// Below this sum of components a sticker is too dark to tell its colour.
constexpr double darkSum = 0.05;

struct Chromaticity {
    bool dark;
    std::array<double, 3> share;
};

Chromaticity chromaticity(const RecognizedCubeGrid& grid) {
    const double sum = grid.red() + grid.green() + grid.blue();
    if (!(sum > darkSum)) {
        return {true, {}};
    }
    return {false, {grid.red() / sum, grid.green() / sum, grid.blue() / sum}};
}

bool otherColour(const RecognizedCubeGrid& a, const RecognizedCubeGrid& b) {
    const Chromaticity ca = chromaticity(a);
    const Chromaticity cb = chromaticity(b);
    if (ca.dark || cb.dark) {
        return ca.dark != cb.dark;
    }
    double squared = 0;
    for (std::size_t i = 0; i < 3; ++i) {
        squared += (ca.share[i] - cb.share[i]) * (ca.share[i] - cb.share[i]);
    }
    return std::sqrt(squared) > otherColourDistance;
}

} // namespace

bool hasTurnedToAnotherFace(const RecognizedCubeFace& seen, const RecognizedCubeFace& last) {
    if (!(seen.cosineWithFace(last) >= sameFaceCosine)) {
        return true;
    }
    const int n = seen.numLayers();
    int changed = 0;
    for (int r = 0; r < n; ++r) {
        for (int c = 0; c < n; ++c) {
            changed += otherColour(*seen.getGridAtRow(r, c), *last.getGridAtRow(r, c));
        }
    }
    const int enough = std::max(1, (n * n + 2) / 3);
    return changed >= enough;
}

} // namespace recognition
