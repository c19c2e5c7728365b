/*
 * Tests a path by its metadata alone and returns the first reason found, or nullopt.
 */
#include "platform/foundation/FileChecks.h"

namespace foundation {

std::optional<std::string> regularFileProblem(const std::filesystem::path& path) {
    std::error_code error;
    const auto status = std::filesystem::status(path, error);
    // Tested before `error`, which may also be set for a missing path, so the caller gets this
    // fixed wording and not the system's message.
    if (status.type() == std::filesystem::file_type::not_found) {
        return "no such file";
    }
    if (error) {
        return error.message();
    }
    if (std::filesystem::is_directory(status)) {
        return "it is a directory";
    }
    if (!std::filesystem::is_regular_file(status)) {
        return "it is not a regular file (a FIFO, socket or device)";
    }
    if (std::filesystem::file_size(path, error) == 0 && !error) {
        return "the file is empty";
    }
    return std::nullopt;
}

} // namespace foundation
