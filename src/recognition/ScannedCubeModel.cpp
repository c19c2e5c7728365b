/*
 * Checks a solution by replaying its moves on a cube model built from the cluster ids of the
 * scanned stickers.
 */
#include "recognition/ScannedCubeModel.h"

#include "model/ZZCubeModel.h"
#include "model/ZZRotationAction.h"

#include <stdexcept>

namespace recognition {

ZZRecognizedCubeFaces clusterIdsOfFaces(const RecognizedFaces& faces) {
    ZZRecognizedCubeFaces clusters;
    for (const auto& [key, face] : faces) {
        // Key, row and column order carry over unchanged, so each id stays at its sticker's
        // position.
        auto& rows = clusters[key];
        for (const auto& row : face.grids()) {
            rows.emplace_back();
            for (const auto& grid : row) {
                rows.back().push_back(grid->clusterId());
            }
        }
    }
    return clusters;
}

bool solutionSolvesScannedCube(int numLayers, const RecognizedFaces& faces, const std::string& solution) {
    // The model's constructor and the move parser both sit inside the try, so an
    // std::invalid_argument from either means false; other exceptions reach the caller.
    try {
        ZZCubeModel cube(numLayers, clusterIdsOfFaces(faces));
        for (const auto& action :
             ZZRotationAction::rotationActionsForSolutionString(solution, numLayers, false)) {
            cube.rotateCubeLayers(action.layers(), action.axisIndex(), action.rotationDirection());
        }
        return cube.testIfGameWin();
    } catch (const std::invalid_argument&) {
        return false;
    }
}

} // namespace recognition
