/*
 * Tests the 3x3 search from facelet string to move text: which strings are refused and with what
 * code, how the depth and time limits act, what the verbose flags print, and that two solves never
 * overlap. Where timing decides the outcome, the test hands the search its own clock, so the
 * result depends on clock reads and not on the speed of the machine.
 */
#include "solvers/TPSearch.h"

#include "CubeStates.h"
#include "ModelCheck.h"
#include "solvers/TPUtil.h"

#include <atomic>
#include <condition_variable>
#include <gtest/gtest.h>
#include <limits>
#include <mutex>
#include <thread>

namespace {

using solvercheck::moveCount;
using solvercheck::randomFacelets;
using solvercheck::solvesInPlace;

// Nine letters per face in the order U, R, F, D, L, B, so sticker s of face f is at 9 * f + s:
// index 20 is the third sticker of F.
const std::string kSolved = "UUUUUUUUURRRRRRRRRFFFFFFFFFDDDDDDDDDLLLLLLLLLBBBBBBBBB";

std::string swapped(std::string f, int a, int b) {
    std::swap(f[a], f[b]);
    return f;
}

// Moves are multiplied in from the right, so they act in list order: {0, 3} is U, then R. moveCube
// must be filled before the first call.
std::string turned(const std::vector<int>& moves) {
    TPCubieCube cube;
    for (const int m : moves) {
        TPCubieCube next;
        TPCubieCube::CornMult(cube, TPCubieCube::moveCube[m], next);
        TPCubieCube::EdgeMult(cube, TPCubieCube::moveCube[m], next);
        cube = next;
    }
    return TPUtil::toFaceCube(cube);
}

// A clock that moves on by a fixed step each time it is read.
struct SteppingClock {
    int64_t now = 0;
    int64_t step = 0;
    int reads = 0;
    // The returned function refers to this object, which must outlive the search using it. Time
    // moves before it is returned: from 0 with step 1, the first read gives 1.
    TPSearch::Clock clock() {
        return [this] {
            ++reads;
            return now += step;
        };
    }
};

class TPSearchTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { TPCubieCube::initAllOnce_(); }
    TPSearch search;
};

TEST_F(TPSearchTest, BadFaceletStringsGetTheirErrorCode) {
    // Swapping two pieces leaves every piece, twist and flip valid but makes the corner and edge
    // parities differ, which no sequence of turns can do.
    TPCubieCube twoCorners;
    std::swap(twoCorners.cp[0], twoCorners.cp[1]);
    TPCubieCube twoEdges;
    std::swap(twoEdges.ep[0], twoEdges.ep[1]);
    const struct {
        const char* name;
        std::string facelets;
        const char* result;
    } cases[] = {
        {"53 characters", kSolved.substr(0, 53), "Error 1"},
        {"a seventh letter", kSolved.substr(0, 53) + "X", "Error 1"},
        {"a colour ten times", "R" + kSolved.substr(1), "Error 1"},
        {"an edge showing up and down", swapped(kSolved, 10, 28), "Error 2"},
        {"a flipped edge", swapped(kSolved, 5, 10), "Error 3"},
        {"a corner showing right twice", swapped(kSolved, 9, 18), "Error 4"},
        {"a twisted corner",
         [] {
             // Places 8, 9 and 20 are the stickers of the corner where U, R and F meet. They now
             // read R, F, U: the right piece, turned in its place.
             std::string f = kSolved;
             f[8] = 'R', f[9] = 'F', f[20] = 'U';
             return f;
         }(),
         "Error 5"},
        {"two corners swapped", TPUtil::toFaceCube(twoCorners), "Error 6"},
        {"two edges swapped", TPUtil::toFaceCube(twoEdges), "Error 6"},
        // These pass every piece count and read as real cubes; only the stickers give them away.
        {"corner up and edge right stickers swapped", swapped(kSolved, 8, 10), "Error 2"},
        {"up and down stickers of two corners swapped", swapped(kSolved, 8, 29), "Error 4"},
        {"up and down stickers of far corners swapped", swapped(kSolved, 0, 27), "Error 4"},
    };
    for (const auto& c : cases) {
        // The numbers are the depth limit, the time-out, the minimum time and the verbose flags. A
        // refusal comes back as the result text.
        EXPECT_EQ(search.solutionForFacelets(c.facelets, 20, 5000, 0, 0), c.result) << c.name;
    }
}

// Every exchange of two different stickers of the solved cube is impossible and must be refused.
TEST_F(TPSearchTest, EverySwapOfTwoStickersIsRefused) {
    TPCubieCube cube;
    for (int a = 0; a < 54; ++a) {
        for (int b = a + 1; b < 54; ++b) {
            // Of the 1431 pairs, 216 join equal letters and change nothing, so 1215 swaps are
            // tested, centre stickers included.
            if (kSolved[a] != kSolved[b]) {
                EXPECT_NE(TPSearch::verify(swapped(kSolved, a, b), cube), 0) << a << " " << b;
            }
        }
    }
    // A verify() that refused everything would pass the loop above, so real cubes must be accepted
    // as well.
    std::mt19937_64 rng(3);
    for (int i = 0; i < 2000; ++i) {
        ASSERT_EQ(TPSearch::verify(randomFacelets(rng), cube), 0);
    }
}

TEST_F(TPSearchTest, LettersOtherThanFaceNamesWork) {
    std::string f = turned({0, 3});
    for (char& c : f) {
        // The search has to work out the faces from the string itself, yet its answer keeps the
        // usual move names.
        c = "abcdef"[std::string("URFDLB").find(c)];
    }
    SteppingClock frozen;
    EXPECT_EQ(TPSearch(frozen.clock()).solutionForFacelets(f, 20, 1, 1, 0), "R' U' ");
}

TEST_F(TPSearchTest, LimitsGiveTheirResults) {
    EXPECT_EQ(search.solutionForFacelets(kSolved, 20, 5000, 0, 0), "");
    EXPECT_EQ(search.solutionForFacelets(turned({0}), 20, 5000, 0, 0), "U' ");
    EXPECT_EQ(search.solutionForFacelets(kSolved, 20, 0, 0, 0), "Error 8");
    // R U cannot be undone in one move, so depth 1 is too small, and a negative depth gives the
    // same code. Depth 0 still suffices for a solved cube, which needs no moves.
    EXPECT_EQ(search.solutionForFacelets(turned({3, 0}), 1, 5000, 0, 0), "Error 7");
    EXPECT_EQ(search.solutionForFacelets(turned({3, 0}), -4, 5000, 0, 0), "Error 7");
    EXPECT_EQ(search.solutionForFacelets(kSolved, 0, 5000, 0, 0), "");
}

TEST_F(TPSearchTest, HugeLimitsNeitherOverflowNorCutTheSearch) {
    // The clock starts at half the largest int64_t, so adding forever to it does not fit in the
    // type. A deadline that wrapped round would lie in the past and end the search at once.
    SteppingClock clock{std::numeric_limits<int64_t>::max() / 2, 1};
    TPSearch s(clock.clock());
    const std::string f = turned({3, 7, 14});
    const int64_t forever = std::numeric_limits<int64_t>::max();
    const std::string result = s.solutionForFacelets(f, std::numeric_limits<int>::max(), forever, forever, 0);
    EXPECT_TRUE(solvesInPlace(3, f, result)) << result;
    EXPECT_EQ(moveCount(result), 3);
    EXPECT_EQ(s.solutionForFacelets(f, 20, std::numeric_limits<int64_t>::min(), 0, 0), "Error 8");
}

TEST_F(TPSearchTest, MinimumTimeIsCutToTheTimeOut) {
    std::mt19937_64 rng(11);
    const std::string f = randomFacelets(rng);
    // Read 1 returns 1, which puts the time-out at 2001, and read 2001 returns just that. Without
    // the cut, the minimum time of 100000 could keep the search going far beyond it.
    SteppingClock clock{0, 1};
    TPSearch s(clock.clock());
    const std::string result = s.solutionForFacelets(f, 21, 2000, 100000, 0);
    ASSERT_FALSE(result.starts_with("Error")) << result;
    EXPECT_TRUE(solvesInPlace(3, f, result));
    // One read sets the deadlines; every later read is a phase-1 goal, the last one past the time-out.
    EXPECT_EQ(clock.reads, 2001);
}

TEST_F(TPSearchTest, RandomCubesAreSolvedWithinTheDepthLimit) {
    // A clock that stands still: no time-out, and the first solution ends the search.
    SteppingClock frozen;
    TPSearch s(frozen.clock());
    std::mt19937_64 rng(1);
    for (int i = 0; i < 120; ++i) {
        const int maxDepth = i < 100 ? 21 : 20;
        const std::string f = randomFacelets(rng);
        const std::string result = s.solutionForFacelets(f, maxDepth, 1, 0, 0);
        ASSERT_FALSE(result.starts_with("Error")) << f << " " << result;
        EXPECT_TRUE(solvesInPlace(3, f, result)) << f << " " << result;
        EXPECT_LE(moveCount(result), maxDepth) << result;
        EXPECT_EQ(result.back(), ' ');
    }
}

// With a minimum time that never passes the search runs until no shorter solution is possible.
TEST_F(TPSearchTest, ShortScramblesNeverComeBackLonger) {
    std::mt19937_64 rng(5);
    std::uniform_int_distribution<int> anyMove(0, 17);
    SteppingClock frozen;
    TPSearch s(frozen.clock());
    for (int length = 1; length <= 9; ++length) {
        for (int i = 0; i < 6; ++i) {
            std::vector<int> moves;
            for (int k = 0; k < length; ++k) {
                moves.push_back(anyMove(rng));
            }
            const std::string f = turned(moves);
            const std::string result = s.solutionForFacelets(f, 20, 1, 1, 0);
            ASSERT_TRUE(solvesInPlace(3, f, result)) << result;
            // The scramble undone backwards is a solution of its own length, so the length is an
            // upper bound. Drawn moves may cancel, as U and U' do, hence no equality.
            EXPECT_LE(moveCount(result), length) << f << " " << result;
        }
    }
}

// All six start states of the superflip are the same, so only one is searched.
TEST_F(TPSearchTest, SymmetricCubeIsSolved) {
    // Solved, but with all twelve edges flipped in place; twelve is even, so the cube is legal. It
    // is known to need 20 face turns.
    TPCubieCube superflip;
    superflip.eo.fill(1);
    const std::string f = TPUtil::toFaceCube(superflip);
    SteppingClock frozen;
    const std::string result = TPSearch(frozen.clock()).solutionForFacelets(f, 21, 1, 0, 0);
    EXPECT_TRUE(solvesInPlace(3, f, result)) << result;
    EXPECT_LE(moveCount(result), 21);
}

TEST_F(TPSearchTest, VerboseFlagsMarkPhasesInvertAndCount) {
    const std::string f = turned({0, 3});
    SteppingClock frozen;
    TPSearch s(frozen.clock());
    // The flags are bits: 1 puts a dot between the phases, 2 prints the inverse, here the scramble
    // itself, and 4 adds the length. On the frozen clock the minimum time of 1 never passes, so
    // the shortest solution is printed.
    EXPECT_EQ(s.solutionForFacelets(f, 20, 1, 1, 1), "R' . U' ");
    EXPECT_EQ(s.solutionForFacelets(f, 20, 1, 1, 2), "U R ");
    EXPECT_EQ(s.solutionForFacelets(f, 20, 1, 1, 4), "R' U' (2f)");
    // Read backwards, the phases keep their separator between them.
    EXPECT_EQ(s.solutionForFacelets(f, 20, 1, 1, 3), "U . R ");
}

// Two solves started together on two threads: every clock read of one comes before every read of the
// other, because the second waits for the whole of the first.
TEST(TPSearchConcurrency, TwoSolvesNeverInterleave) {
    std::mutex logLock;
    std::vector<char> log;
    std::mutex gateLock;
    std::condition_variable gate;
    bool firstInside = false;
    bool secondCalling = false;

    // Each solver gets its own now, copied into its lambda, while the log and the gate are shared
    // by reference and must live until both threads are joined.
    const auto clockFor = [&](char who) {
        return [&, who, now = int64_t{0}]() mutable {
            {
                const std::lock_guard guard(logLock);
                log.push_back(who);
            }
            if (who == 'a') {
                // The first solve halts inside its first clock read until the other thread is
                // about to call, so the two really overlap. secondCalling then stays true, and
                // later reads pass without waiting.
                std::unique_lock lock(gateLock);
                firstInside = true;
                gate.notify_all();
                gate.wait(lock, [&] { return secondCalling; });
            }
            return ++now;
        };
    };
    std::mt19937_64 rng(9);
    const std::string fa = randomFacelets(rng);
    const std::string fb = randomFacelets(rng);
    std::string ra, rb;
    std::thread a([&] { ra = TPSearch(clockFor('a')).solutionForFacelets(fa, 20, 100000, 300, 0); });
    std::thread b([&] {
        {
            std::unique_lock lock(gateLock);
            gate.wait(lock, [&] { return firstInside; });
            secondCalling = true;
            gate.notify_all();
        }
        rb = TPSearch(clockFor('b')).solutionForFacelets(fb, 20, 100000, 300, 0);
    });
    a.join();
    b.join();
    EXPECT_TRUE(solvesInPlace(3, fa, ra)) << ra;
    EXPECT_TRUE(solvesInPlace(3, fb, rb)) << rb;
    const auto firstB = std::find(log.begin(), log.end(), 'b');
    // At one tick a read, the first solve needs more than 300 reads to pass its minimum time, and
    // they must all come before b's first entry. The log needs no lock here because both threads
    // have ended.
    EXPECT_GT(firstB - log.begin(), 300);
    EXPECT_EQ(std::find(firstB, log.end(), 'a'), log.end());
}

} // namespace
