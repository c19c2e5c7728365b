#pragma once

#include "model/JsonValue.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Strict field access for decoding the model's archive forms: every accessor either returns a value of
// the asked type and range or throws std::invalid_argument naming the field by its path
// ("model.allCubes[3].faceColors") and what is wrong with it, so a decoder never builds half an object.
class ArchiveReader {
public:
    // Throws when the value is not an object.
    ArchiveReader(const JsonValue& value, std::string path);

    int64_t integer(std::string_view key, int64_t min, int64_t max) const;
    std::vector<int64_t> integers(std::string_view key, size_t count, int64_t min, int64_t max) const;
    std::vector<float> floats(std::string_view key, size_t count) const;
    const JsonValue::Array& array(std::string_view key) const;

    std::string pathOf(std::string_view key) const;
    [[noreturn]] void fail(std::string_view key, const std::string& what) const;

private:
    const JsonValue& member(std::string_view key) const;
    const JsonValue::Array& sizedArray(std::string_view key, size_t count) const;

    const JsonValue& m_value;
    std::string m_path;
};
