/*
 * Covers a view with a centred panel that holds either a turning arc or a text label. The setters
 * store a value and ask for layout, and layoutSubviews then sizes the panel for the current mode.
 * Hiding is one-way: the first hide clears m_showing, which nothing sets again, and the overlay
 * leaves its superview at once or after a fade.
 */
#include "platform/ui/Overlay.h"

#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/ShapeLayer.h"
#include "platform/ui/Transaction.h"

#include <QPainterPath>
#include <numbers>

namespace ui {

namespace {

constexpr double panelAlpha = 0.75;
constexpr double spinnerSide = 84.0;
constexpr double textPadding = 16.0;
constexpr double spinnerTurn = 1.0;

// Three quarters of a ring, clockwise from the top; the open quarter is what makes the rotation
// visible. With side 84 the ring is 33.6 across and starts 25.2 in from each edge, so it shares
// its centre with the layer it turns about.
QPainterPath spinnerPath(double side) {
    QPainterPath arc;
    const QRectF ring(side * 0.3, side * 0.3, side * 0.4, side * 0.4);
    arc.arcMoveTo(ring, 90.0);
    arc.arcTo(ring, 90.0, -270.0);
    return arc;
}

} // namespace

Overlay::Overlay()
    : m_panel(std::make_shared<View>()), m_label(std::make_shared<Label>()), m_spinner(ShapeLayer::make()) {
    setName("overlay");
    m_panel->setBackgroundColor(foundation::Color{0.0, 0.0, 0.0, panelAlpha});
    m_panel->layer().setCornerRadius(12.0);
    m_label->setName("overlay.text");
    m_label->setFont(boldSystemFont(16.0));
    m_label->setTextColor({1, 1, 1, 1});
    m_label->setAlignment(TextAlignment::Center);
    m_label->setNumberOfLines(0);
    m_spinner->setFillColor(std::nullopt);
    m_spinner->setStrokeColor(foundation::Color{1, 1, 1, 0.95});
    m_spinner->setLineWidth(4.0);
    m_panel->layer().addSublayer(m_spinner);
    m_panel->addSubview(m_label);
}

std::shared_ptr<Overlay> Overlay::show(View& on, Mode mode, const std::string& text) {
    // The constructor is private, so std::make_shared could not call it.
    std::shared_ptr<Overlay> overlay(new Overlay());
    overlay->addSubview(overlay->m_panel);
    overlay->m_label->setText(text);
    overlay->setFrame(on.bounds());
    overlay->setFillsSuperview(true);
    overlay->setMode(mode);
    on.addSubview(overlay);
    return overlay;
}

void Overlay::setMode(Mode mode) {
    m_mode = mode;
    const bool spinning = mode == Mode::Spinner;
    m_spinner->setHidden(!spinning);
    m_label->setHidden(spinning);
    // An animation added under a key in use would replace the running one, so asking for the
    // spinner twice leaves the turn undisturbed.
    if (spinning && !m_spinner->animationForKey("spin")) {
        Animation spin = Animation::basic(keypath::rotation, 0.0, 2.0 * std::numbers::pi, spinnerTurn);
        spin.repeatCount = Animation::repeatForever;
        m_spinner->addAnimation(std::move(spin), "spin");
    } else if (!spinning) {
        m_spinner->removeAnimation("spin");
    }
    setNeedsLayout();
}

const std::string& Overlay::text() const {
    return m_label->text();
}

void Overlay::setText(const std::string& text) {
    m_label->setText(text);
    setNeedsLayout();
}

void Overlay::setMargin(double margin) {
    m_margin = margin;
    setNeedsLayout();
}

void Overlay::setOffset(const QPointF& offset) {
    m_offset = offset;
    setNeedsLayout();
}

void Overlay::layoutSubviews() {
    QSizeF size(spinnerSide, spinnerSide);
    if (m_mode == Mode::Text) {
        // Width left for the text: a view 320 wide with margin 20 leaves 320 - 40 - 32 = 248. A
        // text measured at 100 then gets a label of 101 and a panel of 133.
        const double room = std::max(0.0, bounds().width() - 2.0 * m_margin - 2.0 * textPadding);
        const QSizeF text = m_label->sizeThatFits({room, 1e6});
        m_label->setFrame({textPadding, textPadding, std::min(room, text.width() + 1.0), text.height()});
        size = QSizeF(m_label->frame().width() + 2.0 * textPadding, text.height() + 2.0 * textPadding);
    }
    QRectF panel(QPointF(), size);
    panel.moveCenter(bounds().center() + m_offset);
    m_panel->setFrame(panel);
    m_spinner->setFrame({0.0, 0.0, spinnerSide, spinnerSide});
    m_spinner->setPath(spinnerPath(spinnerSide));
}

void Overlay::hide(bool animated) {
    if (!m_showing) {
        return;
    }
    m_showing = false;
    m_hideTimer.cancel();
    if (!animated) {
        removeFromSuperview();
        return;
    }
    // The fading layer keeps this completion until it runs, so it holds the overlay weakly.
    std::weak_ptr<View> weak = weak_from_this();
    animate(
        fadeDuration, [&] { setAlpha(0.0); },
        [weak] {
            if (const auto self = weak.lock()) {
                self->removeFromSuperview();
            }
        });
}

// Only the latest delay counts, since each call cancels the timer before it. m_showing stays true
// until the timer fires, and an immediate hide meanwhile cancels the wait.
void Overlay::hide(bool animated, double afterDelay) {
    m_hideTimer.cancel();
    std::weak_ptr<View> weak = weak_from_this();
    m_hideTimer = foundation::RunLoop::main().postAfter(afterDelay, [weak, animated] {
        if (auto self = std::static_pointer_cast<Overlay>(weak.lock())) {
            self->hide(animated);
        }
    });
}

} // namespace ui
