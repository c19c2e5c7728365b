#pragma once

#include "solvers/TPCubieCube.h"

#include <array>
#include <cstdint>
#include <span>

// Move and pruning tables of the two-phase search. The search never touches cubies: it follows coordinates
// through these tables and prunes with the distances stored in the pruning tables (four bits per entry,
// eight entries per word, 15 meaning "not reached").
class TPCoordCube {
public:
    static constexpr int kSlices = 495;
    static constexpr int kSliceOrders = 24;
    static constexpr int kUnreached = 15;

    static std::array<std::array<uint16_t, 18>, kSlices> sliceMoveTable;
    static std::array<std::array<uint16_t, 8>, kSlices> sliceConjTable;
    static std::array<std::array<uint16_t, 18>, TPCubieCube::kFlipClasses> flipMoveTable;
    static std::array<std::array<uint16_t, 18>, TPCubieCube::kTwistClasses> twistMoveTable;
    static std::array<std::array<uint16_t, 18>, TPCubieCube::kPermClasses> cornerPermMoveTable;
    static std::array<std::array<uint16_t, 10>, TPCubieCube::kPermClasses> edgePermMoveTable;
    static std::array<std::array<uint16_t, 10>, kSliceOrders> slicePermMoveTable;
    static std::array<std::array<uint16_t, 16>, kSliceOrders> slicePermConjTable;

    static std::array<uint32_t, (TPCubieCube::kTwistClasses * kSlices + 7) / 8> sliceTwistPruning;
    static std::array<uint32_t, (TPCubieCube::kFlipClasses * kSlices + 7) / 8> sliceFlipPruning;
    static std::array<uint32_t, (TPCubieCube::kPermClasses * kSliceOrders + 7) / 8> sliceEdgePermPruning;
    static std::array<uint32_t, (TPCubieCube::kPermClasses * kSliceOrders + 7) / 8> sliceCornerPermPruning;

    static int getPruning(std::span<const uint32_t> table, int index) {
        return static_cast<int>(table[index >> 3] >> ((index & 7) << 2) & 15);
    }
    // Only for entries that still hold 15.
    static void setPruning(std::span<uint32_t> table, int index, int value) {
        table[index >> 3] ^= static_cast<uint32_t>(value ^ 15) << ((index & 7) << 2);
    }

    // What the generic pruning builder needs to know about one (class, raw) coordinate pair. Tables are
    // flat, row by row.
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
    // Fills the table with exact distances from entry 0. Throws std::runtime_error when a layer reaches no
    // new entry or the distances would not fit in four bits: the tables it was given do not connect every
    // entry to the goal.
    static void initRawSymPrun(std::span<uint32_t> table, const PruningInputs& inputs);

    // Builds every table, in dependency order; called from TPCubieCube::initAllOnce_().
    static void initAll();

private:
    static void initUDSliceMoveConj();
    static void initFlipMove();
    static void initTwistMove();
    static void initCPermMove();
    static void initEPermMove();
    static void initMPermMoveConj();
    static void initSliceTwistPrun();
    static void initSliceFlipPrun();
    static void initMEPermPrun();
    static void initMCPermPrun();
};
