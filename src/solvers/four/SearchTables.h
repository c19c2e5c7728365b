#pragma once

#include "solvers/four/CoordCube.h"
#include "solvers/four/CubieCube.h"

#include <mutex>

namespace four {

// The tables the second two-phase solver searches over, in storage of its own, its run-once build of
// them and the lock of its searches.
struct SearchTables {
    using Cube = CubieCube;

    static constexpr auto& sliceMoveTable = CoordCube::sliceMoveTable;
    static constexpr auto& sliceConjTable = CoordCube::sliceConjTable;
    static constexpr auto& flipMoveTable = CoordCube::flipMoveTable;
    static constexpr auto& twistMoveTable = CoordCube::twistMoveTable;
    static constexpr auto& cornerPermMoveTable = CoordCube::cornerPermMoveTable;
    static constexpr auto& edgePermMoveTable = CoordCube::edgePermMoveTable;
    static constexpr auto& slicePermMoveTable = CoordCube::slicePermMoveTable;
    static constexpr auto& slicePermConjTable = CoordCube::slicePermConjTable;
    static constexpr auto& sliceTwistPruning = CoordCube::sliceTwistPruning;
    static constexpr auto& sliceFlipPruning = CoordCube::sliceFlipPruning;
    static constexpr auto& sliceEdgePermPruning = CoordCube::sliceEdgePermPruning;
    static constexpr auto& sliceCornerPermPruning = CoordCube::sliceCornerPermPruning;
    static constexpr auto& symProduct = CubieCube::symProduct;
    static constexpr auto& symMoveMap = CubieCube::symMoveMap;
    static constexpr auto& symMoveMapPhase2 = CubieCube::symMoveMapPhase2;
    static constexpr auto& sym8Product = CubieCube::sym8Product;
    static constexpr auto& sym8MoveMap = CubieCube::sym8MoveMap;
    static constexpr auto& udCombsToPermSym = CubieCube::udCombsToPermSym;

    // Once per process, safe from any thread; the piece arithmetic it builds on needs no set-up.
    static void build();
    static std::mutex& lock();
};

} // namespace four
