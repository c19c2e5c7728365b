#include "solvers/four/Search.h"

#include "solvers/FaceTurnNames.h"
#include "solvers/SearchClock.h"
#include "solvers/four/CoordCube.h"
#include "solvers/four/Util.h"

#include <algorithm>
#include <mutex>

namespace four {

namespace {

std::mutex& searchLock() {
    static std::mutex lock;
    return lock;
}

std::string errorText(int code) {
    return "Error " + std::to_string(code);
}

} // namespace

void Search::initTable() {
    static std::once_flag once;
    std::call_once(once, [] {
        CubieCube::initMove();
        CubieCube::initSym();
        CubieCube::initFlipSym2Raw();
        CubieCube::initTwistSym2Raw();
        CubieCube::initPermSym2Raw();
        CoordCube::initFlipMove();
        CoordCube::initTwistMove();
        CoordCube::initUDSliceMoveConj();
        CoordCube::initCPermMove();
        CoordCube::initEPermMove();
        CoordCube::initMPermMoveConj();
        CoordCube::initSliceTwistPrun();
        CoordCube::initSliceFlipPrun();
        CoordCube::initMEPermPrun();
        CoordCube::initMCPermPrun();
    });
}

int Search::verify(std::string_view facelets) {
    if (facelets.size() < Util::kFaceletCount)
        return -1;
    int count = 0;
    for (int i = 0; i < Util::kFaceletCount; ++i) {
        int colour = 0;
        while (colour < 6 && facelets[i] != facelets[9 * colour + 4])
            ++colour;
        if (colour == 6)
            return -1;
        f_[i] = colour;
        count += 1 << (colour << 2);
    }
    if (count != 0x999999)
        return -1;
    Util::toCubieCube(f_, cc_);
    if (const int code = cc_.verify(); code != 0)
        return code;
    // Stickers that no real piece shows can still map onto legal pieces; writing the pieces back
    // and requiring the same stickers rejects them.
    const std::string back = Util::toFaceCube(cc_);
    for (int i = 0; i < Util::kFaceletCount; ++i)
        if (back[i] != Util::kFaceLetters[f_[i]]) {
            const bool corner = i % 9 % 2 == 0;
            return corner ? -4 : -2;
        }
    return 0;
}

std::string Search::solutionForFacelets(std::string_view facelets, int maxDepth, int64_t timeOut,
                                        int64_t timeMin, int verbose) {
    std::lock_guard guard(searchLock());
    initTable();
    if (const int code = verify(facelets); code != 0)
        return errorText(-code);
    sol_ = std::clamp(maxDepth, 0, kMaxDepth) + 1;
    const int64_t now = cubie::steadyMillis();
    timeOut_ = cubie::saturatingAdd(now, std::max<int64_t>(timeOut, 0));
    timeMin_ = cubie::saturatingAdd(now, std::clamp<int64_t>(timeMin, 0, std::max<int64_t>(timeOut, 0)));
    verbose_ = verbose;
    solution_.reset();
    return solve(cc_);
}

std::string Search::solve(CubieCube c) {
    using namespace CoordCube;
    for (int i = 0; i < 6; ++i) {
        twist_[i] = c.getTwistSym();
        flip_[i] = c.getFlipSym();
        slice_[i] = c.getUDSlice();
        corn0_[i] = c.getCPermSym();
        ud8e0_[i] = c.getU4Comb() << 16 | c.getD4Comb();
        duplicate_[i] = false;
        for (int j = 0; j < i; ++j)
            if (twist_[i] == twist_[j] && flip_[i] == flip_[j] && slice_[i] == slice_[j] &&
                corn0_[i] == corn0_[j] && ud8e0_[i] == ud8e0_[j]) {
                duplicate_[i] = true;
                break;
            }
        if (!duplicate_[i]) {
            const int slice = slice_[i] & 511;
            prun_[i] = std::max(getPruning(sliceTwistPruning,
                                           (twist_[i] >> 3) * kSlices + sliceConjTable[slice][twist_[i] & 7]),
                                getPruning(sliceFlipPruning,
                                           (flip_[i] >> 3) * kSlices + sliceConjTable[slice][flip_[i] & 7]));
        }
        c.URFConjugate();
        if (i == 2)
            c.invCubieCube();
    }
    for (depth1_ = 0; depth1_ < sol_; ++depth1_) {
        maxDep2_ = std::min(12, sol_ - depth1_);
        for (urfIdx_ = 0; urfIdx_ < 6; ++urfIdx_) {
            if (duplicate_[urfIdx_] || prun_[urfIdx_] > depth1_)
                continue;
            corn_[0] = corn0_[urfIdx_];
            mid4_[0] = slice_[urfIdx_];
            ud8e_[0] = ud8e0_[urfIdx_];
            valid1_ = 0;
            valid2_ = 0;
            if (phase1(twist_[urfIdx_] >> 3, twist_[urfIdx_] & 7, flip_[urfIdx_] >> 3, flip_[urfIdx_] & 7,
                       slice_[urfIdx_] & 511, depth1_, -1) == 0)
                return solution_ ? *solution_ : errorText(8);
        }
    }
    return solution_ ? *solution_ : errorText(7);
}

int Search::phase1(int twist, int tsym, int flip, int fsym, int slice, int maxl, int lm) {
    using namespace CoordCube;
    if (twist == 0 && flip == 0 && slice == 0 && maxl < 5)
        return maxl == 0 ? initPhase2() : 1;
    for (int axis = 0; axis < 18; axis += 3) {
        if (axis == lm || axis == lm - 9)
            continue;
        for (int power = 0; power < 3; ++power) {
            const int m = axis + power;
            const int slicex = sliceMoveTable[slice][m] & 511;
            const int x = twistMoveTable[twist][CubieCube::sym8MoveMap[tsym][m]];
            const int twistx = x >> 3;
            const int tsymx = CubieCube::sym8Product[x & 7][tsym];
            int p = getPruning(sliceTwistPruning, twistx * kSlices + sliceConjTable[slicex][tsymx]);
            if (p > maxl)
                break;
            if (p == maxl)
                continue;
            const int y = flipMoveTable[flip][CubieCube::sym8MoveMap[fsym][m]];
            const int flipx = y >> 3;
            const int fsymx = CubieCube::sym8Product[y & 7][fsym];
            p = getPruning(sliceFlipPruning, flipx * kSlices + sliceConjTable[slicex][fsymx]);
            if (p > maxl)
                break;
            if (p == maxl)
                continue;
            move_[depth1_ - maxl] = m;
            valid1_ = std::min(valid1_, depth1_ - maxl);
            const int r = phase1(twistx, tsymx, flipx, fsymx, slicex, maxl - 1, axis);
            if (r != 1)
                return r >> 1;
        }
    }
    return 1;
}

int Search::initPhase2() {
    using namespace CoordCube;
    if (cubie::steadyMillis() >= (solution_ ? timeMin_ : timeOut_))
        return 0;
    valid2_ = std::min(valid2_, valid1_);
    int cidx = corn_[valid1_] >> 4;
    int csym = corn_[valid1_] & 15;
    for (int i = valid1_; i < depth1_; ++i) {
        const int m = move_[i];
        cidx = cornerPermMoveTable[cidx][CubieCube::symMoveMap[csym][m]];
        csym = CubieCube::symProduct[cidx & 15][csym];
        cidx >>= 4;
        corn_[i + 1] = cidx << 4 | csym;
        const int cx = sliceMoveTable[mid4_[i] & 511][m];
        mid4_[i + 1] = Util::perm4Product[mid4_[i] >> 9][cx >> 9] << 9 | (cx & 511);
    }
    valid1_ = depth1_;
    const int mid = mid4_[depth1_] >> 9;
    int prun = getPruning(sliceCornerPermPruning, cidx * kSliceOrders + slicePermConjTable[mid][csym]);
    if (prun >= maxDep2_)
        return prun > maxDep2_ ? 2 : 1;

    int u4e = ud8e_[valid2_] >> 16;
    int d4e = ud8e_[valid2_] & 0xffff;
    for (int i = valid2_; i < depth1_; ++i) {
        const int m = move_[i];
        int cx = sliceMoveTable[u4e & 511][m];
        u4e = Util::perm4Product[u4e >> 9][cx >> 9] << 9 | (cx & 511);
        cx = sliceMoveTable[d4e & 511][m];
        d4e = Util::perm4Product[d4e >> 9][cx >> 9] << 9 | (cx & 511);
        ud8e_[i + 1] = u4e << 16 | d4e;
    }
    valid2_ = depth1_;
    int edge = CubieCube::udCombsToPermSym[d4e >> 9][u4e >> 9][494 - (u4e & 511)];
    const int esym = edge & 15;
    edge >>= 4;
    prun =
        std::max(getPruning(sliceEdgePermPruning, edge * kSliceOrders + slicePermConjTable[mid][esym]), prun);
    if (prun >= maxDep2_)
        return prun > maxDep2_ ? 2 : 1;

    const int lm =
        depth1_ == 0 ? Util::kNoPreviousPhase2Move : Util::phase2MoveIndex[move_[depth1_ - 1] / 3 * 3 + 1];
    int depth2 = prun;
    while (depth2 < maxDep2_ && !phase2(edge, esym, cidx, csym, mid, depth2, depth1_, lm))
        ++depth2;
    if (depth2 == maxDep2_)
        return 1;
    sol_ = depth1_ + depth2;
    maxDep2_ = std::min(12, depth2);
    solution_ = solutionToString();
    return cubie::steadyMillis() < timeMin_ ? 1 : 0;
}

bool Search::phase2(int eidx, int esym, int cidx, int csym, int mid, int maxl, int depth, int lm) {
    using namespace CoordCube;
    if (eidx == 0 && cidx == 0 && mid == 0)
        return true;
    for (int m = 0; m < 10; ++m) {
        if (Util::phase2MoveBlocked[lm][m])
            continue;
        const int midx = slicePermMoveTable[mid][m];
        int cidxx = cornerPermMoveTable[cidx][CubieCube::symMoveMap[csym][Util::phase2Moves[m]]];
        const int csymx = CubieCube::symProduct[cidxx & 15][csym];
        cidxx >>= 4;
        if (getPruning(sliceCornerPermPruning, cidxx * kSliceOrders + slicePermConjTable[midx][csymx]) >=
            maxl)
            continue;
        int eidxx = edgePermMoveTable[eidx][CubieCube::symMoveMapPhase2[esym][m]];
        const int esymx = CubieCube::symProduct[eidxx & 15][esym];
        eidxx >>= 4;
        if (getPruning(sliceEdgePermPruning, eidxx * kSliceOrders + slicePermConjTable[midx][esymx]) >= maxl)
            continue;
        if (phase2(eidxx, esymx, cidxx, csymx, midx, maxl - 1, depth + 1, m)) {
            move_[depth] = Util::phase2Moves[m];
            return true;
        }
    }
    return false;
}

std::string Search::solutionToString() const {
    const int u = (verbose_ & 2) ? (urfIdx_ + 3) % 6 : urfIdx_;
    std::string s;
    auto put = [&](int i) { (s += cubie::kFaceTurnNames[cubie::urfMoveMap[u][move_[i]]]) += ' '; };
    if (u < 3) {
        for (int i = 0; i < depth1_; ++i)
            put(i);
        if (verbose_ & 1)
            s += ". ";
        for (int i = depth1_; i < sol_; ++i)
            put(i);
    } else {
        for (int i = sol_ - 1; i >= depth1_; --i)
            put(i);
        if (verbose_ & 1)
            s += ". ";
        for (int i = depth1_ - 1; i >= 0; --i)
            put(i);
    }
    if (verbose_ & 4)
        s += "(" + std::to_string(sol_) + "f)";
    return s;
}

} // namespace four
