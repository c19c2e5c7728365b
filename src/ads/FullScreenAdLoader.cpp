/*
 * Runs the cycle of one ad unit: request an ad, hold it, present it, then drop it and request the
 * next. Both the client's answer and the timeout arrive in answered(), which accepts the first of
 * them and ignores the other. m_loading and m_ad together keep load() from asking twice, while
 * m_onScreen covers the time between presenting and presentationEnded().
 */
#include "ads/FullScreenAdLoader.h"

#include "ads/GAD_Network_Ads.h"
#include "platform/foundation/Log.h"
#include "platform/ui/Screen.h"

using foundation::logLine;

void completeAdOperation(const FullScreenAdLoader::Completion& completion, bool success) {
    if (completion)
        completion(success);
}

FullScreenAdLoader::FullScreenAdLoader(services::FullScreenAdKind kind, std::string adUnit, LoadLog log)
    : m_kind(kind), m_adUnit(std::move(adUnit)), m_log(std::move(log)) {}

void FullScreenAdLoader::load(Completion completion) {
    if (!GAD_Network_Ads::GAD_AD_ENABLED_GLOBALLY()) {
        completeAdOperation(completion, true);
        return;
    }
    if (m_loading || m_ad)
        return;
    m_loading = true;
    logLine(m_log.started);
    // The number ties an answer to its request. If request 1 times out and a new load starts
    // request 2, a late answer to 1 no longer matches and cannot end request 2.
    const std::uint64_t request = ++m_request;
    const std::weak_ptr<FullScreenAdLoader> weak = weak_from_this();
    m_timeout = foundation::RunLoop::main().postAfter(loadTimeout, [weak, request, completion] {
        if (const auto self = weak.lock())
            self->answered(request, completion,
                           {nullptr, "no answer within " + std::to_string(int(loadTimeout)) + " s"});
    });
    // The flag, number and timer are set before this call, so an answer given inside it is
    // accepted and cancels the timer.
    services::AdClient::shared().loadAd(m_kind, m_adUnit,
                                        [weak, request, completion](services::AdLoadAnswer answer) {
                                            if (const auto self = weak.lock())
                                                self->answered(request, completion, std::move(answer));
                                        });
}

void FullScreenAdLoader::answered(std::uint64_t request, const Completion& completion,
                                  services::AdLoadAnswer answer) {
    if (request != m_request || !m_loading)
        return;
    // Cleared before the completion runs, so after a failure the completion may call load() again
    // at once.
    m_loading = false;
    m_timeout.cancel();
    if (answer.error) {
        logLine(m_log.failed(m_adUnit, *answer.error));
        completeAdOperation(completion, false);
    } else if (answer.ad) {
        m_ad = std::move(answer.ad);
        m_ad->setEvents(weak_from_this());
        logLine(m_log.loaded);
        completeAdOperation(completion, true);
    } else {
        logLine(m_log.answeredWithNothing);
        completeAdOperation(completion, false);
    }
}

std::optional<std::string> FullScreenAdLoader::presenterProblem(const std::shared_ptr<ui::Screen>& vc) const {
    if (m_onScreen)
        return "this unit's ad is already on screen";
    if (!vc)
        return "the presenting screen has gone";
    if (!vc->window())
        return "the presenting screen is in no window";
    if (!vc->isVisible())
        return "the presenting screen is not on screen";
    if (vc->presentedScreen())
        return "the presenting screen already presents another screen";
    return std::nullopt;
}

std::optional<std::string> FullScreenAdLoader::presentHeldAd(ui::Screen& vc,
                                                             std::function<void()> rewardEarned) {
    // Requires a held ad, as m_ad is used unchecked.
    if (auto refusal = m_ad->cannotPresentReason(vc)) {
        dropAdAndReload();
        return refusal;
    }
    // Set before present(): if the ad ends inside that call, presentationEnded() clears the flag,
    // and setting it afterwards would leave the unit marked as on screen.
    m_onScreen = true;
    // The ad may end (and this loader drop it) inside present(), so it is held here until then.
    const std::shared_ptr<services::FullScreenAd> ad = m_ad;
    ad->present(vc, std::move(rewardEarned));
    return std::nullopt;
}

void FullScreenAdLoader::presentationEnded() {
    m_onScreen = false;
    dropAdAndReload();
}

void FullScreenAdLoader::dropAdAndReload() {
    // A dropped ad reports nothing more: its events would be taken for the next ad's.
    if (m_ad)
        m_ad->setEvents({});
    // The ad must be released before load(), which returns early while one is held.
    m_ad.reset();
    load({});
}

void FullScreenAdLoader::adWillPresent() {
    logLine("GAD:: full-screen ad will present. adUnit=" + m_adUnit);
}
