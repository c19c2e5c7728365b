#pragma once

#include "platform/foundation/DefaultsStore.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Counters, triggers and build numbers come from a file the user can edit, so they are read strictly: a
// stored value counts only when it has the expected type ("NO" is not a boolean, " 42" is not a number), and
// text is a whole number only as an optional sign followed by decimal figures that fit in 64 bits.

// The integer stored under `key`, or nullopt when the key is absent or holds another type.
std::optional<std::int64_t> storedInteger(const foundation::DefaultsStore& store, const std::string& key);

// The boolean stored under `key`, or nullopt when the key is absent or holds another type.
std::optional<bool> storedBool(const foundation::DefaultsStore& store, const std::string& key);

// "42", "+42" and "-5" parse; "", " 42", "42 ", "1.2" and values beyond 64 bits do not.
std::optional<std::int64_t> parseWholeNumber(std::string_view text);

// a + b, held at the ends of the 64-bit range instead of overflowing (hand-edited counters can be huge).
std::int64_t saturatingAdd(std::int64_t a, std::int64_t b);
