#pragma once

#include "recognition/RecognizedCubeGrid.h"

#include <vector>

namespace recognition {

using GridRows = std::vector<std::vector<GridPtr>>;

// One scanned face of n x n stickers, row 0 at the top and column 0 at the left as the camera saw it (or,
// once adjusted, as the facelet string expects). Turned arrangements share the sticker objects; only
// copy() duplicates them. Implicit copies are disabled because a silent deep copy would drop every
// cluster id.
class RecognizedCubeFace {
public:
    // Three row-major arrays of n*n components, one new sticker each; throws std::invalid_argument for
    // n < 1 or arrays of another length.
    RecognizedCubeFace(int numLayers, const std::vector<double>& reds, const std::vector<double>& greens,
                       const std::vector<double>& blues);
    // Adopts the rows as they are; throws std::invalid_argument unless they form n x n stickers.
    RecognizedCubeFace(int numLayers, GridRows grids);

    RecognizedCubeFace(RecognizedCubeFace&&) = default;
    RecognizedCubeFace& operator=(RecognizedCubeFace&&) = default;
    RecognizedCubeFace(const RecognizedCubeFace&) = delete;
    RecognizedCubeFace& operator=(const RecognizedCubeFace&) = delete;

    int numLayers() const { return m_numLayers; }
    const GridRows& grids() const { return m_grids; }
    // Throws std::invalid_argument unless the rows form n x n stickers.
    void setGrids(GridRows grids);

    // Throws std::out_of_range outside 0..n-1.
    const GridPtr& getGridAtRow(int row, int col) const;

    // The same stickers turned k quarter turns (k = 1: the new top row is the old left column).
    RecognizedCubeFace rotatedCCW(int k) const;

    // Both throw std::invalid_argument for a face of another order.
    double _dotProductWithFace(const RecognizedCubeFace& face) const;
    double cosineWithFace(const RecognizedCubeFace& face) const;
    double _magnitude() const;

    std::vector<int> toIntsArray() const;

    // New stickers of the same colours, every cluster id -1.
    RecognizedCubeFace copy() const;

private:
    static void requireShape(int numLayers, const GridRows& grids);

    int m_numLayers;
    GridRows m_grids;
};

} // namespace recognition
