/*
 * Checks the bidirectional solver of the 2x2x2 cube against answers worked out without it. A
 * breadth-first walk from the solved state records the distance of every reachable state, and
 * solutions for the farthest and for random states must have exactly that length. Helpers
 * translate between the solver's 24 colour numbers, its letter string and the cube model's facelet
 * string, so that those solutions can also be replayed on the model. A counting clock replaces
 * real time where the time limit matters, and a log sink shows which side of the search found the
 * meeting.
 */
#include "ModelCheck.h"
#include "solvers/CubeSolver_BiDi_BFS.h"
#include "solvers/SolverLog.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <random>
#include <sstream>

namespace {

using solvercheck::faceletsAfter;
using solvercheck::moveCount;
using solvercheck::solvesInPlace;

using Move = CubeSolver_BiDi_BFS::Move;
using CubeState = CubeSolver_BiDi_BFS::CubeState;

// Colours of the faces U F D B L R, the reference corner's down, back and left being 0, 1 and 2.
const CubeState kSolved = [] {
    CubeState s;
    constexpr uint8_t faces[6] = {3, 4, 0, 1, 2, 5};
    // Four entries to a face: entry 13 lies on face 13 / 4 = 3 and gets colour 1.
    for (int i = 0; i < 24; ++i) {
        s.colors[i] = faces[i / 4];
    }
    return s;
}();

// State entries of the eight corners; the reference corner down-left-back (entries 10, 12, 18) is left out.
constexpr int kCornerEntries[7][3] = {{0, 14, 16},  {1, 15, 21}, {2, 17, 4}, {3, 5, 20},
                                      {13, 11, 23}, {6, 19, 8},  {7, 9, 22}};

// Which corner sits in each place and where its up or down sticker points: a number for every reachable
// state, independent of the solver's own corner checks.
int stateIndex(const CubeState& s) {
    // Maps a set of three colours, one bit for each colour, to the corner that bears them. No two
    // corners share a set, so the order of the stickers does not matter here. Corner 0 bears
    // colours 3, 1 and 2 at home, which makes 8 + 2 + 4 and fills ids[14].
    static const std::array<int, 64> cornerOfColours = [] {
        std::array<int, 64> ids{};
        for (int j = 0; j < 7; ++j) {
            int home = 0;
            for (const int e : kCornerEntries[j]) {
                home |= 1 << kSolved.colors[e];
            }
            ids[home] = j;
        }
        return ids;
    }();
    int ids[7];
    int twist = 0;
    for (int k = 0; k < 7; ++k) {
        int mask = 0;
        int ud = 0;
        for (int t = 0; t < 3; ++t) {
            const int c = s.colors[kCornerEntries[k][t]];
            mask |= 1 << c;
            // Colours 0 and 3 are down and up. A corner bears exactly one of them, so its position
            // t among the three entries gives the twist as 0, 1 or 2.
            if (c == 0 || c == 3) {
                ud = t;
            }
        }
        ids[k] = cornerOfColours[mask];
        // On a reachable cube the seventh twist follows from the other six, so it is left out and
        // 3^6 = 729 twist numbers remain.
        if (k < 6) {
            twist = twist * 3 + ud;
        }
    }
    // Ranks the order of the corners by counting, for each place, the later corners with a smaller
    // number. The order 1 0 2 3 4 5 6 has the counts 1 0 0 0 0 0 0, and the factors 6, 5, 4, 3, 2,
    // 1 carry that first 1 to rank 720.
    int rank = 0;
    for (int i = 0; i < 7; ++i) {
        int smaller = 0;
        for (int j = i + 1; j < 7; ++j) {
            smaller += ids[j] < ids[i];
        }
        rank = rank * (7 - i) + smaller;
    }
    // Ranges from 0 to 5040 * 729 - 1. The solved state is not number 0: its rank is 0, but its
    // twist digits are 0 0 0 0 1 2, which gives 5.
    return rank * 729 + twist;
}

// The form solve() is given here: the solver's own entry order, with the letter for colour c at
// position c of the literal.
std::string stateLetters(const CubeState& s) {
    std::string text;
    for (const uint8_t c : s.colors) {
        text += "DBLUFR"[c];
    }
    return text;
}

// The same cube as a facelet string, faces U R F D L B.
std::string urfdlbLetters(const CubeState& s) {
    // Entry i of the state goes to place kFromURFDLB[i] of the string. The back face runs the
    // other way round: entry 12 goes to place 23 and entry 15 to place 20.
    constexpr int kFromURFDLB[24] = {0,  1,  2,  3,  8,  9,  10, 11, 12, 13, 14, 15,
                                     23, 22, 21, 20, 16, 17, 18, 19, 4,  5,  6,  7};
    const std::string state = stateLetters(s);
    std::string f(24, ' ');
    for (int i = 0; i < 24; ++i) {
        f[kFromURFDLB[i]] = state[i];
    }
    return f;
}

// Plays a solution on a state by looking up each blank-separated name among the solver's move
// names. A name that matches none leaves m at kSearchMoves, which the check reports.
CubeState applied(CubeState s, const std::string& solution) {
    std::istringstream in(solution);
    std::string name;
    while (in >> name) {
        int m = 0;
        while (m < CubeSolver_BiDi_BFS::kSearchMoves &&
               name != CubeSolver_BiDi_BFS::moveName(static_cast<Move>(m))) {
            ++m;
        }
        EXPECT_LT(m, CubeSolver_BiDi_BFS::kSearchMoves) << name;
        s = s.applying(static_cast<Move>(m));
    }
    return s;
}

// Advances by step at each reading, so a limit is passed after a known number of readings; step 0
// stops time. The returned clock points back to this object, which must therefore outlive the
// solver and not move.
struct CountingClock {
    int reads = 0;
    int64_t step = 0;
    int64_t now = 0;
    CubeSolver_BiDi_BFS::Clock clock() {
        return [this] {
            ++reads;
            return now += step;
        };
    }
};

// The turn tables against the cube model's own turns.
TEST(CubeSolverBiDiBFS, TurnsShowWhatTheCubeModelShows) {
    for (int m = 0; m < CubeSolver_BiDi_BFS::kSearchMoves; ++m) {
        const Move move = static_cast<Move>(m);
        EXPECT_EQ(urfdlbLetters(kSolved.applying(move)),
                  faceletsAfter(2, CubeSolver_BiDi_BFS::moveName(move)))
            << CubeSolver_BiDi_BFS::moveName(move);
    }
}

// Breadth-first distances of every reachable state, then solutions of the farthest states and of a random
// sample, each of exactly its distance in quarter turns.
TEST(CubeSolverBiDiBFS, EverySolutionIsOptimal) {
    constexpr int kStates = 5040 * 729;
    std::vector<uint8_t> distance(kStates, 0xFF);
    std::vector<CubeState> order;
    order.reserve(kStates);
    distance[stateIndex(kSolved)] = 0;
    order.push_back(kSolved);
    // The vector is both queue and result. States are appended when first reached, so they stay
    // sorted by distance, and the loop ends once no state leads to a new one.
    for (size_t i = 0; i < order.size(); ++i) {
        const CubeState s = order[i];
        const int d = distance[stateIndex(s)];
        for (int m = 0; m < CubeSolver_BiDi_BFS::kSearchMoves; ++m) {
            const CubeState t = s.applying(static_cast<Move>(m));
            uint8_t& dt = distance[stateIndex(t)];
            if (dt == 0xFF) {
                dt = static_cast<uint8_t>(d + 1);
                order.push_back(t);
            }
        }
    }
    std::vector<int> histogram(15);
    for (const uint8_t d : distance) {
        // Keeps the index inside the histogram, and also fails for a state that still holds 0xFF
        // because no turn sequence reached it.
        ASSERT_LT(d, 15);
        ++histogram[d];
    }
    EXPECT_EQ(histogram, (std::vector<int>{1, 6, 27, 120, 534, 2256, 8969, 33058, 114149, 360508, 930588,
                                           1350852, 782536, 90280, 276}));

    std::mt19937_64 rng(2);
    std::uniform_int_distribution<size_t> anyState(0, order.size() - 1);
    // Breadth-first order puts the farthest states last. There are 276 at distance fourteen, so
    // the last 60 all lie that far out.
    std::vector<CubeState> sample(order.end() - 60, order.end());
    for (int i = 0; i < 300; ++i) {
        sample.push_back(order[anyState(rng)]);
    }
    // With step 0 each reading returns 0, so no time passes that could exceed the limit of 0.
    CountingClock frozen;
    CubeSolver_BiDi_BFS solver(frozen.clock());
    for (const CubeState& s : sample) {
        const auto solution = solver.solve(stateLetters(s), false, 0);
        ASSERT_TRUE(solution) << stateLetters(s);
        EXPECT_EQ(moveCount(*solution), distance[stateIndex(s)]) << *solution;
        EXPECT_TRUE(applied(s, *solution).isSolved()) << *solution;
        EXPECT_TRUE(solvesInPlace(2, urfdlbLetters(s), *solution)) << *solution;
    }
}

TEST(CubeSolverBiDiBFS, SimpleCubesGiveTheirSolution) {
    std::vector<std::string> log;
    // The sink refers to the local log, so it has to be cleared before log goes out of scope.
    setSolverLogSink([&](std::string_view line) { log.emplace_back(line); });
    CubeSolver_BiDi_BFS solver;
    EXPECT_EQ(solver.solveWithColorString(urfdlbLetters(kSolved), true, 1000), "");
    EXPECT_NE(std::find(log.begin(), log.end(), "Already solved!"), log.end());
    setSolverLogSink({});

    EXPECT_EQ(solver.solveWithColorString(urfdlbLetters(kSolved.applying(Move::U)), true, 1000), "U'");
    const std::string half =
        *solver.solveWithColorString(urfdlbLetters(kSolved.applying(Move::F).applying(Move::F)), true, 1000);
    // A half turn counts as two quarter turns, and both directions undo it in two, so either
    // answer is optimal.
    EXPECT_TRUE(half == "F F" || half == "F' F'") << half;
    // Blanks between the faces are ignored; letters need not be face names.
    std::string spaced = urfdlbLetters(kSolved.applying(Move::R));
    for (char& c : spaced) {
        c = static_cast<char>(c - 'A' + 'a');
    }
    // Inserted from back to front, so that each offset still counts letters of the unspaced
    // string.
    spaced.insert(16, " ").insert(8, "  ").insert(4, " ");
    EXPECT_EQ(solver.solveWithColorString(spaced, true, 1000), "R'");
}

// The search meets from the start's side when the start is one turn from solved, and from the solved side
// when it is two turns away; the log says which.
TEST(CubeSolverBiDiBFS, TheMeetingIsLoggedFromTheSideThatFoundIt) {
    std::vector<std::string> log;
    setSolverLogSink([&](std::string_view line) { log.emplace_back(line); });
    CubeSolver_BiDi_BFS solver;
    const auto starting = [&](const std::string& prefix) {
        return std::ranges::count_if(log, [&](const std::string& line) { return line.starts_with(prefix); });
    };
    ASSERT_TRUE(solver.solve(stateLetters(kSolved.applying(Move::U)), false, 1000));
    // The message from the solved side begins with a tab, so the prefix alone tells the two apart.
    EXPECT_EQ(starting("Solution found! \n\t mid_node -> node_q -> "), 1);
    EXPECT_EQ(starting("\tSolution found!"), 0);

    log.clear();
    ASSERT_TRUE(solver.solve(stateLetters(kSolved.applying(Move::U).applying(Move::R)), false, 1000));
    EXPECT_EQ(starting("Solution found!"), 0);
    const auto goal = std::ranges::find_if(
        log, [](const std::string& line) { return line.starts_with("nodeInSolvedState="); });
    ASSERT_NE(goal, log.end());
    const std::string solvedNode = goal->substr(std::string("nodeInSolvedState=").size());
    const auto met = std::ranges::find_if(log, [](const std::string& line) {
        return line.starts_with("\tSolution found! \n\t\tmid_node -> ");
    });
    ASSERT_NE(met, log.end());
    EXPECT_NE(met->find(" \n\t\tsolved_node=" + solvedNode + ", \n\t\ttime="), std::string::npos) << *met;
    EXPECT_TRUE(met->ends_with(" ms")) << *met;
    setSolverLogSink({});
}

// Whatever the limit, the clock is only consulted every thousand steps.
TEST(CubeSolverBiDiBFS, TimeLimitIsCheckedEveryThousandSteps) {
    CountingClock clock{0, 10};
    CubeSolver_BiDi_BFS solver(clock.clock());
    const CubeState near = kSolved.applying(Move::R).applying(Move::U).applying(Move::Fp);
    // The undoing turns come in reverse order, each inverted. A limit of -1 would fail at the
    // first reading, but the solution is found before one is taken.
    EXPECT_EQ(solver.solve(stateLetters(near), false, -1), "F U' R'");

    // A state fourteen turns from solved needs more than a thousand steps.
    const std::string far = "LUDRRBRUDFDLBUDFFBLFULRB";
    // Readings lie 10 apart, so the second one is already past a limit of 5; the limit of 1000000
    // below leaves room for about 100000 readings.
    EXPECT_EQ(solver.solve(far, false, 5), std::nullopt);
    const auto solution = solver.solve(far, false, 1000000);
    ASSERT_TRUE(solution);
    EXPECT_EQ(moveCount(*solution), 14);
}

TEST(CubeSolverBiDiBFS, BadCubesGiveNoSolutionWithoutSearching) {
    const struct {
        const char* name;
        std::string colours;
    } cases[] = {
        {"23 letters", urfdlbLetters(kSolved).substr(0, 23)},
        {"a colour five times", "R" + urfdlbLetters(kSolved).substr(1)},
        {"25 letters", urfdlbLetters(kSolved) + "U"},
        {"reference corner repeats a colour",
         [] {
             // Swaps down and left stickers, so each colour still appears four times. The
             // reference corner then shows left, back and left.
             std::string f = urfdlbLetters(kSolved);
             std::swap(f[14], f[19]);
             std::swap(f[12], f[17]);
             return f;
         }()},
        // Input 3, 4 and 9 are the up-right-front corner's stickers on U, R and F.
        {"one corner twisted",
         [] {
             // Passes the three stickers round one corner. The piece and the colour counts stay
             // right, but a single twisted corner cannot come from turns.
             std::string f = urfdlbLetters(kSolved.applying(Move::R));
             const char u = f[3], r = f[4], fr = f[9];
             f[3] = fr, f[4] = u, f[9] = r;
             return f;
         }()},
        {"two stickers of a corner swapped",
         [] {
             // The corner keeps its three colours but becomes its own mirror image, which no turn
             // can produce.
             std::string f = urfdlbLetters(kSolved);
             std::swap(f[4], f[9]);
             return f;
         }()},
        {"stickers of two corners swapped",
         [] {
             // An up and a down sticker change places. Down-back-left and up-back-right now each
             // appear twice, while up-back-left and down-back-right are gone.
             std::string f = urfdlbLetters(kSolved);
             std::swap(f[0], f[15]);
             return f;
         }()},
    };
    for (const auto& c : cases) {
        // A new clock for each case, so that the count of readings belongs to this cube alone.
        CountingClock clock;
        EXPECT_EQ(CubeSolver_BiDi_BFS(clock.clock()).solveWithColorString(c.colours, true, 3000),
                  std::nullopt)
            << c.name;
        EXPECT_EQ(clock.reads, 0) << c.name;
    }
}

} // namespace
