/*
 * Appends time-stamped lines to a file and moves it to a ".1" name when the next line would pass
 * the limit. logTo() connects it to the log by installing a sink that calls write(), where one
 * mutex covers the size check, the rotation and the write.
 */
#include "platform/foundation/LogFile.h"

#include "platform/foundation/Log.h"

#include <QDateTime>
#include <cstdio>
#include <system_error>

namespace foundation {

namespace {

QString toQString(const std::filesystem::path& path) {
    return QString::fromStdString(path.string());
}

} // namespace

LogFile::LogFile(std::filesystem::path file, std::int64_t limit) : m_path(std::move(file)), m_limit(limit) {
    std::error_code error;
    std::filesystem::create_directories(m_path.parent_path(), error);
    m_file.setFileName(toQString(m_path));
    (void)m_file.open(QIODevice::WriteOnly | QIODevice::Append);
}

bool LogFile::isOpen() const {
    std::lock_guard lock(m_mutex);
    return m_file.isOpen();
}

void LogFile::write(const std::string& line) {
    const QByteArray text = QDateTime::currentDateTime().toString(Qt::ISODateWithMs).toUtf8() + ' ' +
                            QByteArray::fromStdString(line) + '\n';
    std::lock_guard lock(m_mutex);
    if (!m_file.isOpen()) {
        return;
    }
    // With a limit of 100, a file of 90 bytes takes a 10-byte line but rotates before a 20-byte
    // one. An empty file is not rotated, so a line longer than the limit is still written.
    if (m_file.size() > 0 && m_file.size() + text.size() > m_limit) {
        rotate();
    }
    m_file.write(text);
    m_file.flush();
}

// Called with m_mutex already held by write(); locking it again here would deadlock.
void LogFile::rotate() {
    m_file.close();
    const QString older = toQString(m_path) + ".1";
    // QFile::rename() does not replace an existing file, so the older log has to go first.
    QFile::remove(older);
    QFile::rename(toQString(m_path), older);
    (void)m_file.open(QIODevice::WriteOnly | QIODevice::Append);
}

void logTo(std::shared_ptr<LogFile> file, bool echo) {
    // The sink shares ownership of the file, which keeps it open for as long as the sink is
    // installed.
    setLogSink([file = std::move(file), echo](const std::string& line) {
        if (file) {
            file->write(line);
        }
        if (echo) {
            std::fprintf(stderr, "%s\n", line.c_str());
        }
    });
}

} // namespace foundation
