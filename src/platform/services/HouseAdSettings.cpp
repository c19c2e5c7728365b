/*
 * Reads the outcome and latency of house ads from two environment variables. An unset or empty
 * variable silently keeps the default; one that cannot be parsed keeps it too and adds a message
 * to problem, so the caller gets usable settings either way.
 */
#include "platform/services/HouseAdSettings.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <utility>

namespace services {

std::optional<HouseAdSettings::Outcome> HouseAdSettings::parseOutcome(std::string_view text) {
    static const std::array<std::pair<std::string_view, Outcome>, 3> names{
        {{"fill", Outcome::Fill}, {"no-fill", Outcome::NoFill}, {"error", Outcome::Error}}};
    for (const auto& [name, outcome] : names)
        if (text == name)
            return outcome;
    return std::nullopt;
}

std::optional<double> HouseAdSettings::parseLatency(std::string_view text) {
    bool ok = false;
    const double seconds = QString::fromUtf8(text.data(), qsizetype(text.size())).toDouble(&ok);
    // Written as a negated range so that NaN, which fails both comparisons, is refused too; 0 and
    // 60 pass, 60.5 does not.
    if (!ok || !(seconds >= 0.0 && seconds <= 60.0))
        return std::nullopt;
    return seconds;
}

HouseAdSettings HouseAdSettings::fromEnvironment(std::string* problem) {
    HouseAdSettings settings;
    const auto report = [problem](std::string text) {
        // Messages are appended after "; ", so two bad variables are both reported and text
        // already in problem is kept.
        if (problem)
            *problem += (problem->empty() ? "" : "; ") + text;
    };
    if (const QByteArray value = qgetenv(outcomeVariable); !value.isEmpty()) {
        if (const auto outcome = parseOutcome(value.toStdString()))
            settings.outcome = *outcome;
        else
            report(std::string(outcomeVariable) + "=\"" + value.toStdString() +
                   "\" is not fill, no-fill or error; the ads fill");
    }
    if (const QByteArray value = qgetenv(latencyVariable); !value.isEmpty()) {
        if (const auto latency = parseLatency(value.toStdString()))
            settings.latency = *latency;
        else
            report(std::string(latencyVariable) + "=\"" + value.toStdString() +
                   "\" is not a number of seconds from 0 to 60; the latency stays 0.3 s");
    }
    return settings;
}

} // namespace services
