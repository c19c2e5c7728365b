#include "platform/services/HouseAdClient.h"

#include "platform/foundation/Log.h"
#include "platform/foundation/RunLoop.h"
#include "platform/services/HouseAdCard.h"
#include "platform/services/HouseAdContent.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

namespace services {
namespace {

class HouseAd final : public FullScreenAd, public std::enable_shared_from_this<HouseAd> {
public:
    HouseAd(FullScreenAdKind kind, std::string adUnit, const HouseAdStory& story)
        : m_kind(kind), m_adUnit(std::move(adUnit)), m_story(story) {}

    FullScreenAdKind kind() const override { return m_kind; }
    const std::string& adUnit() const override { return m_adUnit; }
    void setEvents(std::weak_ptr<FullScreenAdEvents> events) override { m_events = std::move(events); }

    std::optional<std::string> cannotPresentReason(const ui::Window& window) const override {
        if (m_presented)
            return "this ad has been shown already";
        if (window.view().findByName("houseAdCard"))
            return "another ad covers the window";
        return std::nullopt;
    }

    void present(ui::Window& window, std::function<void()> rewardEarned) override {
        m_presented = true;
        const std::weak_ptr<HouseAd> weak = weak_from_this();
        m_card = std::make_shared<HouseAdCard>(m_kind, m_story, std::move(rewardEarned), [weak] {
            if (const auto self = weak.lock())
                self->closed();
        });
        if (const auto events = m_events.lock())
            events->adWillPresent();
        // Over everything in the window, and not inside the presenting screen: the screen may be replaced
        // while the ad is up (a reward may open another screen).
        m_card->showIn(window.view());
    }

private:
    void closed() {
        m_card.reset();
        if (const auto events = m_events.lock())
            events->adDidDismiss();
    }

    const FullScreenAdKind m_kind;
    const std::string m_adUnit;
    const HouseAdStory& m_story;
    std::weak_ptr<FullScreenAdEvents> m_events;
    std::shared_ptr<HouseAdCard> m_card;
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
    const HouseAdStory& story = houseAdStory(m_nextStory++);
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
