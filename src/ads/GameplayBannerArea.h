#pragma once

#include "platform/services/BannerAdView.h"

#include <memory>

namespace ui {
class View;
}

// The play screen's banner area. With banners on it holds a 320 x 50 banner of the gameplay unit, centred
// and never larger than the area, and keeps it hidden until an ad arrives; with banners off the area
// collapses to no height and is hidden. The banner asks for an ad only through requestAd().
class GameplayBannerArea final : public services::BannerAdViewDelegate,
                                 public std::enable_shared_from_this<GameplayBannerArea> {
public:
    static constexpr double bannerAreaHeight = 50.0;

    // Reads the policy once; call it when the screen's view loads.
    static std::shared_ptr<GameplayBannerArea> make();

    ui::View& containerView() const { return *m_container; }
    const std::shared_ptr<ui::View>& containerViewPtr() const { return m_container; }
    // How tall the screen must make the area: bannerAreaHeight, or 0 without banners.
    double height() const;
    // Lays the banner out in the area's current bounds.
    void layout();
    void requestAd();

    services::BannerAdView* bannerView() const { return m_bannerView.get(); }

    void bannerViewDidReceiveAd(services::BannerAdView& bannerView) override;

private:
    GameplayBannerArea() = default;

    std::shared_ptr<ui::View> m_container;
    std::shared_ptr<services::BannerAdView> m_bannerView;
};
