#include "solvers/DepthFill.h"
#include "solvers/PhaseTwoDepths.h"
#include "solvers/PhaseTwoMoves.h"

namespace cubie {

// The table's entries as the breadth-first fill walks them.
struct PhaseTwoDepths::Space {
    static constexpr int64_t entries = kEntries;
    static constexpr int maxDepth = kMaxDepth;

    const PhaseTwoDepths& table;

    template <typename F> void forEachNeighbour(int64_t i, F visit) const {
        const Coords c{table.classToCorner_[i / kPerms], static_cast<int>(i % kPerms)};
        for (int k = 0; k < kPhase2Moves; ++k) {
            if (visit(table.index(table.after(c, k)))) {
                return;
            }
        }
    }
    // The same edges seen through a symmetry that leaves the class representative as it is.
    template <typename F> void forEachTwin(int64_t j, F visit) const {
        const int64_t cls = j / kPerms;
        const int edge = static_cast<int>(j % kPerms);
        for (uint32_t self = table.selfSymmetry_[cls] & ~1u; self != 0; self &= self - 1) {
            visit(cls * kPerms + table.edgeConj_[edge][std::countr_zero(self)]);
        }
    }
};

template class DepthTable<PhaseTwoDepths, PhaseTwoCoords, 10>;

} // namespace cubie
