/*
 * Supplies the move cubes, symmetry cubes and class tables that the coordinate code uses, copying
 * the shared ones into this class's own arrays. initSym() must come before the three Sym2Raw
 * functions, since they conjugate through CubeSym and symInverse. The getters ending in Sym then
 * look up a cube's raw coordinate in the finished tables.
 */
#include "solvers/four/CubieCube.h"

#include "solvers/SymmetryTables.h"

#include <algorithm>

namespace four {

namespace {

// Both dimensions are deduced from both arguments, so tables of different shape fail to compile.
template <typename T, std::size_t Rows, std::size_t Columns>
void copyRows(const std::array<std::array<T, Columns>, Rows>& from, T (&to)[Rows][Columns]) {
    for (std::size_t r = 0; r < Rows; ++r) {
        std::ranges::copy(from[r], to[r]);
    }
}

} // namespace

std::array<CubieCube, 16> CubieCube::CubeSym;
std::array<CubieCube, 18> CubieCube::moveCube_;

// Passing symInverse[k] as idx swaps the two symmetry cubes and so conjugates the other way round.
void CubieCube::CornConjugate(const CubiePieces& a, int idx, CubiePieces& b) {
    CubiePieces::CornConjugate(a, CubeSym[idx], CubeSym[symInverse[idx]], b);
}

void CubieCube::EdgeConjugate(const CubiePieces& a, int idx, CubiePieces& b) {
    CubiePieces::EdgeConjugate(a, CubeSym[idx], CubeSym[symInverse[idx]], b);
}

int CubieCube::getFlipSym() const {
    return flipRawToSym[getFlip()];
}
int CubieCube::getTwistSym() const {
    return twistRawToSym[getTwist()];
}
int CubieCube::getCPermSym() const {
    const int v = permRawToSym[getCPerm()];
    // The table was filled by conjugating edges, so a corner permutation needs a correction,
    // chosen by the symmetry in the low four bits.
    return v ^ cornerSymCorrection[v & 15];
}
int CubieCube::getEPermSym() const {
    return permRawToSym[getEPerm()];
}

// Returns a reference to the shared array, which holds default cubes until initMove() has run.
const std::array<CubieCube, 18>& CubieCube::moveCube() {
    return moveCube_;
}

void CubieCube::initMove() {
    std::ranges::copy(faceTurnCubes(), moveCube_.begin());
}

void CubieCube::initSym() {
    std::ranges::copy(symmetryCubes(), CubeSym.begin());
    const cubie::SymmetryMaps maps = cubie::symmetryMaps();
    copyRows(maps.product, symProduct);
    std::ranges::copy(maps.inverse, symInverse);
    copyRows(maps.moveMap, symMoveMap);
    copyRows(maps.moveMapPhase2, symMoveMapPhase2);
    copyRows(maps.product8, sym8Product);
    copyRows(maps.moveMap8, sym8MoveMap);
}

void CubieCube::initFlipSym2Raw() {
    // 2048 is 2 to the 11th: the twelfth flip follows from the others.
    cubie::fillSymClasses({2048, &CubiePieces::setFlip, &CubiePieces::getFlip, &EdgeConjugate}, 8, 2, 3,
                          flipRawToSym, flipSymToRaw, flipSelfSymmetry);
}

void CubieCube::initTwistSym2Raw() {
    // 2187 is 3 to the 7th, the eighth twist being fixed by the rest.
    cubie::fillSymClasses({2187, &CubiePieces::setTwist, &CubiePieces::getTwist, &CornConjugate}, 8, 2, 3,
                          twistRawToSym, twistSymToRaw, twistSelfSymmetry);
}

void CubieCube::initPermSym2Raw() {
    cubie::fillSymClasses({40320, &CubiePieces::setEPerm, &CubiePieces::getEPerm, &EdgeConjugate}, 16, 1, 4,
                          permRawToSym, permSymToRaw, permSelfSymmetry,
                          [](const CubiePieces& d, uint16_t value) {
                              const int u = d.getU4Comb();
                              const int dn = d.getD4Comb();
                              // Each value is also filed under the orders of the two edge groups
                              // and the reversed location of the first. With u = 1034, order 2 and
                              // location 10, the last two indices are 2 and 484.
                              udCombsToPermSym[dn >> 9][u >> 9][494 - (u & 511)] = value;
                          });
}

} // namespace four
