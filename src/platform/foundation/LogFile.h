#pragma once

#include <QFile>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>

// The log on disk: every line appended with the time, and the file rotated before it grows past its limit
// (it becomes NAME.1, replacing the one before), so that the log never takes more than twice the limit.
namespace foundation {

class LogFile {
public:
    static constexpr std::int64_t defaultLimit = 1024 * 1024;

    // Makes the folder when needed. A file that cannot be opened is reported by isOpen().
    explicit LogFile(std::filesystem::path file, std::int64_t limit = defaultLimit);

    bool isOpen() const;
    const std::filesystem::path& path() const { return m_path; }
    // Safe to call from any thread.
    void write(const std::string& line);

private:
    void rotate();

    std::filesystem::path m_path;
    std::int64_t m_limit;
    mutable std::mutex m_mutex;
    QFile m_file;
};

// Sends the log's lines to `file`, and to the terminal as well when `echo` is set. Without a file the
// lines go to the terminal only when echoed.
void logTo(std::shared_ptr<LogFile> file, bool echo);

} // namespace foundation
