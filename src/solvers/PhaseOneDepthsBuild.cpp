#include "solvers/DepthFill.h"
#include "solvers/PhaseOneDepths.h"

namespace cubie {

// The table's entries as the breadth-first fill walks them.
struct PhaseOneDepths::Space {
    static constexpr int64_t entries = kEntries;
    static constexpr int maxDepth = kMaxDepth;

    const PhaseOneDepths& table;

    template <typename F> void forEachNeighbour(int64_t i, F visit) const {
        const Coords c{PermutationSym::of(static_cast<int>(i / kTwists), 0), static_cast<int>(i % kTwists)};
        for (int m = 0; m < 18; ++m) {
            if (visit(table.index(table.after(c, m)))) {
                return;
            }
        }
    }
    // The same twist seen through a symmetry that leaves the class representative as it is.
    template <typename F> void forEachTwin(int64_t j, F visit) const {
        const int64_t cls = j / kTwists;
        const int twist = static_cast<int>(j % kTwists);
        for (uint32_t self = table.selfSymmetry_[cls] & ~1u; self != 0; self &= self - 1) {
            visit(cls * kTwists + table.twistConj_[twist][std::countr_zero(self)]);
        }
    }
};

template class DepthTable<PhaseOneDepths, PhaseOneCoords, 18>;

} // namespace cubie
