/*
 * Keeps a tree of views in step with a tree of layers, and provides layout, hit testing and
 * coordinate conversion over it. A parent shares ownership of its subviews, while m_superview is a
 * bare back pointer that removal and destruction clear. Layout is only marked by setNeedsLayout()
 * and is carried out later, parents before children, by layoutIfNeeded(). A touch position is
 * matched to a view from the top down by hitTest(), and unhandled touches climb back up through
 * nextResponder().
 */
#include "platform/ui/View.h"

#include "platform/ui/Gesture.h"
#include "platform/ui/Window.h"

#include <algorithm>

namespace ui {

QPointF Touch::locationIn(const View* v) const {
    return v ? v->convertFromWindow(location) : location;
}

void Responder::touchesBegan(const Touches& touches) {
    // The event ends quietly at a responder with no next one. An override that does not call this
    // version keeps the event to itself.
    if (auto* next = nextResponder()) {
        next->touchesBegan(touches);
    }
}

void Responder::touchesMoved(const Touches& touches) {
    if (auto* next = nextResponder()) {
        next->touchesMoved(touches);
    }
}

void Responder::touchesEnded(const Touches& touches) {
    if (auto* next = nextResponder()) {
        next->touchesEnded(touches);
    }
}

void Responder::touchesCancelled(const Touches& touches) {
    if (auto* next = nextResponder()) {
        next->touchesCancelled(touches);
    }
}

View::View() : View(Layer::make()) {}

View::View(std::shared_ptr<Layer> layer) : m_layer(std::move(layer)) {
    m_layer->setContentDrawer([this](QPainter& p, const QRectF& r) { draw(p, r); });
}

View::~View() {
    // The layer is shared and may outlive the view, and its drawer holds a bare `this`.
    m_layer->setContentDrawer({});
    // A recogniser may outlive its view while a touch still refers to it; it must not point at a dead view.
    for (auto& recognizer : m_recognizers) {
        recognizer->attach(nullptr);
    }
    // Subviews held elsewhere survive their parent and must not keep a pointer to it.
    for (auto& child : m_subviews) {
        child->m_superview = nullptr;
    }
}

void View::setFrame(const QRectF& frame) {
    // Compared before the layer takes the new frame. A move without a change of size needs no
    // layout.
    const bool resized = frame.size() != m_layer->frame().size();
    m_layer->setFrame(frame);
    if (resized) {
        setNeedsLayout();
        for (const auto& child : m_subviews) {
            if (child->m_fillsSuperview) {
                // Filling subviews are resized at once, and through the same call pass the change
                // on to their own filling subviews.
                child->setFrame(bounds());
            }
        }
    }
}

void View::setCenter(const QPointF& center) {
    QRectF f = frame();
    f.moveCenter(center);
    setFrame(f);
}

void View::setName(std::string name) {
    m_layer->setName(name);
    m_name = std::move(name);
}

void View::addSubview(const std::shared_ptr<View>& view) {
    insertSubview(view, m_subviews.size());
}

void View::insertSubview(const std::shared_ptr<View>& view, std::size_t index) {
    // Putting a view inside itself or its own descendant would form a loop, and walks up the
    // superviews would never end.
    if (!view || view.get() == this || isDescendantOf(*view)) {
        return;
    }
    // The erase or removal below may drop the last other reference, and `view` may itself refer to
    // an entry of the list being changed.
    const std::shared_ptr<View> keep = view;
    if (view->m_superview == this) {
        const auto it = std::find(m_subviews.begin(), m_subviews.end(), view);
        const auto oldIndex = static_cast<std::size_t>(it - m_subviews.begin());
        m_subviews.erase(it);
        // Erasing an earlier entry shifts the rest down: in [A, B, C], moving A to index 2 erases
        // slot 0 and inserts at 1, giving [B, A, C].
        if (oldIndex < index) {
            --index;
        }
    } else {
        view->removeFromSuperview();
    }
    index = std::min(index, m_subviews.size());
    m_subviews.insert(m_subviews.begin() + static_cast<std::ptrdiff_t>(index), keep);
    keep->m_superview = this;
    // Layers follow the view order; layers added directly to this layer stay below the subviews.
    std::size_t layerIndex = m_layer->sublayers().size();
    // The position is looked up from the next subview's layer, because layers added directly make
    // view and layer indices differ.
    if (index + 1 < m_subviews.size()) {
        const auto& next = m_subviews[index + 1]->m_layer;
        const auto& layers = m_layer->sublayers();
        layerIndex = static_cast<std::size_t>(std::find(layers.begin(), layers.end(), next) - layers.begin());
    }
    m_layer->insertSublayer(keep->m_layer, layerIndex);
    keep->setNeedsLayout();
    keep->notifyMovedToWindow();
}

void View::removeFromSuperview() {
    View* parent = m_superview;
    if (!parent) {
        return;
    }
    // The parent's list may hold the last reference; without this one the erase would destroy the
    // view while the lines after it still use it.
    const auto self = weak_from_this().lock();
    m_layer->removeFromSuperlayer();
    std::erase_if(parent->m_subviews, [this](auto& v) { return v.get() == this; });
    m_superview = nullptr;
    notifyMovedToWindow();
}

void View::bringSubviewToFront(View& view) {
    if (view.m_superview == this) {
        // Adding an existing subview again moves it to the end of the list, where hitTest() looks
        // first.
        addSubview(view.shared_from_this());
    }
}

// A view counts as a descendant of itself.
bool View::isDescendantOf(const View& view) const {
    for (const View* v = this; v; v = v->m_superview) {
        if (v == &view) {
            return true;
        }
    }
    return false;
}

// Searches depth first, so among equal names a view comes before its subviews and an earlier
// branch before a later one.
View* View::findByName(const std::string& name) {
    if (m_name == name) {
        return this;
    }
    for (auto& child : m_subviews) {
        if (View* found = child->findByName(name)) {
            return found;
        }
    }
    return nullptr;
}

Window* View::window() const {
    return m_superview ? m_superview->window() : nullptr;
}

Insets View::safeAreaInsets() const {
    const Window* win = window();
    if (!win) {
        return {};
    }
    const QRectF safe = win->safeAreaInsets().inset(QRectF(QPointF(), win->size()));
    // Both rectangles are now in window coordinates, and each inset is how far this view reaches
    // past that side of the safe area. With the safe area's top at 47, a view starting at 20 gets
    // 27 and one starting at 60 gets 0.
    const QRectF mine = convertRect(bounds(), nullptr);
    return {std::max(0.0, safe.top() - mine.top()), std::max(0.0, safe.left() - mine.left()),
            std::max(0.0, mine.bottom() - safe.bottom()), std::max(0.0, mine.right() - safe.right())};
}

void View::notifyMovedToWindow() {
    didMoveToWindow();
    for (auto& child : m_subviews) {
        child->notifyMovedToWindow();
    }
}

// The host lays the window out before it repaints, so asking for a repaint here is enough.
void View::setNeedsLayout() {
    m_needsLayout = true;
    m_layer->setNeedsDisplay();
}

void View::layoutIfNeeded() {
    if (m_needsLayout) {
        // Cleared before the callbacks, so that a layout requested during them stays marked for
        // the next pass.
        m_needsLayout = false;
        if (m_willLayout) {
            m_willLayout();
        }
        layoutSubviews();
        if (m_didLayout) {
            m_didLayout();
        }
    }
    // A copy, because laying out a subview may change this list during the loop.
    const auto children = m_subviews;
    for (auto& child : children) {
        child->layoutIfNeeded();
    }
}

QSizeF View::sizeThatFits(const QSizeF&) const {
    const QSizeF intrinsic = intrinsicContentSize();
    // A negative intrinsic width means there is no natural size, so the current one is kept.
    return intrinsic.width() >= 0.0 ? intrinsic : frame().size();
}

void View::sizeToFit() {
    QRectF f = frame();
    f.setSize(sizeThatFits(f.size()));
    setFrame(f);
}

View* View::hitTest(const QPointF& point) {
    // The point is in this view's own coordinates. A view refused here takes its whole subtree
    // with it, so subviews get no touches where their parent does not contain the point.
    if (isHidden() || alpha() < 0.01 || !m_userInteractionEnabled || !acceptsTouches() ||
        !pointInside(point)) {
        return nullptr;
    }
    for (auto it = m_subviews.rbegin(); it != m_subviews.rend(); ++it) {
        const View& child = **it;
        const QPointF local = child.toSuperview().inverted().map(point);
        if (View* hit = (*it)->hitTest(local)) {
            return hit;
        }
    }
    return this;
}

View* View::toolTipViewAt(const QPointF& point) {
    if (isHidden() || alpha() < 0.01 || !m_userInteractionEnabled || !pointInside(point)) {
        return nullptr;
    }
    // Unlike in hitTest(), a view that accepts no touches can still answer if it has a tool tip,
    // but its subviews are not searched.
    if (!acceptsTouches()) {
        return toolTip().empty() ? nullptr : this;
    }
    for (auto it = m_subviews.rbegin(); it != m_subviews.rend(); ++it) {
        const QPointF local = (*it)->toSuperview().inverted().map(point);
        if (View* hit = (*it)->toolTipViewAt(local)) {
            return hit;
        }
    }
    return this;
}

bool View::pointInside(const QPointF& point) const {
    return bounds().contains(point);
}

QTransform View::toSuperview() const {
    const QRectF f = frame();
    const QPointF c(f.width() / 2.0, f.height() / 2.0);
    // Qt applies these factors from left to right, so the transform acts about the view's centre.
    // For a 100 by 40 frame at (10, 20) scaled by 2, (0, 0) becomes (-50, -20), (-100, -40), (-50,
    // -20) and finally (-40, 0).
    return QTransform::fromTranslate(-c.x(), -c.y()) * transform() * QTransform::fromTranslate(c.x(), c.y()) *
           QTransform::fromTranslate(f.x(), f.y());
}

QPointF View::convertToWindow(const QPointF& point) const {
    QPointF p = point;
    for (const View* v = this; v; v = v->m_superview) {
        p = v->toSuperview().map(p);
    }
    return p;
}

QPointF View::convertFromWindow(const QPointF& point) const {
    std::vector<const View*> chain;
    for (const View* v = this; v; v = v->m_superview) {
        chain.push_back(v);
    }
    QPointF p = point;
    // From the root down, since each inverse expects a point in the superview's coordinates.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        p = (*it)->toSuperview().inverted().map(p);
    }
    return p;
}

QPointF View::convert(const QPointF& point, const View* to) const {
    const QPointF inWindow = convertToWindow(point);
    return to ? to->convertFromWindow(inWindow) : inWindow;
}

QRectF View::convertRect(const QRectF& rect, const View* to) const {
    return QRectF(convert(rect.topLeft(), to), convert(rect.bottomRight(), to)).normalized();
}

void View::addGesture(const std::shared_ptr<Gesture>& recognizer) {
    if (!recognizer ||
        std::find(m_recognizers.begin(), m_recognizers.end(), recognizer) != m_recognizers.end()) {
        return;
    }
    m_recognizers.push_back(recognizer);
    recognizer->attach(this);
}

void View::removeGesture(const Gesture& recognizer) {
    std::erase_if(m_recognizers, [&](auto& r) {
        if (r.get() == &recognizer) {
            // Detached explicitly, since others may still hold the recogniser after the list drops
            // it.
            r->attach(nullptr);
            return true;
        }
        return false;
    });
}

void View::setLayoutObserver(std::function<void()> willLayout, std::function<void()> didLayout) {
    m_willLayout = std::move(willLayout);
    m_didLayout = std::move(didLayout);
}

Responder* View::nextResponder() const {
    // An owner takes the superview's place as the next step, so the superview gets the event only
    // if the owner passes it on.
    if (m_owner) {
        return m_owner;
    }
    return m_superview;
}

} // namespace ui
