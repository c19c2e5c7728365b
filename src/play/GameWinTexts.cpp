#include "play/GameWinTexts.h"

#include "platform/foundation/Localization.h"

#include <cmath>
#include <cstdio>

std::string gameWinTimeText(double seconds) {
    // A nanosecond of slack, so that a time that is a whole number of tenths in decimals (2.3 s) shows that
    // tenth although its binary value lies just below it.
    const double x = std::max(0.0, seconds) + 1e-9;
    const long long s = static_cast<long long>(x);
    const long long tenths = static_cast<long long>(std::floor((x - static_cast<double>(s)) * 1000.0)) / 100;
    char text[64];
    std::snprintf(text, sizeof text, "%lld: %02lld: %02lld.%lld", s / 3600, (s / 60) % 60, s % 60, tenths);
    return text;
}

std::string gameWinStepsText(long moves) {
    return foundation::localizedFormat("STEPS: %d", {moves});
}

std::string gameWinStepText(long step, long moves) {
    return foundation::localizedFormat("STEP: %d/%d", {step, moves});
}

GameWinShareTime gameWinShareTime(double seconds) {
    const long s = std::lround(std::max(0.0, seconds));
    return {s / 3600, (s / 60) % 60, s % 60};
}

std::string gameWinShareText(int numLayers, double seconds) {
    const GameWinShareTime t = gameWinShareTime(seconds);
    return foundation::localizedFormat(
        "I solved the %dth order Tanvo's Cube in %d hour, %d minutes and %d seconds!",
        {numLayers, t.hours, t.minutes, t.seconds});
}
