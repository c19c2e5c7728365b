/*
 * Pins down the small helpers of the 4x4 solver with worked values: reading move text, four-way
 * swaps, permutation parity and the combination coordinate.
 */
#include "solvers/four/Util.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace four;

// Numbers are 3 * axis + power, and wide turns start at 18, so Rw' is 18 + 3 + 2 = 23. A small
// letter also means a wide turn.
TEST(Util4, TomoveReadsMovesAndSkipsSeparators) {
    const struct {
        std::string text;
        std::vector<int> moves;
    } cases[] = {
        {"U R2 F' Uw2 Rw'", {0, 4, 8, 19, 23}},
        {"U2 . R", {1, 3}},
        {"R U . F2 D' ", {3, 0, 7, 11}},
        {"  B   L2  ", {15, 13}},
        {"u r2 f'", {18, 22, 26}},
        {"", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Util::tomove(c.text), c.moves) << c.text;
}

TEST(Util4, SwapKindsAreFourCycleInverseCycleAndDoubleSwap) {
    const std::vector<int> start{10, 11, 12, 13, 14};
    std::vector<int> a = start;
    Util::swap(a.data(), 0, 1, 2, 4, 0);
    EXPECT_EQ(a, (std::vector<int>{14, 10, 11, 13, 12}));
    // Kind 2 undoes the cycle of kind 0. Kind 1 exchanges first with third and second with fourth,
    // so it undoes itself, and kind 3 changes nothing.
    Util::swap(a.data(), 0, 1, 2, 4, 2);
    EXPECT_EQ(a, start);
    Util::swap(a.data(), 0, 1, 2, 4, 1);
    EXPECT_EQ(a, (std::vector<int>{12, 14, 10, 13, 11}));
    Util::swap(a.data(), 0, 1, 2, 4, 1);
    EXPECT_EQ(a, start);
    Util::swap(a.data(), 0, 1, 2, 4, 3);
    EXPECT_EQ(a, start);
}

TEST(Util4, ParityCountsInversions) {
    const int odd[]{1, 0, 2}, even[]{2, 0, 1};
    EXPECT_EQ(Util::parity(odd, 3), 1);
    EXPECT_EQ(Util::parity(even, 3), 0);
}

TEST(Util4, CombinationCoordinateRoundTripsForEveryValueAndGroup) {
    for (const int mask : {0, 4, 8})
        for (int idx = 0; idx < 24 * 512; ++idx) {
            // The low nine bits number the choice of 4 places out of 12, which has 495 values, so
            // 495 to 511 stand for nothing. The upper part runs through the 24 orders.
            if ((idx & 511) >= 495)
                continue;
            int arr[12];
            Util::setComb(arr, idx, mask);
            ASSERT_EQ(Util::getComb(arr, mask), idx) << mask;
        }
}
