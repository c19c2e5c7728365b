#pragma once

#include "solvers/CubiePieces.h"
#include "solvers/DepthTable.h"
#include "solvers/PackedCoordinates.h"

#include <array>
#include <cstdint>
#include <vector>

namespace cubie {

// What phase 1 needs to know of a cube as the table follows it: the flip-and-slice class with its
// symmetry, and the twist.
struct PhaseOneCoords {
    PermutationSym flipSlice;
    int twist = 0;
};

// The exact number of moves that brings a cube into the phase-2 group <U, D, R2, L2, F2, B2>, for every
// twist, flip and slice: the strongest lower bound phase 1 can have. Both two-phase solvers read the same
// table; it is only read once made.
//
// One entry per pair of a flip-and-slice class (under the sixteen symmetries that keep the U-D axis) and a
// twist seen through that class's symmetry.
class PhaseOneDepths : public DepthTable<PhaseOneDepths, PhaseOneCoords, 18> {
public:
    using Coords = PhaseOneCoords;

    static constexpr int kFlips = 2048;
    static constexpr int kTwists = 2187;
    static constexpr int kSlices = 495;
    static constexpr int kFlipSliceClasses = 64430;
    static constexpr int64_t kEntries = int64_t{kFlipSliceClasses} * kTwists;
    static constexpr int64_t kWords = (kEntries + 15) / 16;
    // Every cube is in the phase-2 group after 12 moves.
    static constexpr int kMaxDepth = 12;

    // The raw coordinates of a cube: flip (0-2047), twist (0-2186) and where the four slice edges stand
    // (0-494, 0 in their own layer).
    struct Raw {
        int flip = 0;
        int twist = 0;
        int slice = 0;
    };
    static Raw rawOf(const CubiePieces& cube);
    Coords coords(Raw raw) const {
        return {PermutationSym{static_cast<int>(flipSliceToClass_[raw.slice * kFlips + raw.flip])},
                raw.twist};
    }

    static bool isGoal(Coords c) { return c.flipSlice.cls() == 0 && c.twist == 0; }
    // The class move table holds the move from the class representative; the symmetries compose.
    Coords after(Coords c, int move) const {
        const PermutationSym x{
            static_cast<int>(flipSliceMove_[c.flipSlice.cls()][symMoveMap_[c.flipSlice.sym()][move]])};
        return {PermutationSym::of(x.cls(), symProduct_[x.sym()][c.flipSlice.sym()]),
                twistMove_[c.twist][move]};
    }

private:
    friend class DepthTable<PhaseOneDepths, PhaseOneCoords, 18>;
    struct Space;

    PhaseOneDepths();

    int64_t index(Coords c) const {
        return int64_t{c.flipSlice.cls()} * kTwists + twistConj_[c.twist][c.flipSlice.sym()];
    }

    std::array<std::array<uint16_t, 18>, kTwists> twistMove_{};
    // [twist][s]: the twist of the cube seen through symmetry s, the frame of its flip-and-slice class.
    std::array<std::array<uint16_t, 16>, kTwists> twistConj_{};
    std::array<std::array<int, 16>, 16> symProduct_{};
    std::array<std::array<int, 18>, 16> symMoveMap_{};
    // [slice * 2048 + flip]: class << 4 | the symmetry that carries the representative to it.
    std::vector<uint32_t> flipSliceToClass_;
    // [class][move]: the same for the representative after the move.
    std::vector<std::array<uint32_t, 18>> flipSliceMove_;
    // [class]: bit s set when symmetry s leaves the representative as it is.
    std::vector<uint16_t> selfSymmetry_;
};

} // namespace cubie
