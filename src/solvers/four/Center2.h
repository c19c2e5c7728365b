#pragma once

#include "solvers/four/FullCube.h"

#include <cstdint>

// Phase-2 coordinate of the 4x4 reduction, with the R/L pair already on R and L: the U/D and F/B pairs
// (ct, against position 15), the R/L arrangement (rl) and the wing parity. Tables are process-wide.
namespace four {

class Center2 {
public:
    static constexpr int kCtCount = 6435;
    static constexpr int kRlCount = 70;
    static constexpr int kPrunSize = kCtCount * kRlCount;

    // Entries 0-15 take colour mod 3 of positions 0-15, rl the colours of positions 16-23.
    void set(const CenterCube& c, int edgeParity);
    int getct() const;
    void setct(int idx);
    int getrl() const;
    void setrl(int idx);
    void move(int m);

    int8_t rl[8]{};
    int8_t ct[16]{};
    int parity = 0;

    static void initRL();
    static void initMove();
    static void initPrun();

    static inline uint16_t center2RlMove[kRlCount][28]{};
    static inline uint16_t center2CtMove[kCtCount][28]{};
    static inline int8_t center2Prun[kPrunSize]{};
};

} // namespace four
