/*
 * Gathers the tables of TPCoordCube and TPCubieCube under one type, which TwoPhaseSearch takes as
 * its template argument. The members are references, so nothing is copied and the contents appear
 * only once build() has run.
 */
#pragma once

#include "solvers/TPCoordCube.h"
#include "solvers/TPCubieCube.h"

#include <mutex>

// The tables the 3x3 solver searches over, its run-once build of them and the lock of its searches.
struct TPSearchTables {
    using Cube = TPCubieCube;

    // constexpr fixes which array the name refers to, not its contents: the reference is bound at
    // compile time, while the array is filled at run time.
    static constexpr auto& sliceMoveTable = TPCoordCube::sliceMoveTable;
    static constexpr auto& sliceConjTable = TPCoordCube::sliceConjTable;
    static constexpr auto& flipMoveTable = TPCoordCube::flipMoveTable;
    static constexpr auto& twistMoveTable = TPCoordCube::twistMoveTable;
    static constexpr auto& cornerPermMoveTable = TPCoordCube::cornerPermMoveTable;
    static constexpr auto& edgePermMoveTable = TPCoordCube::edgePermMoveTable;
    static constexpr auto& slicePermMoveTable = TPCoordCube::slicePermMoveTable;
    static constexpr auto& slicePermConjTable = TPCoordCube::slicePermConjTable;
    static constexpr auto& sliceTwistPruning = TPCoordCube::sliceTwistPruning;
    static constexpr auto& sliceFlipPruning = TPCoordCube::sliceFlipPruning;
    static constexpr auto& sliceEdgePermPruning = TPCoordCube::sliceEdgePermPruning;
    static constexpr auto& sliceCornerPermPruning = TPCoordCube::sliceCornerPermPruning;
    static constexpr auto& symProduct = TPCubieCube::symProduct;
    static constexpr auto& symMoveMap = TPCubieCube::symMoveMap;
    static constexpr auto& symMoveMapPhase2 = TPCubieCube::symMoveMapPhase2;
    static constexpr auto& sym8Product = TPCubieCube::sym8Product;
    static constexpr auto& sym8MoveMap = TPCubieCube::sym8MoveMap;
    static constexpr auto& udCombsToPermSym = TPCubieCube::udCombsToPermSym;

    // Can be called before every search: after the first completed build, call_once returns
    // without building again.
    static void build() { TPCubieCube::initAllOnce_(); }
    static std::mutex& lock();
};
