#pragma once

#include "solvers/four/FullCube.h"

#include <cstdint>

// Phase-3 wing-pairing coordinate of the 4x4 reduction: the permutation that pairs each first-half wing
// with a second-half wing (identity = all twelve edges paired), reduced by the 8 symmetries that keep the
// R-L axis. The 2-bit pruning table (depth mod 3) is the largest 4x4 table.
namespace four {

class Edge3 {
public:
    static constexpr int kRawCount = 239500800;
    static constexpr int kClassCount = 1538;
    static constexpr int kFirstFourCount = 11880;
    static constexpr int kLowCount = 20160;
    static constexpr int kSymIndexCount = kClassCount * kLowCount;
    static constexpr int kUnreached = 10;

    // Standard form, paired.
    Edge3();

    // Returns the parity bit of the pairing; the edge cube must hold twelve different edges in positions
    // 0-11.
    int setEdgeCube(const EdgeCube& c);
    void std();
    int get(int n);
    void set(int idx);
    int getsym();
    // Phase-3 list move 0-19.
    void move(int i);
    void rot(int r);
    void rotate(int n);

    int edge[12]{};
    int edgeo[12]{};
    int temp[12]{};
    bool isStd = true;

    static void initMvrot();
    static void initRaw2Sym();
    static void createPrun();
    static int getPruning(int index) { return edge3Prun[index >> 4] >> ((index & 15) << 1) & 3; }
    // Depth from the stored residue, given the depth of a neighbour; 10 when never reached.
    static int getprun(int index, int neighbourDepth);
    // Exact depth, walking down to the paired state; 10 when never reached.
    static int getprun(int index);
    // get(n) of the state that row's move and rotation make of this edge array, without changing it.
    static int getmvrot(const int* ep, int row, int n);

    static inline int edge3MoveRotPos[160][12]{};
    static inline int edge3MoveRotLabel[160][12]{};
    static inline uint16_t edge3RawToSym[kFirstFourCount]{};
    static inline uint16_t edge3SymToRaw[kClassCount]{};
    static inline uint16_t edge3SelfSymmetry[kClassCount]{};
    static inline uint32_t edge3Prun[kSymIndexCount / 16]{};

private:
    static void setPruning(int index, int value) {
        edge3Prun[index >> 4] ^= (3u ^ value) << ((index & 15) << 1);
    }
    void circle(int a, int b, int c, int d);
    void swap(int a, int b, int c, int d);
    void swapx(int x, int y);
    void circlex(int a, int b, int c, int d);
    // Index of the state after phase-3 move k, brought into its class.
    int neighbour(int k) const;
};

} // namespace four
