#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace foundation {

// Why `path` cannot be read as a file of data, without opening it, or nothing: missing, a directory, not a
// regular file (opening a FIFO would block until something writes to it), or empty.
std::optional<std::string> regularFileProblem(const std::filesystem::path& path);

} // namespace foundation
