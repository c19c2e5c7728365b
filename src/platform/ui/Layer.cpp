/*
 * Keeps a tree of layers, animates their properties and paints them with QPainter. Setters store
 * the new value at once; the presented functions lay running animations over the stored values,
 * and painting and area sums go by the result. A change travels up the tree in setNeedsDisplay(),
 * which invalidates the old and new areas; painting travels down through render(), which notes
 * where a layer was shown on screen. Parents own sublayers through shared_ptr while children point
 * back with a raw pointer, so that pointer is cleared wherever the link is cut.
 */
#include "platform/ui/Layer.h"

#include "platform/foundation/RunLoop.h"
#include "platform/ui/Blur.h"
#include "platform/ui/Display.h"
#include "platform/ui/QtColor.h"
#include "platform/ui/Transaction.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace ui {

namespace {

// Animations end at a due time of the run loop; comparing with a little slack keeps the sum of a start
// time and a duration from missing that time by a rounding error.
constexpr double timeSlack = 1e-9;
// Antialiased edges reach a little past a layer's exact area.
constexpr double edgeBleed = 2.0;

// The painter named by the innermost living ScreenPainting, null outside one. render() compares
// against it, so that painting into a shadow picture leaves m_shownArea alone.
const QPainter* screenPainter = nullptr;

// Room for the blur on each side of a shadow: radius 4 gives 10, radius 0 gives 2. shadowArea()
// and renderShadow() must both use it, or the invalidated area would not cover the painted
// picture.
double shadowMargin(double radius) {
    return std::ceil(std::max(0.0, radius) * 2.0 + 2.0);
}

double now() {
    return foundation::RunLoop::main().now();
}

// Qt applies the left factor first: the centre moves to the origin, `t` acts, and the centre moves
// back. Scaling a 100 x 50 box by 2 keeps (50, 25) in place and sends the corner (0, 0) to (-50,
// -25).
QTransform aboutCentre(const QTransform& t, const QSizeF& size) {
    const QPointF c(size.width() / 2.0, size.height() / 2.0);
    return QTransform::fromTranslate(-c.x(), -c.y()) * t * QTransform::fromTranslate(c.x(), c.y());
}

// A 200 x 100 picture in a 100 x 100 box is fitted as 100 x 50 at (0, 25) and filled as 200 x 100
// at (-50, 0), where it sticks out unless the layer masks.
QRectF drawnRect(const QImage& image, const QRectF& box, ContentsGravity gravity) {
    const QSizeF natural = image.deviceIndependentSize();
    QSizeF size = box.size();
    switch (gravity) {
    case ContentsGravity::Resize:
        return box;
    case ContentsGravity::AspectFit:
        size = natural.scaled(box.size(), Qt::KeepAspectRatio);
        break;
    case ContentsGravity::AspectFill:
        size = natural.scaled(box.size(), Qt::KeepAspectRatioByExpanding);
        break;
    case ContentsGravity::Center:
        size = natural;
        break;
    }
    return {box.center() - QPointF(size.width() / 2.0, size.height() / 2.0), size};
}

} // namespace

Layer::Layer() = default;

Layer::~Layer() {
    // A sublayer with another owner outlives this layer, so its back pointer must not be left
    // dangling.
    for (auto& child : m_sublayers) {
        child->m_superlayer = nullptr;
    }
    for (auto& running : m_animations) {
        if (running.animation.completion) {
            // Posted rather than called, so that the completion does not run in the middle of
            // destruction; false tells it that the animation was cut short.
            foundation::RunLoop::main().post(
                [done = std::move(running.animation.completion)] { done(false); });
        }
    }
}

// Setters call this after storing the new value. Inside a transaction with a duration it animates
// from the old value, using the key path as the key, so a second change to a property replaces the
// animation of the first.
void Layer::changed(const char* keyPath, const AnimationValue& from, const AnimationValue& to) {
    if (const double duration = Transaction::implicitDuration(); duration > 0.0) {
        Animation a = Animation::basic(keyPath, from, to, duration);
        a.timing = Transaction::implicitTiming();
        addAnimation(std::move(a), keyPath);
    }
    setNeedsDisplay();
}

void Layer::setFrame(const QRectF& frame) {
    const QRectF old = presentedFrame();
    m_frame = frame;
    changed(keypath::frame, old, m_frame);
}

void Layer::setTransform(const QTransform& transform) {
    // The stored transform is the start here, since presentedTransform() also contains running
    // scale and rotation animations, which would then be applied a second time on top.
    const QTransform old = m_transform;
    m_transform = transform;
    changed(keypath::transform, old, m_transform);
}

void Layer::setOpacity(double opacity) {
    // Read before the new value is stored, and as shown rather than as stored: a fade from 0 to 1
    // that is turned back halfway, at 0.5, starts again from 0.5 without a jump.
    const double old = presentedOpacity();
    m_opacity = opacity;
    changed(keypath::opacity, old, m_opacity);
}

void Layer::setHidden(bool hidden) {
    m_hidden = hidden;
    setNeedsDisplay();
}

void Layer::setZPosition(double z) {
    m_zPosition = z;
    setNeedsDisplay();
}

void Layer::setBackgroundColor(std::optional<foundation::Color> color) {
    const auto old = presentedBackgroundColor();
    m_backgroundColor = color;
    // With no colour on one side there is nothing to blend from or to, so the change shows at
    // once.
    if (old && color) {
        changed(keypath::backgroundColor, *old, *color);
    } else {
        setNeedsDisplay();
    }
}

void Layer::setCornerRadius(double radius) {
    m_cornerRadius = radius;
    setNeedsDisplay();
}

void Layer::setBorderWidth(double width) {
    m_borderWidth = width;
    setNeedsDisplay();
}

void Layer::setBorderColor(std::optional<foundation::Color> color) {
    m_borderColor = color;
    setNeedsDisplay();
}

void Layer::setMasksToBounds(bool masks) {
    m_masksToBounds = masks;
    setNeedsDisplay();
}

void Layer::setShadowColor(const foundation::Color& color) {
    m_shadowColor = color;
    setNeedsDisplay();
}

void Layer::setShadowOffset(const QPointF& offset) {
    m_shadowOffset = offset;
    setNeedsDisplay();
}

void Layer::setShadowRadius(double radius) {
    const double old = presentedShadowRadius();
    m_shadowRadius = radius;
    changed(keypath::shadowRadius, old, m_shadowRadius);
}

void Layer::setShadowOpacity(double opacity) {
    const double old = presentedShadowOpacity();
    m_shadowOpacity = opacity;
    changed(keypath::shadowOpacity, old, m_shadowOpacity);
}

void Layer::setShadowPath(std::optional<QPainterPath> path) {
    m_shadowPath = std::move(path);
    setNeedsDisplay();
}

void Layer::setContents(const QImage& image) {
    m_contents = image;
    setNeedsDisplay();
}

void Layer::setContentsGravity(ContentsGravity gravity) {
    m_contentsGravity = gravity;
    setNeedsDisplay();
}

void Layer::addSublayer(const std::shared_ptr<Layer>& layer) {
    insertSublayer(layer, m_sublayers.size());
}

void Layer::insertSublayer(const std::shared_ptr<Layer>& layer, std::size_t index) {
    if (!layer || layer.get() == this) {
        return;
    }
    // `layer` may refer to an element of a sublayer list that is about to be erased, or be the
    // last owner; the copy keeps the layer alive across the move.
    const std::shared_ptr<Layer> keep = layer;
    if (layer->m_superlayer == this) {
        const auto it = std::find(m_sublayers.begin(), m_sublayers.end(), layer);
        const auto oldIndex = static_cast<std::size_t>(it - m_sublayers.begin());
        m_sublayers.erase(it);
        // Erasing shifts the later entries down by one. Moving A to index 2 in A, B, C leaves B, C
        // and index 1, giving B, A, C: A still lands in front of C.
        if (oldIndex < index) {
            --index;
        }
    } else {
        layer->removeFromSuperlayer();
    }
    index = std::min(index, m_sublayers.size());
    m_sublayers.insert(m_sublayers.begin() + static_cast<std::ptrdiff_t>(index), keep);
    keep->m_superlayer = this;
    keep->setNeedsDisplay();
}

void Layer::removeFromSuperlayer() {
    if (!m_superlayer) {
        return;
    }
    // Must come while the layer is still linked, so that the walk reaches the old root and its
    // last shown area is repainted there. That area is then forgotten, as it means nothing under
    // another root.
    setNeedsDisplay();
    m_shownArea.reset();
    auto& siblings = m_superlayer->m_sublayers;
    const auto self =
        std::find_if(siblings.begin(), siblings.end(), [this](auto& l) { return l.get() == this; });
    // Cleared before the erase, because no member may be touched once the layer's last owner could
    // be gone.
    m_superlayer = nullptr;
    if (self != siblings.end()) {
        const std::shared_ptr<Layer> keep = *self; // this layer may die with its last owner below
        siblings.erase(self);
    }
}

void Layer::addAnimation(Animation animation, const std::string& key) {
    // Replacing a key ends its earlier animation with false. Unnamed animations pile up instead;
    // without this test an empty key would remove the first unnamed one.
    if (!key.empty()) {
        removeAnimation(key);
    }
    const double total = animation.totalDuration();
    m_animations.push_back({key, std::move(animation), now(), Transaction::holdOpenTransactions()});
    // An endless animation gets no timer and runs until it is removed. The timer ends whatever is
    // due by then, so one left over from a removed animation finds its entry gone.
    if (std::isfinite(total)) {
        std::weak_ptr<Layer> weak = weak_from_this();
        foundation::RunLoop::main().postAfter(total, [weak] {
            if (auto layer = weak.lock()) {
                layer->finishDueAnimations();
            }
        });
    }
    // One frame callback serves all animations of the layer. It stops when none are left and
    // clears the flag, so that the next addAnimation() starts a new one.
    if (!m_repaintingFrames) {
        m_repaintingFrames = true;
        repaintWhileAnimating([weak = weak_from_this()] {
            const auto layer = weak.lock();
            if (!layer) {
                return false;
            }
            layer->m_repaintingFrames = layer->hasAnimations();
            if (layer->m_repaintingFrames) {
                layer->setNeedsDisplay();
            }
            return layer->m_repaintingFrames;
        });
    }
    setNeedsDisplay();
}

void Layer::removeAnimation(const std::string& key) {
    const auto it =
        std::find_if(m_animations.begin(), m_animations.end(), [&](auto& r) { return r.key == key; });
    if (it == m_animations.end()) {
        return;
    }
    // Taken out of the list before the completion is posted, so the list no longer holds the
    // animation when the completion runs.
    Running removed = std::move(*it);
    m_animations.erase(it);
    if (removed.animation.completion) {
        foundation::RunLoop::main().post([done = std::move(removed.animation.completion)] { done(false); });
    }
    setNeedsDisplay();
}

void Layer::removeAllAnimations() {
    while (!m_animations.empty()) {
        Running removed = std::move(m_animations.back());
        m_animations.pop_back();
        if (removed.animation.completion) {
            foundation::RunLoop::main().post(
                [done = std::move(removed.animation.completion)] { done(false); });
        }
    }
    setNeedsDisplay();
}

void Layer::finishDueAnimations() {
    const double t = now();
    std::vector<Running> done;
    std::erase_if(m_animations, [&](Running& r) {
        // The slack matters for sums such as 0.3 - 0.1, which comes out just below 0.2: without it
        // an animation of 0.2 would be missed at its due time.
        if (t - r.beginTime >= r.animation.totalDuration() - timeSlack) {
            done.push_back(std::move(r));
            return true;
        }
        return false;
    });
    // Called only after the finished entries have left m_animations, since a completion may add or
    // remove animations itself. The entries, with the transaction holds in them, live until this
    // function returns.
    for (Running& r : done) {
        if (r.animation.completion) {
            r.animation.completion(true);
        }
    }
    setNeedsDisplay();
}

// The pointer leads into m_animations and is good only until that list changes. An empty key finds
// nothing.
const Animation* Layer::animationForKey(const std::string& key) const {
    for (const Running& r : m_animations) {
        if (!key.empty() && r.key == key) {
            return &r.animation;
        }
    }
    return nullptr;
}

std::vector<std::string> Layer::animationKeys() const {
    std::vector<std::string> keys;
    for (const Running& r : m_animations) {
        if (!r.key.empty()) {
            keys.push_back(r.key);
        }
    }
    return keys;
}

// Searches from the newest animation back, so the one added last wins. The time test is the exact
// opposite of the one in finishDueAnimations(): an animation that is due but not yet removed
// already gives way to the stored value. Without a result the callers use the stored value, as
// they also do when the value has the wrong type.
std::optional<AnimationValue> Layer::runningValue(const std::string& keyPath) const {
    const double t = now();
    for (auto it = m_animations.rbegin(); it != m_animations.rend(); ++it) {
        const double elapsed = t - it->beginTime;
        if (it->animation.keyPath == keyPath && elapsed < it->animation.totalDuration() - timeSlack) {
            return it->animation.valueAt(std::max(0.0, elapsed));
        }
    }
    return std::nullopt;
}

double Layer::presentedOpacity() const {
    const auto v = runningValue(keypath::opacity);
    return v && std::holds_alternative<double>(*v) ? std::get<double>(*v) : m_opacity;
}

QRectF Layer::presentedFrame() const {
    const auto v = runningValue(keypath::frame);
    return v && std::holds_alternative<QRectF>(*v) ? std::get<QRectF>(*v) : m_frame;
}

QTransform Layer::presentedTransform() const {
    auto v = runningValue(keypath::transform);
    QTransform t = v && std::holds_alternative<QTransform>(*v) ? std::get<QTransform>(*v) : m_transform;
    // Scale and rotation animations are multiplied in from the left, so they act on the layer
    // before its own transform does and do not replace it.
    if (auto s = runningValue(keypath::scale); s && std::holds_alternative<double>(*s)) {
        t = QTransform::fromScale(std::get<double>(*s), std::get<double>(*s)) * t;
    }
    if (auto r = runningValue(keypath::rotation); r && std::holds_alternative<double>(*r)) {
        t = QTransform().rotateRadians(std::get<double>(*r)) * t;
    }
    return t;
}

double Layer::presentedShadowRadius() const {
    const auto v = runningValue(keypath::shadowRadius);
    return v && std::holds_alternative<double>(*v) ? std::get<double>(*v) : m_shadowRadius;
}

double Layer::presentedShadowOpacity() const {
    const auto v = runningValue(keypath::shadowOpacity);
    return v && std::holds_alternative<double>(*v) ? std::get<double>(*v) : m_shadowOpacity;
}

std::optional<foundation::Color> Layer::presentedBackgroundColor() const {
    const auto v = runningValue(keypath::backgroundColor);
    if (v && std::holds_alternative<foundation::Color>(*v)) {
        return std::get<foundation::Color>(*v);
    }
    return m_backgroundColor;
}

void Layer::setContentDrawer(std::function<void(QPainter&, const QRectF&)> drawer) {
    m_drawer = std::move(drawer);
    setNeedsDisplay();
}

// Works out what to repaint, in the root's coordinates: where the layer was last shown joined with
// where it will be painted now. A 10 x 10 layer moved from x 0 to x 50 gives a 60 x 10 area,
// before the margin for edges and shadows.
void Layer::setNeedsDisplay() const {
    const Layer* root = this;
    QTransform toRoot;
    bool shown = !m_hidden;
    double shadowReach = 0.0;
    for (const Layer* l = this; l; l = l->m_superlayer) {
        // Raised on the layer and its ancestors even when nothing is visible, because cached
        // shadow pictures made from this subtree are recognised by the number.
        ++l->m_revision;
        toRoot = toRoot * l->toSuperlayer();
        root = l;
        if (const Layer* parent = l->m_superlayer) {
            shown = shown && !parent->m_hidden;
            // An ancestor's shadow is drawn from everything under it, so it changes around this change too.
            if (parent->castsShadow()) {
                const QPointF offset = parent->m_shadowOffset;
                shadowReach += shadowMargin(parent->presentedShadowRadius()) +
                               std::max(std::abs(offset.x()), std::abs(offset.y()));
            }
        }
    }
    QRectF area = m_shownArea.value_or(QRectF());
    // A hidden or flattened layer adds no new area, but the place it was shown at before still has
    // to be repainted.
    if (shown && toRoot.isInvertible()) {
        area |= toRoot.mapRect(paintedExtent());
    }
    if (area.isEmpty()) {
        return;
    }
    // The root of the determinant turns an area factor into a length factor: at scale 2 the
    // determinant is 4 and the reach doubles.
    const double reach = shadowReach * std::sqrt(std::abs(toRoot.determinant())) + edgeBleed;
    invalidateDisplay(area.adjusted(-reach, -reach, reach, reach), *root);
}

std::optional<QRectF> Layer::areaInRoot(const Layer** root) const {
    QTransform toRoot;
    bool hidden = false;
    const Layer* top = this;
    for (const Layer* l = this; l; l = l->m_superlayer) {
        hidden = hidden || l->m_hidden;
        toRoot = toRoot * l->toSuperlayer();
        top = l;
    }
    if (root) {
        *root = top;
    }
    if (hidden) {
        return std::nullopt;
    }
    return toRoot.mapRect(paintedExtent());
}

// The transform acts about the centre first and the frame's position is added after, the same
// order that render() sets up on the painter.
QTransform Layer::toSuperlayer() const {
    const QRectF f = presentedFrame();
    return aboutCentre(presentedTransform(), f.size()) * QTransform::fromTranslate(f.x(), f.y());
}

bool Layer::castsShadow() const {
    return !m_masksToBounds && presentedShadowOpacity() > 0.0 && m_shadowColor.a > 0.0;
}

// For a 10 x 10 extent, offset (0, 3) and radius 4, the margin is 10 and the result is 30 x 30 at
// (-10, -7).
QRectF Layer::shadowArea(const QRectF& extent) const {
    const double margin = shadowMargin(presentedShadowRadius());
    return extent.translated(m_shadowOffset).adjusted(-margin, -margin, margin, margin);
}

// Everything the layer may paint, in its own coordinates, including the shadows of its sublayers.
// Masking cuts it down to the bounds, and so no sublayer needs to be visited.
QRectF Layer::paintedExtent() const {
    QRectF extent(QPointF(), presentedFrame().size());
    if (m_masksToBounds) {
        return extent;
    }
    for (const auto& child : m_sublayers) {
        if (!child->m_hidden) {
            extent |= child->toSuperlayer().mapRect(child->paintedExtent());
        }
    }
    if (castsShadow()) {
        extent |= shadowArea(m_shadowPath ? m_shadowPath->boundingRect() : extent);
    }
    return extent;
}

// Remembers the painter marked before, so that these objects can be nested; they have to end in
// the reverse order of their creation.
ScreenPainting::ScreenPainting(const QPainter& painter) : m_previous(screenPainter) {
    screenPainter = &painter;
}

ScreenPainting::~ScreenPainting() {
    screenPainter = m_previous;
}

bool ScreenPainting::isScreen(const QPainter& painter) {
    return screenPainter == &painter;
}

void Layer::drawContent(QPainter&, const QRectF&) const {}

void Layer::render(QPainter& painter) const {
    if (m_hidden) {
        return;
    }
    const double opacity = presentedOpacity();
    if (opacity <= 0.0) {
        return;
    }
    const QRectF f = presentedFrame();
    painter.save();
    painter.translate(f.topLeft());
    const QTransform t = presentedTransform();
    if (!t.isIdentity()) {
        painter.setTransform(aboutCentre(t, f.size()), true);
    }
    // A layer squeezed to nothing shows nothing; one wholly outside what is being repainted is left as it
    // is. Its own area decides most cases; only a layer outside it needs the area of all it paints.
    const QRectF own = ownPaintedArea();
    bool visible = painter.transform().isInvertible();
    if (visible && painter.hasClipping()) {
        const QRectF clip = painter.clipBoundingRect().adjusted(-edgeBleed, -edgeBleed, edgeBleed, edgeBleed);
        visible = clip.intersects(own) || clip.intersects(paintedExtent());
    }
    if (visible) {
        // Opacity multiplies down the tree: a layer at 0.5 inside another at 0.5 is painted at
        // 0.25. The restore below takes it back for the siblings.
        painter.setOpacity(painter.opacity() * opacity);
        renderInOwnCoordinates(painter);
        // The sublayers have been painted by now, so the areas they noted are up to date.
        if (ScreenPainting::isScreen(painter)) {
            // Sublayers left out of this repaint still show where they were painted before.
            QRectF shown = painter.transform().mapRect(own);
            for (const auto& child : m_sublayers) {
                if (!child->m_hidden && child->m_shownArea) {
                    shown |= *child->m_shownArea;
                }
            }
            m_shownArea = shown;
        }
    }
    painter.restore();
}

// Leaves out the sublayers' own bodies, which makes it cheaper than paintedExtent() unless a
// shadow without a path has to follow their outline.
QRectF Layer::ownPaintedArea() const {
    const QRectF bounds(QPointF(), presentedFrame().size());
    if (!castsShadow()) {
        return bounds;
    }
    return bounds | shadowArea(m_shadowPath ? m_shadowPath->boundingRect() : visualExtent());
}

void Layer::renderInOwnCoordinates(QPainter& painter) const {
    if (!m_masksToBounds && presentedShadowOpacity() > 0.0 && m_shadowColor.a > 0.0) {
        renderShadow(painter);
    }
    renderBody(painter);
}

// Paints from back to front: background, contents, own drawing, sublayers, border. The clip is set
// after the background and undone by the final restore. renderShadow() also calls this to get the
// outline that throws the shadow.
void Layer::renderBody(QPainter& painter) const {
    const QRectF b(QPointF(), presentedFrame().size());
    // Corners cannot take up more than half the shorter side: radius 30 on a 100 x 40 layer
    // becomes 20.
    const double radius = std::min(m_cornerRadius, std::min(b.width(), b.height()) / 2.0);
    QPainterPath shape;
    shape.addRoundedRect(b, radius, radius);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    if (const auto bg = presentedBackgroundColor(); bg && bg->a > 0.0) {
        if (radius <= 0.0 || !drawRoundedBackground(painter, shape, *bg)) {
            painter.fillPath(shape, toQColor(*bg));
        }
    }
    if (m_masksToBounds) {
        painter.setClipPath(shape, Qt::IntersectClip);
    }
    if (!m_contents.isNull()) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(drawnRect(m_contents, b, m_contentsGravity), m_contents);
    }
    drawContent(painter, b);
    if (m_drawer) {
        m_drawer(painter, b);
    }
    std::vector<const Layer*> ordered;
    for (const auto& child : m_sublayers) {
        ordered.push_back(child.get());
    }
    // Stable, so sublayers with the same z position keep their order in the list; the list itself
    // is not reordered.
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const Layer* a, const Layer* b) { return a->m_zPosition < b->m_zPosition; });
    for (const Layer* child : ordered) {
        child->render(painter);
    }
    if (m_borderWidth > 0.0 && m_borderColor && m_borderColor->a > 0.0) {
        // A stroke lies half on each side of its path, so a border of width 4 is moved in by 2 and
        // covers the outer 4 units of the layer.
        const double inset = m_borderWidth / 2.0;
        QPainterPath border;
        const double r = std::max(0.0, radius - inset);
        border.addRoundedRect(b.adjusted(inset, inset, -inset, -inset), r, r);
        painter.setClipping(false);
        painter.strokePath(border, QPen(toQColor(*m_borderColor), m_borderWidth));
    }
    painter.restore();
}

// An antialiased round shape costs Qt's raster engine a fill split over its thread pool on every repaint;
// drawn once into a picture, it is copied pixel for pixel afterwards. Only where the shape sits on whole
// device pixels, unturned, so that the copy looks exactly like the fill.
bool Layer::drawRoundedBackground(QPainter& painter, const QPainterPath& shape,
                                  const foundation::Color& color) const {
    const QTransform device = painter.deviceTransform();
    const double scale = device.m11();
    const QPointF origin = device.map(QPointF());
    const auto whole = [](double v) { return std::abs(v - std::round(v)) < 1e-6; };
    // Turned, sheared, mirrored or unevenly scaled painters are refused here, and renderBody()
    // then fills the shape itself.
    if (device.type() > QTransform::TxScale || scale <= 0.0 || device.m22() != scale || !whole(origin.x()) ||
        !whole(origin.y())) {
        return false;
    }
    const QRectF bounds = shape.boundingRect();
    // The uncut corner radius is enough, as together with the size it settles the radius the shape
    // was built with.
    const BackgroundPicture::Key key{bounds.size(), m_cornerRadius, scale, color};
    if (!m_backgroundPicture || !(m_backgroundPicture->key == key)) {
        // At scale 2 a 100 x 40 shape gets a picture of 200 x 80 pixels; the pixel ratio set below
        // makes it draw at 100 x 40 again.
        QImage image((bounds.size() * scale).toSize(), QImage::Format_ARGB32_Premultiplied);
        if (image.isNull()) {
            return false;
        }
        image.fill(Qt::transparent);
        image.setDevicePixelRatio(scale);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.fillPath(shape, toQColor(color));
        m_backgroundPicture = BackgroundPicture{key, std::move(image)};
    }
    painter.drawImage(QPointF(), m_backgroundPicture->image);
    return true;
}

// Like paintedExtent() but without shadows at any level: the outline that a shadow is thrown from.
QRectF Layer::visualExtent() const {
    QRectF extent(QPointF(), presentedFrame().size());
    if (m_masksToBounds) {
        return extent;
    }
    for (const auto& child : m_sublayers) {
        if (child->m_hidden) {
            continue;
        }
        const QRectF f = child->presentedFrame();
        const QTransform t =
            aboutCentre(child->presentedTransform(), f.size()) * QTransform::fromTranslate(f.x(), f.y());
        extent |= t.mapRect(child->visualExtent());
    }
    return extent;
}

// The blur is the dearest part of painting; it is made again only when the layer's subtree or the shadow's
// own properties have changed since.
void Layer::renderShadow(QPainter& painter) const {
    const double radius = std::max(0.0, presentedShadowRadius());
    const double margin = shadowMargin(radius);
    // The offset is left out here and in the key and added only when drawing, so a shadow that
    // merely moves reuses its picture.
    const QRectF area = (m_shadowPath ? m_shadowPath->boundingRect() : visualExtent())
                            .adjusted(-margin, -margin, margin, margin);
    const QTransform device = painter.deviceTransform();
    const double scale = std::max(1.0, std::sqrt(std::abs(device.determinant())));
    // With a shadow path the subtree does not shape the shadow, so a constant 0 stands in for the
    // revision and changes below do not force a new blur.
    const ShadowPicture::Key key{m_shadowPath ? 0 : m_revision, area,          scale,       radius,
                                 presentedShadowOpacity(),      m_shadowColor, m_shadowPath};
    if (m_shadowPicture && m_shadowPicture->key == key) {
        painter.drawImage(area.topLeft() + m_shadowOffset, m_shadowPicture->image);
        return;
    }
    QImage image((area.size() * scale).toSize(), QImage::Format_ARGB32_Premultiplied);
    if (image.isNull()) {
        return;
    }
    image.fill(Qt::transparent);
    image.setDevicePixelRatio(scale);
    {
        // The inner block ends this painter before the picture is handed to blurred().
        QPainter p(&image);
        p.translate(-area.topLeft());
        if (m_shadowPath) {
            p.setRenderHint(QPainter::Antialiasing);
            p.fillPath(*m_shadowPath, Qt::black);
        } else {
            // Not render(), which would add the layer's position, transform and opacity a second
            // time.
            renderBody(p);
        }
        // Keeps the alpha of what was painted and replaces its colour, so the fill below turns the
        // picture into a silhouette in the shadow's colour.
        p.setCompositionMode(QPainter::CompositionMode_SourceIn);
        QColor c = toQColor(m_shadowColor);
        c.setAlphaF(std::clamp(m_shadowColor.a * presentedShadowOpacity(), 0.0, 1.0));
        p.resetTransform();
        p.fillRect(QRectF(QPointF(), area.size()), c);
    }
    // The blur works on the enlarged picture, so its radius grows too: 4 at scale 2 becomes 8.
    m_shadowPicture = ShadowPicture{key, blurred(image, radius * scale)};
    painter.drawImage(area.topLeft() + m_shadowOffset, m_shadowPicture->image);
}

} // namespace ui
