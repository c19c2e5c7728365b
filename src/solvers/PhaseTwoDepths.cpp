/*
 * Prepares the lookup tables that turn a corner and an edge permutation into one entry of the
 * phase-2 distance table. The constructor first tabulates moves and edge conjugations for each
 * permutation, then runs a breadth-first search over the finished move tables for the separate
 * corner and edge distances, and last groups the corner permutations into symmetry classes. An
 * entry pairs a corner class with the edges seen through the same symmetry, so the conjugations in
 * the two loops have to stay matched.
 */
#include "solvers/PhaseTwoDepths.h"

#include "solvers/PhaseTwoMoves.h"
#include "solvers/SymmetryTables.h"

#include <limits>
#include <stdexcept>
#include <string>

namespace cubie {

namespace {

// Cannot clash with a real entry: the largest is class 2767 with symmetry 15, 2767 * 16 + 15 =
// 44287, well under 65535.
constexpr uint16_t kUnclassed = std::numeric_limits<uint16_t>::max();
constexpr uint8_t kUnreached = std::numeric_limits<uint8_t>::max();

// Breadth-first distances from permutation 0 over a phase-2 move table.
std::vector<uint8_t> distances(const std::vector<std::array<uint16_t, 10>>& moves) {
    std::vector<uint8_t> depth(moves.size(), kUnreached);
    std::vector<int> layer{0};
    depth[0] = 0;
    for (uint8_t d = 1; !layer.empty(); ++d) {
        std::vector<int> next;
        for (const int p : layer) {
            for (const uint16_t q : moves[p]) {
                // Layers are expanded in order of depth, so the first visit gives the shortest
                // distance, and later visits must not overwrite it.
                if (depth[q] == kUnreached) {
                    depth[q] = d;
                    next.push_back(q);
                }
            }
        }
        layer = std::move(next);
    }
    return depth;
}

} // namespace

PhaseTwoDepths::PhaseTwoDepths()
    : cornerFaceTurn_(kPerms), cornerMove_(kPerms), edgeMove_(kPerms), edgeConj_(kPerms),
      cornerToClass_(kPerms, kUnclassed) {
    const std::array<CubiePieces, 18> moves = faceTurnCubes();
    const std::array<CubiePieces, 16> syms = symmetryCubes();
    const std::array<int, 16> inverse = symmetryMaps().inverse;
    CubiePieces c;
    CubiePieces d;
    for (int p = 0; p < kPerms; ++p) {
        c.setCPerm(p);
        c.setEPerm(p);
        for (int m = 0; m < 18; ++m) {
            CubiePieces::CornMult(c, moves[m], d);
            cornerFaceTurn_[p][m] = static_cast<uint16_t>(d.getCPerm());
        }
        for (int k = 0; k < kPhase2Moves; ++k) {
            // Copies a column filled just above: k = 3 is face turn 4, so column 4 is taken.
            cornerMove_[p][k] = cornerFaceTurn_[p][phase2Moves[k]];
            CubiePieces::EdgeMult(c, moves[phase2Moves[k]], d);
            edgeMove_[p][k] = static_cast<uint16_t>(d.getEPerm());
        }
        for (int s = 0; s < 16; ++s) {
            // The symmetry cubes stand in the opposite order to the corner conjugation below. That
            // one carries a representative to a member of its class; this one brings the edges
            // back into the representative's frame, as index() expects.
            CubiePieces::EdgeConjugate(c, syms[inverse[s]], syms[s], d);
            edgeConj_[p][s] = static_cast<uint16_t>(d.getEPerm());
        }
        const UDEdges e{{c.getU4Comb()}, {c.getD4Comb()}};
        // The three keys span 24 * 24 * 70 = 40320 slots, one per permutation, and edgeOf() must
        // read them in this same order.
        udCombsToEdge_[e.down.order()][e.up.order()][e.upPlacesFromFirst()] = static_cast<uint16_t>(p);
    }
    cornerDepth_ = distances(cornerMove_);
    edgeDepth_ = distances(edgeMove_);
    // Classes in order of their smallest member, as the other symmetry classes are numbered.
    for (int p = 0; p < kPerms; ++p) {
        if (cornerToClass_[p] != kUnclassed) {
            continue;
        }
        const auto cls = static_cast<int>(classToCorner_.size());
        c.setCPerm(p);
        uint16_t self = 0;
        for (int s = 0; s < 16; ++s) {
            CubiePieces::CornConjugate(c, syms[s], syms[inverse[s]], d);
            const int r = d.getCPerm();
            // A representative with symmetries of its own reaches the same r through several s;
            // the smallest s is kept.
            if (cornerToClass_[r] == kUnclassed) {
                cornerToClass_[r] = static_cast<uint16_t>(PermutationSym::of(cls, s).packed);
            }
            if (r == p) {
                self |= static_cast<uint16_t>(1 << s);
            }
        }
        classToCorner_.push_back(static_cast<uint16_t>(p));
        selfSymmetry_.push_back(self);
    }
    // The class count fixes the table's size, 2768 * 40320 entries, so any other count would not
    // fit what index() computes.
    if (classToCorner_.size() != kCornerClasses) {
        throw std::logic_error("phase-two depths: " + std::to_string(classToCorner_.size()) +
                               " corner classes");
    }
}

} // namespace cubie
