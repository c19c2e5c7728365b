#pragma once

#include "solvers/CubiePieces.h"

#include <array>
#include <cstdint>

// The 3x3 cube at the level of pieces, as the two-phase solver sees it, with the coordinates of its
// symmetry-reduced tables. Moves 0-17 are 3 * axis (U R F D L B) + power (quarter, half,
// counter-clockwise).
class TPCubieCube : public CubiePieces {
public:
    // The solved cube.
    TPCubieCube() = default;
    // The solved cube, then (unless cperm, eperm and flip are all -1) the four coordinates applied; eperm is
    // the rank of all twelve edge places.
    TPCubieCube(int cperm, int twist, int eperm, int flip);
    // The same pieces, as the shared arithmetic hands them back.
    TPCubieCube(const CubiePieces& pieces) : CubiePieces(pieces) {}

    bool operator==(const TPCubieCube&) const = default;

    void copyCubieCube(const TPCubieCube& other) { *this = other; }

    int getFlipSym() const;
    int getTwistSym() const;
    int getEPermSym() const;
    int getCPermSym() const;

    // Result = CubeSym[symInverse[idx]] * a * CubeSym[idx].
    static void CornConjugate(const CubiePieces& a, int idx, CubiePieces& b);
    static void EdgeConjugate(const CubiePieces& a, int idx, CubiePieces& b);

    // Builds every table of the two-phase solver once per process; later and concurrent callers wait for the
    // first build to finish.
    static void initAllOnce_();

    static constexpr int kSyms = 16;
    static constexpr int kFlipClasses = 336;
    static constexpr int kTwistClasses = 324;
    static constexpr int kPermClasses = 2768;
    static constexpr int kFlips = 2048;
    static constexpr int kTwists = 2187;
    static constexpr int kPerms = 40320;

    static std::array<TPCubieCube, kSyms> CubeSym;
    static std::array<TPCubieCube, 18> moveCube;
    static const TPCubieCube urf1;
    static const TPCubieCube urf2;
    static std::array<std::array<int, kSyms>, kSyms> symProduct;
    static std::array<int, kSyms> symInverse;
    static std::array<std::array<int, 18>, kSyms> symMoveMap;
    static std::array<std::array<int, 10>, kSyms> symMoveMapPhase2;
    static std::array<std::array<int, 8>, 8> sym8Product;
    static std::array<std::array<int, 18>, 8> sym8MoveMap;
    static std::array<uint16_t, kFlips> flipRawToSym;
    static std::array<uint16_t, kFlipClasses> flipSymToRaw;
    static std::array<uint16_t, kFlipClasses> flipSelfSymmetry;
    static std::array<uint16_t, kTwists> twistRawToSym;
    static std::array<uint16_t, kTwistClasses> twistSymToRaw;
    static std::array<uint16_t, kTwistClasses> twistSelfSymmetry;
    static std::array<uint16_t, kPerms> permRawToSym;
    static std::array<uint16_t, kPermClasses> permSymToRaw;
    static std::array<uint16_t, kPermClasses> permSelfSymmetry;
    static std::array<std::array<std::array<uint16_t, 70>, 24>, 24> udCombsToPermSym;
    static constexpr std::array<int, kSyms> cornerSymCorrection{0, 0, 0, 0, 1, 3, 1, 3,
                                                                1, 3, 1, 3, 0, 0, 0, 0};

private:
    static void initMove();
    static void initSym();
    static void initFlipSym2Raw();
    static void initTwistSym2Raw();
    static void initPermSym2Raw();
};
