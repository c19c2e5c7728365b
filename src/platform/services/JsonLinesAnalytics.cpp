/*
 * Turns an analytics event into one compact JSON line and appends it to a log file. The line is
 * built before the lock is taken, so the mutex covers just the folder creation, the append and the
 * failure flag. The file is opened afresh for an event and closed when the call returns, so no
 * handle is shared between calls.
 */
#include "platform/services/JsonLinesAnalytics.h"

#include "platform/foundation/AppFolders.h"
#include "platform/foundation/Log.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <chrono>

namespace services {

JsonLinesAnalytics::JsonLinesAnalytics(QString filePath, std::function<double()> clock)
    : m_filePath(std::move(filePath)), m_clock(std::move(clock)) {}

QString JsonLinesAnalytics::defaultFilePath() {
    return QString::fromStdString((foundation::dataFolder() / "analytics.jsonl").string());
}

void JsonLinesAnalytics::logEvent(const std::string& name, const AnalyticsParameters& parameters) {
    QJsonObject params;
    for (const auto& [key, value] : parameters) {
        params.insert(QString::fromStdString(key),
                      std::visit(
                          [](const auto& v) -> QJsonValue {
                              // Whatever is not a string goes through a cast to qint64, so a
                              // fractional type added to the variant would lose its fraction here.
                              if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::string>)
                                  return QString::fromStdString(v);
                              else
                                  return static_cast<qint64>(v);
                          },
                          value));
    }
    const double time =
        m_clock ? m_clock()
                : std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
    const QJsonObject event{{"time", time}, {"event", QString::fromStdString(name)}, {"params", params}};
    const QByteArray line = QJsonDocument(event).toJson(QJsonDocument::Compact) + '\n';

    std::lock_guard lock(m_mutex);
    QDir().mkpath(QFileInfo(m_filePath).absolutePath());
    QFile file(m_filePath);
    // A short write counts as a failure too. The flag is not reset after a later success, which
    // keeps the log to one message per object.
    if (file.open(QIODevice::Append) && file.write(line) == line.size())
        return;
    if (!m_reportedFailure) {
        m_reportedFailure = true;
        foundation::logLine("JsonLinesAnalytics:: cannot write " + m_filePath.toStdString() + ": " +
                            file.errorString().toStdString());
    }
}

} // namespace services
