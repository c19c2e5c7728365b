#include "solvers/TPSearch.h"

#include "solvers/FaceTurnNames.h"
#include "solvers/SearchClock.h"
#include "solvers/TPCoordCube.h"
#include "solvers/TPCubieCube.h"
#include "solvers/TPUtil.h"

#include <algorithm>
#include <mutex>

namespace {

constexpr std::array<int, 6> kCentreFacelets{4, 13, 22, 31, 40, 49};

std::mutex& searchLock() {
    static std::mutex lock;
    return lock;
}

int sliceTwistBound(int twist, int tsym, int slice) {
    return TPCoordCube::getPruning(TPCoordCube::sliceTwistPruning,
                                   twist * TPCoordCube::kSlices + TPCoordCube::sliceConjTable[slice][tsym]);
}

int sliceFlipBound(int flip, int fsym, int slice) {
    return TPCoordCube::getPruning(TPCoordCube::sliceFlipPruning,
                                   flip * TPCoordCube::kSlices + TPCoordCube::sliceConjTable[slice][fsym]);
}

int cornerBound(int cidx, int csym, int mid) {
    return TPCoordCube::getPruning(TPCoordCube::sliceCornerPermPruning,
                                   cidx * TPCoordCube::kSliceOrders +
                                       TPCoordCube::slicePermConjTable[mid][csym]);
}

int edgeBound(int eidx, int esym, int mid) {
    return TPCoordCube::getPruning(TPCoordCube::sliceEdgePermPruning,
                                   eidx * TPCoordCube::kSliceOrders +
                                       TPCoordCube::slicePermConjTable[mid][esym]);
}

// A slice-like coordinate (place part | order << 9) after move m.
int sliceAfter(int v, int m) {
    const int y = TPCoordCube::sliceMoveTable[v & 511][m];
    return TPUtil::perm4Product[v >> 9][y >> 9] << 9 | (y & 511);
}

} // namespace

TPSearch::TPSearch() : TPSearch(cubie::steadyMillis) {}

TPSearch::TPSearch(Clock clock) : clock_(std::move(clock)) {}

int TPSearch::verify(std::string_view facelets, TPCubieCube& cube) {
    if (facelets.size() < TPUtil::kFacelets) {
        return -1;
    }
    std::array<int, TPUtil::kFacelets> f{};
    unsigned count = 0;
    for (int i = 0; i < TPUtil::kFacelets; ++i) {
        const auto centre = std::find_if(kCentreFacelets.begin(), kCentreFacelets.end(),
                                         [&](int c) { return facelets[c] == facelets[i]; });
        if (centre == kCentreFacelets.end()) {
            return -1;
        }
        f[i] = static_cast<int>(centre - kCentreFacelets.begin());
        count += 1u << (f[i] << 2);
    }
    if (count != 0x999999) {
        return -1;
    }
    TPUtil::toCubieCube(f, cube);
    if (const int code = cube.verify(); code != 0) {
        return code;
    }
    // Stickers that match no real piece can still leave every piece present once (two stickers swapped
    // may even read as the solved cube), so the pieces must show exactly the stickers that came in.
    static constexpr char kLetters[] = "URFDLB";
    const std::string shown = TPUtil::toFaceCube(cube);
    bool cornerDiffers = false;
    for (int i = 0; i < 12; ++i) {
        for (int k : TPUtil::edgeFaceletIndex[i]) {
            if (shown[k] != kLetters[f[k]]) {
                return -2;
            }
        }
    }
    for (int i = 0; i < 8; ++i) {
        for (int k : TPUtil::cornerFaceletIndex[i]) {
            cornerDiffers = cornerDiffers || shown[k] != kLetters[f[k]];
        }
    }
    return cornerDiffers ? -4 : 0;
}

std::string TPSearch::solutionForFacelets(std::string_view facelets, int maxDepth, int64_t timeOut,
                                          int64_t timeMin, int verbose) {
    const std::lock_guard guard(searchLock());
    TPCubieCube::initAllOnce_();
    TPCubieCube cube;
    if (const int code = verify(facelets, cube); code != 0) {
        return "Error " + std::to_string(-code);
    }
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

std::string TPSearch::solve(TPCubieCube cube) {
    for (int i = 0; i < kStates; ++i) {
        twist_[i] = cube.getTwistSym();
        flip_[i] = cube.getFlipSym();
        slice_[i] = cube.getUDSlice();
        corn0_[i] = cube.getCPermSym();
        ud8e0_[i] = cube.getU4Comb() << 16 | cube.getD4Comb();
        duplicate_[i] = false;
        for (int j = 0; j < i; ++j) {
            if (twist_[i] == twist_[j] && flip_[i] == flip_[j] && slice_[i] == slice_[j] &&
                corn0_[i] == corn0_[j] && ud8e0_[i] == ud8e0_[j]) {
                duplicate_[i] = true;
                break;
            }
        }
        if (!duplicate_[i]) {
            prun_[i] = std::max(sliceTwistBound(twist_[i] >> 3, twist_[i] & 7, slice_[i] & 511),
                                sliceFlipBound(flip_[i] >> 3, flip_[i] & 7, slice_[i] & 511));
        }
        cube.URFConjugate();
        if (i == 2) {
            cube.invCubieCube();
        }
    }
    for (depth1_ = 0; depth1_ < sol_; ++depth1_) {
        maxDep2_ = std::min(kPhase2Max, sol_ - depth1_);
        for (urfIdx_ = 0; urfIdx_ < kStates; ++urfIdx_) {
            if (duplicate_[urfIdx_]) {
                continue;
            }
            corn_[0] = corn0_[urfIdx_];
            mid4_[0] = slice_[urfIdx_];
            ud8e_[0] = ud8e0_[urfIdx_];
            valid1_ = 0;
            if (depth1_ >= prun_[urfIdx_] &&
                phase1(twist_[urfIdx_] >> 3, twist_[urfIdx_] & 7, flip_[urfIdx_] >> 3, flip_[urfIdx_] & 7,
                       slice_[urfIdx_] & 511, depth1_, -1) == 0) {
                return found_ ? solution_ : "Error 8";
            }
        }
    }
    return found_ ? solution_ : "Error 7";
}

int TPSearch::phase1(int twist, int tsym, int flip, int fsym, int slice, int maxl, int lm) {
    if (twist == 0 && flip == 0 && slice == 0 && maxl < 5) {
        return maxl == 0 ? initPhase2() : 1;
    }
    for (int axis = 0; axis < 18; axis += 3) {
        if (axis == lm || axis == lm - 9) {
            continue;
        }
        for (int power = 0; power < 3; ++power) {
            const int m = axis + power;
            const int slicex = TPCoordCube::sliceMoveTable[slice][m] & 511;
            const int tx = TPCoordCube::twistMoveTable[twist][TPCubieCube::sym8MoveMap[tsym][m]];
            const int tsymx = TPCubieCube::sym8Product[tx & 7][tsym];
            const int twistx = tx >> 3;
            int p = sliceTwistBound(twistx, tsymx, slicex);
            if (p > maxl) {
                break;
            }
            if (p == maxl) {
                continue;
            }
            const int fx = TPCoordCube::flipMoveTable[flip][TPCubieCube::sym8MoveMap[fsym][m]];
            const int fsymx = TPCubieCube::sym8Product[fx & 7][fsym];
            const int flipx = fx >> 3;
            p = sliceFlipBound(flipx, fsymx, slicex);
            if (p > maxl) {
                break;
            }
            if (p == maxl) {
                continue;
            }
            move_[depth1_ - maxl] = m;
            valid1_ = std::min(valid1_, depth1_ - maxl);
            const int r = phase1(twistx, tsymx, flipx, fsymx, slicex, maxl - 1, axis);
            if (r != 1) {
                return r >> 1;
            }
        }
    }
    return 1;
}

int TPSearch::initPhase2() {
    const int64_t now = clock_();
    if (now >= (found_ ? timeMin_ : timeOut_)) {
        return 0;
    }
    valid2_ = std::min(valid2_, valid1_);
    for (int i = valid1_; i < depth1_; ++i) {
        const int m = move_[i];
        const int x =
            TPCoordCube::cornerPermMoveTable[corn_[i] >> 4][TPCubieCube::symMoveMap[corn_[i] & 15][m]];
        corn_[i + 1] = (x >> 4) << 4 | TPCubieCube::symProduct[x & 15][corn_[i] & 15];
        mid4_[i + 1] = sliceAfter(mid4_[i], m);
    }
    valid1_ = depth1_;
    const int cidx = corn_[depth1_] >> 4;
    const int csym = corn_[depth1_] & 15;
    const int mid = mid4_[depth1_] >> 9;
    const int p1 = cornerBound(cidx, csym, mid);
    if (p1 >= maxDep2_) {
        return p1 > maxDep2_ ? 2 : 1;
    }
    for (int i = valid2_; i < depth1_; ++i) {
        const int m = move_[i];
        ud8e_[i + 1] = sliceAfter(ud8e_[i] >> 16, m) << 16 | sliceAfter(ud8e_[i] & 0xFFFF, m);
    }
    valid2_ = depth1_;
    const int uComb = ud8e_[depth1_] >> 16;
    const int dComb = ud8e_[depth1_] & 0xFFFF;
    const int e = TPCubieCube::udCombsToPermSym[dComb >> 9][uComb >> 9][494 - (uComb & 511)];
    const int d = std::max(p1, edgeBound(e >> 4, e & 15, mid));
    if (d >= maxDep2_) {
        return d > maxDep2_ ? 2 : 1;
    }
    const int last =
        depth1_ == 0 ? TPUtil::kNoPhase2Move : TPUtil::phase2MoveIndex[move_[depth1_ - 1] / 3 * 3 + 1];
    int depth2 = d;
    while (depth2 < maxDep2_ && !phase2(e >> 4, e & 15, cidx, csym, mid, depth2, depth1_, last)) {
        ++depth2;
    }
    if (depth2 == maxDep2_) {
        return 1;
    }
    sol_ = depth1_ + depth2;
    maxDep2_ = std::min(depth2, kPhase2Max);
    found_ = true;
    solution_ = solutionToString();
    return now < timeMin_ ? 1 : 0;
}

bool TPSearch::phase2(int eidx, int esym, int cidx, int csym, int mid, int maxl, int depth, int lm) {
    if (eidx == 0 && cidx == 0 && mid == 0) {
        return true;
    }
    for (int k = 0; k < 10; ++k) {
        if (TPUtil::phase2MoveBlocked[lm][k] != 0) {
            continue;
        }
        const int midx = TPCoordCube::slicePermMoveTable[mid][k];
        const int x =
            TPCoordCube::cornerPermMoveTable[cidx][TPCubieCube::symMoveMap[csym][TPUtil::phase2Moves[k]]];
        const int csymx = TPCubieCube::symProduct[x & 15][csym];
        const int cidxx = x >> 4;
        if (cornerBound(cidxx, csymx, midx) >= maxl) {
            continue;
        }
        const int y = TPCoordCube::edgePermMoveTable[eidx][TPCubieCube::symMoveMapPhase2[esym][k]];
        const int esymx = TPCubieCube::symProduct[y & 15][esym];
        const int eidxx = y >> 4;
        if (edgeBound(eidxx, esymx, midx) >= maxl) {
            continue;
        }
        if (phase2(eidxx, esymx, cidxx, csymx, midx, maxl - 1, depth + 1, k)) {
            move_[depth] = TPUtil::phase2Moves[k];
            return true;
        }
    }
    return false;
}

std::string TPSearch::solutionToString() const {
    const int u = (verbose_ & 2) != 0 ? (urfIdx_ + 3) % 6 : urfIdx_;
    std::string s;
    const auto append = [&](int m) {
        s += cubie::kFaceTurnNames[cubie::urfMoveMap[u][m]];
        s += ' ';
    };
    if (u < 3) {
        for (int i = 0; i < sol_; ++i) {
            if (i == depth1_ && (verbose_ & 1) != 0) {
                s += ". ";
            }
            append(move_[i]);
        }
    } else {
        for (int i = sol_ - 1; i >= 0; --i) {
            append(move_[i]);
            if (i == depth1_ && (verbose_ & 1) != 0) {
                s += ". ";
            }
        }
    }
    if ((verbose_ & 4) != 0) {
        s += "(" + std::to_string(sol_) + "f)";
    }
    return s;
}
