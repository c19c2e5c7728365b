#pragma once

#include <string>

// The win screen's texts.

// The playing time as "h: mm: ss.t": whole hours, minutes and seconds, and the tenths cut off, never
// rounded up to the next second.
std::string gameWinTimeText(double seconds);
// "STEPS: %d" with the moves made, and "STEP: %d/%d" while the replay shows move `step` of them.
std::string gameWinStepsText(long moves);
std::string gameWinStepText(long step, long moves);

// The playing time rounded to whole seconds, in hours, minutes and seconds, as the share text gives it.
struct GameWinShareTime {
    long hours;
    long minutes;
    long seconds;
};
GameWinShareTime gameWinShareTime(double seconds);
std::string gameWinShareText(int numLayers, double seconds);
