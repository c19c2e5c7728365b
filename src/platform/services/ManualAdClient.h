#pragma once

#include "platform/services/AdClient.h"

#include <deque>

// An ad client for tests: it records every request and does nothing on its own. The test answers loads and
// plays the ad's side of a presentation (reward, dismissal, failure) by hand.
namespace services {

class ManualAd final : public FullScreenAd {
public:
    ManualAd(FullScreenAdKind kind, std::string adUnit) : m_kind(kind), m_adUnit(std::move(adUnit)) {}

    FullScreenAdKind kind() const override { return m_kind; }
    const std::string& adUnit() const override { return m_adUnit; }
    void setEvents(std::weak_ptr<FullScreenAdEvents> events) override { m_events = std::move(events); }
    std::optional<std::string> cannotPresentReason(const ui::Screen&) const override {
        return m_cannotPresentReason;
    }
    void present(ui::Screen& from, std::function<void()> rewardEarned) override;

    void setCannotPresentReason(std::optional<std::string> reason) {
        m_cannotPresentReason = std::move(reason);
    }
    int presentCount() const { return m_presentCount; }
    bool isOnScreen() const { return m_onScreen; }
    // The screen of the last presentation.
    ui::Screen* presentedFrom() const { return m_presentedFrom; }

    // The user earns the reward (rewarded ads only), closes the ad, or the ad fails after present().
    void earnReward();
    void dismiss();
    void failToPresent(const std::string& error);

private:
    FullScreenAdKind m_kind;
    std::string m_adUnit;
    std::weak_ptr<FullScreenAdEvents> m_events;
    std::optional<std::string> m_cannotPresentReason;
    std::function<void()> m_rewardEarned;
    ui::Screen* m_presentedFrom{nullptr};
    int m_presentCount{0};
    bool m_onScreen{false};
};

// A banner drawn as one flat colour.
class ManualBannerAd final : public BannerAd {
public:
    explicit ManualBannerAd(std::string adUnit) : m_adUnit(std::move(adUnit)) {}
    const std::string& adUnit() const override { return m_adUnit; }
    void draw(QPainter& painter, const QRectF& bounds) const override;

private:
    std::string m_adUnit;
};

class ManualAdClient final : public AdClient {
public:
    struct LoadRequest {
        FullScreenAdKind kind;
        std::string adUnit;
        std::function<void(AdLoadAnswer)> answer;
    };

    void setTestDeviceIdentifiers(std::vector<std::string> identifiers) override {
        m_testDeviceIdentifiers = std::move(identifiers);
    }
    void start(std::function<void()> completion) override {
        m_startCompletions.push_back(std::move(completion));
    }
    void loadAd(FullScreenAdKind kind, const std::string& adUnit,
                std::function<void(AdLoadAnswer)> answer) override;
    void loadBannerAd(const std::string& adUnit, std::function<void(BannerLoadAnswer)> answer) override;

    const std::vector<std::string>& testDeviceIdentifiers() const { return m_testDeviceIdentifiers; }
    // Every load ever requested, in order (answered ones included).
    const std::vector<std::pair<FullScreenAdKind, std::string>>& loadLog() const { return m_loadLog; }
    std::size_t unansweredLoadCount() const { return m_unanswered.size(); }

    // Answer the oldest unanswered load.
    std::shared_ptr<ManualAd> fillNextLoad();
    void failNextLoad(const std::string& error);
    void answerNextLoadWithNothing();
    // Answers every load still waiting, and those they start, with nothing.
    void answerEveryLoadWithNothing();
    // Complete every start() so far.
    void completeStart();

    // Banner loads, answered oldest first.
    const std::vector<std::string>& bannerLoadLog() const { return m_bannerLoadLog; }
    std::size_t unansweredBannerLoadCount() const { return m_unansweredBanners.size(); }
    std::shared_ptr<ManualBannerAd> fillNextBannerLoad();
    void failNextBannerLoad(const std::string& error);

private:
    LoadRequest takeNextLoad();

    std::vector<std::string> m_testDeviceIdentifiers;
    std::vector<std::function<void()>> m_startCompletions;
    std::vector<std::pair<FullScreenAdKind, std::string>> m_loadLog;
    std::deque<LoadRequest> m_unanswered;
    std::vector<std::string> m_bannerLoadLog;
    std::deque<std::pair<std::string, std::function<void(BannerLoadAnswer)>>> m_unansweredBanners;
};

} // namespace services
