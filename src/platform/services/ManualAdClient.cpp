/*
 * Queues ad requests and holds their callbacks until the caller answers them by hand, oldest
 * first. A filled load hands the same ad object to the requester and to the caller, who can then
 * drive its presentation. Full-screen loads and banner loads wait in separate queues, while their
 * logs keep a record that answering does not shorten. Asking to answer an empty queue throws
 * std::logic_error.
 */
#include "platform/services/ManualAdClient.h"

#include <QPainter>
#include <stdexcept>
#include <utility>

namespace services {

void ManualAd::present(ui::Screen& from, std::function<void()> rewardEarned) {
    ++m_presentCount;
    m_presentedFrom = &from;
    m_onScreen = true;
    m_rewardEarned = std::move(rewardEarned);
    // The listener is held weakly, so one that has gone away is skipped. State is updated before
    // the call, so the listener already sees the ad as on screen.
    if (const auto events = m_events.lock())
        events->adWillPresent();
}

void ManualAd::earnReward() {
    // The callback is emptied before it runs, so a second call for the same presentation gives no
    // second reward. After dismiss() the callback may still be stored, but m_onScreen blocks it.
    if (m_onScreen && m_kind == FullScreenAdKind::Rewarded && m_rewardEarned)
        std::exchange(m_rewardEarned, nullptr)();
}

void ManualAd::dismiss() {
    m_onScreen = false;
    if (const auto events = m_events.lock())
        events->adDidDismiss();
}

void ManualAd::failToPresent(const std::string& error) {
    m_onScreen = false;
    if (const auto events = m_events.lock())
        events->adDidFailToPresent(error);
}

void ManualAdClient::loadAd(FullScreenAdKind kind, const std::string& adUnit,
                            std::function<void(AdLoadAnswer)> answer) {
    m_loadLog.emplace_back(kind, adUnit);
    m_unanswered.push_back({kind, adUnit, std::move(answer)});
}

ManualAdClient::LoadRequest ManualAdClient::takeNextLoad() {
    if (m_unanswered.empty())
        throw std::logic_error("ManualAdClient: no load is waiting for an answer");
    // The request leaves the queue before its answer runs, so an answer that calls loadAd() again
    // appends behind the others and cannot disturb the one in hand.
    LoadRequest request = std::move(m_unanswered.front());
    m_unanswered.pop_front();
    return request;
}

std::shared_ptr<ManualAd> ManualAdClient::fillNextLoad() {
    LoadRequest request = takeNextLoad();
    auto ad = std::make_shared<ManualAd>(request.kind, request.adUnit);
    request.answer({ad, std::nullopt});
    return ad;
}

void ManualAdClient::failNextLoad(const std::string& error) {
    takeNextLoad().answer({nullptr, error});
}

void ManualAdClient::answerNextLoadWithNothing() {
    takeNextLoad().answer({nullptr, std::nullopt});
}

void ManualBannerAd::draw(QPainter& painter, const QRectF& bounds) const {
    painter.fillRect(bounds, QColor(0, 128, 255));
}

void ManualAdClient::loadBannerAd(const std::string& adUnit, std::function<void(BannerLoadAnswer)> answer) {
    m_bannerLoadLog.push_back(adUnit);
    m_unansweredBanners.emplace_back(adUnit, std::move(answer));
}

std::shared_ptr<ManualBannerAd> ManualAdClient::fillNextBannerLoad() {
    if (m_unansweredBanners.empty())
        throw std::logic_error("ManualAdClient: no banner load is waiting for an answer");
    auto [unit, answer] = std::move(m_unansweredBanners.front());
    m_unansweredBanners.pop_front();
    auto ad = std::make_shared<ManualBannerAd>(unit);
    answer({ad, std::nullopt});
    return ad;
}

void ManualAdClient::failNextBannerLoad(const std::string& error) {
    if (m_unansweredBanners.empty())
        throw std::logic_error("ManualAdClient: no banner load is waiting for an answer");
    auto answer = std::move(m_unansweredBanners.front().second);
    m_unansweredBanners.pop_front();
    answer({nullptr, error});
}

void ManualAdClient::answerEveryLoadWithNothing() {
    // The queue is checked afresh on each pass, so this ends only once answers stop starting new
    // loads. Banner loads are left waiting.
    while (!m_unanswered.empty())
        answerNextLoadWithNothing();
}

void ManualAdClient::completeStart() {
    // Swapping in an empty list first means a start() made inside a completion waits for the next
    // completeStart() instead of growing the vector being walked.
    for (const auto& completion : std::exchange(m_startCompletions, {}))
        completion();
}

} // namespace services
