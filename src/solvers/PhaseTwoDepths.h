#pragma once

#include "solvers/CubiePieces.h"
#include "solvers/PackedCoordinates.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <stop_token>
#include <vector>

// The exact number of phase-2 moves (U U2 U' R2 F2 D D2 D' L2 B2) that put the corners and the eight U and D
// layer edges of a cube of the phase-2 group in place, whatever the slice edges do: a lower bound of phase
// 2 far stronger than corners or edges alone. Both two-phase solvers read the same table; it is only read
// once made.
//
// One entry per pair of a corner-permutation class (under the sixteen symmetries that keep the U-D axis)
// and an edge permutation seen through that class's symmetry, two bits each: the distance modulo 3, as in
// PhaseOneDepths.
namespace cubie {

class PhaseTwoDepths {
public:
    static constexpr int kPerms = 40320;
    static constexpr int kCornerClasses = 2768;
    static constexpr int64_t kEntries = int64_t{kCornerClasses} * kPerms;
    static constexpr int64_t kWords = (kEntries + 15) / 16;
    // Beyond the longest phase-2 solution.
    static constexpr int kMaxDepth = 19;

    // What the table needs to know of a cube in the phase-2 group: the ranks of its corner permutation and
    // of the permutation of its U and D layer edges.
    struct Coords {
        int corner = 0;
        int edge = 0;
        bool operator==(const Coords&) const = default;
    };

    // The whole table by breadth-first search over up to `threads` threads; none when stopped first.
    static std::unique_ptr<PhaseTwoDepths> build(int threads, std::stop_token stop = {});
    // A table from entries read back; none unless there are exactly kWords of them.
    static std::unique_ptr<PhaseTwoDepths> fromWords(std::vector<uint32_t> words);

    // The corner permutation after any of the eighteen face turns, so that a search can follow it through
    // phase 1.
    int cornerAfterFaceTurn(int corner, int move) const { return cornerFaceTurn_[corner][move]; }
    // The U and D layer edge permutation of a cube whose U and D edges are in their layers, from the two
    // edge combinations.
    int edgeOf(UDEdges e) const { return udCombsToEdge_[e.down.order()][e.up.order()][494 - e.up.places()]; }

    // k is a phase-2 move number.
    Coords after(Coords c, int k) const { return {cornerMove_[c.corner][k], edgeMove_[c.edge][k]}; }
    // The distance walked down to the goal: up to nineteen steps of ten reads. Searches then step with
    // neighbours() and childDepth().
    int depth(Coords c) const;
    // The ten neighbours of a cube and their distances modulo 3, the reads of all ten set going at once.
    struct Neighbours {
        std::array<Coords, 10> coords;
        std::array<int, 10> depthMod3;
    };
    void neighbours(Coords c, Neighbours& out) const;
    static int childDepth(int childDepthMod3, int parentDepth) {
        static constexpr int kStep[3]{0, 1, -1};
        return parentDepth + kStep[(childDepthMod3 - parentDepth % 3 + 3) % 3];
    }
    int depthMod3(Coords c) const { return entry(index(c)); }
    // A lower bound of the distance for free: the corners alone and the edges alone need at least their own
    // distances, and the distance is known modulo 3.
    int depthAtLeast(Coords c) const {
        const int atLeast = std::max(cornerDepth_[c.corner], edgeDepth_[c.edge]);
        return atLeast + (depthMod3(c) - atLeast % 3 + 3) % 3;
    }

    std::span<const uint32_t> words() const { return words_; }

private:
    struct Space;

    PhaseTwoDepths();

    int64_t index(Coords c) const {
        const PermutationSym corner{cornerToClass_[c.corner]};
        return int64_t{corner.cls()} * kPerms + edgeConj_[c.edge][corner.sym()];
    }
    int entry(int64_t i) const { return static_cast<int>(words_[i >> 4] >> ((i & 15) << 1) & 3); }

    void fill(int threads, std::stop_token stop);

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
    std::vector<uint32_t> words_;
};

} // namespace cubie
