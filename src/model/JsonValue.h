#pragma once

// A small strict JSON document for the model's archive forms, so that the model needs nothing beyond the
// standard library. Numbers keep their text, so integers and floats come back exactly as written.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

class JsonValue {
public:
    struct Number {
        std::string text;
    };
    using Array = std::vector<JsonValue>;
    using Object = std::vector<std::pair<std::string, JsonValue>>; // in writing order, keys unique

    JsonValue() = default; // null
    JsonValue(bool value) : m_value(value) {}
    JsonValue(std::string value) : m_value(std::move(value)) {}
    // Without it a string literal would convert to bool.
    JsonValue(const char* value) : m_value(std::string(value)) {}
    JsonValue(Array value) : m_value(std::move(value)) {}
    JsonValue(Object value) : m_value(std::move(value)) {}
    static JsonValue integer(int64_t value);
    static JsonValue integer(uint64_t value);
    // Throws std::invalid_argument for NaN and infinities, which JSON cannot hold.
    static JsonValue real(float value);

    // Parses a whole document: one value, white space around it, nothing else. Rejects duplicate keys and
    // nesting deeper than 64 levels. Throws std::invalid_argument naming the offset of the fault.
    static JsonValue parse(std::string_view text);
    // Compact form, no white space.
    std::string write() const;

    bool isNull() const { return std::holds_alternative<std::monostate>(m_value); }
    const bool* asBool() const { return std::get_if<bool>(&m_value); }
    const Number* asNumber() const { return std::get_if<Number>(&m_value); }
    const std::string* asString() const { return std::get_if<std::string>(&m_value); }
    const Array* asArray() const { return std::get_if<Array>(&m_value); }
    const Object* asObject() const { return std::get_if<Object>(&m_value); }
    // The number as a 64-bit integer when it is written as one (no fraction, no exponent) and fits.
    std::optional<int64_t> asInt64() const;
    // The number as the nearest float when it is within the float range.
    std::optional<float> asFloat() const;

    // The member of an object with that key; nullptr when this is not an object or has no such key.
    const JsonValue* find(std::string_view key) const;

private:
    friend class JsonParser;
    explicit JsonValue(Number value) : m_value(std::move(value)) {}
    static JsonValue fromNumberText(std::string text);
    void writeTo(std::string& out) const;

    std::variant<std::monostate, bool, Number, std::string, Array, Object> m_value;
};
