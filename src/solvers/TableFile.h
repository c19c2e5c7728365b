#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

// A table kept between runs in a file of its own: a header (magic, format version, size, checksum) and
// the table's words. A file is only ever taken whole: a missing, short, damaged or other-version file reads
// as none, with the reason in the solver log.
namespace cubie {

std::optional<std::vector<uint32_t>> readTableFile(const std::filesystem::path& file, uint32_t version,
                                                   std::size_t words);

// Writes a temporary file beside the file and renames it over the file, so that no reader ever sees half
// a table. False, with the reason in the solver log, when the file cannot be written.
bool writeTableFile(const std::filesystem::path& file, uint32_t version, std::span<const uint32_t> words);

} // namespace cubie
