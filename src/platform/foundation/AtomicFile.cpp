#include "platform/foundation/AtomicFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace foundation {

namespace {

constexpr std::string_view kTemporarySuffix = ".XXXXXX";

std::string systemError(const std::string& step) {
    return step + ": " + std::strerror(errno);
}

// Every byte, or why not. A full disk shows as a short write followed by ENOSPC.
std::optional<std::string> writeAll(int fd, const QByteArray& bytes) {
    const char* next = bytes.constData();
    std::size_t left = static_cast<std::size_t>(bytes.size());
    while (left > 0) {
        const ssize_t written = ::write(fd, next, left);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return systemError("write");
        }
        next += written;
        left -= static_cast<std::size_t>(written);
    }
    return std::nullopt;
}

} // namespace

// Written on POSIX calls rather than QSaveFile: on a full disk Qt 6.4's QSaveFile reports the short write
// as success and its commit() then renames the truncated file over the good one.
std::optional<std::string> writeFileAtomically(const std::filesystem::path& file, const QByteArray& bytes) {
    // An existing file keeps its permissions; one made read-only is not replaced.
    struct stat existing {};
    const bool exists = ::stat(file.c_str(), &existing) == 0;
    if (exists && ::access(file.c_str(), W_OK) != 0) {
        return systemError("the file is not writable");
    }
    std::string pattern = file.string() + std::string(kTemporarySuffix);
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    const int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) {
        return systemError("cannot create a temporary file beside it");
    }
    const std::string temporary(name.data());
    std::optional<std::string> failure;
    if (exists && ::fchmod(fd, existing.st_mode & 07777) != 0) {
        failure = systemError("fchmod");
    }
    if (!failure) {
        failure = writeAll(fd, bytes);
    }
    // Flushed before the rename, so a crash of the machine cannot leave the new name on unwritten blocks.
    if (!failure && ::fsync(fd) != 0) {
        failure = systemError("fsync");
    }
    if (::close(fd) != 0 && !failure) {
        failure = systemError("close");
    }
    if (!failure) {
        std::error_code error;
        std::filesystem::rename(temporary, file, error);
        if (!error) {
            return std::nullopt;
        }
        failure = "rename: " + error.message();
    }
    ::unlink(temporary.c_str());
    return failure;
}

bool isLeftoverTemporaryOf(const std::filesystem::path& file, const std::filesystem::path& candidate) {
    const std::string prefix = file.filename().string() + ".";
    const std::string name = candidate.filename().string();
    const std::size_t randomLength = kTemporarySuffix.size() - 1;
    if (name.size() != prefix.size() + randomLength || !name.starts_with(prefix)) {
        return false;
    }
    const std::string_view random = std::string_view(name).substr(prefix.size());
    const auto isAlphanumeric = [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    };
    return std::ranges::all_of(random, isAlphanumeric) &&
           !std::ranges::all_of(random, [](char c) { return c >= 'a' && c <= 'z'; });
}

} // namespace foundation
