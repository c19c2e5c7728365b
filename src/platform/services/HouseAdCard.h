#pragma once

#include "platform/foundation/RunLoop.h"
#include "platform/services/AdClient.h"
#include "platform/ui/View.h"

#include <functional>
#include <memory>

namespace ui {
class Button;
class GradientLayer;
class Label;
} // namespace ui

namespace services {

struct HouseAdStory;

// A house ad's page, labelled as an ad: one of the game's tips or features with a picture. Once started,
// an interstitial or app-open card lets its close button work after closeDelay; a rewarded card counts
// down rewardDelay seconds and pays the reward at 0, and its close button works at any time (earlier
// without the reward). Times run on the main run loop.
class HouseAdCard : public ui::View {
public:
    static constexpr double closeDelay = 2.0;
    static constexpr double rewardDelay = 5.0;

    // `closePressed` runs when the close button is pressed while it works.
    HouseAdCard(FullScreenAdKind kind, const HouseAdStory& story, std::function<void()> rewardEarned,
                std::function<void()> closePressed);
    ~HouseAdCard() override;

    // Starts the countdown (once).
    void start();
    // Stops the countdown; a reward not yet paid is never paid.
    void stop();

    ui::Button& closeButton() const { return *m_closeButton; }
    ui::Label& countdownLabel() const { return *m_countdown; }

    void layoutSubviews() override;

private:
    void tick();
    void updateCountdown();

    const FullScreenAdKind m_kind;
    std::function<void()> m_rewardEarned;
    std::function<void()> m_closePressed;
    std::shared_ptr<ui::GradientLayer> m_backdrop;
    std::shared_ptr<ui::View> m_panel;
    std::shared_ptr<ui::View> m_picture;
    std::shared_ptr<ui::Label> m_badge;
    std::shared_ptr<ui::Label> m_kindLabel;
    std::shared_ptr<ui::Label> m_headline;
    std::shared_ptr<ui::Label> m_body;
    std::shared_ptr<ui::Label> m_countdown;
    std::shared_ptr<ui::Button> m_closeButton;
    foundation::TimerHandle m_timer;
    int m_secondsLeft;
    bool m_started{false};
};

} // namespace services
