#pragma once

// The solution screen's playback: prepared, playing (waiting between two steps, or a step animating),
// pausing after the step that animates, paused, stepping by hand, and at the end.
enum class ReplayState {
    STATE_INIT = 0,
    STATE_AUTO_STEPPING_FORWARD = 1,
    STATE_AUTO_STEPPING_PAUSED = 2,
    STATE_AUTO_STEPPING_FINISHED = 3,
    STATE_AUTO_STEPPING_IN_ACTION = 4,
    STATE_WILL_PAUSE_AUTO_STEPPING_FORWARD = 5,
    STATE_MANUAL_STEPPING = 6,
};
