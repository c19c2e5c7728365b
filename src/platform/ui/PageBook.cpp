/*
 * Shows one page at a time, with a row of dots over its foot, and slides between neighbours.
 * Swipes, taps and arrow keys all end in turn, which asks the data source for the neighbour and
 * hands it to setPage; that swaps the views and makes the pages' appearance calls. m_turning is
 * set for the length of a slide, and meanwhile turn refuses and layout leaves the page's frame
 * alone.
 */
#include "platform/ui/PageBook.h"

#include "platform/ui/PanGesture.h"
#include "platform/ui/QtColor.h"
#include "platform/ui/TapGesture.h"
#include "platform/ui/Transaction.h"
#include "platform/ui/View.h"

#include <QPainter>
#include <algorithm>

namespace ui {

namespace {
constexpr double dotDiameter = 7.0;
constexpr double dotGap = 9.0;
} // namespace

// The row of dots under the pages, the lit one for the page shown.
class PageDots final : public View {
public:
    void setDots(int count, int lit) {
        m_count = count;
        m_lit = lit;
        setNeedsDisplay();
    }
    int count() const { return m_count; }
    // The x of the lit dot's centre.
    double litCentre() const { return firstCentre() + m_lit * (dotDiameter + dotGap); }

protected:
    void draw(QPainter& painter, const QRectF& bounds) const override {
        painter.setPen(Qt::NoPen);
        for (int i = 0; i < m_count; ++i) {
            painter.setBrush(
                toQColor(i == m_lit ? foundation::Color{1, 1, 1, 1} : foundation::Color{1, 1, 1, 0.35}));
            painter.drawEllipse(QPointF(firstCentre() + i * (dotDiameter + dotGap), bounds.center().y()),
                                dotDiameter / 2, dotDiameter / 2);
        }
    }

private:
    // Centres the row: 5 dots take 5 * 7 + 4 * 9 = 71, so in a width of 320 the first centre is at
    // 124.5 + 3.5 = 128. Drawing and the tap test both build on this value.
    double firstCentre() const {
        const double width = m_count * dotDiameter + std::max(0, m_count - 1) * dotGap;
        return (bounds().width() - width) / 2 + dotDiameter / 2;
    }

    int m_count{0};
    int m_lit{0};
};

std::shared_ptr<View> PageBook::loadView() {
    auto root = std::make_shared<View>();
    m_pages = std::make_shared<View>();
    m_pages->setName("pages");
    m_pages->setClipsToBounds(true);
    root->addSubview(m_pages);
    m_dots = std::make_shared<PageDots>();
    m_dots->setName("pageDots");
    root->addSubview(m_dots);
    m_pages->addGesture(std::make_shared<PanGesture>([this](Gesture& g) {
        auto& pan = static_cast<PanGesture&>(g);
        if (pan.state() != Gesture::State::Ended) {
            return;
        }
        const double dx = pan.translationInView(m_pages.get()).x();
        const double vx = pan.velocityInView(m_pages.get()).x();
        // Either distance or speed is enough: 20 to the left at speed 500 turns forward. Forward
        // is tested first, so it wins when the two disagree, as with dx 80 and vx -500.
        if (dx < -swipeDistance || vx < -swipeSpeed) {
            turnForward(true);
        } else if (dx > swipeDistance || vx > swipeSpeed) {
            turnBackward(true);
        }
    }));
    m_dots->addGesture(std::make_shared<TapGesture>([this](Gesture& g) {
        if (g.locationInView(m_dots.get()).x() < m_dots->litCentre()) {
            turnBackward(true);
        } else {
            turnForward(true);
        }
    }));
    return root;
}

QRectF PageBook::pageFrame() const {
    return m_pages ? m_pages->bounds() : QRectF();
}

void PageBook::setPage(std::shared_ptr<Screen> page, Direction direction, bool animated) {
    // m_pages and m_dots are made in loadView, so the view is asked for before they are used
    // below.
    view();
    if (!page || page == m_current) {
        return;
    }
    const auto source = m_dataSource.lock();
    m_dot = source ? source->presentationIndex(*this) : 0;
    refreshDots();
    const std::shared_ptr<Screen> old = std::exchange(m_current, std::move(page));
    const bool onScreen = isVisible();
    const bool slide = animated && onScreen && old;
    if (old && onScreen) {
        beginChildAppearance(*old, false, slide);
    }
    const QRectF frame = pageFrame();
    const double width = frame.width();
    const double sign = direction == Direction::Forward ? 1.0 : -1.0;
    View& newView = m_current->view();
    // In a width of 320, a forward page starts at x 320 and moves to 0 while the old one goes from
    // 0 to -320; in reverse the signs swap.
    newView.setFrame(slide ? frame.translated(sign * width, 0) : frame);
    if (onScreen) {
        beginChildAppearance(*m_current, true, slide);
    }
    m_pages->addSubview(m_current->viewPtr());
    // Runs at once without a slide, otherwise when the slide ends. It owns both pages so they
    // outlive the slide, and keeps onScreen as it was at the start so that the end calls match the
    // begin calls made above.
    auto finish = [weak = weak_from_this(), old, page = m_current, onScreen] {
        const auto self = std::static_pointer_cast<PageBook>(weak.lock());
        if (!self) {
            return;
        }
        self->m_turning = false;
        if (old) {
            old->view().removeFromSuperview();
            if (onScreen) {
                endChildAppearance(*old);
            }
        }
        if (onScreen) {
            endChildAppearance(*page);
        }
    };
    if (!slide) {
        finish();
        return;
    }
    m_turning = true;
    View& oldView = old->view();
    animate(
        turnDuration,
        [&] {
            newView.setFrame(frame);
            oldView.setFrame(frame.translated(-sign * width, 0));
        },
        std::move(finish), TimingFunction::easeOut());
}

bool PageBook::turnForward(bool animated) {
    return turn(Direction::Forward, animated);
}

bool PageBook::turnBackward(bool animated) {
    return turn(Direction::Reverse, animated);
}

bool PageBook::keyPressed(Key key) {
    if (key == Key::Right) {
        return turnForward(true);
    }
    if (key == Key::Left) {
        return turnBackward(true);
    }
    return false;
}

bool PageBook::turn(Direction direction, bool animated) {
    const auto source = m_dataSource.lock();
    if (!source || !m_current || m_turning) {
        return false;
    }
    auto next = direction == Direction::Forward ? source->pageAfter(*this, *m_current)
                                                : source->pageBefore(*this, *m_current);
    if (!next) {
        return false;
    }
    // setPage overwrites m_dot with the source's presentationIndex, so the new position is worked
    // out first and put back after: from dot 2 a forward turn gives 3 whatever the index says.
    const int dot = m_dot + (direction == Direction::Forward ? 1 : -1);
    setPage(std::move(next), direction, animated);
    m_dot = dot;
    refreshDots();
    return true;
}

void PageBook::refreshDots() {
    const auto source = m_dataSource.lock();
    const int count = source ? source->presentationCount(*this) : 0;
    // With no dots the upper bound is max(0, -1) = 0, because std::clamp needs a range that is not
    // reversed.
    m_dots->setDots(count, std::clamp(m_dot, 0, std::max(0, count - 1)));
    m_dots->setHidden(count == 0);
}

// setPage makes appearance calls only while the book is on screen; a page set before that gets
// them from here and the three methods below.
void PageBook::viewWillAppear(bool animated) {
    if (m_current) {
        beginChildAppearance(*m_current, true, animated);
    }
}

void PageBook::viewDidAppear(bool) {
    if (m_current) {
        endChildAppearance(*m_current);
    }
}

void PageBook::viewWillDisappear(bool animated) {
    if (m_current) {
        beginChildAppearance(*m_current, false, animated);
    }
}

void PageBook::viewDidDisappear(bool) {
    if (m_current) {
        endChildAppearance(*m_current);
    }
}

void PageBook::viewDidLayoutSubviews() {
    const QRectF b = view().bounds();
    m_pages->setFrame(b);
    // The dots lie over the bottom of the page, y 450 to 480 in a book 480 high, so they must stay
    // in front of it to be seen.
    m_dots->setFrame({0, b.height() - dotsHeight, b.width(), dotsHeight});
    view().bringSubviewToFront(*m_dots);
    if (m_current && !m_turning) {
        m_current->view().setFrame(pageFrame());
    }
}

} // namespace ui
