#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace services {

// How the desktop's house-ad network answers: every load (full-screen or banner) waits `latency` seconds
// and then fills, finds no ad, or fails as an offline network would.
struct HouseAdSettings {
    enum class Outcome { Fill, NoFill, Error };

    Outcome outcome{Outcome::Fill};
    double latency{0.3};

    static constexpr const char* outcomeVariable{"CUBE_HOUSE_ADS"};        // "fill", "no-fill" or "error"
    static constexpr const char* latencyVariable{"CUBE_HOUSE_AD_LATENCY"}; // seconds, 0 to 60

    // From the two environment variables; an unset one keeps its default, a bad one is reported through
    // `problem` (and keeps its default).
    static HouseAdSettings fromEnvironment(std::string* problem = nullptr);
    static std::optional<Outcome> parseOutcome(std::string_view text);
    static std::optional<double> parseLatency(std::string_view text);
};

} // namespace services
