/*
 * Reads stored values and text without converting between types, and adds without overflow.
 * Failure comes back as nullopt, so the caller chooses the fallback.
 */
#include "ads/StrictNumbers.h"

#include <charconv>
#include <limits>

std::optional<std::int64_t> storedInteger(const foundation::DefaultsStore& store, const std::string& key) {
    const auto object = store.objectForKey(key);
    if (!object)
        return std::nullopt;
    // Matches the exact type held: a stored true is not read as 1.
    if (const auto* value = std::get_if<std::int64_t>(&object->value))
        return *value;
    return std::nullopt;
}

std::optional<bool> storedBool(const foundation::DefaultsStore& store, const std::string& key) {
    const auto object = store.objectForKey(key);
    if (!object)
        return std::nullopt;
    if (const auto* value = std::get_if<bool>(&object->value))
        return *value;
    return std::nullopt;
}

std::optional<std::int64_t> parseWholeNumber(std::string_view text) {
    // from_chars takes a leading '-' but not '+', and stops quietly at the first non-figure: both are
    // handled here so that only sign-and-figures text counts.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        // Without this check "+-5" would parse as -5 once the plus is removed.
        if (!text.empty() && text.front() == '-')
            return std::nullopt;
    }
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Both tests are needed: empty or too large input sets the error, while "42 " parses without
    // one but ends before the space.
    if (error != std::errc{} || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

std::int64_t saturatingAdd(std::int64_t a, std::int64_t b) {
    std::int64_t sum = 0;
    if (!__builtin_add_overflow(a, b, &sum))
        return sum;
    // A sum overflows only when both terms have the same sign, so the sign of b tells which end
    // was passed: the maximum plus 1 stays at the maximum.
    return b > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
}
