#pragma once

#include "solvers/CubiePieces.h"

#include <array>
#include <cstdint>
#include <functional>
#include <span>

// The symmetry tables both two-phase solvers derive in the same way from the sixteen symmetry cubes and the
// eighteen face-turn cubes. Each solver copies the results into tables of its own, so neither waits for
// or shares the other's build.
namespace cubie {

struct SymmetryMaps {
    // [a][b]: the symmetry a * b.
    std::array<std::array<int, 16>, 16> product{};
    std::array<int, 16> inverse{};
    // [s][m]: the turn that turn m becomes when the cube is seen through symmetry s.
    std::array<std::array<int, 18>, 16> moveMap{};
    // The same over the phase-two moves, as places in phase2Moves.
    std::array<std::array<int, 10>, 16> moveMapPhase2{};
    // The eight even-numbered symmetries, renumbered 0-7: the ones flip and twist are classed under.
    std::array<std::array<int, 8>, 8> product8{};
    std::array<std::array<int, 18>, 8> moveMap8{};
};

// The maps of symmetryCubes() over faceTurnCubes().
SymmetryMaps symmetryMaps();

// A raw coordinate as its symmetry classes are built from: how to set and read it on a cube, and how a
// solver conjugates a cube by symmetry number s of its own symmetry cubes.
struct RawCoordinate {
    int rawCount;
    void (CubiePieces::*set)(int);
    int (CubiePieces::*get)() const;
    void (*conjugate)(const CubiePieces& a, int s, CubiePieces& b);
};

// Sorts the raw values into classes under the symmetries symStep * k, k < symCount: rawToSym[raw] =
// class << symBits | k, symToRaw[class] the smallest raw value of the class, selfSymmetry[class] bit k
// set when symmetry k fixes it. visit, when given, sees every conjugated cube with the value written for
// it. Returns the number of classes.
int fillSymClasses(const RawCoordinate& coordinate, int symCount, int symStep, int symBits,
                   std::span<uint16_t> rawToSym, std::span<uint16_t> symToRaw,
                   std::span<uint16_t> selfSymmetry,
                   const std::function<void(const CubiePieces&, uint16_t)>& visit = {});

} // namespace cubie
