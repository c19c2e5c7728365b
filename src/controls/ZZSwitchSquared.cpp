/*
 * Builds the switch from plain layers and moves them by recomputing their frames from the bounds
 * and the on flag. Construction wires the layers together once; after that the state, font size
 * and layout paths all end in layOut, the one place that sets frames and text opacity. A tap goes
 * through setIsOn, which wraps that same layout in a transaction, and then tells the listeners.
 * Colour and text setters touch their layers directly, since they change no geometry.
 */
#include "controls/ZZSwitchSquared.h"

#include "platform/services/Haptics.h"
#include "platform/ui/Font.h"
#include "platform/ui/TapGesture.h"
#include "platform/ui/Transaction.h"

#include <algorithm>

namespace {
constexpr double trackCornerRadius = 5.0;
constexpr double thumbCornerRadius = 8.0;
constexpr double textFontPointSize = 18.0;
} // namespace

ZZSwitchSquared::ZZSwitchSquared(const QRectF& frame) {
    setFrame(frame);
    setUp();
}

void ZZSwitchSquared::setUp() {
    setBackgroundColor(std::nullopt);
    for (const auto& track : {m_leftTrackLayer, m_rightTrackLayer}) {
        track->setCornerRadius(trackCornerRadius);
        track->setMasksToBounds(true);
        layer().addSublayer(track);
    }
    m_leftTrackLayer->setBackgroundColor(m_trackColorLeft);
    m_rightTrackLayer->setBackgroundColor(m_trackColorRight);
    m_thumbLayer->setColors({m_thumbColorStart, m_thumbColorEnd});
    m_thumbLayer->setStartPoint({0.0, 0.0});
    m_thumbLayer->setEndPoint({0.0, 1.0});
    m_thumbLayer->setCornerRadius(thumbCornerRadius);
    m_thumbLayer->setMasksToBounds(true);
    layer().addSublayer(m_thumbLayer);
    for (const auto& text : {m_leftLabelTextLayer, m_rightLabelTextLayer}) {
        text->setFontName(ui::boldSystemFontName());
        text->setFontSize(textFontPointSize);
        text->setFontSize(m_fontSize);
        text->setForegroundColor(m_labelTextColor);
        text->setAlignment(ui::TextAlignment::Center);
    }
    m_leftLabelTextLayer->setString(m_leftLabel);
    m_rightLabelTextLayer->setString(m_rightLabel);
    // Each text lives inside its track, so layOut gives its frame in the track's coordinates, and
    // the track's clipping cuts it off as the track narrows.
    m_rightTrackLayer->addSublayer(m_rightLabelTextLayer);
    m_leftTrackLayer->addSublayer(m_leftLabelTextLayer);
    addGesture(std::make_shared<ui::TapGesture>([this](ui::Gesture&) { tapped(); }));
    layOut();
}

void ZZSwitchSquared::setIsOn(bool on) {
    if (on == m_isOn) {
        return;
    }
    // The flag must change before layOut, which reads it to choose the end positions; the frames
    // set between begin and commit then glide together.
    m_isOn = on;
    ui::Transaction::begin();
    ui::Transaction::setAnimationDuration(glideDuration);
    ui::Transaction::setCompletionBlock([] {});
    layOut();
    ui::Transaction::commit();
}

void ZZSwitchSquared::setLeftLabel(std::string text) {
    m_leftLabel = std::move(text);
    m_leftLabelTextLayer->setString(m_leftLabel);
}

void ZZSwitchSquared::setRightLabel(std::string text) {
    m_rightLabel = std::move(text);
    m_rightLabelTextLayer->setString(m_rightLabel);
}

void ZZSwitchSquared::setThumbColorStart(const foundation::Color& color) {
    m_thumbColorStart = color;
    m_thumbLayer->setColors({m_thumbColorStart, m_thumbColorEnd});
}

void ZZSwitchSquared::setThumbColorEnd(const foundation::Color& color) {
    m_thumbColorEnd = color;
    m_thumbLayer->setColors({m_thumbColorStart, m_thumbColorEnd});
}

void ZZSwitchSquared::setLabelTextColor(const foundation::Color& color) {
    m_labelTextColor = color;
    m_leftLabelTextLayer->setForegroundColor(color);
    m_rightLabelTextLayer->setForegroundColor(color);
}

void ZZSwitchSquared::setFontSize(int size) {
    // Keeps the requested size, while the layers may carry a smaller one: the layOut below shrinks
    // them again if the track is too low.
    m_fontSize = size;
    m_leftLabelTextLayer->setFontSize(size);
    m_rightLabelTextLayer->setFontSize(size);
    layOut();
}

void ZZSwitchSquared::setTrackColorLeft(const foundation::Color& color) {
    m_trackColorLeft = color;
    m_leftTrackLayer->setBackgroundColor(color);
}

void ZZSwitchSquared::setTrackColorRight(const foundation::Color& color) {
    m_trackColorRight = color;
    m_rightTrackLayer->setBackgroundColor(color);
}

void ZZSwitchSquared::layoutSubviews() {
    layOut();
}

void ZZSwitchSquared::layOut() {
    // Worked example for 77.5 by 31, off, font 16: the thumb side t is 31, the track height h
    // 29.45, the inset i 0.775 and the track width w 75.95. The thumb covers 0 to 31, and the
    // right text starts at 30.225 in its track, which is 31 in the view, just where the thumb
    // ends.
    const double W = bounds().width();
    const double H = bounds().height();
    const double t = std::min(W / 2.0, H);
    const double h = 0.95 * t;
    const double y = (H - h) / 2.0;
    // The side inset matches the gap above the track, but stops at a quarter of the width so that
    // a tall, narrow view keeps a track at least half as wide as itself.
    const double i = std::min(W / 4.0, y);
    const double w = W - 2.0 * i;
    // The hidden track collapses to zero width at the end the thumb leaves free, so a change looks
    // like one colour pushing the other out.
    m_leftTrackLayer->setFrame({i, y, m_isOn ? w : 0.0, h});
    m_rightTrackLayer->setFrame({m_isOn ? i + w : i, y, m_isOn ? 0.0 : w, h});
    // Texts shrink to fit a low track and stay shrunk until the font size is set again.
    if (0.9 * h < m_leftLabelTextLayer->fontSize()) {
        m_leftLabelTextLayer->setFontSize(0.9 * h);
        m_rightLabelTextLayer->setFontSize(0.9 * h);
    }
    // Read back from the layer, as the size may just have been reduced.
    const double f = m_leftLabelTextLayer->fontSize();
    const double u = W - t - i;
    const double v = (h - f) / 2.0 - 0.1 * f;
    m_leftLabelTextLayer->setFrame({0.0, v, m_isOn ? u : 0.0, h});
    m_rightLabelTextLayer->setFrame({t - i, v, m_isOn ? 0.0 : u, h});
    const double x = m_isOn ? W - t / 2.0 : t / 2.0;
    m_thumbLayer->setFrame({x - t / 2.0, H / 2.0 - t / 2.0, t, t});
    m_leftLabelTextLayer->setOpacity(m_isOn ? 1.0 : 0.0);
    m_rightLabelTextLayer->setOpacity(m_isOn ? 0.0 : 1.0);
}

QSizeF ZZSwitchSquared::sizeThatFits(const QSizeF& size) const {
    const double w = size.width();
    const double h = size.height();
    // Keeps a 2.5 to 1 shape: 200 by 40 gives 100 by 40, and 50 by 40 gives 50 by 20. A height
    // under 24 gives 60 by 24 whatever the width.
    if (h < 24.0) {
        return {60.0, 24.0};
    }
    if (2.5 * h < w) {
        return {2.5 * h, h};
    }
    return {w, w / 2.5};
}

void ZZSwitchSquared::tapped() {
    services::playHaptic(services::Haptic::ImpactMedium);
    // Toggles before sending, so a listener that asks isOn gets the new value.
    setIsOn(!m_isOn);
    sendActions(ui::ControlEvent::ValueChanged);
}
