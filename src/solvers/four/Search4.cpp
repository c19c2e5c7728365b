/*
 * Solves a 4x4 cube by reducing it to a 3x3 in three phases and handing the result to the 3x3
 * solver. phase1() keeps many short starts, phase2() extends them into candidates whose wings can
 * be paired, and phase3() finishes one candidate. Each phase deepens on total length and takes its
 * input sorted by value, the moves so far plus a lower bound for the next phase. The searches
 * share members such as c1_, length1_ and the move arrays, so one object runs one solve at a time.
 */
#include "solvers/four/Search4.h"

#include "solvers/four/Center1.h"
#include "solvers/four/Moves.h"
#include "solvers/four/Util.h"

#include <algorithm>
#include <chrono>
#include <mutex>

namespace four {

namespace {

constexpr int kPhase1Solutions = 5000;
constexpr std::size_t kPhase1Kept = 500;
constexpr std::size_t kPhase2Candidates = 50;
constexpr int kMaxTotal = 99;
constexpr int kFirstPhase2Slack = 9;
constexpr int kFirstPhase3Slack = 13;
// Slack raises allowed before a phase gives up; a correct build never needs one.
constexpr int kSlackRaises = 3;
// Selects the extra last row of the order table, in which no move is blocked.
constexpr int kNoPhase2Move = Moves::kPhase2MoveCount;
constexpr int kNoPhase3Move = Moves::kPhase3MoveCount;

// Raw phase-1 coordinate of the pair on each face pair, and what closes phase 1 for it.
constexpr int kPairOnUD = 0;
constexpr int kPairOnFB = 12869;
// Fw with Bw', or Uw with Dw', turns both halves of the cube the same way, which amounts to
// turning the whole cube.
constexpr int kFw = 24, kBw3 = 35, kUw = 18, kDw3 = 29;
constexpr int kFrameAfterZ = 19;
constexpr int kFrameAfterY = 34;

constexpr int kLastStageDepth = 21;
constexpr int kLastStageTimeOut = 5000;
constexpr int kLastStageTimeMin = 500;
constexpr int kLastStageVerbose = 1;

bool byValue(const FullCube& a, const FullCube& b) {
    return a.value < b.value;
}

bool isCornerFacelet(int i) {
    const int row = i % 16 / 4, col = i % 4;
    return (row == 0 || row == 3) && (col == 0 || col == 3);
}

std::string errorText(int code) {
    return "Error " + std::to_string(code);
}

double msSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

} // namespace

// CornerCube::initMove() copies the 3x3 move cubes, so the 3x3 tables come first.
// Edge3::createPrun() comes after the two Edge3 tables it reads.
void Search4::initTable() {
    static std::once_flag once;
    std::call_once(once, [] {
        Search::initTable();
        CornerCube::initMove();
        Center1::initSym();
        Center1::initSym2Raw();
        Center1::createMoveTable();
        Center1::createPrun();
        Center2::initRL();
        Center2::initMove();
        Center2::initPrun();
        Center3::initCent3();
        Center3::initMove();
        Center3::initPrun();
        Edge3::initMvrot();
        Edge3::initRaw2Sym();
        Edge3::createPrun();
    });
}

// Leaves the cube in c_ for doSearch(). Bad length, unknown letters and wrong colour counts give
// -1 before any piece is read.
int Search4::verify(std::string_view facelets) {
    if (facelets.size() != kFacelets4)
        return -1;
    std::array<int, kFacelets4> f{};
    int counts[6]{};
    for (int i = 0; i < kFacelets4; ++i) {
        const auto colour = Util::kFaceLetters.find(facelets[i]);
        if (colour == std::string_view::npos)
            return -1;
        f[i] = static_cast<int>(colour);
        ++counts[colour];
    }
    if (std::any_of(counts, counts + 6, [](int n) { return n != 16; }))
        return -1;
    c_ = FullCube(f);
    if (const int code = c_.verify(); code != 0)
        return code;
    // Stickers that no real piece shows can still be read as pieces; the pieces written back must
    // give the same stickers.
    const auto back = c_.toFacelet();
    for (int i = 0; i < kFacelets4; ++i)
        if (back[i] != f[i])
            return isCornerFacelet(i) ? -4 : -2;
    return 0;
}

std::string Search4::solutionForFacelets(std::string_view facelets) {
    initTable();
    if (const int code = verify(facelets); code != 0)
        return errorText(-code);
    return doSearch();
}

std::string Search4::doSearch() {
    const auto start = std::chrono::steady_clock::now();
    timing_ = {};
    if (!phase1() || !phase2())
        return errorText(9);
    int length3 = 0;
    const int chosen = phase3(length3);
    if (chosen < 0)
        return errorText(10);

    // From here on moves go onto the chosen candidate, so its log runs from the first phase to the
    // 3x3 solution. move3_ holds list positions, which move3std turns into move numbers.
    FullCube& reduced = arr2_[chosen];
    for (int i = 0; i < length3; ++i)
        reduced.move(Moves::move3std[move3_[i]]);
    reduced.length3 = length3;
    const auto facelets333 = reduced.to333Facelet();
    if (!facelets333)
        return errorText(11);
    timing_.reductionMs = msSince(start);
    const auto lastStage = std::chrono::steady_clock::now();
    const std::string sol333 = cube3_.solutionForFacelets(*facelets333, kLastStageDepth, kLastStageTimeOut,
                                                          kLastStageTimeMin, kLastStageVerbose);
    timing_.lastStageMs = msSince(lastStage);
    if (sol333.starts_with("Error"))
        return sol333;
    for (const int m : Util::tomove(sol333))
        reduced.move(m);
    return reduced.getMoveString();
}

// Tries the three axes at each length, starting from the smallest lower bound. search1() reports
// true only when enough solutions have been counted; otherwise deepening goes on to kMaxLength1,
// and any kept solution makes the phase succeed.
bool Search4::phase1() {
    int sym[3], prun[3];
    for (int axis = 0; axis < 3; ++axis) {
        sym[axis] = Center1(c_.center, axis).getsym();
        prun[axis] = Center1::center1Prun[sym[axis] >> 6];
    }
    p1SolsCnt_ = 0;
    p1sols_.clear();
    bool full = false;
    for (length1_ = *std::min_element(prun, prun + 3); length1_ <= kMaxLength1 && !full; ++length1_)
        for (const int axis : {2, 0, 1})
            if (length1_ >= prun[axis] && search1(sym[axis] >> 6, sym[axis] & 63, length1_, -1, 0)) {
                full = true;
                break;
            }
    std::sort(p1sols_.begin(), p1sols_.end(), byValue);
    return !p1sols_.empty();
}

// Raises the total length and gives each start what its own moves leave over. With slack 9 and
// total 15, a start of 6 moves gets 9 more, while one of 5 would need 10 and is skipped. The break
// relies on p1sols_ being sorted by value.
bool Search4::phase2() {
    arr2_.clear();
    for (int slack = kFirstPhase2Slack; slack <= kFirstPhase2Slack + kSlackRaises; ++slack)
        for (int total = p1sols_.front().value; total <= kMaxTotal; ++total)
            for (const FullCube& candidate : p1sols_) {
                if (candidate.value > total)
                    break;
                if (total - candidate.length1 > slack)
                    continue;
                c1_ = candidate;
                ct2_.set(c1_.center, c1_.edge.getParity());
                length1_ = candidate.length1;
                length2_ = total - length1_;
                if (search2(ct2_.getct(), ct2_.getrl(), length2_, kNoPhase2Move, 0)) {
                    std::sort(arr2_.begin(), arr2_.end(), byValue);
                    return true;
                }
            }
    return false;
}

int Search4::phase3(int& length3) {
    for (int slack = kFirstPhase3Slack; slack <= kFirstPhase3Slack + kSlackRaises; ++slack)
        for (int total = arr2_.front().value; total <= kMaxTotal; ++total)
            for (std::size_t i = 0; i < arr2_.size(); ++i) {
                const FullCube& candidate = arr2_[i];
                if (candidate.value > total)
                    break;
                const int extra = total - candidate.length1 - candidate.length2;
                if (extra > slack)
                    continue;
                const int q = e12_.setEdgeCube(candidate.edge);
                ct3_.set(candidate.center, q ^ candidate.corner.getParity());
                const int ct = ct3_.getct();
                // get(10) must precede getsym(), which rotates e12_. The search continues from the
                // unrotated coordinate, with the exact depth as its reference.
                const int edge = e12_.get(10);
                const int edgePrun = Edge3::getprun(e12_.getsym());
                if (extra >= edgePrun && search3(edge, ct, edgePrun, extra, kNoPhase3Move, 0)) {
                    length3 = extra;
                    return static_cast<int>(i);
                }
            }
    return -1;
}

bool Search4::search1(int ct, int sym, int maxl, int lm, int depth) {
    // Centres that are solved with one to four moves left end the branch; with five or more left
    // the search goes on.
    if (ct == 0 && maxl < 5)
        return maxl == 0 && init2(sym);
    for (int axis = 0; axis < Moves::kPhase1MoveCount; axis += 3) {
        // Bars the same axis and a parallel layer of lower number. After Uw, with lm = 18, this
        // excludes Uw, D and U; after U, D is still allowed.
        if (axis == lm || axis == lm - 9 || axis == lm - 18)
            continue;
        for (int power = 0; power < 3; ++power) {
            const int m = axis + power;
            // The state is a class plus the symmetry that relates it to the real cube. The move is
            // translated into the frame of the class, and the symmetry found there is multiplied
            // onto the current one.
            const int y = Center1::center1SymMove[ct][Center1::sym48MoveMap[sym][m]];
            const int h = Center1::center1Prun[y >> 6];
            if (h < maxl) {
                move1_[depth] = m;
                if (search1(y >> 6, Center1::sym48Product[sym][y & 63], maxl - 1, axis, depth + 1))
                    return true;
            } else if (h > maxl) {
                // Another turn of the same layer can lower the bound by at most one, so it could
                // not drop below maxl either.
                break;
            }
        }
    }
    return false;
}

bool Search4::init2(int sym) {
    c1_ = c_;
    for (int i = 0; i < length1_; ++i)
        c1_.move(move1_[i]);
    // Depending on the face pair the centres ended on, a whole-cube turn brings them to the one
    // that phase 2 expects. These two moves are logged but not counted in length1.
    switch (Center1::sym48SolvedRaw[sym]) {
    case kPairOnUD:
        c1_.move(kFw);
        c1_.move(kBw3);
        c1_.add1 = true;
        c1_.sym = kFrameAfterZ;
        break;
    case kPairOnFB:
        c1_.move(kUw);
        c1_.move(kDw3);
        c1_.add1 = true;
        c1_.sym = kFrameAfterY;
        break;
    default:
        c1_.add1 = false;
        c1_.sym = 0;
        break;
    }
    ct2_.set(c1_.center, c1_.edge.getParity());
    c1_.value = Center2::center2Prun[ct2_.getct() * Center2::kRlCount + ct2_.getrl()] + length1_;
    c1_.length1 = length1_;
    ++p1SolsCnt_;
    // p1sols_ is a heap with the worst value in front. Once it is full, a better solution replaces
    // that one; a solution that is dropped still counts towards kPhase1Solutions.
    if (p1sols_.size() >= kPhase1Kept) {
        if (c1_.value < p1sols_.front().value) {
            std::pop_heap(p1sols_.begin(), p1sols_.end(), byValue);
            p1sols_.back() = c1_;
            std::push_heap(p1sols_.begin(), p1sols_.end(), byValue);
        }
    } else {
        p1sols_.push_back(c1_);
        std::push_heap(p1sols_.begin(), p1sols_.end(), byValue);
    }
    return p1SolsCnt_ == kPhase1Solutions;
}

bool Search4::search2(int ct, int rl, int maxl, int lm, int depth) {
    // With ct at 0, rl alone indexes the pruning table, so a zero there means that both
    // coordinates are at a goal.
    if (ct == 0 && maxl == 0 && Center2::center2Prun[rl] == 0)
        return init3();
    for (int f = 0; f < Moves::kPhase2SearchMoves; ++f) {
        if (Moves::ckmv2[lm][f]) {
            // lm and f are positions in the phase-2 list. The list ascends, so the skip ends on
            // the last turn of the same layer, and the loop step moves to the next one.
            f = Moves::skipAxis2[f];
            continue;
        }
        const int ctx = Center2::center2CtMove[ct][f];
        const int rlx = Center2::center2RlMove[rl][f];
        const int h = Center2::center2Prun[ctx * Center2::kRlCount + rlx];
        if (h < maxl) {
            move2_[depth] = Moves::move2std[f];
            if (search2(ctx, rlx, maxl - 1, f, depth + 1))
                return true;
        } else if (h > maxl) {
            f = Moves::skipAxis2[f];
        }
    }
    return false;
}

bool Search4::init3() {
    // Most phase-2 solutions fail the edge test: check it on the wings alone first.
    EdgeCube wings = c1_.edge;
    for (int i = 0; i < length2_; ++i)
        wings.move(move2_[i]);
    // setEdgeCube() throws on a repeated edge, so this test has to come before it.
    if (!wings.checkEdge())
        return false;
    c2_ = c1_;
    for (int i = 0; i < length2_; ++i)
        c2_.move(move2_[i]);
    const int q = e12_.setEdgeCube(c2_.edge);
    ct3_.set(c2_.center, q ^ c2_.corner.getParity());
    // Both bounds must be met by the same moves, so the larger one is the estimate.
    const int prun = std::max<int>(Center3::center3Prun[ct3_.getct()], Edge3::getprun(e12_.getsym()));
    c2_.value = length1_ + length2_ + prun;
    c2_.length2 = length2_;
    arr2_.push_back(c2_);
    return arr2_.size() == kPhase2Candidates;
}

bool Search4::search3(int edge, int ct, int prun, int maxl, int lm, int depth) {
    if (maxl == 0)
        return edge == 0 && ct == 0;
    // Each depth has its own decoded state, which must survive the recursive calls made inside
    // this loop.
    tempe_[depth].set(edge);
    for (int g = 0; g < Moves::kPhase3SearchMoves; ++g) {
        if (Moves::ckmv3[lm][g]) {
            g = Moves::skipAxis3[g];
            continue;
        }
        const int ctx = Center3::center3Move[ct][g];
        const int b = Center3::center3Prun[ctx];
        if (b < maxl) {
            // Row 8 * g applies the move without a rotation, giving the raw coordinate passed
            // down. Dividing by kLowCount leaves the rank of the first four places: 40325 gives 2.
            // That selects the rotation for the pruning index.
            const int edgex = Edge3::getmvrot(tempe_[depth].edge, 8 * g, 10);
            const int s = Edge3::edge3RawToSym[edgex / Edge3::kLowCount];
            const int t =
                Edge3::getprun(Edge3::getmvrot(tempe_[depth].edge, 8 * g + (s & 7), 10) % Edge3::kLowCount +
                                   (s >> 3) * Edge3::kLowCount,
                               prun);
            // t is worked out from the depth of the current state, so prun must be the true depth
            // and not just a bound.
            if (t < maxl && search3(edgex, ctx, t, maxl - 1, g, depth + 1)) {
                move3_[depth] = g;
                return true;
            }
            // Positions 14-16 are single wide half turns, with no other turn of the same layer to
            // skip.
            if (t > maxl && g < 14)
                g = Moves::skipAxis3[g];
        } else if (b > maxl && g < 14) {
            g = Moves::skipAxis3[g];
        }
    }
    return false;
}

} // namespace four
