/*
 * Solves a cube in two phases and keeps shortening the answer while time allows.
 * solutionForFacelets takes the solver's lock, builds the tables, checks the stickers and sets the
 * limits; solve then tries growing phase-1 lengths over six start states. phase1 or phase1Exact
 * writes turns into move_, and a goal reached with no turns left goes to initPhase2, which replays
 * only the changed turns and looks for a phase 2 that brings the total below sol_. valid1_ and
 * valid2_ mark how far the replayed states still match move_, so a phase-1 write to move_ must
 * lower valid1_ with it.
 */
#pragma once

// The body of TwoPhaseSearch, included only where a solver instantiates it over its own tables.

#include "solvers/FaceTurnNames.h"
#include "solvers/FaceletPieces.h"
#include "solvers/PhaseTwoMoves.h"
#include "solvers/PieceRanks.h"
#include "solvers/PruningTable.h"
#include "solvers/SearchClock.h"
#include "solvers/TwoPhaseSearch.h"

#include <algorithm>
#include <iterator>
#include <mutex>

namespace cubie::search {

// The position of a centre in this list is its colour number, so the input may use other letters
// than URFDLB.
inline constexpr std::array<int, 6> kCentreFacelets{4, 13, 22, 31, 40, 49};
inline constexpr int kSlices = 495;
inline constexpr int kSliceOrders = 24;

// Every table entry the search reads, over one solver's tables.
template <typename T> struct Lookups {
    // The table has a row of 495 slice entries for each twist class. Carrying the slice over by
    // the twist's symmetry gives the matching pair with the class representative, which lies at
    // the same distance. The other bounds work alike, the two phase-2 ones with 24 slice orders to
    // a row.
    static int sliceTwistBound(OrientationSym twist, int slice) {
        return getPruning(std::data(T::sliceTwistPruning),
                          twist.cls() * kSlices + T::sliceConjTable[slice][twist.sym()]);
    }
    static int sliceFlipBound(OrientationSym flip, int slice) {
        return getPruning(std::data(T::sliceFlipPruning),
                          flip.cls() * kSlices + T::sliceConjTable[slice][flip.sym()]);
    }
    static int cornerBound(PermutationSym corner, int mid) {
        return getPruning(std::data(T::sliceCornerPermPruning),
                          corner.cls() * kSliceOrders + T::slicePermConjTable[mid][corner.sym()]);
    }
    static int edgeBound(PermutationSym edge, int mid) {
        return getPruning(std::data(T::sliceEdgePermPruning),
                          edge.cls() * kSliceOrders + T::slicePermConjTable[mid][edge.sym()]);
    }

    // The class move tables hold the move from the class representative; the symmetries compose.
    static OrientationSym twistAfter(OrientationSym twist, int m) {
        const OrientationSym x{T::twistMoveTable[twist.cls()][T::sym8MoveMap[twist.sym()][m]]};
        return OrientationSym::of(x.cls(), T::sym8Product[x.sym()][twist.sym()]);
    }
    static OrientationSym flipAfter(OrientationSym flip, int m) {
        const OrientationSym x{T::flipMoveTable[flip.cls()][T::sym8MoveMap[flip.sym()][m]]};
        return OrientationSym::of(x.cls(), T::sym8Product[x.sym()][flip.sym()]);
    }
    // m is one of the 18 face turns even in phase 2, whereas edgeAfter takes the phase-2 number:
    // phase2 passes phase2Moves[k] here and k there.
    static PermutationSym cornerAfter(PermutationSym corner, int m) {
        const PermutationSym x{T::cornerPermMoveTable[corner.cls()][T::symMoveMap[corner.sym()][m]]};
        return PermutationSym::of(x.cls(), T::symProduct[x.sym()][corner.sym()]);
    }
    // k is a phase-2 move number.
    static PermutationSym edgeAfter(PermutationSym edge, int k) {
        const PermutationSym x{T::edgePermMoveTable[edge.cls()][T::symMoveMapPhase2[edge.sym()][k]]};
        return PermutationSym::of(x.cls(), T::symProduct[x.sym()][edge.sym()]);
    }
    // The slice table holds the move from order 0; the order composes through perm4Product.
    static CombCoord combAfter(CombCoord v, int m) {
        const CombCoord y{T::sliceMoveTable[v.places()][m]};
        return CombCoord::of(perm4Product[v.order()][y.order()], y.places());
    }
    static PermutationSym udEdgePerm(UDEdges e) {
        return {T::udCombsToPermSym[e.down.order()][e.up.order()][e.upPlacesFromFirst()]};
    }
};

} // namespace cubie::search

template <typename Tables> TwoPhaseSearch<Tables>::TwoPhaseSearch() : TwoPhaseSearch(cubie::steadyMillis) {}

template <typename Tables>
TwoPhaseSearch<Tables>::TwoPhaseSearch(Clock clock)
    : TwoPhaseSearch(std::move(clock), cubie::DepthTables::shared()) {}

template <typename Tables>
TwoPhaseSearch<Tables>::TwoPhaseSearch(Clock clock, const cubie::DepthTables& depths)
    : clock_(std::move(clock)), depths_(&depths) {}

template <typename Tables> int TwoPhaseSearch<Tables>::verify(std::string_view facelets, Cube& cube) {
    using cubie::search::kCentreFacelets;
    if (facelets.size() < cubie::kFacelets) {
        return -1;
    }
    std::array<int, cubie::kFacelets> f{};
    unsigned count = 0;
    for (int i = 0; i < cubie::kFacelets; ++i) {
        const auto centre = std::find_if(kCentreFacelets.begin(), kCentreFacelets.end(),
                                         [&](int c) { return facelets[c] == facelets[i]; });
        if (centre == kCentreFacelets.end()) {
            return -1;
        }
        f[i] = static_cast<int>(centre - kCentreFacelets.begin());
        count += 1u << (f[i] << 2);
    }
    // One hex digit counts each colour. A digit that overflows trades 16 for a carry of 1, so
    // reaching this sum with a carry would take at least 15 more facelets than the 54 read; only
    // nine of each colour fit.
    if (count != 0x999999) {
        return -1;
    }
    cubie::toCubieCube(f.data(), cube);
    if (const int code = cube.verify(); code != 0) {
        return code;
    }
    // Stickers that match no real piece can still leave every piece present once (two stickers swapped
    // may even read as the solved cube), so the pieces must show exactly the stickers that came in.
    const std::string shown = cubie::toFaceCube(cube);
    const auto differs = [&](int k) { return shown[k] != cubie::kFaceLetters[f[k]]; };
    for (const auto& edge : cubie::edgeFaceletIndex) {
        if (std::ranges::any_of(edge, differs)) {
            return -2;
        }
    }
    for (const auto& corner : cubie::cornerFaceletIndex) {
        if (std::ranges::any_of(corner, differs)) {
            return -4;
        }
    }
    return 0;
}

template <typename Tables>
std::string TwoPhaseSearch<Tables>::solutionForFacelets(std::string_view facelets, int maxDepth,
                                                        int64_t timeOut, int64_t timeMin, int verbose) {
    // Held until the result is returned, so neither the table build nor the search overlaps with
    // another search over the same Tables.
    const std::lock_guard guard(Tables::lock());
    Tables::build();
    Cube cube;
    if (const int code = verify(facelets, cube); code != 0) {
        return "Error " + std::to_string(-code);
    }
    // sol_ is an exclusive limit: maxDepth 21 gives 22, and only totals below sol_ are accepted.
    // The clamp keeps turn positions inside the kMaxDepth + 1 entries of move_.
    sol_ = std::clamp(maxDepth, 0, kMaxDepth) + 1;
    const int64_t now = clock_();
    timeOut_ = cubie::saturatingAdd(now, timeOut);
    timeMin_ = cubie::saturatingAdd(now, std::min(timeMin, timeOut));
    verbose_ = verbose;
    found_ = false;
    solution_.clear();
    move_.fill(0);
    valid1_ = 0;
    valid2_ = 0;
    return solve(cube);
}

template <typename Tables> std::string TwoPhaseSearch<Tables>::solve(Cube cube) {
    using L = cubie::search::Lookups<Tables>;
    // States 0-2 are the cube and its two rotations. The third rotation, at i 2, restores the cube
    // before it is inverted, so states 3-5 are the inverse and its rotations.
    for (int i = 0; i < kStates; ++i) {
        twist_[i] = {cube.getTwistSym()};
        flip_[i] = {cube.getFlipSym()};
        slice_[i] = {cube.getUDSlice()};
        corn0_[i] = {cube.getCPermSym()};
        ud8e0_[i] = {{cube.getU4Comb()}, {cube.getD4Comb()}};
        phaseOne_[i] = cubie::PhaseOneDepths::rawOf(cube);
        cornRaw0_[i] = cube.getCPerm();
        duplicate_[i] = false;
        // A symmetric cube repeats itself: for the solved cube all five later states equal the
        // first. A duplicate's prun_ is not computed, which is fine because duplicate_ is tested
        // before prun_ is read.
        for (int j = 0; j < i; ++j) {
            if (twist_[i] == twist_[j] && flip_[i] == flip_[j] && slice_[i] == slice_[j] &&
                corn0_[i] == corn0_[j] && ud8e0_[i] == ud8e0_[j]) {
                duplicate_[i] = true;
                break;
            }
        }
        if (!duplicate_[i]) {
            prun_[i] = std::max(L::sliceTwistBound(twist_[i], slice_[i].places()),
                                L::sliceFlipBound(flip_[i], slice_[i].places()));
        }
        cube.URFConjugate();
        if (i == 2) {
            cube.invCubieCube();
        }
    }
    exact1_ = nullptr;
    exact2_ = nullptr;
    for (depth1_ = 0; depth1_ < sol_; ++depth1_) {
        // Phase 2 must be shorter than maxDep2_: with sol_ 22 and 12 phase-1 turns it is 10, so at
        // most 9 turns follow and the total stays at 21 or less.
        maxDep2_ = std::min(kPhase2Max, sol_ - depth1_);
        for (urfIdx_ = 0; urfIdx_ < kStates; ++urfIdx_) {
            // A table that becomes ready during the search takes over from the next start state on.
            if (exact1_ == nullptr && (exact1_ = depths_->phaseOne()) != nullptr) {
                for (int i = 0; i < kStates; ++i) {
                    exactDepth_[i] = exact1_->depth(exact1_->coords(phaseOne_[i]));
                }
            }
            if (exact2_ == nullptr) {
                exact2_ = depths_->phaseTwo();
            }
            if (duplicate_[urfIdx_] || depth1_ < (exact1_ != nullptr ? exactDepth_ : prun_)[urfIdx_]) {
                continue;
            }
            corn_[0] = corn0_[urfIdx_];
            cornRaw_[0] = cornRaw0_[urfIdx_];
            mid4_[0] = slice_[urfIdx_];
            ud8e_[0] = ud8e0_[urfIdx_];
            // A new start state makes every replayed entry past index 0 stale.
            valid1_ = 0;
            const Phase1Result r =
                exact1_ != nullptr
                    ? phase1Exact(exact1_->coords(phaseOne_[urfIdx_]), exactDepth_[urfIdx_], depth1_, -1)
                    : phase1(twist_[urfIdx_], flip_[urfIdx_], slice_[urfIdx_].places(), depth1_, -1);
            if (r == Phase1Result::Stop) {
                return found_ ? solution_ : "Error 8";
            }
        }
    }
    return found_ ? solution_ : "Error 7";
}

// maxl is the number of turns left, and lm the first turn number of the face turned last, -1 at
// the start. The length is met exactly: a goal with 1 to 4 turns to spare is dropped, since a
// smaller depth1_ has covered it. A child is entered only when both its bounds are below maxl.
template <typename Tables>
typename TwoPhaseSearch<Tables>::Phase1Result TwoPhaseSearch<Tables>::phase1(cubie::OrientationSym twist,
                                                                             cubie::OrientationSym flip,
                                                                             int slice, int maxl, int lm) {
    using L = cubie::search::Lookups<Tables>;
    if (twist.cls() == 0 && flip.cls() == 0 && slice == 0 && maxl < kLeastDetour) {
        return maxl == 0 ? initPhase2() : Phase1Result::KeepSearching;
    }
    for (int axis = 0; axis < 18; axis += 3) {
        // Two turns of one face in a row make at most one turn, and opposite faces commute, so one
        // order is enough: after D (9), U (0) is skipped, while D after U is allowed.
        if (axis == lm || axis == lm - 9) {
            continue;
        }
        for (int power = 0; power < 3; ++power) {
            const int m = axis + power;
            const int slicex = cubie::CombCoord{Tables::sliceMoveTable[slice][m]}.places();
            // The bounds are distances, so one turn changes them by at most one: when this power is out
            // of reach by two, the other powers of the axis are out of reach too.
            const cubie::OrientationSym twistx = L::twistAfter(twist, m);
            // With maxl 5 the child has 4 turns. A bound of 6 leaves the other powers at 5 or
            // more, so the axis is given up; with a bound of 5 another power may still come to 4.
            int p = L::sliceTwistBound(twistx, slicex);
            if (p > maxl) {
                break;
            }
            if (p == maxl) {
                continue;
            }
            const cubie::OrientationSym flipx = L::flipAfter(flip, m);
            p = L::sliceFlipBound(flipx, slicex);
            if (p > maxl) {
                break;
            }
            if (p == maxl) {
                continue;
            }
            move_[depth1_ - maxl] = m;
            // States up to this position still match move_; those after it must be replayed.
            valid1_ = std::min(valid1_, depth1_ - maxl);
            const Phase1Result r = phase1(twistx, flipx, slicex, maxl - 1, axis);
            if (r != Phase1Result::KeepSearching) {
                // SkipSiblings is used up here: it ends the choice of the last turn only, and the
                // step above goes on with its next turn.
                return r == Phase1Result::SkipSiblings ? Phase1Result::KeepSearching : Phase1Result::Stop;
            }
        }
    }
    return Phase1Result::KeepSearching;
}

template <typename Tables>
typename TwoPhaseSearch<Tables>::Phase1Result
TwoPhaseSearch<Tables>::phase1Exact(cubie::PhaseOneDepths::Coords cube, int depth, int maxl, int lm) {
    if (depth == 0 && maxl < kLeastDetour) {
        return maxl == 0 ? initPhase2() : Phase1Result::KeepSearching;
    }
    // With one move left only a turn into the phase-2 group counts, and the coordinates alone show that:
    // most phase-1 steps are these last ones, and they need no read of the table.
    if (maxl == 1) {
        for (int m = 0; m < 18; ++m) {
            const int axis = m / 3 * 3;
            if (axis == lm || axis == lm - 9 || !cubie::PhaseOneDepths::isGoal(exact1_->after(cube, m))) {
                continue;
            }
            move_[depth1_ - 1] = m;
            valid1_ = std::min(valid1_, depth1_ - 1);
            const Phase1Result r = initPhase2();
            if (r != Phase1Result::KeepSearching) {
                return r == Phase1Result::SkipSiblings ? Phase1Result::KeepSearching : Phase1Result::Stop;
            }
        }
        return Phase1Result::KeepSearching;
    }
    cubie::PhaseOneDepths::Neighbours next;
    exact1_->neighbours(cube, next);
    for (int axis = 0; axis < 18; axis += 3) {
        if (axis == lm || axis == lm - 9) {
            continue;
        }
        for (int power = 0; power < 3; ++power) {
            const int m = axis + power;
            // A turn changes the distance by at most one, so the remainder modulo 3 and the
            // parent's distance fix it: from 7, remainder 2 can only be 8.
            const int d = cubie::PhaseOneDepths::childDepth(next.depthMod3[m], depth);
            if (d > maxl) {
                break;
            }
            if (d == maxl) {
                continue;
            }
            move_[depth1_ - maxl] = m;
            valid1_ = std::min(valid1_, depth1_ - maxl);
            const Phase1Result r = phase1Exact(next.coords[m], d, maxl - 1, axis);
            if (r != Phase1Result::KeepSearching) {
                return r == Phase1Result::SkipSiblings ? Phase1Result::KeepSearching : Phase1Result::Stop;
            }
        }
    }
    return Phase1Result::KeepSearching;
}

template <typename Tables>
typename TwoPhaseSearch<Tables>::Phase1Result TwoPhaseSearch<Tables>::initPhase2() {
    using L = cubie::search::Lookups<Tables>;
    // The clock is read once for each phase-1 goal. Before a solution the time-out counts, after
    // one the minimum time.
    const int64_t now = clock_();
    if (now >= (found_ ? timeMin_ : timeOut_)) {
        return Phase1Result::Stop;
    }
    // Taken before valid1_ moves up, because the U and D edges are replayed only once the corner
    // test passes and may lag behind. If only positions 7 and 8 of move_ changed, the corner loop
    // redoes just those two.
    valid2_ = std::min(valid2_, valid1_);
    for (int i = valid1_; i < depth1_; ++i) {
        corn_[i + 1] = L::cornerAfter(corn_[i], move_[i]);
        mid4_[i + 1] = L::combAfter(mid4_[i], move_[i]);
        // exact2_ changes only between start states, and valid1_ is 0 whenever phase 1 begins, so
        // cornRaw_ is complete wherever it is read.
        if (exact2_ != nullptr) {
            cornRaw_[i + 1] = exact2_->cornerAfterFaceTurn(cornRaw_[i], move_[i]);
        }
    }
    valid1_ = depth1_;
    const cubie::PermutationSym corner = corn_[depth1_];
    const int mid = mid4_[depth1_].order();
    const int p1 = L::cornerBound(corner, mid);
    // A bound equal to maxDep2_ rules out this goal alone; one above it also ends the loop over
    // last turns.
    if (p1 >= maxDep2_) {
        return p1 > maxDep2_ ? Phase1Result::SkipSiblings : Phase1Result::KeepSearching;
    }
    for (int i = valid2_; i < depth1_; ++i) {
        ud8e_[i + 1] = {L::combAfter(ud8e_[i].up, move_[i]), L::combAfter(ud8e_[i].down, move_[i])};
    }
    valid2_ = depth1_;
    const cubie::PermutationSym edge = L::udEdgePerm(ud8e_[depth1_]);
    const int d = std::max(p1, L::edgeBound(edge, mid));
    if (d >= maxDep2_) {
        return d > maxDep2_ ? Phase1Result::SkipSiblings : Phase1Result::KeepSearching;
    }
    // Phase 2 has no number for some quarter turns, so the last face is given by its half turn:
    // turn 5 becomes 3 + 1 = 4. phase2MoveBlocked then keeps phase 2 from opening with that same
    // face, which would only merge two turns.
    const int last =
        depth1_ == 0 ? cubie::kNoPhase2Move : cubie::phase2MoveIndex[move_[depth1_ - 1] / 3 * 3 + kHalfTurn];
    int depth2 = d;
    // The bounds above still decide, as they always have, when the rest of the last phase-1 step is not
    // worth trying; the exact table then decides whether phase 2 is searched, and from which length.
    if (exact2_ != nullptr) {
        const cubie::PhaseTwoDepths::Coords cube{cornRaw_[depth1_], exact2_->edgeOf(ud8e_[depth1_])};
        // Often enough to rule phase 2 out without walking down to the distance.
        if (exact2_->depthAtLeast(cube) >= maxDep2_) {
            return Phase1Result::KeepSearching;
        }
        const int distance = exact2_->depth(cube);
        if (distance >= maxDep2_) {
            return Phase1Result::KeepSearching;
        }
        // The table's distance leaves out mid, the order of the slice edges, while d takes it in,
        // so the larger of the two is the first length worth trying.
        depth2 = std::max(d, distance);
        while (depth2 < maxDep2_ && !phase2Exact(cube, mid, distance, depth2, depth1_, last)) {
            ++depth2;
        }
    } else {
        while (depth2 < maxDep2_ && !phase2(edge, corner, mid, depth2, depth1_, last)) {
            ++depth2;
        }
    }
    if (depth2 == maxDep2_) {
        return Phase1Result::KeepSearching;
    }
    // Lengths grow from a lower bound, so the first success uses exactly depth2 turns and move_ is
    // filled up to sol_. sol_ must be set before solutionToString, which prints that many turns;
    // the lowered limits make any later solution strictly shorter.
    sol_ = depth1_ + depth2;
    maxDep2_ = std::min(depth2, kPhase2Max);
    found_ = true;
    solution_ = solutionToString();
    return now < timeMin_ ? Phase1Result::KeepSearching : Phase1Result::Stop;
}

// Looks depth first for a phase 2 of at most maxl turns. With maxl 0 no bound can be smaller, so
// no turn is tried and no separate test is needed. Turns are stored on the way back from the goal,
// so a failed branch leaves move_ untouched.
template <typename Tables>
bool TwoPhaseSearch<Tables>::phase2(cubie::PermutationSym edge, cubie::PermutationSym corner, int mid,
                                    int maxl, int depth, int lm) {
    using L = cubie::search::Lookups<Tables>;
    if (edge.cls() == 0 && corner.cls() == 0 && mid == 0) {
        return true;
    }
    for (int k = 0; k < cubie::kPhase2Moves; ++k) {
        if (cubie::phase2MoveBlocked[lm][k]) {
            continue;
        }
        const int midx = Tables::slicePermMoveTable[mid][k];
        const cubie::PermutationSym cornerx = L::cornerAfter(corner, cubie::phase2Moves[k]);
        if (L::cornerBound(cornerx, midx) >= maxl) {
            continue;
        }
        const cubie::PermutationSym edgex = L::edgeAfter(edge, k);
        if (L::edgeBound(edgex, midx) >= maxl) {
            continue;
        }
        if (phase2(edgex, cornerx, midx, maxl - 1, depth + 1, k)) {
            move_[depth] = cubie::phase2Moves[k];
            return true;
        }
    }
    return false;
}

template <typename Tables>
bool TwoPhaseSearch<Tables>::phase2Exact(cubie::PhaseTwoDepths::Coords cube, int mid, int distance, int maxl,
                                         int depth, int lm) {
    // mid is tested by itself because the table's coordinates do not hold it: distance 0 alone
    // does not mean solved.
    if (cube.corner == 0 && cube.edge == 0 && mid == 0) {
        return true;
    }
    cubie::PhaseTwoDepths::Neighbours next;
    exact2_->neighbours(cube, next);
    for (int k = 0; k < cubie::kPhase2Moves; ++k) {
        if (cubie::phase2MoveBlocked[lm][k]) {
            continue;
        }
        const int d = cubie::PhaseTwoDepths::childDepth(next.depthMod3[k], distance);
        if (d >= maxl) {
            continue;
        }
        if (phase2Exact(next.coords[k], Tables::slicePermMoveTable[mid][k], d, maxl - 1, depth + 1, k)) {
            move_[depth] = cubie::phase2Moves[k];
            return true;
        }
    }
    return false;
}

template <typename Tables> std::string TwoPhaseSearch<Tables>::solutionToString() const {
    // Bit 2 swaps the roles of the cube and its inverse: a solution found in state 1 is written as
    // if from state 4, which gives the turns that make the cube.
    const int u = (verbose_ & 2) != 0 ? (urfIdx_ + 3) % 6 : urfIdx_;
    std::string s;
    const auto append = [&](int i) {
        s += cubie::kFaceTurnNames[cubie::urfMoveMap[u][move_[i]]];
        s += ' ';
    };
    const auto separate = [&] {
        if ((verbose_ & 1) != 0) {
            s += ". ";
        }
    };
    // A solution of the inverse cube, read backwards, solves the cube.
    if (u < 3) {
        for (int i = 0; i < depth1_; ++i) {
            append(i);
        }
        separate();
        for (int i = depth1_; i < sol_; ++i) {
            append(i);
        }
    } else {
        for (int i = sol_ - 1; i >= depth1_; --i) {
            append(i);
        }
        separate();
        for (int i = depth1_ - 1; i >= 0; --i) {
            append(i);
        }
    }
    if ((verbose_ & 4) != 0) {
        s += "(" + std::to_string(sol_) + "f)";
    }
    return s;
}
