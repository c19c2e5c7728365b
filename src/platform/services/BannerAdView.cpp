/*
 * Asks the shared ad client for a banner, keeps the one that arrives and paints it on later draws.
 */
#include "platform/services/BannerAdView.h"

#include "platform/foundation/Log.h"

namespace services {

void BannerAdView::loadRequest() {
    // Each request takes the next number, and its answer must still match it: after requests 1 and
    // 2, the answer to 1 changes nothing and tells nobody.
    const std::uint64_t request = ++m_request;
    const std::weak_ptr<BannerAdView> weak = std::static_pointer_cast<BannerAdView>(shared_from_this());
    AdClient::shared().loadBannerAd(m_adUnitID, [weak, request](BannerLoadAnswer answer) {
        const auto self = weak.lock();
        if (!self || request != self->m_request)
            return;
        const auto delegate = self->m_delegate.lock();
        if (!answer.ad) {
            const std::string error = answer.error.value_or("no ad");
            foundation::logLine("BannerAdView:: no banner for adUnit=" + self->m_adUnitID + ": " + error);
            if (delegate)
                delegate->bannerViewDidFailToReceiveAd(*self, error);
            // A failed load leaves m_ad alone, so an earlier banner stays painted.
            return;
        }
        self->m_ad = std::move(answer.ad);
        self->setNeedsDisplay();
        if (delegate)
            delegate->bannerViewDidReceiveAd(*self);
    });
}

void BannerAdView::draw(QPainter& painter, const QRectF& bounds) const {
    if (m_ad)
        m_ad->draw(painter, bounds);
}

} // namespace services
