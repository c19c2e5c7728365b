#include "solvers/DepthTables.h"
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

class FirstSolutions : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        exact_ = new cubie::DepthTables();
        exact_->prepare(cubie::cachedDepthTables(TABLE_CACHE_FOLDER, cubie::buildThreads()));
        ASSERT_TRUE(exact_->wait());
    }
    static void TearDownTestSuite() { delete exact_; }

    template <typename Search> static void expectTheFirstSolutionsOfBefore(const cubie::DepthTables& depths) {
        const std::vector<FirstSolution> cases = firstSolutions();
        ASSERT_EQ(cases.size(), 302u);
        Search search(frozen, depths);
        for (const FirstSolution& c : cases) {
            EXPECT_EQ(search.solutionForFacelets(c.facelets, c.maxDepth, 1, 0, 0), c.solution)
                << c.facelets << " " << c.maxDepth;
        }
    }

    static inline cubie::DepthTables* exact_ = nullptr;
    // Never prepared: the searches keep to their own tables.
    static inline const cubie::DepthTables none_;
};

TEST_F(FirstSolutions, TheThreeByThreeSolverFindsTheSameWithTheExactTables) {
    expectTheFirstSolutionsOfBefore<TPSearch>(*exact_);
}

TEST_F(FirstSolutions, TheSecondSolverFindsTheSameWithTheExactTables) {
    expectTheFirstSolutionsOfBefore<four::Search>(*exact_);
}

TEST_F(FirstSolutions, TheThreeByThreeSolverFindsTheSameWithItsOwnTables) {
    expectTheFirstSolutionsOfBefore<TPSearch>(none_);
}

} // namespace
