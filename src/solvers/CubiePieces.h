#pragma once

#include <array>

// The 3x3 cube at the level of pieces: which corner and edge sits in each place and how it is turned,
// with the arithmetic and coordinates that both two-phase solvers compute in the same way. Corners 0-7 are
// URF UFL ULB UBR DFR DLF DBL DRB, edges 0-11 are UR UF UL UB DR DF DL DB FR FL BL BR. Corner orientations
// 3-5 occur only in mirrored symmetry cubes.
//
// Products read left to right: a * b is a first, then b.
class CubiePieces {
public:
    std::array<int, 8> cp{0, 1, 2, 3, 4, 5, 6, 7};
    std::array<int, 8> co{};
    std::array<int, 12> ep{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    std::array<int, 12> eo{};

    // The solved cube.
    CubiePieces() = default;
    // From corner permutation rank, twist, rank of all twelve edge places and flip.
    CubiePieces(int cperm, int twist, int eperm, int flip);

    bool operator==(const CubiePieces&) const = default;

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

    // 0 for a legal cube; -2 edges not each present once, -3 flip error, -4 corners not each present once,
    // -5 twist error, -6 edge and corner permutation parities differ.
    int verify() const;

    static void CornMult(const CubiePieces& a, const CubiePieces& b, CubiePieces& prod);
    static void EdgeMult(const CubiePieces& a, const CubiePieces& b, CubiePieces& prod);
    static void Mult(const CubiePieces& a, const CubiePieces& b, CubiePieces& prod);
    // b = t * a * s, where t is the inverse of the symmetry cube s.
    static void CornConjugate(const CubiePieces& a, const CubiePieces& s, const CubiePieces& t,
                              CubiePieces& b);
    static void EdgeConjugate(const CubiePieces& a, const CubiePieces& s, const CubiePieces& t,
                              CubiePieces& b);
};

// The whole-cube turn a third about the URF-DBL diagonal, carrying U to R, R to F and F to U, and its
// inverse.
const CubiePieces& urfRotation();
const CubiePieces& urfRotationInverse();

// The coordinates (corner permutation, twist, edge permutation, flip) of the quarter turns U R F D L B, the
// cubes that make the others.
inline constexpr std::array<std::array<int, 4>, 6> kQuarterTurnCoordinates{{{15120, 0, 119750400, 0},
                                                                            {21021, 1494, 323403417, 0},
                                                                            {8064, 1236, 29441808, 550},
                                                                            {9, 0, 5880, 0},
                                                                            {1230, 412, 2949660, 0},
                                                                            {224, 137, 328552, 137}}};

// The eighteen face turns, 3 * axis (U R F D L B) + power (quarter, half, counter-clockwise).
std::array<CubiePieces, 18> faceTurnCubes();

// The sixteen symmetries that keep the U-D axis: powers of the quarter turn about it, then the left-right
// mirror, then the half turn about the F-B axis, in this order.
std::array<CubiePieces, 16> symmetryCubes();
