/*
 * Computes shortest distances from entry 0 by sweeping the whole table once per depth. Early
 * sweeps go forward, from the entries of the last depth to their unset neighbours; later ones go
 * backward, from each unset entry to any neighbour of the last depth. A running count of set
 * entries ends the loop and exposes a sweep that gained nothing. Since setPruning() works by XOR,
 * an entry may be written just once, and the checks before each write ensure that.
 */
#include "solvers/PruningTable.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace cubie {

void initRawSymPrun(std::span<uint32_t> table, const PruningInputs& inputs) {
    const int total = inputs.rawCount * inputs.classCount;
    const int symMask = (1 << inputs.symBits) - 1;
    // All ones puts 15 in each entry, the value the XOR relies on: storing 3 flips by 3 ^ 15 = 12,
    // and 15 ^ 12 = 3.
    std::fill(table.begin(), table.end(), ~0u);
    setPruning(table.data(), 0, 0);
    int done = 1;
    int depth = 0;
    while (done < total) {
        const bool backward = depth > inputs.backwardFrom;
        // select is the value of the entries to expand, check the value wanted in a neighbour. At
        // depth 4, a forward sweep goes from 4 to 15 and sets the neighbour to 5; a backward one
        // goes from 15 to 4 and sets the entry itself to 5.
        const int select = backward ? kUnreached : depth;
        const int check = backward ? depth : kUnreached;
        ++depth;
        if (depth >= kUnreached) {
            throw std::runtime_error("pruning table: distances do not fit in four bits");
        }
        const int doneBefore = done;
        for (int i = 0; i < total; ++i) {
            // Eight unset entries give a forward sweep nothing to expand; adding 7 and the loop's
            // own step reach the next word. A backward sweep must visit them.
            if (!backward && (i & 7) == 0 && table[i >> 3] == ~0u) {
                i += 7;
                continue;
            }
            if (getPruning(table.data(), i) != select) {
                continue;
            }
            const int raw = i % inputs.rawCount;
            const int cls = i / inputs.rawCount;
            for (int m = 0; m < inputs.moves; ++m) {
                const int column = inputs.moveMap != nullptr ? inputs.moveMap[m] : m;
                const int x = inputs.classMove[cls * inputs.classMoveRow + column];
                const int movedRaw = inputs.rawMove[raw * inputs.moves + m] & 511;
                // The raw value is conjugated by the symmetry that came with the moved class, so
                // the pair is again seen from a representative. With symBits 4, x = 37 means class
                // 2 and symmetry 5.
                const int rx = inputs.rawConj[movedRaw * inputs.rawConjRow + (x & symMask)];
                const int cx = x >> inputs.symBits;
                const int j = cx * inputs.rawCount + rx;
                if (getPruning(table.data(), j) != check) {
                    continue;
                }
                ++done;
                if (backward) {
                    setPruning(table.data(), i, depth);
                    // One neighbour is enough; going on could count the entry twice and XOR it a
                    // second time.
                    break;
                }
                setPruning(table.data(), j, depth);
                // Symmetries that fix the representative make other raw values of this class
                // equivalent to rx, and these get the same depth. Bit 0 is shifted out first, as
                // it stands for j itself.
                int sym = inputs.selfSymmetry[cx];
                for (int s = 1; (sym >>= 1) != 0; ++s) {
                    if ((sym & 1) == 0) {
                        continue;
                    }
                    const int corrected = inputs.symCorrection != nullptr ? s ^ inputs.symCorrection[s] : s;
                    const int jj = cx * inputs.rawCount + inputs.rawConj[rx * inputs.rawConjRow + corrected];
                    if (getPruning(table.data(), jj) == kUnreached) {
                        setPruning(table.data(), jj, depth);
                        ++done;
                    }
                }
            }
        }
        if (done == doneBefore) {
            throw std::runtime_error("pruning table: " + std::to_string(total - done) +
                                     " entries cannot reach the goal");
        }
    }
}

} // namespace cubie
