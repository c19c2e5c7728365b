#pragma once

#include "platform/foundation/RunLoop.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

// The play screen's clock: the playing time in a seven-segment font, ticking every tenth of a second
// while running. Time is measured on the run loop's monotonic clock, so changing the wall clock never
// moves it. Calls that do not fit the current state do nothing.
class StopWatch : public ui::View {
public:
    enum State { Idle = 0, Running = 1, Paused = 2, Stopped = 3 };
    static constexpr double tickInterval = 0.1;
    static constexpr const char* fontName = "Digital-7Mono";

    StopWatch();
    ~StopWatch() override;

    void start();
    void pause();
    void resume();
    void stop();
    double timeInterval() const;
    void resetTimer();
    int state() const { return m_state; }
    void setState(int state) { m_state = state; }

    // The display text for a time, "%02d:%02d.%d" under an hour and "%d:%02d:%02d.%d" from then on.
    static std::string formattedTime(double seconds);
    const ui::Label& timeLabel() const { return *m_timeLabel; }

    void layoutSubviews() override;
    // Redisplays after a change of the display's look (colour scheme, scale).
    void traitCollectionDidChange();

private:
    void displayTimeInterval();

    double m_beganTime{0.0};
    double m_timeIntervalElapsed{0.0};
    foundation::TimerHandle m_timer;
    std::shared_ptr<ui::Label> m_timeLabel{std::make_shared<ui::Label>()};
    int m_state{Idle};
};
