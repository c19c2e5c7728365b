/*
 * Draws a random cube state of a requested kind and has the 3x3 search produce the moves for it. A
 * kind is described by four arrays, for corner and edge places and orientations, in which some
 * pieces are fixed and others left open. randomState fills the open ones so that the cube stays
 * solvable: corner and edge parity agree, and the orientations add up. scramble picks the kind,
 * runs the search and appends a whole-cube turn where the variant has one.
 */
#include "solvers/TPTwoPhaseScrambler.h"

#include "solvers/SolverLog.h"
#include "solvers/TPCubieCube.h"
#include "solvers/TPSearch.h"
#include "solvers/TPUtil.h"

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <vector>

namespace {

using Corners = TPTwoPhaseScrambler::Corners;
using Edges = TPTwoPhaseScrambler::Edges;
// R and S count only in element 0, where they stand for the whole array; X marks a single open
// place. R and S must therefore differ from X and from all piece numbers.
constexpr int R = TPTwoPhaseScrambler::kRandom;
constexpr int S = TPTwoPhaseScrambler::kSolved;
constexpr int X = -1;

// Only element 0 is set and the rest are zero, which does no harm because element 0 is tested
// before the others are read.
constexpr Corners kAnyCorners{R};
constexpr Corners kSolvedCorners{S};
constexpr Edges kAnyEdges{R};
constexpr Edges kSolvedEdges{S};
constexpr Corners kLastLayerCp{X, X, X, X, 4, 5, 6, 7};
constexpr Corners kLastLayerCo{X, X, X, X, 0, 0, 0, 0};
constexpr Edges kLastLayerEp{X, X, X, X, 4, 5, 6, 7, 8, 9, 10, 11};
constexpr Edges kLastLayerEo{X, X, X, X, 0, 0, 0, 0, 0, 0, 0, 0};

// Row v of the kL6e and kL10p tables and of kVariantTurn belong together and must stay in step.
// Each row here leaves six edges open, at the same places as in kL6eEp.
constexpr Edges kL6eEo[4]{{X, X, X, X, 0, X, 0, X, 0, 0, 0, 0},
                          {0, X, 0, X, 0, X, 0, X, 0, 0, X, X},
                          {0, X, 0, X, X, X, X, X, 0, 0, 0, 0},
                          {0, X, 0, X, 0, X, 0, X, X, X, 0, 0}};
constexpr Edges kL6eEp[4]{{X, X, X, X, 4, X, 6, X, 8, 9, 10, 11},
                          {11, X, 10, X, 8, X, 9, X, 0, 2, X, X},
                          {4, X, 6, X, X, X, X, X, 11, 10, 9, 8},
                          {8, X, 9, X, 11, X, 10, X, X, X, 2, 0}};
constexpr Corners kL6eCp[4]{
    {S}, {3, 2, 6, 7, 0, 1, 5, 4}, {7, 6, 5, 4, 3, 2, 1, 0}, {4, 5, 1, 0, 7, 6, 2, 3}};
constexpr Corners kL6eCo[4]{{S}, {2, 1, 2, 1, 1, 2, 1, 2}, {S}, {2, 1, 2, 1, 1, 2, 1, 2}};
// Each row opens four corners, and kL10pCo opens the same places. With the six open edges that
// makes ten pieces.
constexpr Corners kL10pCp[4]{
    {X, X, X, X, 4, 5, 6, 7}, {3, 2, X, X, 0, 1, X, X}, {7, 6, 5, 4, X, X, X, X}, {X, X, 1, 0, X, X, 2, 3}};
constexpr Corners kL10pCo[4]{
    {X, X, X, X, 0, 0, 0, 0}, {2, 1, X, X, 1, 2, X, X}, {0, 0, 0, 0, X, X, X, X}, {X, X, 2, 1, X, X, 1, 2}};
constexpr const char* kVariantTurn[4]{"", "x'", "x2", "x"};

constexpr int kScrambleDepth = 21;
constexpr int kScrambleTimeOut = 5000;
constexpr int kScrambleTimeMin = 100;
constexpr int kInverseSolution = 2;

// Counts the places that can still be chosen, which decides in randomState whether corners or
// edges are drawn first.
template <std::size_t N> int countUnknown(const std::array<int, N>& arr) {
    if (arr[0] == R)
        return static_cast<int>(N);
    if (arr[0] == S)
        return 0;
    return static_cast<int>(std::count(arr.begin(), arr.end(), X));
}

} // namespace

TPTwoPhaseScrambler::TPTwoPhaseScrambler()
    : m_random(static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count())) {}

// A fixed seed repeats the sequence of draws with the same standard library; another library may
// map the generator's output to ranges differently.
TPTwoPhaseScrambler::TPTwoPhaseScrambler(uint64_t seed) : m_random(seed) {}

// Uniform over 0 to bound - 1, so bound must be at least 1.
int TPTwoPhaseScrambler::draw(int bound) {
    return std::uniform_int_distribution<int>(0, bound - 1)(m_random);
}

// Fills the open orientations in place and returns their rank. On a real cube the sum must be
// divisible by base, so the last open piece is corrected to make it so.
int TPTwoPhaseScrambler::resolveOri(int* arr, int n, int base) {
    int sum = 0, last = -1;
    for (int i = 0; i < n; ++i) {
        if (arr[i] == X) {
            arr[i] = draw(base);
            last = i;
        }
        sum += arr[i];
    }
    if (sum % base != 0) {
        if (last < 0)
            throw std::logic_error("fixed orientations of a scramble request do not add up");
        // 30 is a multiple of both 2 and 3 and larger than any sum here, so it keeps the value
        // non-negative without changing the remainder. With base 3, sum 7 and a last value of 1,
        // (1 - 7 + 30) % 3 = 0 and the sum becomes 6.
        arr[last] = (arr[last] - sum + 30) % base;
    }
    // The last piece is left out because the others determine it. Seven corners in base 3 give
    // ranks 0-2186, eleven edges in base 2 give 0-2047.
    int idx = 0;
    for (int i = 0; i < n - 1; ++i)
        idx = idx * base + arr[i];
    return idx;
}

// Fills the open places with the unused values in random order. Fixed values must be distinct and
// below n, and cntU must equal the number of open places, since it indexes the shuffled list. A
// negative parity accepts either outcome.
int TPTwoPhaseScrambler::resolvePerm(int* arr, int n, int cntU, int parity) {
    std::vector<bool> used(n);
    for (int i = 0; i < n; ++i)
        if (arr[i] != X)
            used[arr[i]] = true;
    // Inside-out shuffle: the new value's place is drawn among all places so far, itself included, so
    // every arrangement of the free values is equally likely.
    std::vector<int> shuffled;
    for (int v = 0; v < n; ++v) {
        if (used[v])
            continue;
        const int j = draw(static_cast<int>(shuffled.size()) + 1);
        shuffled.push_back(v);
        std::swap(shuffled[j], shuffled.back());
    }
    int last = -1, beforeLast = -1;
    for (int i = 0, next = cntU - 1; i < n; ++i)
        if (arr[i] == X) {
            arr[i] = shuffled[next--];
            beforeLast = last;
            last = i;
        }
    const int p = TPUtil::getNParity(TPUtil::getNPerm(arr, n), n);
    if (parity >= 0 && p != parity) {
        if (beforeLast < 0)
            throw std::logic_error("a scramble request cannot meet its parity");
        // Exchanging two pieces flips the parity. For kLastLayerCp the last two open places are 3
        // and 2, so fixed pieces are never moved.
        std::swap(arr[last], arr[beforeLast]);
    }
    return p;
}

// The arrays come in by value, so filling them leaves the constant tables untouched. Ranks stay 0
// for a side marked S, which counts as even parity.
std::string TPTwoPhaseScrambler::randomState(Corners cp, Corners co, Edges ep, Edges eo) {
    const int edgesFree = countUnknown(ep);
    const int cornersFree = countUnknown(cp);
    int cornerRank = 0, edgeRank = 0, parity = 0;
    auto drawCorners = [&](int wanted) {
        if (cp[0] == S)
            return 0;
        if (cp[0] == R) {
            // Redraws until the parity fits; half of all ranks have each parity, so two draws are
            // enough on average.
            do
                cornerRank = draw(TPUtil::factorial[8]);
            while (wanted >= 0 && TPUtil::getNParity(cornerRank, 8) != wanted);
            return TPUtil::getNParity(cornerRank, 8);
        }
        const int p = resolvePerm(cp.data(), 8, cornersFree, wanted);
        cornerRank = TPUtil::getNPerm(cp.data(), 8);
        return p;
    };
    auto drawEdges = [&](int wanted) {
        if (ep[0] == S)
            return 0;
        if (ep[0] == R) {
            do
                edgeRank = draw(TPUtil::factorial[12]);
            while (wanted >= 0 && TPUtil::getNParity(edgeRank, 12) != wanted);
            return TPUtil::getNParity(edgeRank, 12);
        }
        const int p = resolvePerm(ep.data(), 12, edgesFree, wanted);
        edgeRank = TPUtil::getNPerm(ep.data(), 12);
        return p;
    };
    // The side with more freedom goes second, so that it can always match the other side's parity.
    if (edgesFree > 1) {
        // The first side is drawn with -1, free of any demand, and the second must match it. With
        // solved edges, as in randomCornerOfLastLayer, the edges go first with parity 0 and the
        // four open corners are made even.
        parity = drawCorners(-1);
        drawEdges(parity);
    } else {
        parity = drawEdges(-1);
        drawCorners(parity);
    }
    // 2187 = 3^7 and 2048 = 2^11 are the numbers of valid orientations, so a plain draw needs no
    // correction.
    const int twist = co[0] == S ? 0 : co[0] == R ? draw(2187) : resolveOri(co.data(), 8, 3);
    const int flip = eo[0] == S ? 0 : eo[0] == R ? draw(2048) : resolveOri(eo.data(), 12, 2);
    return TPUtil::toFaceCube(TPCubieCube(cornerRank, twist, edgeRank, flip));
}

std::string TPTwoPhaseScrambler::randomCube() {
    return randomState(kAnyCorners, kAnyCorners, kAnyEdges, kAnyEdges);
}
std::string TPTwoPhaseScrambler::randomCrossSolved() {
    return randomState(kAnyCorners, kAnyCorners, {X, X, X, X, 4, 5, 6, 7, X, X, X, X},
                       {X, X, X, X, 0, 0, 0, 0, X, X, X, X});
}
std::string TPTwoPhaseScrambler::randomLastLayer() {
    return randomState(kLastLayerCp, kLastLayerCo, kLastLayerEp, kLastLayerEo);
}
std::string TPTwoPhaseScrambler::randomPermOfLastLayer() {
    return randomState(kLastLayerCp, kSolvedCorners, kLastLayerEp, kSolvedEdges);
}
std::string TPTwoPhaseScrambler::randomEdgeSolved() {
    return randomState(kAnyCorners, kAnyCorners, kSolvedEdges, kSolvedEdges);
}
std::string TPTwoPhaseScrambler::randomCornerSolved() {
    return randomState(kSolvedCorners, kSolvedCorners, kAnyEdges, kAnyEdges);
}
// Opens corner 4 and edge 8 in addition to places 0-3, five corners and five edges in all.
std::string TPTwoPhaseScrambler::randomLastSlot() {
    return randomState({X, X, X, X, X, 5, 6, 7}, {X, X, X, X, X, 0, 0, 0},
                       {X, X, X, X, 4, 5, 6, 7, X, 9, 10, 11}, {X, X, X, X, 0, 0, 0, 0, X, 0, 0, 0});
}
std::string TPTwoPhaseScrambler::randomZBLastLayer() {
    return randomState(kLastLayerCp, kLastLayerCo, kLastLayerEp, kSolvedEdges);
}
std::string TPTwoPhaseScrambler::randomCornerOfLastLayer() {
    return randomState(kLastLayerCp, kLastLayerCo, kSolvedEdges, kSolvedEdges);
}
std::string TPTwoPhaseScrambler::randomEdgeOfLastLayer() {
    return randomState(kSolvedCorners, kSolvedCorners, kLastLayerEp, kLastLayerEo);
}
// v indexes four-row tables unchecked and must be 0-3, as must the argument of randomL10p.
std::string TPTwoPhaseScrambler::randomL6e(int v) {
    return randomState(kL6eCp[v], kL6eCo[v], kL6eEp[v], kL6eEo[v]);
}
std::string TPTwoPhaseScrambler::randomL10p(int v) {
    return randomState(kL10pCp[v], kL10pCo[v], kL6eEp[v], kL6eEo[v]);
}

std::optional<std::string> TPTwoPhaseScrambler::scramble(int type) {
    if (type < 0 || type >= kTypeCount)
        return std::nullopt;
    // Types below 10 keep variant 0, whose turn is empty, and use up no random number here.
    const int variant = type >= 10 ? draw(4) : 0;
    std::string state;
    switch (type) {
    case 0:
        state = randomCube();
        break;
    case 1:
        state = randomCrossSolved();
        break;
    case 2:
        state = randomLastLayer();
        break;
    case 3:
        state = randomPermOfLastLayer();
        break;
    case 4:
        state = randomEdgeSolved();
        break;
    case 5:
        state = randomCornerSolved();
        break;
    case 6:
        state = randomLastSlot();
        break;
    case 7:
        state = randomZBLastLayer();
        break;
    case 8:
        state = randomCornerOfLastLayer();
        break;
    case 9:
        state = randomEdgeOfLastLayer();
        break;
    case 10:
        state = randomL6e(variant);
        break;
    default:
        state = randomL10p(variant);
        break;
    }
    solverLog(state);
    // The arguments follow the order TPSolver uses: depth, timeOut, timeMin and verbose, where the
    // solver passes 0.
    std::string moves = TPSearch().solutionForFacelets(state, kScrambleDepth, kScrambleTimeOut,
                                                       kScrambleTimeMin, kInverseSolution);
    if (moves.starts_with("Error"))
        return std::nullopt;
    // The variant has to be the one the state was drawn with, or the added turn would not belong
    // to that state.
    return moves + kVariantTurn[variant];
}
