#pragma once

#include "solvers/CubiePieces.h"
#include "solvers/DepthTable.h"
#include "solvers/PackedCoordinates.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace cubie {

// What the phase-2 table needs to know of a cube in the phase-2 group: the ranks of its corner permutation
// and of the permutation of its U and D layer edges.
struct PhaseTwoCoords {
    int corner = 0;
    int edge = 0;
};

// The exact number of phase-2 moves (U U2 U' R2 F2 D D2 D' L2 B2) that put the corners and the eight U and D
// layer edges of a cube of the phase-2 group in place, whatever the slice edges do: a lower bound of phase
// 2 far stronger than corners or edges alone. Both two-phase solvers read the same table; it is only read
// once made.
//
// One entry per pair of a corner-permutation class (under the sixteen symmetries that keep the U-D axis)
// and an edge permutation seen through that class's symmetry.
class PhaseTwoDepths : public DepthTable<PhaseTwoDepths, PhaseTwoCoords, 10> {
public:
    using Coords = PhaseTwoCoords;

    static constexpr int kPerms = 40320;
    static constexpr int kCornerClasses = 2768;
    static constexpr int64_t kEntries = int64_t{kCornerClasses} * kPerms;
    static constexpr int64_t kWords = (kEntries + 15) / 16;
    // Beyond the longest phase-2 solution.
    static constexpr int kMaxDepth = 19;

    // The corner permutation after any of the eighteen face turns, so that a search can follow it through
    // phase 1.
    int cornerAfterFaceTurn(int corner, int move) const { return cornerFaceTurn_[corner][move]; }
    // The U and D layer edge permutation of a cube whose U and D edges are in their layers, from the two
    // edge combinations.
    int edgeOf(UDEdges e) const {
        return udCombsToEdge_[e.down.order()][e.up.order()][e.upPlacesFromFirst()];
    }

    static bool isGoal(Coords c) { return c.corner == 0 && c.edge == 0; }
    // k is a phase-2 move number.
    Coords after(Coords c, int k) const { return {cornerMove_[c.corner][k], edgeMove_[c.edge][k]}; }
    // A lower bound of the distance for free: the corners alone and the edges alone need at least their own
    // distances, and the distance is known modulo 3.
    int depthAtLeast(Coords c) const {
        const int atLeast = std::max(cornerDepth_[c.corner], edgeDepth_[c.edge]);
        return atLeast + (depthMod3(c) - atLeast % 3 + 3) % 3;
    }

private:
    friend class DepthTable<PhaseTwoDepths, PhaseTwoCoords, 10>;
    struct Space;

    PhaseTwoDepths();

    int64_t index(Coords c) const {
        const PermutationSym corner{cornerToClass_[c.corner]};
        return int64_t{corner.cls()} * kPerms + edgeConj_[c.edge][corner.sym()];
    }

    std::vector<std::array<uint16_t, 18>> cornerFaceTurn_;
    std::vector<std::array<uint16_t, 10>> cornerMove_;
    std::vector<std::array<uint16_t, 10>> edgeMove_;
    // [edge][s]: the edge permutation seen through symmetry s, the frame of the corners' class.
    std::vector<std::array<uint16_t, 16>> edgeConj_;
    // [corner]: class << 4 | the symmetry that carries the representative to it.
    std::vector<uint16_t> cornerToClass_;
    std::vector<uint16_t> classToCorner_;
    // [class]: bit s set when symmetry s leaves the representative as it is.
    std::vector<uint16_t> selfSymmetry_;
    std::array<std::array<std::array<uint16_t, 70>, 24>, 24> udCombsToEdge_{};
    // The distances of the corners alone and of the edges alone.
    std::vector<uint8_t> cornerDepth_;
    std::vector<uint8_t> edgeDepth_;
};

} // namespace cubie
