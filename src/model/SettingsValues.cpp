/*
 * Each read fetches its entry from the standard defaults store anew, with nothing cached, and
 * accepts it only in a type and range the caller can use. An entry that fails is logged through
 * logUnusable and left in the store as it is, so the line appears again at the next read. The
 * writes go straight to the store, in forms that the matching reads accept.
 */
#include "model/SettingsValues.h"

#include "platform/foundation/DefaultsStore.h"
#include "platform/foundation/Log.h"

#include <cmath>
#include <optional>

using foundation::DefaultsStore;
using foundation::DefaultsValue;

namespace settings_values {

namespace {

void logUnusable(const std::string& key) {
    foundation::logLine("Settings:: the stored value of \"" + key + "\" is not usable; using the default");
}

// Takes the two numeric types only, so a stored bool gives nothing here. The value must also stay
// finite as a float, since readFloat and readVector3f narrow it: 1e300 is a finite double but lies
// beyond the float range.
std::optional<double> finiteNumber(const DefaultsValue& value) {
    double number = 0;
    if (const auto* d = std::get_if<double>(&value.value)) {
        number = *d;
    } else if (const auto* i = std::get_if<std::int64_t>(&value.value)) {
        number = static_cast<double>(*i);
    } else {
        return std::nullopt;
    }
    if (!std::isfinite(number) || !std::isfinite(static_cast<float>(number))) {
        return std::nullopt;
    }
    return number;
}

} // namespace

bool readBool(const std::string& key, bool fallback) {
    const auto stored = DefaultsStore::standard().objectForKey(key);
    if (!stored) {
        return fallback;
    }
    if (const bool* value = std::get_if<bool>(&stored->value)) {
        return *value;
    }
    // A flag written as a number (0 or 1, by hand or by another program) means what the number says.
    if (const auto number = finiteNumber(*stored)) {
        return *number != 0.0;
    }
    logUnusable(key);
    return fallback;
}

float readFloat(const std::string& key, float fallback) {
    const auto stored = DefaultsStore::standard().objectForKey(key);
    if (!stored) {
        return fallback;
    }
    if (const auto number = finiteNumber(*stored)) {
        return static_cast<float>(*number);
    }
    logUnusable(key);
    return fallback;
}

ZZVector3f readVector3f(const std::string& key, ZZVector3f fallback) {
    const auto stored = DefaultsStore::standard().objectForKey(key);
    if (!stored) {
        return fallback;
    }
    const auto* array = std::get_if<foundation::DefaultsArray>(&stored->value);
    if (array && array->size() == 3) {
        const auto x = finiteNumber((*array)[0]);
        const auto y = finiteNumber((*array)[1]);
        const auto z = finiteNumber((*array)[2]);
        // All three or none: one bad element rejects the whole vector, so stored parts never mix
        // with parts of the fallback.
        if (x && y && z) {
            return {static_cast<float>(*x), static_cast<float>(*y), static_cast<float>(*z)};
        }
    }
    logUnusable(key);
    return fallback;
}

void writeBool(const std::string& key, bool value) {
    DefaultsStore::standard().setBool(key, value);
}

// Widening a float to a double is exact, so the cast in readFloat gives back the same finite
// value.
void writeFloat(const std::string& key, float value) {
    DefaultsStore::standard().setDouble(key, value);
}

// The order x, y, z must match the indexes that readVector3f uses.
void writeVector3f(const std::string& key, ZZVector3f value) {
    DefaultsStore::standard().setArray(key, {DefaultsValue{double{value.x}}, DefaultsValue{double{value.y}},
                                             DefaultsValue{double{value.z}}});
}

} // namespace settings_values
