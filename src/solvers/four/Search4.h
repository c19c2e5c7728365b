#pragma once

#include "solvers/four/Center2.h"
#include "solvers/four/Center3.h"
#include "solvers/four/Edge3.h"
#include "solvers/four/FullCube.h"
#include "solvers/four/Search.h"

#include <string>
#include <string_view>
#include <vector>

// The 4x4 solver: three reduction phases (centre pair onto a face pair; the other centres separated and
// the wing parity made even; centres finished and wings paired), then the reduced cube is solved as a 3x3
// by the second two-phase solver. The reduction is bounded by candidate counts and by caps on the phase
// lengths, not by time; the 3x3 stage keeps fixed limits of its own (21 moves, 5 s, at least 0.5 s of
// search). Instances keep their search state; one instance per thread.
namespace four {

class Search4 {
public:
    // Builds every 4x4 table and the second solver's tables, once per process; callers on other threads
    // wait for the first build and then return.
    static void initTable();

    // A solution in U R F D L B Uw Rw Fw turns, each followed by one blank ("" for a solved cube), or
    // "Error 1".."Error 5" for bad facelets (1 wrong letters or counts, 2 wings, 3 centres, 4 corners,
    // 5 twist), "Error 9"/"Error 10" when a reduction phase finds nothing within its bound,
    // "Error 11" when the reduced centres disagree, or the last stage's error text.
    std::string solutionForFacelets(std::string_view facelets);

    // 0 or -1..-5 as above.
    int verify(std::string_view facelets);

    // Wall time of the last solve's three reduction phases and of its 3x3 stage, for benchmarks.
    struct Timing {
        double reductionMs = 0;
        double lastStageMs = 0;
    };
    const Timing& lastTiming() const { return timing_; }

private:
    static constexpr int kMaxLength1 = 13;
    static constexpr int kPhaseSlots = 20;

    std::string doSearch();
    // Collects the best phase-1 candidates, ordered by estimated total length.
    bool phase1();
    // Collects phase-2 candidates that can enter phase 3; false when none within the bound.
    bool phase2();
    // The phase-2 candidate that phase 3 finishes first and its phase-3 length, or -1.
    int phase3(int& length3);
    bool search1(int ct, int sym, int maxl, int lm, int depth);
    bool init2(int sym);
    bool search2(int ct, int rl, int maxl, int lm, int depth);
    bool init3();
    bool search3(int edge, int ct, int prun, int maxl, int lm, int depth);

    int move1_[kMaxLength1 + 2]{};
    int move2_[kPhaseSlots]{};
    int move3_[kPhaseSlots]{};
    int length1_ = 0;
    int length2_ = 0;
    int p1SolsCnt_ = 0;
    FullCube c_;
    FullCube c1_;
    FullCube c2_;
    Center2 ct2_;
    Center3 ct3_;
    Edge3 e12_;
    Edge3 tempe_[kPhaseSlots];
    Search cube3_;
    std::vector<FullCube> arr2_;
    // Max-heap on value of the best phase-1 candidates.
    std::vector<FullCube> p1sols_;
    Timing timing_;
};

} // namespace four
