#pragma once

#include "solvers/four/FullCube.h"

#include <cstdint>

// Phase-3 centre coordinate of the 4x4 reduction: which half of each face pair's centres is on which face
// (ud, fb, rl) and the parity that ties the wing parity to the order of the three pairs.
namespace four {

class Center3 {
public:
    static constexpr int kCount = 29400;

    void set(const CenterCube& c, int edgeParity);
    int getct() const;
    void setct(int idx);
    // Phase-3 list move 0-19.
    void move(int i);

    int8_t ud[8]{};
    int8_t rl[8]{};
    int8_t fb[8]{};
    int parity = 0;

    static void initCent3();
    static void initMove();
    static void initPrun();

    static inline int center3RlIndex[70]{};
    static inline uint16_t center3Move[kCount][20]{};
    static inline int8_t center3Prun[kCount]{};
};

} // namespace four
