#pragma once

#include "platform/services/AnalyticsSink.h"

#include <QString>
#include <functional>
#include <mutex>

namespace services {

// Appends one JSON object per event to a file: {"time": seconds since 1970, "event": name, "params": {...}}.
// Names and values are written by a JSON writer, so text from outside cannot break a line. A file that
// cannot be opened is reported once in the log and the events are dropped. Safe to use from any thread.
class JsonLinesAnalytics final : public AnalyticsSink {
public:
    // `clock` gives seconds since 1970; empty means the system clock.
    explicit JsonLinesAnalytics(QString filePath, std::function<double()> clock = {});

    void logEvent(const std::string& name, const AnalyticsParameters& parameters) override;

    // "analytics.jsonl" in the application's data folder.
    static QString defaultFilePath();

private:
    QString m_filePath;
    std::function<double()> m_clock;
    std::mutex m_mutex;
    bool m_reportedFailure{false};
};

} // namespace services
