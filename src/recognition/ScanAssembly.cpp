/*
 * Prepares a clustered scan for solving: stickers take their cluster's centre colour, then the
 * faces are renamed and turned. Recolouring has to come first, because it puts new sticker objects
 * into the cube and faces adjusted earlier would not pick them up.
 */
#include "recognition/ScanAssembly.h"

#include <array>
#include <stdexcept>

namespace recognition {

void updateGridsColorsOfRecognizedCubeFaces(RecognizedCube& cube, const std::vector<GridPtr>& centroids) {
    for (auto& face : cube.cubeFacesRecognized()) {
        GridRows rows;
        for (const auto& row : face.grids()) {
            rows.emplace_back();
            for (const auto& grid : row) {
                const int id = grid->clusterId();
                if (id < 0 || std::size_t(id) >= centroids.size())
                    throw std::invalid_argument("updateGridsColors: sticker without a cluster centre");
                // copy() resets the id, so it is written back explicitly.
                auto recoloured = centroids[std::size_t(id)]->copy();
                recoloured->setClusterId(id);
                rows.back().push_back(std::move(recoloured));
            }
        }
        // The rows are swapped in only when complete, so a throw leaves the current face as it
        // was, though earlier faces are already recoloured.
        face.setGrids(std::move(rows));
    }
}

RecognizedFaces rotationAdjustedFacesFromCube(const RecognizedCube& cube) {
    struct Placement {
        const char* key;
        int scanIndex;
        int quarterTurns;
    };
    // The face scanned last is the one in front at the end, so scan 5 becomes "front" unturned,
    // while scan 0 becomes "right" after one counterclockwise quarter turn. Negative counts turn
    // clockwise.
    static constexpr std::array<Placement, 6> placements{{
        {"front", 5, 0},
        {"right", 0, 1},
        {"back", 4, -2},
        {"left", 2, -1},
        {"up", 3, 0},
        {"down", 1, -2},
    }};
    const auto& faces = cube.cubeFacesRecognized();
    if (faces.size() != 6)
        throw std::invalid_argument("rotationAdjustedFaces: a complete scan has six faces, got " +
                                    std::to_string(faces.size()));
    RecognizedFaces adjusted;
    for (const auto& p : placements) {
        const auto& face = faces[std::size_t(p.scanIndex)];
        adjusted.emplace(p.key, p.quarterTurns == 0 ? RecognizedCubeFace(face.numLayers(), face.grids())
                                                    : face.rotatedCCW(p.quarterTurns));
    }
    return adjusted;
}

} // namespace recognition
