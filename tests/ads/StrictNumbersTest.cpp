/*
 * Checks three helpers that read numbers without leniency: text parsing into 64-bit integers,
 * typed reads from the defaults store, and addition that stops at the range ends. Rejected input
 * is expected as an empty optional, so it can't be confused with a real 0 or false. The store test
 * runs on a temporary file, which keeps its keys away from other tests.
 */
#include "ads/StrictNumbers.h"

#include "TemporaryDefaults.h"

#include <gtest/gtest.h>
#include <limits>

namespace {

TEST(StrictNumbers, WholeNumbersAreSignAndFiguresOnly) {
    const struct {
        const char* text;
        std::optional<std::int64_t> expected;
    } cases[] = {
        {"42", 42},
        {"+42", 42},
        {"-5", -5},
        {"0", 0},
        {"9223372036854775807", std::numeric_limits<std::int64_t>::max()},
        {"-9223372036854775808", std::numeric_limits<std::int64_t>::min()},
        {"9223372036854775808", std::nullopt},
        {"", std::nullopt},
        {" 42", std::nullopt},
        {"42 ", std::nullopt},
        {"1.2", std::nullopt},
        {"+", std::nullopt},
        {"-", std::nullopt},
        {"+-5", std::nullopt},
        {"++5", std::nullopt},
        {"0x10", std::nullopt},
        {"NO", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(parseWholeNumber(c.text), c.expected) << '"' << c.text << '"';
}

TEST(StrictNumbers, OnlyAStoredValueOfTheRightTypeCounts) {
    TemporaryDefaults defaults;
    auto& store = defaults.store();
    store.setInteger("int", 7);
    // The leading space and the words below are text a lenient reader might turn into 42, false or
    // true.
    store.setString("text42", " 42");
    store.setString("textNO", "NO");
    store.setString("textYES", "YES");
    store.setBool("yes", true);
    store.setDouble("half", 2.5);

    EXPECT_EQ(storedInteger(store, "int"), 7);
    EXPECT_EQ(storedInteger(store, "absent"), std::nullopt);
    EXPECT_EQ(storedInteger(store, "text42"), std::nullopt);
    EXPECT_EQ(storedInteger(store, "yes"), std::nullopt);
    EXPECT_EQ(storedInteger(store, "half"), std::nullopt);

    EXPECT_EQ(storedBool(store, "yes"), true);
    EXPECT_EQ(storedBool(store, "textNO"), std::nullopt);
    EXPECT_EQ(storedBool(store, "textYES"), std::nullopt);
    EXPECT_EQ(storedBool(store, "int"), std::nullopt);
}

TEST(StrictNumbers, AdditionHoldsAtTheEndsOfTheRange) {
    constexpr auto max = std::numeric_limits<std::int64_t>::max();
    constexpr auto min = std::numeric_limits<std::int64_t>::min();
    EXPECT_EQ(saturatingAdd(2, 3), 5);
    // max + 3 would overflow a signed integer, so the result stays at max; max - 1 is in range and
    // comes out exact.
    EXPECT_EQ(saturatingAdd(max, 3), max);
    EXPECT_EQ(saturatingAdd(min, -1), min);
    EXPECT_EQ(saturatingAdd(max, -1), max - 1);
}

} // namespace
