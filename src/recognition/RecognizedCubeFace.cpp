/*
 * Holds one face as a square of shared stickers and offers turning, comparing and flattening of
 * it. Both constructors and setGrids enforce the n x n shape, which lets the other methods index
 * and dereference without further checks. rotatedCCW builds a new arrangement of the same
 * stickers, so a cluster id set through one arrangement is seen in the others, while copy breaks
 * that link. Faces are compared as long colour vectors, with cosineWithFace built on the dot
 * product and magnitude.
 */
#include "recognition/RecognizedCubeFace.h"

#include "recognition/ScanLog.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace recognition {
namespace {
// At or below this length a face counts as black and has no usable direction.
constexpr double minMagnitude = 1e-6;
}

void RecognizedCubeFace::requireShape(int numLayers, const GridRows& grids) {
    if (numLayers < 1 || grids.size() != std::size_t(numLayers))
        throw std::invalid_argument("RecognizedCubeFace: expected " + std::to_string(numLayers) + " rows");
    for (const auto& row : grids) {
        if (row.size() != std::size_t(numLayers))
            throw std::invalid_argument("RecognizedCubeFace: expected " + std::to_string(numLayers) +
                                        " columns");
        for (const auto& grid : row)
            if (!grid)
                throw std::invalid_argument("RecognizedCubeFace: missing sticker");
    }
}

RecognizedCubeFace::RecognizedCubeFace(int numLayers, const std::vector<double>& reds,
                                       const std::vector<double>& greens, const std::vector<double>& blues)
    : m_numLayers(numLayers) {
    // A negative order would square to a positive count, so it is mapped to 0 here and rejected
    // below.
    const auto count = std::size_t(numLayers > 0 ? numLayers * numLayers : 0);
    if (numLayers < 1 || reds.size() != count || greens.size() != count || blues.size() != count)
        throw std::invalid_argument("RecognizedCubeFace: expected three arrays of " + std::to_string(count) +
                                    " components");
    m_grids.resize(std::size_t(numLayers));
    for (int r = 0; r < numLayers; ++r)
        for (int c = 0; c < numLayers; ++c) {
            // Row-major position: for n = 3, row 1 and column 2 read component 5 of each array.
            const auto i = std::size_t(r * numLayers + c);
            m_grids[std::size_t(r)].push_back(RecognizedCubeGrid::make(reds[i], greens[i], blues[i]));
        }
}

RecognizedCubeFace::RecognizedCubeFace(int numLayers, GridRows grids) : m_numLayers(numLayers) {
    requireShape(numLayers, grids);
    m_grids = std::move(grids);
}

void RecognizedCubeFace::setGrids(GridRows grids) {
    // Checking before the move means that a rejected argument leaves the current stickers in
    // place.
    requireShape(m_numLayers, grids);
    m_grids = std::move(grids);
}

const GridPtr& RecognizedCubeFace::getGridAtRow(int row, int col) const {
    if (row < 0 || row >= m_numLayers || col < 0 || col >= m_numLayers)
        throw std::out_of_range("RecognizedCubeFace: no sticker at row " + std::to_string(row) + ", column " +
                                std::to_string(col));
    return m_grids[std::size_t(row)][std::size_t(col)];
}

RecognizedCubeFace RecognizedCubeFace::rotatedCCW(int k) const {
    scanLog("RecognizedCube:: rotatedCCW: " + std::to_string(k));
    const int n = m_numLayers;
    // Brings any k into 0..3, since % keeps the sign of a negative number: k = -1 becomes 3 and k
    // = 5 becomes 1.
    const int turn = ((k % 4) + 4) % 4;
    auto rows = GridRows(std::size_t(n), std::vector<GridPtr>(std::size_t(n)));
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c) {
            // (sr, sc) is the old place of the sticker that lands on (r, c). With n = 3 and one
            // turn, the new top row reads old (2,0), (1,0), (0,0), which is the left column from
            // bottom to top. Three turns read the right column from top to bottom.
            int sr = r, sc = c;
            switch (turn) {
            case 1:
                sr = n - 1 - c, sc = r;
                break;
            case 2:
                sr = n - 1 - r, sc = n - 1 - c;
                break;
            case 3:
                sr = c, sc = n - 1 - r;
                break;
            default:
                break;
            }
            rows[std::size_t(r)][std::size_t(c)] = m_grids[std::size_t(sr)][std::size_t(sc)];
        }
    return RecognizedCubeFace(n, std::move(rows));
}

// Pairs stickers by position, so turning one of the faces generally changes the result.
double RecognizedCubeFace::_dotProductWithFace(const RecognizedCubeFace& face) const {
    if (face.m_numLayers != m_numLayers)
        throw std::invalid_argument("RecognizedCubeFace: faces of different orders compared");
    double sum = 0.0;
    for (int r = 0; r < m_numLayers; ++r)
        for (int c = 0; c < m_numLayers; ++c) {
            const auto& a = *m_grids[std::size_t(r)][std::size_t(c)];
            const auto& b = *face.m_grids[std::size_t(r)][std::size_t(c)];
            sum += a.red() * b.red() + a.green() * b.green() + a.blue() * b.blue();
        }
    return sum;
}

double RecognizedCubeFace::_magnitude() const {
    return std::sqrt(_dotProductWithFace(*this));
}

// Scaling all colours of a face by one factor does not change the cosine. For single stickers of
// grey 0.2 and 0.4 the dot product is 0.24 and so is the product of the magnitudes, giving 1. A
// nearly black face yields 0 instead of a division by almost zero.
double RecognizedCubeFace::cosineWithFace(const RecognizedCubeFace& face) const {
    const double dot = _dotProductWithFace(face);
    const double m1 = _magnitude(), m2 = face._magnitude();
    if (m1 <= minMagnitude || m2 <= minMagnitude)
        return 0.0;
    return dot / (m1 * m2);
}

// Row-major ids, the order the facelet conversion counts on; stickers not yet clustered give -1.
std::vector<int> RecognizedCubeFace::toIntsArray() const {
    std::vector<int> ids;
    for (const auto& row : m_grids)
        for (const auto& grid : row)
            ids.push_back(grid->clusterId());
    return ids;
}

RecognizedCubeFace RecognizedCubeFace::copy() const {
    GridRows rows;
    for (const auto& row : m_grids) {
        rows.emplace_back();
        for (const auto& grid : row)
            rows.back().push_back(grid->copy());
    }
    return RecognizedCubeFace(m_numLayers, std::move(rows));
}

} // namespace recognition
