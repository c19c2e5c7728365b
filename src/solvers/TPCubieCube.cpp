/*
 * Holds the two-phase solver's move cubes, symmetry tables and symmetry classes, and fills them
 * once. Raw coordinates are grouped into classes by conjugating cubes, so CubeSym and symInverse
 * have to exist before the class tables. The get...Sym readers then take a cube's raw coordinate
 * and look up its class, which gives meaningful results only after initAllOnce_ has run.
 */
#include "solvers/TPCubieCube.h"

#include "solvers/SymmetryTables.h"
#include "solvers/TPCoordCube.h"

#include <algorithm>
#include <mutex>

std::array<TPCubieCube, TPCubieCube::kSyms> TPCubieCube::CubeSym;
std::array<TPCubieCube, 18> TPCubieCube::moveCube;
// Built during static initialization, unlike the arrays around it, which get their contents in
// initAllOnce_.
const TPCubieCube TPCubieCube::urf1(urfRotation());
const TPCubieCube TPCubieCube::urf2(urfRotationInverse());
std::array<std::array<int, TPCubieCube::kSyms>, TPCubieCube::kSyms> TPCubieCube::symProduct;
std::array<int, TPCubieCube::kSyms> TPCubieCube::symInverse;
std::array<std::array<int, 18>, TPCubieCube::kSyms> TPCubieCube::symMoveMap;
std::array<std::array<int, 10>, TPCubieCube::kSyms> TPCubieCube::symMoveMapPhase2;
std::array<std::array<int, 8>, 8> TPCubieCube::sym8Product;
std::array<std::array<int, 18>, 8> TPCubieCube::sym8MoveMap;
std::array<uint16_t, TPCubieCube::kFlips> TPCubieCube::flipRawToSym;
std::array<uint16_t, TPCubieCube::kFlipClasses> TPCubieCube::flipSymToRaw;
std::array<uint16_t, TPCubieCube::kFlipClasses> TPCubieCube::flipSelfSymmetry;
std::array<uint16_t, TPCubieCube::kTwists> TPCubieCube::twistRawToSym;
std::array<uint16_t, TPCubieCube::kTwistClasses> TPCubieCube::twistSymToRaw;
std::array<uint16_t, TPCubieCube::kTwistClasses> TPCubieCube::twistSelfSymmetry;
std::array<uint16_t, TPCubieCube::kPerms> TPCubieCube::permRawToSym;
std::array<uint16_t, TPCubieCube::kPermClasses> TPCubieCube::permSymToRaw;
std::array<uint16_t, TPCubieCube::kPermClasses> TPCubieCube::permSelfSymmetry;
std::array<std::array<std::array<uint16_t, 70>, 24>, 24> TPCubieCube::udCombsToPermSym;

// The test leaves twist out: when the other three are -1 the result is the solved cube whatever
// twist says.
TPCubieCube::TPCubieCube(int cperm, int twist, int eperm, int flip)
    : CubiePieces(cperm == -1 && eperm == -1 && flip == -1 ? CubiePieces()
                                                           : CubiePieces(cperm, twist, eperm, flip)) {}

int TPCubieCube::getFlipSym() const {
    return flipRawToSym[getFlip()];
}
int TPCubieCube::getTwistSym() const {
    return twistRawToSym[getTwist()];
}
int TPCubieCube::getEPermSym() const {
    return permRawToSym[getEPerm()];
}

// Corners share the table built from edge permutations, so the symmetry in the low four bits is
// adjusted while the class stays: 165 is class 10 with symmetry 5, the correction for 5 is 3, and
// 165 ^ 3 = 166 is class 10 with symmetry 6.
int TPCubieCube::getCPermSym() const {
    const int v = permRawToSym[getCPerm()];
    return v ^ cornerSymCorrection[v & 15];
}

void TPCubieCube::CornConjugate(const CubiePieces& a, int idx, CubiePieces& b) {
    CubiePieces::CornConjugate(a, CubeSym[idx], CubeSym[symInverse[idx]], b);
}

void TPCubieCube::EdgeConjugate(const CubiePieces& a, int idx, CubiePieces& b) {
    CubiePieces::EdgeConjugate(a, CubeSym[idx], CubeSym[symInverse[idx]], b);
}

void TPCubieCube::initMove() {
    std::ranges::copy(faceTurnCubes(), moveCube.begin());
}

void TPCubieCube::initSym() {
    std::ranges::copy(symmetryCubes(), CubeSym.begin());
    const cubie::SymmetryMaps maps = cubie::symmetryMaps();
    symProduct = maps.product;
    symInverse = maps.inverse;
    symMoveMap = maps.moveMap;
    symMoveMapPhase2 = maps.moveMapPhase2;
    sym8Product = maps.product8;
    sym8MoveMap = maps.moveMap8;
}

// Conjugates through CubeSym and symInverse, so initSym must have run; the same holds for the
// twist and permutation classes.
void TPCubieCube::initFlipSym2Raw() {
    cubie::fillSymClasses({kFlips, &CubiePieces::setFlip, &CubiePieces::getFlip, &EdgeConjugate}, 8, 2, 3,
                          flipRawToSym, flipSymToRaw, flipSelfSymmetry);
}

void TPCubieCube::initTwistSym2Raw() {
    cubie::fillSymClasses({kTwists, &CubiePieces::setTwist, &CubiePieces::getTwist, &CornConjugate}, 8, 2, 3,
                          twistRawToSym, twistSymToRaw, twistSelfSymmetry);
}

void TPCubieCube::initPermSym2Raw() {
    // Phase 2 starts from the U and D edge combinations, so each of them learns its class too.
    cubie::fillSymClasses({kPerms, &CubiePieces::setEPerm, &CubiePieces::getEPerm, &EdgeConjugate}, kSyms, 1,
                          4, permRawToSym, permSymToRaw, permSelfSymmetry,
                          [](const CubiePieces& d, uint16_t value) {
                              const int uComb = d.getU4Comb();
                              const int dComb = d.getD4Comb();
                              // The eight U and D places allow 70 combinations, numbered 425-494
                              // here, and the subtraction maps them to 69-0. The D combination is
                              // the complement of the U one and needs no index. 24 * 24 * 70 =
                              // 40320 gives one slot per permutation.
                              udCombsToPermSym[dComb >> 9][uComb >> 9][494 - (uComb & 511)] = value;
                          });
}

void TPCubieCube::initAllOnce_() {
    static std::once_flag once;
    // The order matters: classes need the symmetries, and TPCoordCube::initAll needs the moves and
    // the classes. If a step throws, call_once leaves the flag unset and the next caller runs the
    // build again.
    std::call_once(once, [] {
        initMove();
        initSym();
        initFlipSym2Raw();
        initTwistSym2Raw();
        initPermSym2Raw();
        TPCoordCube::initAll();
    });
}
