#pragma once

#include <array>
#include <cstdint>

// The 3x3 cube at the level of pieces, as the two-phase solver sees it: which corner and edge sits in each
// place and how it is turned. Corners 0-7 are URF UFL ULB UBR DFR DLF DBL DRB, edges 0-11 are UR UF UL UB
// DR DF DL DB FR FL BL BR, moves 0-17 are 3 * axis (U R F D L B) + power (quarter, half, counter-clockwise).
// Corner orientations 3-5 occur only in the mirrored symmetry cubes.
//
// Products read left to right: a * b is a first, then b.
class TPCubieCube {
public:
    std::array<int, 12> eo{};
    std::array<int, 12> ep{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    std::array<int, 8> co{};
    std::array<int, 8> cp{0, 1, 2, 3, 4, 5, 6, 7};

    // The solved cube.
    TPCubieCube() = default;
    // The solved cube, then (unless cperm, eperm and flip are all -1) the four coordinates applied; eperm is
    // the rank of all twelve edge places.
    TPCubieCube(int cperm, int twist, int eperm, int flip);

    bool operator==(const TPCubieCube&) const = default;

    void copyCubieCube(const TPCubieCube& other) { *this = other; }
    void invCubieCube();
    // The cube seen after turning the whole cube 120 degrees about the URF-DBL diagonal.
    void URFConjugate();

    int getFlip() const;
    void setFlip(int idx);
    int getTwist() const;
    void setTwist(int idx);
    int getUDSlice() const;
    void setUDSlice(int idx);
    int getU4Comb() const;
    int getD4Comb() const;
    int getCPerm() const;
    void setCPerm(int idx);
    int getEPerm() const;
    void setEPerm(int idx);
    int getMPerm() const;
    void setMPerm(int idx);
    int getFlipSym() const;
    int getTwistSym() const;
    int getEPermSym() const;
    int getCPermSym() const;

    // 0 for a legal cube; -2 edges not each present once, -3 flip error, -4 corners not each present once,
    // -5 twist error, -6 edge and corner permutation parities differ.
    int verify() const;

    static void CornMult(const TPCubieCube& a, const TPCubieCube& b, TPCubieCube& prod);
    static void EdgeMult(const TPCubieCube& a, const TPCubieCube& b, TPCubieCube& prod);
    // Result = CubeSym[symInverse[idx]] * a * CubeSym[idx].
    static void CornConjugate(const TPCubieCube& a, int idx, TPCubieCube& b);
    static void EdgeConjugate(const TPCubieCube& a, int idx, TPCubieCube& b);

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
