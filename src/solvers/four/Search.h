#pragma once

#include "solvers/four/CubieCube.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The second two-phase 3x3 solver, the last stage of the 4x4 solver. Its tables are its own, built once
// per process by initTable() (safe from any thread). Searches are serialised by a process-wide lock of
// this solver alone, so a solve of the first 3x3 solver never waits for it; the search state itself is
// per instance.
namespace four {

class Search {
public:
    static void initTable();

    // Moves each followed by one blank ("" for a solved cube), or "Error 1".."Error 8". Verbose bit 0
    // puts ". " between the phases, bit 1 writes the inverse (a sequence that makes the cube), bit 2
    // appends the move count.
    std::string solutionForFacelets(std::string_view facelets, int maxDepth, int64_t timeOut, int64_t timeMin,
                                    int verbose);

    // 0, or the negative error code of a facelet string.
    int verify(std::string_view facelets);

private:
    static constexpr int kMaxDepth = 30;
    static constexpr int kDepthSlots = kMaxDepth + 2;

    std::string solve(CubieCube c);
    int phase1(int twist, int tsym, int flip, int fsym, int slice, int maxl, int lm);
    int initPhase2();
    bool phase2(int eidx, int esym, int cidx, int csym, int mid, int maxl, int depth, int lm);
    std::string solutionToString() const;

    CubieCube cc_;
    int f_[54]{};
    int move_[kDepthSlots]{};
    int corn_[kDepthSlots]{};
    int mid4_[kDepthSlots]{};
    int ud8e_[kDepthSlots]{};
    int twist_[6]{}, flip_[6]{}, slice_[6]{}, corn0_[6]{}, ud8e0_[6]{}, prun_[6]{};
    bool duplicate_[6]{};
    int urfIdx_ = 0;
    int depth1_ = 0;
    int maxDep2_ = 0;
    int sol_ = 0;
    int valid1_ = 0;
    int valid2_ = 0;
    int64_t timeOut_ = 0;
    int64_t timeMin_ = 0;
    int verbose_ = 0;
    std::optional<std::string> solution_;
};

} // namespace four
