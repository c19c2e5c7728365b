/*
 * Builds and lays out the banner strip of the play screen. The policy is read once in make(), and
 * whether m_bannerView exists records the answer: height(), layout() and requestAd() all test that
 * pointer, so a later policy change does not affect an existing area. The screen sizes the
 * container, calls layout(), and asks for an ad, whose arrival reveals the banner.
 */
#include "ads/GameplayBannerArea.h"

#include "ads/GAD_Network_Ads.h"

#include <algorithm>

std::shared_ptr<GameplayBannerArea> GameplayBannerArea::make() {
    // Uses new because std::make_shared cannot reach the private constructor.
    auto area = std::shared_ptr<GameplayBannerArea>(new GameplayBannerArea());
    area->m_container = std::make_shared<ui::View>();
    area->m_container->setName("gadBannerAdContainerView");
    if (!GAD_Network_Ads::SHOULD_SHOW_BANNER_AD()) {
        area->m_container->setHidden(true);
        return area;
    }
    area->m_container->setBackgroundColor(foundation::Color{0, 0, 0, 0});
    area->m_bannerView = std::make_shared<services::BannerAdView>();
    area->m_bannerView->setName("gadBannerView");
    area->m_bannerView->setAdUnitID(GAD_Network_Ads::AD_BANNER_GAME_PLAY());
    area->m_bannerView->setDelegate(area);
    area->m_bannerView->setHidden(true);
    area->m_container->addSubview(area->m_bannerView);
    return area;
}

double GameplayBannerArea::height() const {
    return m_bannerView ? bannerAreaHeight : 0.0;
}

void GameplayBannerArea::layout() {
    if (!m_bannerView)
        return;
    const QRectF area = m_container->bounds();
    // In an area of 375 x 50 the banner stays 320 x 50 and starts at x = 27.5; in one 300 wide it
    // shrinks to 300.
    const QSizeF size(std::min(services::BannerAdView::width, area.width()),
                      std::min(services::BannerAdView::height, area.height()));
    m_bannerView->setFrame(QRectF(area.center() - QPointF(size.width() / 2, size.height() / 2), size));
}

void GameplayBannerArea::requestAd() {
    if (m_bannerView)
        m_bannerView->loadRequest();
}

void GameplayBannerArea::bannerViewDidReceiveAd(services::BannerAdView& bannerView) {
    bannerView.setHidden(false);
}
