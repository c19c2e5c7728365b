/*
 * Checks the JSON reader and writer by parsing text, writing it back and looking up values, then
 * by feeding text that must be refused with std::invalid_argument.
 */
#include "model/JsonValue.h"

#include <cmath>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

TEST(JsonValue, ReadsAndWritesBackCompactly) {
    const JsonValue value = JsonValue::parse(" { \"a\" : [1, -0, 2.5e-3, true, false, null], \"b\": {\"c\": "
                                             "\"x\\\"\\\\\\/\\n\\u00e9\\ud83d\\ude00\"} } ");
    EXPECT_EQ(value.write(), "{\"a\":[1,-0,2.5e-3,true,false,null],\"b\":{\"c\":\"x\\\"\\\\/\\u000aé😀\"}}");
    EXPECT_EQ(JsonValue::parse(value.write()).write(), value.write());
    EXPECT_EQ(*value.find("b")->find("c")->asString(), "x\"\\/\né😀");
    EXPECT_EQ(value.find("z"), nullptr);
}

TEST(JsonValue, NumbersKeepTheirExactValue) {
    // This is 2^53 + 1, which a double can't hold, so a detour through floating point would show.
    EXPECT_EQ(JsonValue::parse("9007199254740993").asInt64(), 9007199254740993);
    EXPECT_EQ(JsonValue::parse("-7").asInt64(), -7);
    // Integers are recognised by their spelling: 1.0 and 1e2 are refused although their values are
    // whole.
    EXPECT_FALSE(JsonValue::parse("1.0").asInt64().has_value());
    EXPECT_FALSE(JsonValue::parse("1e2").asInt64().has_value());
    EXPECT_FALSE(JsonValue::parse("99999999999999999999").asInt64().has_value());
    EXPECT_FALSE(JsonValue::parse("\"1\"").asInt64().has_value());
    EXPECT_FALSE(JsonValue::parse("1e60").asFloat().has_value());
    for (const float f : {0.70710677f, -0.0f, 1.0f / 3.0f, -0.99999988f, 1e-30f}) {
        const std::optional<float> back = JsonValue::parse(JsonValue::real(f).write()).asFloat();
        ASSERT_TRUE(back.has_value());
        // -0.0f equals 0.0f in a comparison, so the sign needs its own check.
        EXPECT_EQ(std::signbit(*back), std::signbit(f));
        EXPECT_EQ(*back, f);
    }
    EXPECT_THROW(JsonValue::real(std::nanf("")), std::invalid_argument);
}

TEST(JsonValue, MalformedDocumentsAreRefused) {
    const char* documents[] = {
        "",
        "{",
        "[1,]",
        "{\"a\":1,}",
        "{\"a\":1 \"b\":2}",
        "{\"a\":1,\"a\":2}",
        "01",
        "1.",
        "-",
        "+1",
        ".5",
        "1e",
        "NaN",
        "tru",
        "nul",
        "\"abc",
        "\"a\\x\"",
        "\"\\ud800\"",
        "\"\\udc00\"",
        "\"\x01\"",
        "[1] [2]",
        "{1:2}",
        "\"\\u12\"",
    };
    for (const char* document : documents) {
        EXPECT_THROW(JsonValue::parse(document), std::invalid_argument) << document;
    }
    // Nesting is limited to 64 levels, and both sides of the limit are tested.
    EXPECT_THROW(JsonValue::parse(std::string(65, '[') + std::string(65, ']')), std::invalid_argument);
    EXPECT_NO_THROW(JsonValue::parse(std::string(64, '[') + std::string(64, ']')));
}

TEST(JsonValue, ALargeObjectIsReadWholeAndADuplicateKeyFoundAnywhere) {
    // The closing brace is left off so that the same text can be finished two ways, once cleanly
    // and once with a repeat of an early key.
    std::string document = "{";
    for (int key = 0; key < 40000; ++key) {
        document += (key ? ",\"" : "\"") + std::to_string(key) + "\":" + std::to_string(key);
    }
    const JsonValue object = JsonValue::parse(document + "}");
    ASSERT_EQ(object.asObject()->size(), 40000u);
    EXPECT_EQ(object.asObject()->back().first, "39999");
    try {
        JsonValue::parse(document + ",\"1\":0}");
        ADD_FAILURE() << "a repeated key was accepted";
    } catch (const std::invalid_argument& error) {
        EXPECT_NE(std::string(error.what()).find("duplicate key \"1\""), std::string::npos) << error.what();
    }
}

} // namespace
