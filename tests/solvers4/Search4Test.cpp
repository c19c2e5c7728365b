#include "StickerCube4.h"
#include "solvers/four/Search4.h"

#include <gtest/gtest.h>

#include <chrono>
#include <random>

using namespace four;

TEST(Search4, SmokeRandom) {
    auto t0 = std::chrono::steady_clock::now();
    Search4::initTable();
    printf("build %.0f ms\n", std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    std::mt19937 rng(1);
    for (int n = 0; n < 5; ++n) {
        test4::StickerCube4 s;
        for (int i = 0; i < 60; ++i)
            s.move(rng() % 36);
        Search4 search;
        t0 = std::chrono::steady_clock::now();
        const std::string sol = search.solutionForFacelets(s.letters());
        printf("%.0f ms: %s\n", std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count(), sol.c_str());
        ASSERT_TRUE(s.apply(sol));
        EXPECT_TRUE(s.solved());
    }
}
