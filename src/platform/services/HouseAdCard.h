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

// A house ad on the whole window, labelled as an ad: one of the game's tips or features with a picture.
// An interstitial or app-open card can be closed once closeDelay has passed; a rewarded card counts down
// rewardDelay seconds, pays the reward at 0 and can be closed at any time (earlier without the reward).
// It takes every touch while it is up. Times run on the main run loop.
class HouseAdCard : public ui::View {
public:
    static constexpr double closeDelay = 2.0;
    static constexpr double rewardDelay = 5.0;

    HouseAdCard(FullScreenAdKind kind, const HouseAdStory& story, std::function<void()> rewardEarned,
                std::function<void()> closed);
    ~HouseAdCard() override;

    // Puts the card over everything in `parent` (a window's view) and starts its clock.
    void showIn(ui::View& parent);
    void close();

    ui::Button& closeButton() const { return *m_closeButton; }
    ui::Label& countdownLabel() const { return *m_countdown; }

    void layoutSubviews() override;

private:
    void tick();
    void updateCountdown();

    const FullScreenAdKind m_kind;
    std::function<void()> m_rewardEarned;
    std::function<void()> m_closed;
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
};

} // namespace services
