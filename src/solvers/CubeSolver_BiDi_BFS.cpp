/*
 * Solves a 2x2 cube by searching breadth-first from the scrambled and the solved state in turn
 * until one side reaches a state the other knows. solve() checks the colour string, brings it into
 * the state's layout and numbers the colours from the reference corner, which makes the
 * orientation of the solved cube known. bidirectionalSearch_() then works out that solved state
 * from the corners, refuses impossible cubes and runs the search. Each side keeps a map from state
 * key to the move that first reached it, and the answer is read from both maps once they share a
 * state.
 */
#include "solvers/CubeSolver_BiDi_BFS.h"

#include "solvers/SolverLog.h"

#include <algorithm>
#include <chrono>
#include <deque>
#include <map>
#include <unordered_map>

namespace {

using Move = CubeSolver_BiDi_BFS::Move;
using CubeState = CubeSolver_BiDi_BFS::CubeState;

// new[i] = old[P[i]] for the quarter turns F R U F' R' U'.
constexpr uint8_t MOVE_PERMUTATIONS[CubeSolver_BiDi_BFS::kSearchMoves][24] = {
    {0, 1, 19, 17, 6, 4, 7, 5, 22, 20, 10, 11, 12, 13, 14, 15, 16, 8, 18, 9, 2, 21, 3, 23},
    {0, 5, 2, 7, 4, 9, 6, 11, 8, 13, 10, 15, 12, 1, 14, 3, 16, 17, 18, 19, 22, 20, 23, 21},
    {2, 0, 3, 1, 20, 21, 6, 7, 8, 9, 10, 11, 12, 13, 17, 16, 4, 5, 18, 19, 15, 14, 22, 23},
    {0, 1, 20, 22, 5, 7, 4, 6, 17, 19, 10, 11, 12, 13, 14, 15, 16, 3, 18, 2, 9, 21, 8, 23},
    {0, 13, 2, 15, 4, 1, 6, 3, 8, 5, 10, 7, 12, 9, 14, 11, 16, 17, 18, 19, 21, 23, 20, 22},
    {1, 3, 0, 2, 16, 17, 6, 7, 8, 9, 10, 11, 12, 13, 21, 20, 15, 14, 18, 19, 4, 5, 22, 23},
};

// Corner stickers by state entry, each corner's up or down sticker first and the other two in the same
// turning sense for every corner, so that a turn keeps the sum of corner twists a multiple of three.
constexpr uint8_t kCorners[8][3] = {
    {0, 16, 14},  // ULB
    {1, 15, 21},  // UBR
    {2, 4, 17},   // UFL
    {3, 20, 5},   // URF
    {10, 12, 18}, // DLB, the reference
    {11, 23, 13}, // DBR
    {8, 19, 6},   // DLF
    {9, 7, 22},   // DFR
};
// No row of MOVE_PERMUTATIONS moves stickers 10, 12 and 18, so this corner keeps its place and
// turn through the whole search.
constexpr int kReferenceCorner = 4;
// Colour numbers, not sticker positions: solve() gives 0, 1 and 2 to the colours the reference
// corner shows, and 3 to 5 to the others.
constexpr uint8_t kDown = 0, kBack = 1, kLeft = 2;

// Relies on each turn and its opposite being three apart in the enum: R is 1 and R' is 4, and U'
// (5) gives 8 % 6 = 2, which is U. None must not be passed, since 15 would come out as F.
Move inverse(Move m) {
    return static_cast<Move>((static_cast<int>(m) + 3) % 6);
}

// The clock's starting point is arbitrary, so only the difference between two readings means
// anything.
int64_t steadyMillis() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// The third colour of the one corner that shows both `with` colours and not `without`; none when no or
// several corners do, or the corner repeats a colour.
std::optional<uint8_t> thirdColour(const CubeState& s, uint8_t with1, uint8_t with2, uint8_t without) {
    std::optional<uint8_t> found;
    for (const auto& corner : kCorners) {
        std::array<uint8_t, 3> c{s.colors[corner[0]], s.colors[corner[1]], s.colors[corner[2]]};
        const auto has = [&](uint8_t v) { return std::find(c.begin(), c.end(), v) != c.end(); };
        if (!has(with1) || !has(with2) || has(without)) {
            continue;
        }
        const auto third =
            std::find_if(c.begin(), c.end(), [&](uint8_t v) { return v != with1 && v != with2; });
        if (found || third == c.end() || *third <= kLeft || std::count(c.begin(), c.end(), *third) != 1) {
            return std::nullopt;
        }
        found = *third;
    }
    return found;
}

// Every corner of the solved cube shows up once, each turned, and the twists add up to a whole turn.
bool cornersLegal(const CubeState& s, const CubeState& solved) {
    // Eight places that each match a corner, with no corner matched twice, must between them use
    // all eight.
    std::array<bool, 8> seen{};
    int twist = 0;
    for (const auto& place : kCorners) {
        bool matched = false;
        for (int j = 0; j < 8 && !matched; ++j) {
            for (int t = 0; t < 3 && !matched; ++t) {
                // The stickers are compared in turning order, so a corner with the right colours
                // running the other way round is refused. The value t is how far the corner is
                // turned: it is 1 when its up or down colour sits on the place's second sticker.
                matched = s.colors[place[t]] == solved.colors[kCorners[j][0]] &&
                          s.colors[place[(t + 1) % 3]] == solved.colors[kCorners[j][1]] &&
                          s.colors[place[(t + 2) % 3]] == solved.colors[kCorners[j][2]];
                if (matched) {
                    if (seen[j]) {
                        return false;
                    }
                    seen[j] = true;
                    twist += t;
                }
            }
        }
        if (!matched) {
            return false;
        }
    }
    // Seven corners at home and one turned by one step add up to 1, which no series of turns can
    // undo.
    return twist % 3 == 0;
}

// How a state was first reached: the key of the state before it and the move made there. The root
// of a side carries Move::None, which ends the walk back.
struct Link {
    uint64_t fromState;
    Move fromMove;
};
using Visited = std::unordered_map<uint64_t, Link>;

// One direction of the search: the queue holds states still to be expanded, in order of distance,
// and visited holds every state reached so far, including the root.
struct Side {
    std::deque<CubeState> queue;
    Visited visited;
};

// Moves from the side's root to `key`, in the order they are made from the root.
std::vector<Move> pathFromRoot(const Visited& visited, uint64_t key) {
    std::vector<Move> moves;
    // Walks back from key to the root, so the moves come out last first and are reversed below.
    // The key must be in the map, because the result of find is used without a check.
    for (auto it = visited.find(key); it->second.fromMove != Move::None;
         it = visited.find(it->second.fromState)) {
        moves.push_back(it->second.fromMove);
    }
    std::reverse(moves.begin(), moves.end());
    return moves;
}

std::string joined(const std::vector<Move>& moves) {
    std::string s;
    for (const Move m : moves) {
        if (!s.empty()) {
            s += ' ';
        }
        s += CubeSolver_BiDi_BFS::moveName(m);
    }
    return s;
}

} // namespace

// Builds a new state because the permutation reads stickers that an in-place pass would already
// have overwritten.
CubeState CubeState::applying(Move move) const {
    CubeState next;
    const auto& p = MOVE_PERMUTATIONS[static_cast<int>(move)];
    for (int i = 0; i < 24; ++i) {
        next.colors[i] = colors[p[i]];
    }
    return next;
}

// Looks only for one colour per face, not for particular colours, so a solved cube held in any
// orientation passes.
bool CubeState::isSolved() const {
    for (int face = 0; face < 6; ++face) {
        const auto* c = &colors[face * 4];
        if (c[1] != c[0] || c[2] != c[0] || c[3] != c[0]) {
            return false;
        }
    }
    return true;
}

// Reads the 24 stickers as digits of a base 6 number. With colours 0 to 5 no two states share a
// key, and 6^24 is about 4.7e18, so it fits in 64 bits. The visited maps depend on this, as they
// store keys and not states.
uint64_t CubeState::key() const {
    uint64_t k = 0;
    for (const uint8_t c : colors) {
        k = k * 6 + c;
    }
    return k;
}

std::string CubeState::text() const {
    std::string s = "node[";
    for (int i = 0; i < 24; ++i) {
        s += (i == 0 ? "" : " ") + std::to_string(colors[i]);
    }
    return s + "]";
}

// Takes only the six search moves; None has no entry in the array.
const char* CubeSolver_BiDi_BFS::moveName(Move move) {
    static constexpr const char* kNames[kSearchMoves] = {"F", "R", "U", "F'", "R'", "U'"};
    return kNames[static_cast<int>(move)];
}

CubeSolver_BiDi_BFS::CubeSolver_BiDi_BFS() : CubeSolver_BiDi_BFS(steadyMillis) {}

// Taking the clock from outside lets a caller control how the time limit passes.
CubeSolver_BiDi_BFS::CubeSolver_BiDi_BFS(Clock clock) : clock_(std::move(clock)) {}

std::optional<std::string> CubeSolver_BiDi_BFS::solveWithColorString(std::string_view colorString,
                                                                     bool orderingURFDLB, int64_t timeMax) {
    return solve(colorString, orderingURFDLB, timeMax);
}

std::optional<std::string> CubeSolver_BiDi_BFS::solve(std::string_view colorString, bool orderingURFDLB,
                                                      int64_t timeMax) {
    solverLog("Try solve(colorString: " + std::string(colorString) + "  \n\torderingURFDLB=" +
              (orderingURFDLB ? "true" : "false") + " \n\ttimeMax=" + std::to_string(timeMax));
    std::string chars;
    std::copy_if(colorString.begin(), colorString.end(), std::back_inserter(chars),
                 [](char c) { return c != ' '; });
    std::map<char, int> counts;
    for (const char c : chars) {
        ++counts[c];
    }
    // 24 characters with each one present four times means exactly six colours. Only blanks were
    // dropped, so another separator counts as a colour and makes the input fail.
    if (chars.size() != 24 ||
        std::any_of(counts.begin(), counts.end(), [](auto& e) { return e.second != 4; })) {
        solverLog("Invalid cube colorString input!");
        return std::nullopt;
    }
    if (orderingURFDLB) {
        // Entry i is the input character that goes to sticker i. F comes from 8-11, D from 12-15
        // and R from 4-7, while B is read backwards from 23 to 20, which gives the half turn the
        // state stores it with.
        static constexpr int kFromURFDLB[24] = {0,  1,  2,  3,  8,  9,  10, 11, 12, 13, 14, 15,
                                                23, 22, 21, 20, 16, 17, 18, 19, 4,  5,  6,  7};
        std::string reordered(24, ' ');
        for (int i = 0; i < 24; ++i) {
            reordered[i] = chars[kFromURFDLB[i]];
        }
        chars = reordered;
        solverLog("\tcolorsCharsRordered=" + chars);
    }
    // Whatever colours this corner shows become down, back and left, so the cube may be given in
    // any orientation and with any six letters.
    const auto& reference = kCorners[kReferenceCorner];
    const char d = chars[reference[0]];
    const char b = chars[reference[1]];
    const char l = chars[reference[2]];
    if (d == b || d == l || b == l) {
        return std::nullopt;
    }
    std::map<char, uint8_t> colorChar2FaceletMapper{{d, kDown}, {b, kBack}, {l, kLeft}};
    for (const char c : chars) {
        // The size is taken before the insertion, so the first new colour gets 3, then 4, then 5;
        // a known colour keeps its number.
        colorChar2FaceletMapper.try_emplace(c, static_cast<uint8_t>(colorChar2FaceletMapper.size()));
    }
    std::string mapText;
    for (const auto& [c, v] : colorChar2FaceletMapper) {
        mapText += std::string(1, c) + ":" + std::to_string(v) + " ";
    }
    solverLog("colorChar2FaceletMapper=" + mapText);
    CubeState start;
    for (int i = 0; i < 24; ++i) {
        start.colors[i] = colorChar2FaceletMapper[chars[i]];
    }
    const auto moves = solve_(start, timeMax);
    if (!moves) {
        return std::nullopt;
    }
    return joined(*moves);
}

std::optional<std::vector<Move>> CubeSolver_BiDi_BFS::solve_(const CubeState& startState, int64_t timeMax) {
    // The search needs two different roots. From a solved cube, both sides would reach the state
    // after F and the answer would be F F' instead of no moves.
    if (startState.isSolved()) {
        solverLog("Already solved!");
        return std::vector<Move>{};
    }
    auto moves = bidirectionalSearch_(startState, timeMax);
    if (moves) {
        solverLog("\n\tmoves.count=" + std::to_string(moves->size()) + " \n\tmoves=" + joined(*moves));
    } else {
        solverLog("No solution found!");
    }
    return moves;
}

std::optional<std::vector<Move>> CubeSolver_BiDi_BFS::bidirectionalSearch_(const CubeState& startState,
                                                                           int64_t timeMax) {
    // The corner with back and left but not down is the one above the reference corner, so its
    // third colour belongs on the up face. The corner with down and left but not back gives the
    // front colour in the same way.
    const auto up = thirdColour(startState, kBack, kLeft, kDown);
    const auto front = thirdColour(startState, kDown, kLeft, kBack);
    if (!up || !front || *up == *front) {
        solverLog("Error: color_up_in_solved or color_front_in_solved not solved! \n\tcolor_up_in_solved=" +
                  (up ? std::to_string(*up) : "none") +
                  ", color_front_in_solved=" + (front ? std::to_string(*front) : "none"));
        return std::nullopt;
    }
    // Up and front are two different numbers from 3 to 5, so the sum leaves the remaining one: up
    // 3 and front 5 give right 4.
    const auto right = static_cast<uint8_t>(3 + 4 + 5 - *up - *front);
    CubeState goal;
    // Faces U F D B L R.
    const std::array<uint8_t, 6> faceColour{*up, *front, kDown, kBack, kLeft, right};
    for (int i = 0; i < 24; ++i) {
        // Four stickers per face, so sticker 13 takes faceColour[3], the back colour.
        goal.colors[i] = faceColour[i / 4];
    }
    solverLog("nodeInSolvedState=" + goal.text());
    // A twisted or repeated corner cannot meet the solved state; without this check each side would
    // explore its whole half of the states until the time limit.
    if (!cornersLegal(startState, goal)) {
        solverLog("Error: the corners of the cube cannot be solved!");
        return std::nullopt;
    }

    Side q;
    Side r;
    q.queue.push_back(startState);
    // Only None matters in a root's link; its fromState of 0 is never followed.
    q.visited.emplace(startState.key(), Link{0, Move::None});
    r.queue.push_back(goal);
    r.visited.emplace(goal.key(), Link{0, Move::None});
    const int64_t startTime = clock_();
    const auto elapsed = [&] { return clock_() - startTime; };

    // Expands the first node of `side`; returns the meeting state when a new state is known to the other
    // side.
    const auto expand = [](Side& side, const Visited& other) -> std::optional<CubeState> {
        // One side may run out of states while the other still has some; the loop gives up only
        // when both are empty.
        if (side.queue.empty()) {
            return std::nullopt;
        }
        const CubeState x = side.queue.front();
        side.queue.pop_front();
        const uint64_t xKey = x.key();
        for (int m = 0; m < kSearchMoves; ++m) {
            const CubeState y = x.applying(static_cast<Move>(m));
            const uint64_t yKey = y.key();
            // emplace leaves an existing link alone, so each state keeps the one from its first
            // and shortest route. The state is recorded before the check against the other side
            // because the path is later read from both maps.
            if (side.visited.emplace(yKey, Link{xKey, static_cast<Move>(m)}).second) {
                side.queue.push_back(y);
            }
            if (other.contains(yKey)) {
                return y;
            }
        }
        return std::nullopt;
    };

    for (int64_t n = 0;; ++n) {
        if (q.queue.empty() && r.queue.empty()) {
            return std::nullopt;
        }
        // The clock is read only every 1000 steps, so a search may overrun timeMax a little, and
        // one that ends sooner is never stopped by it.
        if (n > 0 && n % 1000 == 0) {
            solverLog("\t\t[i=" + std::to_string(n) + "]: queue_Q.count=" + std::to_string(q.queue.size()) +
                      ", visited_Q.count=" + std::to_string(q.visited.size()) +
                      ", sum_visited_R_list.count=" + std::to_string(r.visited.size()));
            if (const int64_t ms = elapsed(); ms > timeMax) {
                solverLog("\tTime out but no solution found! \n\t\ttime=" + std::to_string(ms) + "ms");
                return std::nullopt;
            }
        }
        std::optional<CubeState> meeting = expand(q, r.visited);
        if (meeting) {
            solverLog("Solution found! \n\t mid_node -> node_q -> " + meeting->text() +
                      " \n\t\ttime=" + std::to_string(elapsed()) + " ms");
        } else if ((meeting = expand(r, q.visited))) {
            solverLog("\tSolution found! \n\t\tmid_node -> " + meeting->text() + " \n\t\tsolved_node=" +
                      goal.text() + ", \n\t\ttime=" + std::to_string(elapsed()) + " ms");
        }
        if (meeting) {
            const uint64_t key = meeting->key();
            // The scrambled side's moves are used as they are. The solved side's lead away from
            // the goal, so they are reversed and inverted: U on the first side and F R on the
            // second give U R' F'.
            std::vector<Move> moves = pathFromRoot(q.visited, key);
            std::vector<Move> back = pathFromRoot(r.visited, key);
            std::reverse(back.begin(), back.end());
            for (const Move m : back) {
                moves.push_back(inverse(m));
            }
            return moves;
        }
    }
}
