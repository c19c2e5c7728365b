#pragma once

#include "solvers/DepthTables.h"
#include "solvers/PackedCoordinates.h"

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
// Both 3x3 solvers are this search, each over tables of its own: Tables names the cube type, the move and
// pruning tables, the run-once build of them, and the lock that lets one search of that solver run at a
// time (a second caller waits for the first to finish).
//
// Each phase prunes with the exact distances of DepthTables once that table is ready, and with the solver's
// own smaller tables until then. Both bounds are true lower bounds and the moves are tried in the same
// order, so the solutions found are the same; the exact ones only skip more turns that lead nowhere.
template <typename Tables> class TwoPhaseSearch {
public:
    using Cube = typename Tables::Cube;
    // Milliseconds on a clock that never goes backwards.
    using Clock = std::function<int64_t()>;

    static constexpr int kMaxDepth = 30;

    // With the process's shared distance tables and the steady clock.
    TwoPhaseSearch();
    explicit TwoPhaseSearch(Clock clock);
    TwoPhaseSearch(Clock clock, const cubie::DepthTables& depths);

    // The solution as move names each followed by one blank ("" for a solved cube), or "Error N":
    // 1 bad length, letters or colour counts; 2 edges wrong; 3 flip error; 4 corners wrong; 5 twist error;
    // 6 parity error; 7 no solution of at most maxDepth moves; 8 time-out before any solution.
    // maxDepth is clamped to 0-30; timeMin is cut to timeOut.
    // verbose: 1 puts ". " between the phases, 2 gives the moves that make the cube from solved, 4 appends
    // "(Nf)".
    std::string solutionForFacelets(std::string_view facelets, int maxDepth, int64_t timeOut, int64_t timeMin,
                                    int verbose);

    // 0, or the negative error code of the facelet string as above; the cube holds the pieces read.
    static int verify(std::string_view facelets, Cube& cube);

private:
    // What a phase-1 step tells the step above it.
    enum class Phase1Result {
        Stop,          // the time is up, or a solution is found and the minimum time has passed
        KeepSearching, // try the next move
        SkipSiblings,  // phase 2 is out of reach; the other last moves of phase 1 are no better
    };

    static constexpr int kPhase2Max = 12;
    static constexpr int kStates = 6;
    // A phase-1 goal reached with fewer moves than this to spare is not extended: leaving the phase-2
    // group and coming back takes more.
    static constexpr int kLeastDetour = 5;
    // Move numbers are 3 * axis + power.
    static constexpr int kHalfTurn = 1;

    std::string solve(Cube cube);
    Phase1Result phase1(cubie::OrientationSym twist, cubie::OrientationSym flip, int slice, int maxl, int lm);
    // The same steps, with the exact distance of the cube in hand.
    Phase1Result phase1Exact(cubie::PhaseOneDepths::Coords cube, int depth, int maxl, int lm);
    Phase1Result initPhase2();
    bool phase2(cubie::PermutationSym edge, cubie::PermutationSym corner, int mid, int maxl, int depth,
                int lm);
    bool phase2Exact(cubie::PhaseTwoDepths::Coords cube, int mid, int distance, int maxl, int depth, int lm);
    std::string solutionToString() const;

    Clock clock_;
    const cubie::DepthTables* depths_;
    // The exact tables once this search has found them ready, the start states in the phase-1 table and
    // their distances, and the corner permutations the phase-2 table starts from.
    const cubie::PhaseOneDepths* exact1_ = nullptr;
    const cubie::PhaseTwoDepths* exact2_ = nullptr;
    std::array<cubie::PhaseOneDepths::Raw, kStates> phaseOne_{};
    std::array<int, kStates> exactDepth_{};
    std::array<int, kStates> cornRaw0_{};
    std::array<int, kMaxDepth + 1> cornRaw_{};

    std::array<int, kMaxDepth + 1> move_{};
    std::array<cubie::PermutationSym, kMaxDepth + 1> corn_{};
    std::array<cubie::CombCoord, kMaxDepth + 1> mid4_{};
    std::array<cubie::UDEdges, kMaxDepth + 1> ud8e_{};
    std::array<cubie::OrientationSym, kStates> twist_{};
    std::array<cubie::OrientationSym, kStates> flip_{};
    std::array<cubie::CombCoord, kStates> slice_{};
    std::array<cubie::PermutationSym, kStates> corn0_{};
    std::array<cubie::UDEdges, kStates> ud8e0_{};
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
