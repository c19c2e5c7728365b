/*
 * Measures time as a sum: m_timeIntervalElapsed holds the finished stretches, and while running
 * the current one is added as now() minus m_beganTime. start, pause, resume and stop move m_state
 * between its values, and each ignores a call from a state it doesn't serve. The repeating timer
 * just redraws the label, so a late tick delays the display but not the measured time.
 */
#include "play/StopWatch.h"

#include "platform/foundation/Localization.h"
#include "platform/ui/Font.h"
#include "play/PlayResources.h"

#include <QFontMetricsF>
#include <cmath>
#include <cstdio>

namespace {

constexpr double largeSize = 48.0;
constexpr double smallSize = 24.0;
constexpr double labelSize = 32.0;
const foundation::Color timeColor{0.0, 0.0, 0.0, 0.75};

double now() {
    return foundation::RunLoop::main().now();
}

} // namespace

StopWatch::StopWatch() {
    loadPlayResources();
    setBackgroundColor(std::nullopt);
    layer().setCornerRadius(8.0);
    setClipsToBounds(true);
    m_timeLabel->setText(foundation::localized("0 : 00 : 00.0"));
    m_timeLabel->setTextColor(timeColor);
    m_timeLabel->setNumberOfLines(1);
    m_timeLabel->setFont(ui::makeFont(fontName, labelSize));
    m_timeLabel->setAdjustsFontSizeToFitWidth(true);
    addSubview(m_timeLabel);
    m_timeIntervalElapsed = 0.0;
    displayTimeInterval();
    setNeedsLayout();
    m_state = Idle;
}

StopWatch::~StopWatch() {
    m_timer.cancel();
}

void StopWatch::start() {
    if (m_state != Idle && m_state != Stopped) {
        return;
    }
    // A stopped watch starts over from zero here; a paused one goes on through resume instead.
    m_timeIntervalElapsed = 0.0;
    m_beganTime = now();
    m_timer.cancel();
    // The tick holds the view weakly, so the timer doesn't keep a discarded watch alive.
    std::weak_ptr<View> weak = weak_from_this();
    m_timer = foundation::RunLoop::main().repeat(tickInterval, [weak] {
        if (auto self = std::static_pointer_cast<StopWatch>(weak.lock())) {
            self->displayTimeInterval();
        }
    });
    m_state = Running;
}

void StopWatch::pause() {
    if (m_state != Running) {
        return;
    }
    m_state = Paused;
    // Banks the stretch that ends now. Started at 10.0 and paused at 12.5, the sum is 2.5; resumed
    // at 20.0 and read at 21.0, it gives 3.5, without the gap.
    m_timeIntervalElapsed += now() - m_beganTime;
    m_timer.cancel();
}

void StopWatch::resume() {
    if (m_state != Paused) {
        return;
    }
    m_state = Running;
    m_beganTime = now();
    std::weak_ptr<View> weak = weak_from_this();
    m_timer = foundation::RunLoop::main().repeat(tickInterval, [weak] {
        if (auto self = std::static_pointer_cast<StopWatch>(weak.lock())) {
            self->displayTimeInterval();
        }
    });
}

void StopWatch::stop() {
    if (m_state != Running && m_state != Paused) {
        return;
    }
    m_timer.cancel();
    // Read before m_state is overwritten: a paused watch has already banked its last stretch, and
    // adding it again would count the pause too.
    const bool wasRunning = m_state == Running;
    m_state = Stopped;
    if (wasRunning) {
        m_timeIntervalElapsed += now() - m_beganTime;
    }
}

double StopWatch::timeInterval() const {
    return m_timeIntervalElapsed + (m_state == Running ? now() - m_beganTime : 0.0);
}

void StopWatch::resetTimer() {
    m_timeIntervalElapsed = 0.0;
    displayTimeInterval();
}

std::string StopWatch::formattedTime(double seconds) {
    // A nanosecond of slack: a difference of two clock readings that lands on a tenth (7.1 - 5.0) must
    // show that tenth, not the one before it.
    const double x = seconds + 1e-9;
    const long long S = static_cast<long long>(x);
    // Cuts to thousandths and then to tenths without rounding up, so 7.19 gives 190 / 100 = 1 and
    // shows as 7.1.
    const long long tenths = static_cast<long long>(std::floor((x - static_cast<double>(S)) * 1000.0)) / 100;
    char text[48];
    if (S < 3600) {
        std::snprintf(text, sizeof text, "%02lld:%02lld.%lld", (S / 60) % 60, S % 60, tenths);
    } else {
        // For example, 3725.4 seconds become 1:02:05.4.
        std::snprintf(text, sizeof text, "%lld:%02lld:%02lld.%lld", S / 3600, (S / 60) % 60, S % 60, tenths);
    }
    return text;
}

void StopWatch::displayTimeInterval() {
    const std::string text = formattedTime(timeInterval());
    // Both formats contain a dot, so the split is valid; the dot itself goes with the small
    // tenths.
    const std::size_t dot = text.find('.');
    m_timeLabel->setRuns({
        {text.substr(0, dot), ui::makeFont(fontName, largeSize), timeColor},
        {text.substr(dot), ui::makeFont(fontName, smallSize), timeColor},
    });
}

void StopWatch::traitCollectionDidChange() {
    displayTimeInterval();
}

void StopWatch::layoutSubviews() {
    // Centres the line vertically: a text 40 high in bounds 60 high starts at 10.
    const double height = m_timeLabel->sizeThatFits(bounds().size()).height();
    m_timeLabel->setAlignment(ui::TextAlignment::Center);
    m_timeLabel->setFrame({0.0, (bounds().height() - height) / 2.0, bounds().width(), height});
}
