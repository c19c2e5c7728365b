#include "platform/ui/TransitionView.h"

#include "platform/foundation/RunLoop.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace ui {

namespace {

double easeInOut(double t) {
    return TimingFunction::easeInEaseOut()(t);
}

// The half plane of points p with p·n < d, as a polygon large enough to cover any window.
QPainterPath halfPlane(const QPointF& n, double d) {
    constexpr double far = 100000.0;
    const QPointF onLine = n * d;
    const QPointF along(-n.y(), n.x());
    QPainterPath path;
    path.addPolygon(QPolygonF({onLine + along * far, onLine - along * far, onLine - along * far - n * far,
                               onLine + along * far - n * far}));
    path.closeSubpath();
    return path;
}

// The mirror image across the line p·n = d.
QTransform reflection(const QPointF& n, double d) {
    const double xx = 1.0 - 2.0 * n.x() * n.x();
    const double xy = -2.0 * n.x() * n.y();
    const double yy = 1.0 - 2.0 * n.y() * n.y();
    return QTransform(xx, xy, xy, yy, 2.0 * d * n.x(), 2.0 * d * n.y());
}

} // namespace

TransitionView::TransitionView(QImage from, std::weak_ptr<View> to, Transition transition, double duration)
    : m_from(std::move(from)), m_to(std::move(to)), m_transition(transition),
      m_start(foundation::RunLoop::main().now()), m_duration(duration) {
    setName("transition");
}

double TransitionView::progress() const {
    const double elapsed = foundation::RunLoop::main().now() - m_start;
    return m_duration > 0.0 ? std::clamp(elapsed / m_duration, 0.0, 1.0) : 1.0;
}

void TransitionView::drawNew(QPainter& painter) const {
    if (const auto to = m_to.lock()) {
        to->layer().render(painter);
    }
}

void TransitionView::draw(QPainter& painter, const QRectF& bounds) const {
    const double t = easeInOut(progress());
    painter.save();
    painter.fillRect(bounds, Qt::black);
    switch (m_transition) {
    case Transition::CrossDissolve:
        drawNew(painter);
        painter.setOpacity(1.0 - t);
        painter.drawImage(bounds, m_from);
        break;
    case Transition::FlipFromLeft:
        drawFlip(painter, bounds, t, 1.0);
        break;
    case Transition::FlipFromRight:
        drawFlip(painter, bounds, t, -1.0);
        break;
    case Transition::CurlUp:
        drawCurl(painter, bounds, t);
        break;
    case Transition::None:
        drawNew(painter);
        break;
    }
    painter.restore();
}

void TransitionView::drawFlip(QPainter& painter, const QRectF& bounds, double t, double direction) const {
    // The window turns about its vertical centre line: the old side for the first half, the new after.
    const double angle = 180.0 * t;
    const bool oldSide = angle < 90.0;
    const double shown = oldSide ? angle : angle - 180.0;
    QTransform turn;
    turn.translate(bounds.center().x(), bounds.center().y());
    turn.rotate(direction * shown, Qt::YAxis);
    turn.translate(-bounds.center().x(), -bounds.center().y());
    painter.setTransform(turn, true);
    if (oldSide) {
        painter.drawImage(bounds, m_from);
    } else {
        drawNew(painter);
    }
    // The side turning away darkens a little, as a card does.
    painter.fillRect(bounds, QColor(0, 0, 0, static_cast<int>(110 * std::sin(std::numbers::pi * t))));
}

void TransitionView::drawCurl(QPainter& painter, const QRectF& bounds, double t) const {
    // The old page lifts from the bottom edge along a slightly slanted fold that sweeps up the window;
    // the lifted part shows as the page's pale back, mirrored over the fold.
    const QPointF n = QPointF(0.35, 1.0) / std::hypot(0.35, 1.0);
    const QPointF corner = bounds.bottomRight();
    const double start = corner.x() * n.x() + corner.y() * n.y();
    const double end = -10.0;
    const double d = start + (end - start) * t;
    QPainterPath page;
    page.addRect(bounds);

    drawNew(painter);

    painter.save();
    painter.setClipPath(page.intersected(halfPlane(n, d)));
    painter.drawImage(bounds, m_from);
    painter.restore();

    const QPainterPath lifted = page.subtracted(halfPlane(n, d));
    const QTransform mirror = reflection(n, d);

    // The lifted page's shadow falls on the newly uncovered part next to the fold.
    QLinearGradient shade(n * d, n * (d + 30.0));
    shade.setColorAt(0.0, QColor(0, 0, 0, 110));
    shade.setColorAt(1.0, QColor(0, 0, 0, 0));
    painter.save();
    painter.setClipPath(lifted);
    painter.fillRect(bounds, shade);
    painter.restore();

    painter.save();
    painter.setTransform(mirror, true);
    painter.setClipPath(lifted);
    painter.setOpacity(0.35);
    painter.drawImage(bounds, m_from);
    painter.setOpacity(1.0);
    QLinearGradient back(n * d, n * (d + 80.0));
    back.setColorAt(0.0, QColor(255, 255, 255, 150));
    back.setColorAt(1.0, QColor(235, 235, 235, 220));
    painter.fillRect(bounds, back);
    painter.restore();
}

} // namespace ui
