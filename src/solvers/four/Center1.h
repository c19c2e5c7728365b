#pragma once

#include "solvers/four/FullCube.h"

#include <cstdint>

// Phase-1 coordinate of the 4x4 reduction: which 8 of the 24 centre positions hold one pair of opposite
// colours. Also the 48 whole-cube symmetries (24 rotations, each with or without a left-right mirror)
// used by all phases, and the symmetry-reduced move and pruning tables, built once by Search4::initTable().
namespace four {

class Center1 {
public:
    static constexpr int kRawCount = 735471;
    static constexpr int kClassCount = 15582;
    static constexpr int kSymCount = 48;

    // Positions 0-7 (the U and D groups) marked.
    Center1();
    // Position i marked when its colour belongs to axis urf (0 U/D, 1 R/L, 2 F/B).
    Center1(const CenterCube& c, int urf);

    int8_t ct[24]{};

    void move(int m) { CenterCube::moveCentres(ct, m); }
    int get() const;
    void set(int idx);
    int getsym() const { return center1RawToSym[get()]; }
    void rot(int r);
    void rotate(int n);
    bool operator==(const Center1&) const = default;

    static void initSym();
    static void initSym2Raw();
    static void createMoveTable();
    static void createPrun();
    // Symmetry under which the centre colours sit on their home faces, or -1.
    static int getSolvedSym(const CenterCube& c);

    static inline int sym48Product[kSymCount][kSymCount]{};
    static inline int sym48Inverse[kSymCount]{};
    static inline int sym48MoveMap[kSymCount][36]{};
    static inline int sym48SolvedRaw[kSymCount]{};
    static inline int32_t center1RawToSym[kRawCount]{};
    static inline int32_t center1SymToRaw[kClassCount]{};
    static inline int32_t center1SymMove[kClassCount][36]{};
    static inline int8_t center1Prun[kClassCount]{};

private:
    // One step of the symmetry walk: symmetry s is steps 0 .. s-1 applied in turn.
    void step(int t);
};

} // namespace four
