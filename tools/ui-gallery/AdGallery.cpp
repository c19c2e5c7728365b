/*
 * Draws four ad scenes offscreen and returns each picture beside its file name. Every scene builds
 * a harness of its own, puts a root screen in its window, shows the ad, advances the clock by a
 * fixed time and renders, so no clock or window state passes between scenes. The banner scene also
 * sets the shared ad client before loading and resets it after rendering.
 */
#include "AdGallery.h"

#include "ads/AdImages.h"
#include "ads/WatchingRewardedAdHelper.h"
#include "platform/services/BannerAdView.h"
#include "platform/services/HouseAdClient.h"
#include "platform/ui/GradientLayer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UiHarness.h"

namespace {

using foundation::Color;

// A warm backdrop like the play screen's, so that the blur and the cards have something to cover.
std::shared_ptr<ui::Screen> backdropScreen() {
    auto screen = std::make_shared<ui::Screen>();
    auto gradient = ui::GradientLayer::make();
    gradient->setColors(
        {Color::fromRGBA255(255, 192, 0), Color::fromRGBA255(192, 96, 64), Color::fromRGBA255(255, 255, 0)});
    gradient->setFrame({0, 0, 390, 844});
    screen->view().layer().addSublayer(gradient);
    return screen;
}

QImage prompt(double scale) {
    ui::UiHarness harness;
    auto screen = backdropScreen();
    harness.window().setRootScreen(screen);
    WatchingRewardedAdHelper::askWatchingRewardedAdInVC(screen, adImage("icon_undo_colored.png"), "+3",
                                                        [](bool) {});
    harness.advance(0.5);
    return harness.render(scale);
}

QImage card(services::FullScreenAdKind kind, double secondsShown, double scale) {
    ui::UiHarness harness;
    auto screen = backdropScreen();
    harness.window().setRootScreen(screen);
    services::HouseAdClient client;
    std::shared_ptr<services::FullScreenAd> ad;
    // The answer arrives through a callback that writes to the local `ad`, so the clock has to
    // pass the client's latency before `present` uses it. After that it runs 0.8 s for the
    // interstitial and 2.3 s for the rewarded card.
    client.loadAd(kind, "gallery", [&](services::AdLoadAnswer answer) { ad = answer.ad; });
    harness.advance(client.settings().latency);
    ad->present(*screen, [] {});
    harness.advance(0.3 + secondsShown);
    return harness.render(scale);
}

QImage banner(double scale) {
    ui::UiHarness harness(QSizeF(services::BannerAdView::width, services::BannerAdView::height));
    harness.window().setRootScreen(std::make_shared<ui::Screen>());
    services::AdClient::setShared(std::make_shared<services::HouseAdClient>());
    auto view = std::make_shared<services::BannerAdView>();
    view->setFrame({0, 0, services::BannerAdView::width, services::BannerAdView::height});
    view->setAdUnitID("gallery");
    harness.window().rootScreen()->view().addSubview(view);
    view->loadRequest();
    harness.advance(1.0);
    const QImage picture = harness.render(scale);
    // Reset only once the picture is taken, so the house client stays shared during both the load
    // and the drawing.
    services::AdClient::setShared(nullptr);
    return picture;
}

} // namespace

std::vector<NamedPicture> renderAdPictures(double scale) {
    return {
        {"watch-ad-prompt.png", prompt(scale)},
        {"house-ad-interstitial.png", card(services::FullScreenAdKind::Interstitial, 0.5, scale)},
        {"house-ad-rewarded.png", card(services::FullScreenAdKind::Rewarded, 2.0, scale)},
        {"house-ad-banner.png", banner(scale)},
    };
}
