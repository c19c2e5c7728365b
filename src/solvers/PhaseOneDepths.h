#pragma once

#include "solvers/CubiePieces.h"
#include "solvers/PackedCoordinates.h"

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <stop_token>
#include <vector>

// The exact number of moves that brings a cube into the phase-2 group <U, D, R2, L2, F2, B2>, for every
// twist, flip and slice: the strongest lower bound phase 1 can have. Both two-phase solvers read the same
// table; it is only read once made.
//
// One entry per pair of a flip-and-slice class (under the sixteen symmetries that keep the U-D axis) and a
// twist seen through that class's symmetry, two bits each: the distance modulo 3. One turn changes the
// distance by at most one, so whoever knows the distance of a cube reads each neighbour's exactly.
namespace cubie {

class PhaseOneDepths {
public:
    static constexpr int kFlips = 2048;
    static constexpr int kTwists = 2187;
    static constexpr int kSlices = 495;
    static constexpr int kFlipSliceClasses = 64430;
    static constexpr int64_t kEntries = int64_t{kFlipSliceClasses} * kTwists;
    static constexpr int kEntriesPerWord = 16;
    static constexpr int64_t kWords = (kEntries + kEntriesPerWord - 1) / kEntriesPerWord;
    // The largest distance: every cube is in the phase-2 group after 12 moves.
    static constexpr int kMaxDepth = 12;

    // What phase 1 needs to know of a cube: raw flip (0-2047), twist (0-2186) and where the four slice
    // edges stand (0-494, 0 in their own layer).
    struct Raw {
        int flip = 0;
        int twist = 0;
        int slice = 0;
    };
    // The same as the table follows it: the flip-and-slice class with its symmetry, and the twist.
    struct Coords {
        PermutationSym flipSlice;
        int twist = 0;
        bool inPhaseTwo() const { return flipSlice.cls() == 0 && twist == 0; }
    };

    // The whole table by breadth-first search over up to `threads` threads; none when stopped first.
    static std::unique_ptr<PhaseOneDepths> build(int threads, std::stop_token stop = {});
    // A table from entries read back; none unless there are exactly kWords of them.
    static std::unique_ptr<PhaseOneDepths> fromWords(std::vector<uint32_t> words);

    static Raw rawOf(const CubiePieces& cube);
    Coords coords(Raw raw) const {
        return {PermutationSym{static_cast<int>(flipSliceToClass_[raw.slice * kFlips + raw.flip])},
                raw.twist};
    }

    // The class move table holds the move from the class representative; the symmetries compose.
    Coords after(Coords c, int move) const {
        const PermutationSym x{
            static_cast<int>(flipSliceMove_[c.flipSlice.cls()][symMoveMap_[c.flipSlice.sym()][move]])};
        return {PermutationSym::of(x.cls(), symProduct_[x.sym()][c.flipSlice.sym()]),
                twistMove_[c.twist][move]};
    }
    // The distance of a cube, walked down to the phase-2 group: up to twelve steps of eighteen reads, for
    // a start state. Searches then step with neighbours() and childDepth().
    int depth(Coords c) const;
    // The eighteen neighbours of a cube and their distances modulo 3. The table is far larger than the
    // caches, so the reads of all eighteen are set going before any is waited for.
    struct Neighbours {
        std::array<Coords, 18> coords;
        std::array<int, 18> depthMod3;
    };
    void neighbours(Coords c, Neighbours& out) const;
    // The distance of a neighbour of a cube `parentDepth` moves from the phase-2 group, from the
    // neighbour's distance modulo 3.
    static int childDepth(int childDepthMod3, int parentDepth) {
        static constexpr int kStep[3]{0, 1, -1};
        return parentDepth + kStep[(childDepthMod3 - parentDepth % 3 + 3) % 3];
    }
    int depthMod3(Coords c) const { return entry(index(c)); }

    // The packed entries, sixteen per word, entry i in bits 2 (i mod 16) and up of word i / 16.
    std::span<const uint32_t> words() const { return words_; }

private:
    struct Space;

    PhaseOneDepths();

    int64_t index(Coords c) const {
        return int64_t{c.flipSlice.cls()} * kTwists + twistConj_[c.twist][c.flipSlice.sym()];
    }
    int entry(int64_t i) const { return static_cast<int>(words_[i >> 4] >> ((i & 15) << 1) & 3); }

    void fill(int threads, std::stop_token stop);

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
    std::vector<uint32_t> words_;
};

} // namespace cubie
