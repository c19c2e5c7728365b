#pragma once

#include <array>
#include <cstdint>
#include <string>

class TPCubieCube;

// Stateless helpers of the two-phase solver: facelet <-> cubie conversion, permutation and combination
// ranks, parity, and the small constant tables every other two-phase table is built from.
class TPUtil {
public:
    // Face and colour numbers, in the order of the facelet string.
    enum Face { U = 0, R = 1, F = 2, D = 3, L = 4, B = 5 };
    static constexpr int kFacelets = 54;

    static const std::array<std::array<int, 3>, 8> cornerFaceletIndex;
    static const std::array<std::array<int, 2>, 12> edgeFaceletIndex;
    static constexpr std::array<int, 10> phase2Moves{0, 1, 2, 4, 7, 9, 10, 11, 13, 16};
    static constexpr int kNoPhase2Move = 10;

    // Colour numbers 0-5 of the 54 facelets in, pieces out. Every field of the cube is overwritten; a piece
    // whose stickers match no real piece leaves a duplicate or a mismatch for the caller to find.
    static void toCubieCube(const std::array<int, kFacelets>& f, TPCubieCube& cc);
    // The 54 letters of "URFDLB" that the cube shows.
    static std::string toFaceCube(const TPCubieCube& cc);

    static void set8Perm(int* arr, int idx);
    static int get8Perm(const int* arr);
    static void setNPerm(int* arr, int idx, int n);
    static int getNPerm(const int* arr, int n);
    static int getNParity(int idx, int n);
    // Combination coordinate of the edge group (e & 12) == mask over the twelve places: bits 0-8 the places
    // (494 - sum of binomials), bits 9 and up the order of the four group edges.
    static int getComb(const int* arr, int mask);
    static void setComb(int* arr, int idx, int mask);

    // Tables filled once by setupUtil().
    static std::array<int, 18> phase2MoveIndex;
    static std::array<std::array<uint8_t, 10>, 11> phase2MoveBlocked;
    static std::array<std::array<int, 12>, 12> binomial;
    static std::array<int, 13> factorial;
    static std::array<std::array<int, 24>, 24> perm4Product;
    static void setupUtil();
};
