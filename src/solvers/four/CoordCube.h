#pragma once

#include "solvers/PruningTable.h"

#include <cstdint>

// Move and pruning tables of the second two-phase solver. The search follows coordinates through these
// tables only. Filled once by Search::initTable(), read-only afterwards.
namespace four::CoordCube {

inline constexpr int kSlices = 495;
inline constexpr int kSliceOrders = 24;

inline uint16_t sliceMoveTable[kSlices][18]{};
inline uint16_t sliceConjTable[kSlices][8]{};
inline uint16_t flipMoveTable[336][18]{};
inline uint16_t twistMoveTable[324][18]{};
inline uint16_t cornerPermMoveTable[2768][18]{};
inline uint16_t edgePermMoveTable[2768][10]{};
inline uint16_t slicePermMoveTable[kSliceOrders][10]{};
inline uint16_t slicePermConjTable[kSliceOrders][16]{};

// 4-bit entries, eight per word; 15 means "not reached".
inline uint32_t sliceTwistPruning[324 * kSlices / 8 + 1]{};
inline uint32_t sliceFlipPruning[336 * kSlices / 8]{};
inline uint32_t sliceEdgePermPruning[2768 * kSliceOrders / 8]{};
inline uint32_t sliceCornerPermPruning[2768 * kSliceOrders / 8]{};

using cubie::getPruning;

void initUDSliceMoveConj();
void initFlipMove();
void initTwistMove();
void initCPermMove();
void initEPermMove();
void initMPermMoveConj();
void initSliceTwistPrun();
void initSliceFlipPrun();
void initMEPermPrun();
void initMCPermPrun();

} // namespace four::CoordCube
