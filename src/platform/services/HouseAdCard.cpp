/*
 * Builds the card's views in the constructor, places them by hand in layoutSubviews and drives
 * them from a one-second timer. start connects the close button and the timer; each tick lowers
 * m_secondsLeft, and updateCountdown turns that number into the texts and the button's state. The
 * reward callback is emptied when it is paid or when stop runs, so it runs at most once.
 */
#include "platform/services/HouseAdCard.h"

#include "platform/foundation/Localization.h"
#include "platform/services/HouseAdContent.h"
#include "platform/ui/Button.h"
#include "platform/ui/DrawingView.h"
#include "platform/ui/Font.h"
#include "platform/ui/GradientLayer.h"
#include "platform/ui/Label.h"

#include <utility>

namespace services {
namespace {

using foundation::Color;
using foundation::localized;

const Color white{1, 1, 1, 1};
const Color softWhite{1, 1, 1, 0.72};
const Color gold = Color::fromRGBA255(255, 200, 0);

std::string kindText(FullScreenAdKind kind) {
    switch (kind) {
    case FullScreenAdKind::Rewarded:
        return localized("Rewarded house ad");
    case FullScreenAdKind::Interstitial:
        return localized("House ad between games");
    case FullScreenAdKind::AppOpen:
        return localized("Welcome-back house ad");
    }
    return {};
}

// The format is localized before the number goes in, so a translation may put %d anywhere. "Reward
// in %d s" with 5 becomes "Reward in 5 s"; a text without %d comes back unchanged, and only the
// first %d is replaced.
std::string formatSeconds(const char* format, int seconds) {
    std::string text = localized(format);
    if (const auto at = text.find("%d"); at != std::string::npos)
        text.replace(at, 2, std::to_string(seconds));
    return text;
}

std::shared_ptr<ui::Label> label(const char* name, const QFont& font, const Color& colour,
                                 ui::TextAlignment alignment = ui::TextAlignment::Center) {
    auto l = std::make_shared<ui::Label>();
    l->setName(name);
    l->setFont(font);
    l->setTextColor(colour);
    l->setAlignment(alignment);
    return l;
}

} // namespace

HouseAdCard::HouseAdCard(FullScreenAdKind kind, const HouseAdStory& story, std::function<void()> rewardEarned,
                         std::function<void()> closePressed)
    : m_kind(kind), m_rewardEarned(std::move(rewardEarned)), m_closePressed(std::move(closePressed)),
      m_backdrop(ui::GradientLayer::make()),
      m_secondsLeft(int(kind == FullScreenAdKind::Rewarded ? rewardDelay : closeDelay)) {
    setName("houseAdCard");
    m_backdrop->setColors({Color::fromRGBA255(18, 22, 48), Color::fromRGBA255(54, 26, 82)});
    layer().addSublayer(m_backdrop);

    m_badge = label("houseAdBadge", ui::boldSystemFont(13), Color::fromRGBA255(30, 30, 30));
    m_badge->setText(localized("AD"));
    m_badge->setBackgroundColor(gold);
    m_badge->layer().setCornerRadius(5);
    m_kindLabel = label("houseAdKind", ui::systemFont(14), softWhite, ui::TextAlignment::Left);
    m_kindLabel->setText(kindText(kind));

    m_panel = std::make_shared<ui::View>();
    m_panel->setBackgroundColor(Color{1, 1, 1, 0.08});
    m_panel->layer().setCornerRadius(18);
    auto picture = std::make_shared<ui::DrawingView>();
    // The drawer keeps a reference to the story, so the story must outlive the card. Those from
    // houseAdStory do, as they lie in a static array.
    picture->setDrawer([&story](QPainter& painter, const QRectF& bounds, const QRectF&) {
        drawHouseAdCube(painter, bounds, story);
    });
    m_picture = picture;
    m_headline = label("houseAdHeadline", ui::boldSystemFont(26), white);
    m_headline->setText(localized(story.headline));
    m_headline->setNumberOfLines(0);
    m_body = label("houseAdBody", ui::systemFont(17), softWhite);
    m_body->setText(localized(story.body));
    m_body->setNumberOfLines(0);
    for (const auto& child : {m_picture, std::static_pointer_cast<ui::View>(m_headline),
                              std::static_pointer_cast<ui::View>(m_body)})
        m_panel->addSubview(child);

    m_countdown = label("houseAdCountdown", ui::boldSystemFont(17), gold);
    m_closeButton = std::make_shared<ui::Button>(ui::Button::Type::System);
    m_closeButton->setName("houseAdClose");
    m_closeButton->setTitleColor(white);
    m_closeButton->setTitleColor(Color{1, 1, 1, 0.35}, ui::Control::Disabled);
    m_closeButton->setBackgroundColor(Color{1, 1, 1, 0.14});
    m_closeButton->layer().setCornerRadius(22);

    for (const auto& child :
         {std::static_pointer_cast<ui::View>(m_badge), std::static_pointer_cast<ui::View>(m_kindLabel),
          m_panel, std::static_pointer_cast<ui::View>(m_countdown),
          std::static_pointer_cast<ui::View>(m_closeButton)})
        addSubview(child);
    // No tick has run yet, so this sets the first texts and, on a card that is not rewarded,
    // disables the close button.
    updateCountdown();
}

HouseAdCard::~HouseAdCard() {
    m_timer.cancel();
}

void HouseAdCard::start() {
    // A second call would add a second action to the close button and start another timer. stop
    // leaves the flag set, so a stopped card cannot be started again.
    if (m_started)
        return;
    m_started = true;
    // shared_from_this works only when a shared_ptr already owns the card, so this cannot move
    // into the constructor. The button belongs to the card, and a strong pointer in its action
    // would keep the card alive for good.
    const std::weak_ptr<ui::View> weak = shared_from_this();
    m_closeButton->addAction(ui::ControlEvent::TouchUpInside, [weak](ui::Control&) {
        const auto self = std::static_pointer_cast<HouseAdCard>(weak.lock());
        if (!self)
            return;
        // Closing ends the countdown at once, before the card has slid away.
        self->stop();
        if (self->m_closePressed)
            self->m_closePressed();
    });
    m_timer = foundation::RunLoop::main().repeat(1.0, [weak] {
        if (const auto self = std::static_pointer_cast<HouseAdCard>(weak.lock()))
            self->tick();
    });
}

// Can run twice for one close, from the button's action and again when the ad's screen disappears.
// m_secondsLeft keeps its value, so the texts stay as they were.
void HouseAdCard::stop() {
    m_timer.cancel();
    m_rewardEarned = nullptr;
}

void HouseAdCard::tick() {
    if (m_secondsLeft <= 0)
        return;
    --m_secondsLeft;
    // A rewarded card counts 5, 4, 3, 2, 1, 0 and so pays on the fifth tick, about five seconds
    // after start.
    if (m_secondsLeft == 0) {
        m_timer.cancel();
        // exchange empties the member before the call, so a callback that leads back into this
        // card cannot have the reward paid again.
        if (m_kind == FullScreenAdKind::Rewarded && m_rewardEarned)
            std::exchange(m_rewardEarned, nullptr)();
    }
    updateCountdown();
}

void HouseAdCard::updateCountdown() {
    const bool rewarded = m_kind == FullScreenAdKind::Rewarded;
    if (rewarded) {
        m_countdown->setText(m_secondsLeft > 0 ? formatSeconds("Reward in %d s", m_secondsLeft)
                                               : localized("Reward earned!"));
        m_closeButton->setTitle(m_secondsLeft > 0 ? localized("Close without reward") : localized("Close"));
    } else {
        m_countdown->setText(m_secondsLeft > 0 ? formatSeconds("You can close this ad in %d s", m_secondsLeft)
                                               : std::string());
        m_closeButton->setTitle(localized("Close"));
        // The action added in start does not look at the countdown itself; disabling the button
        // here is what holds back an early close.
        m_closeButton->setEnabled(m_secondsLeft == 0);
    }
}

void HouseAdCard::layoutSubviews() {
    const QRectF b = bounds();
    m_backdrop->setFrame(b);
    // The margin is a twentieth of the height but at least 24: a height of 800 gives 40, a height
    // of 400 gives 24.
    const double top = std::max(24.0, b.height() * 0.05);
    m_badge->setFrame({20, top, 34, 22});
    m_kindLabel->setFrame({62, top, b.width() - 82, 22});

    // The panel is as tall as its content; panel, countdown and button sit together in the middle.
    const double panelWidth = std::min(b.width() - 40, 420.0);
    const double textWidth = panelWidth - 40;
    // Half the panel's width, unless the view is low. At 400 x 800 the panel is 360 wide and the
    // picture is min(180, 176) = 176.
    const double pictureSide = std::min(panelWidth * 0.5, std::max(80.0, b.height() * 0.22));
    // The height of 1e6 is in effect no limit, so each label reports what its text needs at
    // textWidth. The frames below must use the same width, or the wrapping would differ from what
    // was measured.
    const double headlineHeight = m_headline->sizeThatFits({textWidth, 1e6}).height();
    const double bodyHeight = m_body->sizeThatFits({textWidth, 1e6}).height();
    // From the top: margin, picture, gap, headline, gap, body, margin. The frames set below repeat
    // these offsets, so both must change together.
    const double panelHeight = 24 + pictureSide + 20 + headlineHeight + 10 + bodyHeight + 28;
    // Under the panel come a gap of 24, the countdown of 24, a gap of 16 and the button of 44. The
    // first three add up to the 64 used for the button's frame.
    const double blockHeight = panelHeight + 24 + 24 + 16 + 44;
    // A block too tall to be centred starts 40 below top instead, which keeps it clear of the
    // badge row that ends at top + 22.
    const double y = std::max(top + 40, (b.height() - blockHeight) / 2);
    const QRectF panel((b.width() - panelWidth) / 2, y, panelWidth, panelHeight);
    m_panel->setFrame(panel);
    m_picture->setFrame({(panelWidth - pictureSide) / 2, 24, pictureSide, pictureSide});
    const double textTop = 24 + pictureSide + 20;
    m_headline->setFrame({20, textTop, textWidth, headlineHeight});
    m_body->setFrame({20, textTop + headlineHeight + 10, textWidth, bodyHeight});
    m_countdown->setFrame({20, panel.bottom() + 24, b.width() - 40, 24});
    m_closeButton->setFrame({(b.width() - 240) / 2, panel.bottom() + 64, 240, 44});
}

} // namespace services
