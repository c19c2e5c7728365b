#pragma once

#include "platform/ui/Insets.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Touch.h"

#include <QSizeF>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ui {

class Gesture;
class Window;

// A rectangle of the interface backed by one layer. Subviews' layers are sublayers of this layer, so
// views draw in tree order and, like layers, clip only when asked. Views are shared objects: a parent
// holds its subviews, a subview only refers back to its parent.
class View : public Responder, public std::enable_shared_from_this<View> {
public:
    View();
    ~View() override;
    View(const View&) = delete;
    View& operator=(const View&) = delete;

    template <typename V = View, typename... Args> static std::shared_ptr<V> make(Args&&... args) {
        return std::make_shared<V>(std::forward<Args>(args)...);
    }

    Layer& layer() const { return *m_layer; }
    const std::shared_ptr<Layer>& layerPtr() const { return m_layer; }

    QRectF frame() const { return m_layer->frame(); }
    void setFrame(const QRectF& frame);
    QRectF bounds() const { return m_layer->bounds(); }
    QPointF center() const { return frame().center(); }
    void setCenter(const QPointF& center);
    QTransform transform() const { return m_layer->transform(); }
    void setTransform(const QTransform& transform) { m_layer->setTransform(transform); }
    double alpha() const { return m_layer->opacity(); }
    void setAlpha(double alpha) { m_layer->setOpacity(alpha); }
    bool isHidden() const { return m_layer->isHidden(); }
    void setHidden(bool hidden) { m_layer->setHidden(hidden); }
    virtual std::optional<foundation::Color> backgroundColor() const { return m_layer->backgroundColor(); }
    virtual void setBackgroundColor(std::optional<foundation::Color> color) {
        m_layer->setBackgroundColor(color);
    }
    bool clipsToBounds() const { return m_layer->masksToBounds(); }
    void setClipsToBounds(bool clips) { m_layer->setMasksToBounds(clips); }
    bool isUserInteractionEnabled() const { return m_userInteractionEnabled; }
    void setUserInteractionEnabled(bool enabled) { m_userInteractionEnabled = enabled; }
    // A view that fills its superview takes the superview's bounds whenever the superview changes size.
    bool fillsSuperview() const { return m_fillsSuperview; }
    void setFillsSuperview(bool fills) { m_fillsSuperview = fills; }
    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }
    // The text the desktop shows while the pointer rests on the view; none when empty.
    virtual std::string toolTip() const { return m_toolTip; }
    void setToolTip(std::string text) { m_toolTip = std::move(text); }
    // A name for finding the view in tests and tools; it has no effect on behaviour.
    const std::string& name() const { return m_name; }
    void setName(std::string name);

    View* superview() const { return m_superview; }
    const std::vector<std::shared_ptr<View>>& subviews() const { return m_subviews; }
    // Adding a view that is already a subview here moves it to the front.
    void addSubview(const std::shared_ptr<View>& view);
    void insertSubview(const std::shared_ptr<View>& view, std::size_t index);
    void removeFromSuperview();
    void bringSubviewToFront(View& view);
    bool isDescendantOf(const View& view) const;
    // The first view in this subtree (this one included, depth first) with the name.
    View* findByName(const std::string& name);
    // The window this view is shown in, or null.
    virtual Window* window() const;
    // The part of the window's safe-area insets that falls on this view.
    Insets safeAreaInsets() const;

    void setNeedsLayout();
    void layoutIfNeeded();
    virtual void layoutSubviews() {}
    virtual QSizeF sizeThatFits(const QSizeF& size) const;
    virtual QSizeF intrinsicContentSize() const { return {-1.0, -1.0}; }
    void sizeToFit();
    void setNeedsDisplay() { m_layer->setNeedsDisplay(); }

    // The deepest view under `point` (in this view's coordinates) that takes touches, or null. Hidden,
    // nearly transparent and non-interactive views and their subtrees are skipped.
    virtual View* hitTest(const QPointF& point);
    virtual bool pointInside(const QPointF& point) const;
    // The view under `point` whose tip the desktop shows there: found as for touches, except that a
    // control that takes none (a disabled button) still shows its own tip.
    View* toolTipViewAt(const QPointF& point);
    // Whether the view itself takes touches now; a disabled control does not.
    virtual bool acceptsTouches() const { return true; }

    QPointF convertToWindow(const QPointF& point) const;
    QPointF convertFromWindow(const QPointF& point) const;
    QPointF convert(const QPointF& point, const View* to) const;
    QRectF convertRect(const QRectF& rect, const View* to) const;

    void addGesture(const std::shared_ptr<Gesture>& recognizer);
    void removeGesture(const Gesture& recognizer);
    const std::vector<std::shared_ptr<Gesture>>& gestures() const { return m_recognizers; }

    // For screens: called around each layout pass of this view's own layoutSubviews.
    void setLayoutObserver(std::function<void()> willLayout, std::function<void()> didLayout);

    Responder* nextResponder() const override;
    // A screen's root view answers to its screen in the responder chain.
    void setOwner(Responder* owner) { m_owner = owner; }

protected:
    // A view backed by a layer of another class (a gradient layer, say), whose content is drawn under the
    // view's own.
    explicit View(std::shared_ptr<Layer> layer);
    // Draws the view's own content in its bounds, under its subviews.
    virtual void draw(QPainter&, const QRectF&) const {}
    virtual void didMoveToWindow() {}

private:
    void notifyMovedToWindow();
    QTransform toSuperview() const;

    std::shared_ptr<Layer> m_layer;
    View* m_superview{nullptr};
    std::vector<std::shared_ptr<View>> m_subviews;
    std::vector<std::shared_ptr<Gesture>> m_recognizers;
    Responder* m_owner{nullptr};
    std::function<void()> m_willLayout;
    std::function<void()> m_didLayout;
    bool m_userInteractionEnabled{true};
    bool m_needsLayout{true};
    bool m_fillsSuperview{false};
    int m_tag{0};
    std::string m_name;
    std::string m_toolTip;
};

} // namespace ui
