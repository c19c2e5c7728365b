/*
 * Builds the tables of the second 3x3 solver once and supplies the lock and the template instance
 * that its searches use.
 */
#include "solvers/four/Search.h"

#include "solvers/TwoPhaseSearchImpl.h"

namespace four {

void SearchTables::build() {
    static std::once_flag once;
    // Threads arriving during the build wait here until it is complete, so none of them returns
    // with half-filled tables.
    std::call_once(once, [] {
        CubieCube::initMove();
        CubieCube::initSym();
        CubieCube::initFlipSym2Raw();
        CubieCube::initTwistSym2Raw();
        CubieCube::initPermSym2Raw();
        CoordCube::initFlipMove();
        CoordCube::initTwistMove();
        CoordCube::initUDSliceMoveConj();
        CoordCube::initCPermMove();
        CoordCube::initEPermMove();
        CoordCube::initMPermMoveConj();
        CoordCube::initSliceTwistPrun();
        CoordCube::initSliceFlipPrun();
        CoordCube::initMEPermPrun();
        CoordCube::initMCPermPrun();
    });
}

std::mutex& SearchTables::lock() {
    static std::mutex lock;
    return lock;
}

} // namespace four

template class TwoPhaseSearch<four::SearchTables>;
