/*
 * Connects one Qt widget to a window's view tree in both directions. Repaint requests arrive
 * through the display invalidator, become Qt updates, and end in paintEvent(), which has the
 * window render into the clipped region. Input goes the other way: the left mouse button acts as a
 * single touch with its own id, while touch points, wheel turns, zooms and keys are passed on in
 * the window's terms. m_mouseDown tells whether the mouse touch is in progress, and it is cleared
 * whenever all touches are cancelled.
 */
#include "platform/ui/HostWidget.h"

#include "platform/ui/Display.h"
#include "platform/ui/Layer.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QToolTip>
#include <QTouchEvent>
#include <QWheelEvent>
#include <map>

namespace ui {

namespace {
constexpr double wheelNotch = 120.0;
}

HostWidget::HostWidget(std::shared_ptr<Window> window, QWidget* parent)
    : QWidget(parent), m_window(std::move(window)) {
    // Qt then does not clear the background before a paint, so the window's rendering must cover
    // the whole repainted area.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_AcceptTouchEvents);
    setMouseTracking(false);
    setFocusPolicy(Qt::StrongFocus);
    resize(m_window->size().toSize());
    // The callback captures this widget, so the destructor has to remove it.
    setDisplayInvalidator([this](const Layer* root, std::optional<QRectF> area) {
        if (!area) {
            // Areas of other trees are ignored, as their coordinates mean nothing here. The
            // rectangle is rounded outwards, so an edge at 10.4 starts at 10 and one at 20.2 ends
            // at 21, and no partly covered pixel is missed.
            update();
        } else if (root == &m_window->view().layer()) {
            update(area->toAlignedRect());
        }
    });
}

HostWidget::~HostWidget() {
    setDisplayInvalidator({});
}

void HostWidget::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const ScreenPainting screen(painter);
    // An explicit clip lets layers outside the repainted area skip their painting.
    painter.setClipRegion(event->region());
    painter.setRenderHint(QPainter::Antialiasing);
    m_window->render(painter);
}

void HostWidget::resizeEvent(QResizeEvent*) {
    m_window->setSize(size());
}

void HostWidget::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        return;
    }
    m_mouseDown = true;
    m_window->touchBegan(mouseTouchId, event->position());
}

// The second press of a double click arrives as its own event; it is one more touch.
void HostWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    mousePressEvent(event);
}

void HostWidget::mouseMoveEvent(QMouseEvent* event) {
    // Moves also arrive while another button is held, or after Escape has cancelled the touch;
    // neither may reach the window.
    if (m_mouseDown) {
        m_window->touchMoved(mouseTouchId, event->position());
    }
}

void HostWidget::mouseReleaseEvent(QMouseEvent* event) {
    // After a cancel the flag is off, so the later release does not end a touch that is already
    // gone.
    if (event->button() == Qt::LeftButton && m_mouseDown) {
        m_mouseDown = false;
        m_window->touchEnded(mouseTouchId, event->position());
    }
}

void HostWidget::wheelEvent(QWheelEvent* event) {
    // Fine-grained wheels send parts of a notch: a delta of 30 is a quarter step. Purely
    // horizontal turns give 0 and are dropped.
    const double steps = event->angleDelta().y() / wheelNotch;
    if (steps != 0.0) {
        m_window->wheelTurned(event->position(), steps);
    }
}

void HostWidget::keyPressEvent(QKeyEvent* event) {
    static const std::map<int, Key> keys{{Qt::Key_Escape, Key::Escape},
                                         {Qt::Key_Return, Key::Return},
                                         {Qt::Key_Enter, Key::Return},
                                         {Qt::Key_Left, Key::Left},
                                         {Qt::Key_Right, Key::Right}};
    // Touches are cancelled before the key is passed on, so the window handles Escape with no drag
    // in progress.
    if (event->key() == Qt::Key_Escape) {
        m_mouseDown = false;
        m_window->cancelAllTouches();
    }
    // Matched as the platform's own undo shortcut, which a single key code in the table could not
    // express.
    if (event->matches(QKeySequence::Undo)) {
        m_window->keyPressed(Key::Undo);
    } else if (const auto key = keys.find(event->key()); key != keys.end()) {
        m_window->keyPressed(key->second);
    }
}

// The release may go elsewhere once focus is lost, so a drag is not left waiting for it.
void HostWidget::focusOutEvent(QFocusEvent*) {
    m_mouseDown = false;
    m_window->cancelAllTouches();
}

bool HostWidget::event(QEvent* event) {
    switch (event->type()) {
    case QEvent::ToolTip: {
        const auto* help = static_cast<QHelpEvent*>(event);
        // The innermost view with a tip wins; a view without one defers to its superviews.
        for (View* view = m_window->view().toolTipViewAt(help->pos()); view; view = view->superview()) {
            if (const std::string tip = view->toolTip(); !tip.empty()) {
                // Qt hides the tip once the pointer leaves this rectangle, here the view's bounds
                // in the widget's coordinates.
                QToolTip::showText(help->globalPos(), QString::fromStdString(tip), this,
                                   view->convertRect(view->bounds(), nullptr).toAlignedRect());
                return true;
            }
        }
        QToolTip::hideText();
        event->ignore();
        return true;
    }
    case QEvent::UpdateRequest:
        // Laying out first lets the frames it moves join the repaint that follows.
        m_window->layoutIfNeeded();
        // Goes on to QWidget::event(), which does the actual painting.
        break;
    case QEvent::NativeGesture: {
        auto* gesture = static_cast<QNativeGestureEvent*>(event);
        if (gesture->gestureType() == Qt::ZoomNativeGesture) {
            // Qt reports the change in scale, not the scale: a value of 0.1 is a factor of 1.1.
            m_window->zoomed(gesture->position(), 1.0 + gesture->value());
            return true;
        }
        break;
    }
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel: {
        auto* touch = static_cast<QTouchEvent*>(event);
        // One event carries all the points, each with its own state; stationary ones match no
        // branch and send nothing.
        for (const QEventPoint& p : touch->points()) {
            if (event->type() == QEvent::TouchCancel) {
                m_window->touchCancelled(p.id());
            } else if (p.state() == QEventPoint::Pressed) {
                m_window->touchBegan(p.id(), p.position());
            } else if (p.state() == QEventPoint::Released) {
                m_window->touchEnded(p.id(), p.position());
            } else if (p.state() == QEventPoint::Updated) {
                m_window->touchMoved(p.id(), p.position());
            }
        }
        // Accepting the begin event is what makes Qt deliver the updates and the end that follow.
        return true;
    }
    default:
        break;
    }
    return QWidget::event(event);
}

} // namespace ui
