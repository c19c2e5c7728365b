/*
 * Each accessor looks its field up through member(), checks type, size and range in that order,
 * and reports the first mismatch through fail(), which always throws. Code after a fail() call can
 * therefore rely on the check having passed.
 */
#include "model/ArchiveReader.h"

#include <stdexcept>

// Only a reference to the value is kept, so the JSON document must outlive the reader. The message
// uses m_path because the parameter has already been moved from.
ArchiveReader::ArchiveReader(const JsonValue& value, std::string path)
    : m_value(value), m_path(std::move(path)) {
    if (value.asObject() == nullptr) {
        throw std::invalid_argument("Error: archive field " + m_path + " is not an object");
    }
}

std::string ArchiveReader::pathOf(std::string_view key) const {
    return m_path + "." + std::string(key);
}

void ArchiveReader::fail(std::string_view key, const std::string& what) const {
    throw std::invalid_argument("Error: archive field " + pathOf(key) + " " + what);
}

const JsonValue& ArchiveReader::member(std::string_view key) const {
    const JsonValue* value = m_value.find(key);
    if (value == nullptr) {
        fail(key, "is missing");
    }
    return *value;
}

// Both limits are allowed values. With limits 0 and 5, a 6 in field "size" of "model" gives
// "Error: archive field model.size is 6, must in 0..5".
int64_t ArchiveReader::integer(std::string_view key, int64_t min, int64_t max) const {
    const auto value = member(key).asInt64();
    if (!value) {
        fail(key, "is not an integer");
    }
    if (*value < min || *value > max) {
        fail(key, "is " + std::to_string(*value) + ", must in " + std::to_string(min) + ".." +
                      std::to_string(max));
    }
    return *value;
}

const JsonValue::Array& ArchiveReader::array(std::string_view key) const {
    const JsonValue::Array* items = member(key).asArray();
    if (items == nullptr) {
        fail(key, "is not an array");
    }
    return *items;
}

// The size must match exactly; a longer array is refused, not cut.
const JsonValue::Array& ArchiveReader::sizedArray(std::string_view key, size_t count) const {
    const JsonValue::Array& items = array(key);
    if (items.size() != count) {
        fail(key, "has " + std::to_string(items.size()) + " entries, must have " + std::to_string(count));
    }
    return items;
}

std::vector<int64_t> ArchiveReader::integers(std::string_view key, size_t count, int64_t min,
                                             int64_t max) const {
    std::vector<int64_t> values;
    for (const JsonValue& item : sizedArray(key, count)) {
        const auto value = item.asInt64();
        if (!value) {
            // Every good entry is appended, so the number of values so far is the index of the
            // entry being checked.
            fail(key, "entry " + std::to_string(values.size()) + " is not an integer");
        }
        if (*value < min || *value > max) {
            fail(key, "entry " + std::to_string(values.size()) + " is " + std::to_string(*value) +
                          ", must in " + std::to_string(min) + ".." + std::to_string(max));
        }
        values.push_back(*value);
    }
    return values;
}

// Checks count and type like integers(), but sets no range.
std::vector<float> ArchiveReader::floats(std::string_view key, size_t count) const {
    std::vector<float> values;
    for (const JsonValue& item : sizedArray(key, count)) {
        const auto value = item.asFloat();
        if (!value) {
            fail(key, "entry " + std::to_string(values.size()) + " is not a float number");
        }
        values.push_back(*value);
    }
    return values;
}
