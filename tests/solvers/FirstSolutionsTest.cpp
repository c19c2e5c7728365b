#include "TestTables.h"
#include "solvers/TPSearch.h"
#include "solvers/four/Search.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace {

// A cube, the depth limit and the first solution both searches found for it before the exact distance
// tables existed. A stronger bound that is still a true lower bound, with the move order unchanged, skips
// only turns that lead nowhere, so the first solution found must stay the same.
struct FirstSolution {
    std::string facelets;
    int maxDepth = 0;
    std::string solution;
};

std::vector<FirstSolution> firstSolutions() {
    std::ifstream in(FIRST_SOLUTIONS_FILE);
    std::vector<FirstSolution> cases;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        FirstSolution c;
        fields >> c.facelets >> c.maxDepth;
        fields.get();
        std::getline(fields, c.solution);
        cases.push_back(c);
    }
    return cases;
}

// A clock that stands still: the time-out never strikes and the first solution ends the search.
int64_t frozen() {
    return 0;
}

template <typename Search> void expectTheFirstSolutionsOfBefore(const cubie::DepthTables& depths) {
    const std::vector<FirstSolution> cases = firstSolutions();
    ASSERT_EQ(cases.size(), 302u);
    Search search(frozen, depths);
    for (const FirstSolution& c : cases) {
        EXPECT_EQ(search.solutionForFacelets(c.facelets, c.maxDepth, 1, 0, 0), c.solution)
            << c.facelets << " " << c.maxDepth;
    }
}

TEST(FirstSolutions, TheThreeByThreeSolverFindsTheSameWithTheExactTables) {
    ASSERT_TRUE(testTables().wait());
    expectTheFirstSolutionsOfBefore<TPSearch>(testTables());
}

TEST(FirstSolutions, TheSecondSolverFindsTheSameWithTheExactTables) {
    ASSERT_TRUE(testTables().wait());
    expectTheFirstSolutionsOfBefore<four::Search>(testTables());
}

// Never prepared: the search keeps to its own tables.
TEST(FirstSolutions, TheThreeByThreeSolverFindsTheSameWithItsOwnTables) {
    const cubie::DepthTables none;
    expectTheFirstSolutionsOfBefore<TPSearch>(none);
}

} // namespace
