#pragma once

#include <cstdint>
#include <span>

// Pruning tables of the two-phase searches: a distance to the goal of four bits per entry, eight entries
// per word, 15 meaning "not reached", over pairs of a symmetry class and a raw coordinate.
namespace cubie {

inline constexpr int kUnreached = 15;

inline int getPruning(const uint32_t* table, int index) {
    return static_cast<int>(table[index >> 3] >> ((index & 7) << 2) & 15);
}
// Only for entries that still hold 15.
inline void setPruning(uint32_t* table, int index, int value) {
    table[index >> 3] ^= static_cast<uint32_t>(value ^ 15) << ((index & 7) << 2);
}

// What the pruning builder needs to know about one (class, raw) coordinate pair. Tables are flat, row by
// row.
struct PruningInputs {
    std::span<const uint16_t> rawMove;      // [raw][move], rawMoves wide; AND 511 gives the raw value
    std::span<const uint16_t> rawConj;      // [raw][symmetry], rawConjRow wide
    std::span<const uint16_t> classMove;    // [class][move], classMoveRow wide: class << symBits | sym
    std::span<const uint16_t> selfSymmetry; // [class]: bit s set when symmetry s fixes the representative
    const int* symCorrection;               // optional, indexed by symmetry
    const int* moveMap;                     // optional: move k of the raw table -> column of classMove
    int symBits;
    int rawCount;
    int classCount;
    int moves;
    int classMoveRow;
    int rawConjRow;
    int backwardFrom; // from this depth on, unfilled entries look for a filled neighbour
};

// Fills the table with exact distances from entry 0: forward while few entries are set, then backward.
// Throws std::runtime_error when a layer reaches no new entry or the distances would not fit in four bits:
// the tables it was given do not connect every entry to the goal, and a build that went on would spin.
void initRawSymPrun(std::span<uint32_t> table, const PruningInputs& inputs);

} // namespace cubie
