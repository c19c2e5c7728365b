/*
 * Answers ad loads with house ads after a delay and shows the full-screen ones as screens. Each
 * load picks the next story and leaves the timing and the outcome to answerLater. While presented,
 * a HouseAd owns its HouseAdScreen and the screen owns the card; the callbacks leading back to the
 * ad hold it weakly. The close button only asks the screen to dismiss itself, and the screen's
 * disappearance then stops the card and reports the end.
 */
#include "platform/services/HouseAdClient.h"

#include "platform/foundation/Log.h"
#include "platform/foundation/RunLoop.h"
#include "platform/services/HouseAdCard.h"
#include "platform/services/HouseAdContent.h"
#include "platform/ui/Screen.h"
#include "platform/ui/View.h"

#include <utility>

namespace services {
namespace {

// The screen a house ad is presented as. Whoever ends it (its close button, or a root change that
// dismisses everything at once) ends the ad.
class HouseAdScreen final : public ui::Screen {
public:
    HouseAdScreen(std::shared_ptr<HouseAdCard> card, std::function<void()> ended)
        : m_card(std::move(card)), m_ended(std::move(ended)) {}

protected:
    std::shared_ptr<ui::View> loadView() override { return m_card; }
    void viewDidAppear(bool) override { m_card->start(); }
    void viewDidDisappear(bool) override {
        // Stopping comes before the end is reported, so the owner is not told of a dismissal while
        // a reward could still be paid.
        m_card->stop();
        // The member is emptied before the call, so a second disappearance reports nothing.
        if (m_ended)
            std::exchange(m_ended, nullptr)();
    }

private:
    std::shared_ptr<HouseAdCard> m_card;
    std::function<void()> m_ended;
};

// A full-screen house ad meant for one showing: m_presented is set by present and never cleared,
// so cannotPresentReason refuses the ad from then on, even when presenting failed. It must be
// owned by a shared_ptr, as loadAd arranges, or weak_from_this would give an empty pointer.
class HouseAd final : public FullScreenAd, public std::enable_shared_from_this<HouseAd> {
public:
    HouseAd(FullScreenAdKind kind, std::string adUnit, const HouseAdStory& story)
        : m_kind(kind), m_adUnit(std::move(adUnit)), m_story(story) {}

    FullScreenAdKind kind() const override { return m_kind; }
    const std::string& adUnit() const override { return m_adUnit; }
    void setEvents(std::weak_ptr<FullScreenAdEvents> events) override { m_events = std::move(events); }

    std::optional<std::string> cannotPresentReason(const ui::Screen& from) const override {
        if (m_presented)
            return "this ad has been shown already";
        if (!from.window())
            return "the screen is in no window";
        if (from.presentedScreen())
            return "the screen already presents another screen";
        return std::nullopt;
    }

    void present(ui::Screen& from, std::function<void()> rewardEarned) override {
        m_presented = true;
        // A strong pointer here would close a circle from ad to screen to card and back. The ad's
        // owner must therefore keep the ad while it is on screen; without it, neither the close
        // press nor the dismissal is passed on.
        const std::weak_ptr<HouseAd> weak = weak_from_this();
        auto card = std::make_shared<HouseAdCard>(m_kind, m_story, std::move(rewardEarned), [weak] {
            if (const auto self = weak.lock(); self && self->m_screen)
                self->m_screen->dismiss(true);
        });
        m_screen = std::make_shared<HouseAdScreen>(card, [weak] {
            if (const auto self = weak.lock())
                self->ended();
        });
        // Sent before the attempt, so an ad that cannot be presented reports adWillPresent and
        // then adDidFailToPresent. The owner is locked afresh for each event because it may go
        // away in between.
        if (const auto events = m_events.lock())
            events->adWillPresent();
        if (!from.present(m_screen, true, ui::Presentation::fullScreen())) {
            m_screen.reset();
            if (const auto events = m_events.lock())
                events->adDidFailToPresent("the screen could not present the ad");
        }
    }

private:
    // Runs inside the screen's viewDidDisappear. Moving m_screen out also leaves it null, so a
    // late close press finds nothing to dismiss.
    void ended() {
        // The screen is released after its own callback has returned.
        foundation::RunLoop::main().post([screen = std::move(m_screen)] {});
        if (const auto events = m_events.lock())
            events->adDidDismiss();
    }

    const FullScreenAdKind m_kind;
    const std::string m_adUnit;
    const HouseAdStory& m_story;
    std::weak_ptr<FullScreenAdEvents> m_events;
    std::shared_ptr<HouseAdScreen> m_screen;
    bool m_presented{false};
};

class HouseBannerAd final : public BannerAd {
public:
    HouseBannerAd(std::string adUnit, const HouseAdStory& story)
        : m_adUnit(std::move(adUnit)), m_story(story) {}
    const std::string& adUnit() const override { return m_adUnit; }
    void draw(QPainter& painter, const QRectF& bounds) const override {
        drawHouseAdBanner(painter, bounds, m_story);
    }

private:
    const std::string m_adUnit;
    const HouseAdStory& m_story;
};

} // namespace

void HouseAdClient::setTestDeviceIdentifiers(std::vector<std::string> identifiers) {
    foundation::logLine("HouseAdClient:: " + std::to_string(identifiers.size()) +
                        " test devices (every house ad is a test ad)");
}

void HouseAdClient::start(std::function<void()> completion) {
    foundation::RunLoop::main().post(std::move(completion));
}

void HouseAdClient::answerLater(std::function<void(std::optional<std::string>)> answer) {
    // Outcome and latency are read now and the closure does not capture the client, so a pending
    // answer does not depend on the client still existing.
    const HouseAdSettings::Outcome outcome = m_settings.outcome;
    foundation::RunLoop::main().postAfter(m_settings.latency, [outcome, answer = std::move(answer)] {
        switch (outcome) {
        case HouseAdSettings::Outcome::Fill:
            answer(std::nullopt);
            return;
        case HouseAdSettings::Outcome::NoFill:
            answer("no ad to show (no fill)");
            return;
        case HouseAdSettings::Outcome::Error:
            answer("the network could not be reached");
            return;
        }
    });
}

void HouseAdClient::loadAd(FullScreenAdKind kind, const std::string& adUnit,
                           std::function<void(AdLoadAnswer)> answer) {
    // The story is taken before the outcome is known, and full-screen and banner loads share the
    // counter, so a failed load uses up a story too. With five stories, the sixth load starts
    // again at the first.
    const HouseAdStory& story = houseAdStory(m_nextStory++);
    // The captured reference is bound to the array element and not to the local name, so it is
    // still valid when the answer runs after this function has returned.
    answerLater([kind, adUnit, &story, answer = std::move(answer)](std::optional<std::string> error) {
        if (error)
            answer({nullptr, error});
        else
            answer({std::make_shared<HouseAd>(kind, adUnit, story), std::nullopt});
    });
}

void HouseAdClient::loadBannerAd(const std::string& adUnit, std::function<void(BannerLoadAnswer)> answer) {
    const HouseAdStory& story = houseAdStory(m_nextStory++);
    answerLater([adUnit, &story, answer = std::move(answer)](std::optional<std::string> error) {
        if (error)
            answer({nullptr, error});
        else
            answer({std::make_shared<HouseBannerAd>(adUnit, story), std::nullopt});
    });
}

} // namespace services
