/*
 * Derives how the cube symmetries combine, what they do to face turns, and how they sort raw
 * coordinate values into classes. symmetryMaps() multiplies cubes and recognises each result by a
 * few of its corners. Its products come first, because the turn maps need the inverses, and the
 * tables for eight symmetries are cut from the finished ones for sixteen. fillSymClasses() stands
 * apart from it and reaches its coordinate through the given function pointers, writing into spans
 * the caller must have made large enough.
 */
#include "solvers/SymmetryTables.h"

#include "solvers/PhaseTwoMoves.h"

#include <algorithm>
#include <vector>

namespace cubie {

SymmetryMaps symmetryMaps() {
    const std::array<CubiePieces, 16> syms = symmetryCubes();
    const std::array<CubiePieces, 18> moves = faceTurnCubes();
    SymmetryMaps maps;
    CubiePieces c;
    for (int j = 0; j < 16; ++j) {
        for (int k = 0; k < 16; ++k) {
            CubiePieces::CornMult(syms[j], syms[k], c);
            // Three corners already tell the sixteen symmetries apart.
            for (int l = 0; l < 16; ++l) {
                if (std::equal(c.cp.begin(), c.cp.begin() + 3, syms[l].cp.begin())) {
                    maps.product[j][k] = l;
                    // Symmetry 0 serves as the identity, so a product equal to it makes k the
                    // inverse of j.
                    if (l == 0) {
                        maps.inverse[j] = k;
                    }
                    break;
                }
            }
        }
    }
    for (int s = 0; s < 16; ++s) {
        const int inv = maps.inverse[s];
        for (int m = 0; m < 18; ++m) {
            // maps.inverse[inv] is s again, so the cubes passed are the inverse of s and then s;
            // the loop above must have filled all inverses.
            CubiePieces::CornConjugate(moves[m], syms[inv], syms[maps.inverse[inv]], c);
            // Four corners tell the eighteen face turns apart.
            for (int n = 0; n < 18; ++n) {
                const auto& mc = moves[n].cp;
                if (mc[0] == c.cp[0] && mc[2] == c.cp[2] && mc[4] == c.cp[4] && mc[6] == c.cp[6]) {
                    maps.moveMap[s][m] = n;
                    break;
                }
            }
        }
        for (int k = 0; k < kPhase2Moves; ++k) {
            maps.moveMapPhase2[s][k] = phase2MoveIndex[maps.moveMap[s][phase2Moves[k]]];
        }
    }
    for (int k = 0; k < 8; ++k) {
        for (int l = 0; l < 8; ++l) {
            // Number k of the eight is number 2k of the sixteen, and halving the product returns
            // to the short numbering: 6 becomes 3.
            maps.product8[k][l] = maps.product[2 * k][2 * l] >> 1;
        }
        maps.moveMap8[k] = maps.moveMap[2 * k];
    }
    return maps;
}

int fillSymClasses(const RawCoordinate& coordinate, int symCount, int symStep, int symBits,
                   std::span<uint16_t> rawToSym, std::span<uint16_t> symToRaw,
                   std::span<uint16_t> selfSymmetry,
                   const std::function<void(const CubiePieces&, uint16_t)>& visit) {
    // Kept apart from rawToSym because 0 is a valid value there: class 0, symmetry 0.
    std::vector<bool> reached(coordinate.rawCount);
    CubiePieces c;
    CubiePieces d;
    int count = 0;
    for (int raw = 0; raw < coordinate.rawCount; ++raw) {
        if (reached[raw]) {
            continue;
        }
        (c.*coordinate.set)(raw);
        symToRaw[count] = static_cast<uint16_t>(raw);
        selfSymmetry[count] = 0;
        for (int k = 0; k < symCount; ++k) {
            coordinate.conjugate(c, symStep * k, d);
            const int r = (d.*coordinate.get)();
            const auto value = static_cast<uint16_t>(count << symBits | k);
            reached[r] = true;
            // Written even if r was reached before, so the last k wins. A representative of class
            // 5 fixed by k = 0 and k = 3, with symBits 3, first gets 40 and ends with 43.
            rawToSym[r] = value;
            if (visit) {
                visit(d, value);
            }
            if (r == raw) {
                // Bits count k, not the cube number: with symStep 2, bit 3 stands for symmetry
                // cube 6.
                selfSymmetry[count] |= static_cast<uint16_t>(1 << k);
            }
        }
        ++count;
    }
    return count;
}

} // namespace cubie
