#pragma once

#include "solvers/PruningTable.h"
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
    static constexpr int kUnreached = cubie::kUnreached;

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
        return cubie::getPruning(table.data(), index);
    }

    using PruningInputs = cubie::PruningInputs;
    static constexpr auto& initRawSymPrun = cubie::initRawSymPrun;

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
