#pragma once

#include "solvers/TPCubieCube.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

// Two-phase search for the 3x3 cube: phase 1 brings the cube into the subgroup <U, D, R2, L2, F2, B2> by
// iterative deepening, phase 2 finishes inside it. Six start states are searched (the cube, its two
// rotations about the URF-DBL diagonal, and the same for the inverse cube) and the shortest solution found
// is kept until the minimum time has passed or the time-out strikes.
//
// Only one search runs at a time in the process: a second caller waits for the first to finish.
class TPSearch {
public:
    // Milliseconds on a clock that never goes backwards.
    using Clock = std::function<int64_t()>;

    static constexpr int kMaxDepth = 30;

    TPSearch();
    explicit TPSearch(Clock clock);

    // The solution as move names each followed by one blank ("" for a solved cube), or "Error N":
    // 1 bad length, letters or colour counts; 2 edges wrong; 3 flip error; 4 corners wrong; 5 twist error;
    // 6 parity error; 7 no solution of at most maxDepth moves; 8 time-out before any solution.
    // maxDepth is clamped to 0-30; timeMin is cut to timeOut.
    // verbose: 1 puts ". " between the phases, 2 gives the moves that make the cube from solved, 4 appends
    // "(Nf)".
    std::string solutionForFacelets(std::string_view facelets, int maxDepth, int64_t timeOut, int64_t timeMin,
                                    int verbose);

    // 0, or the negative error code of the facelet string as above.
    static int verify(std::string_view facelets, TPCubieCube& cube);

private:
    static constexpr int kPhase2Max = 12;
    static constexpr int kStates = 6;

    std::string solve(TPCubieCube cube);
    int phase1(int twist, int tsym, int flip, int fsym, int slice, int maxl, int lm);
    int initPhase2();
    bool phase2(int eidx, int esym, int cidx, int csym, int mid, int maxl, int depth, int lm);
    std::string solutionToString() const;

    Clock clock_;

    std::array<int, kMaxDepth + 1> move_{};
    std::array<int, kMaxDepth + 1> corn_{};
    std::array<int, kMaxDepth + 1> mid4_{};
    std::array<int, kMaxDepth + 1> ud8e_{};
    std::array<int, kStates> twist_{};
    std::array<int, kStates> flip_{};
    std::array<int, kStates> slice_{};
    std::array<int, kStates> corn0_{};
    std::array<int, kStates> ud8e0_{};
    std::array<int, kStates> prun_{};
    std::array<bool, kStates> duplicate_{};
    int urfIdx_ = 0;
    int depth1_ = 0;
    int maxDep2_ = 0;
    int sol_ = 0;
    int valid1_ = 0;
    int valid2_ = 0;
    int64_t timeOut_ = 0;
    int64_t timeMin_ = 0;
    int verbose_ = 0;
    bool found_ = false;
    std::string solution_;
};
