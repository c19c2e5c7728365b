#pragma once

#include "platform/foundation/Color.h"
#include "platform/ui/Animation.h"

#include <QImage>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QTransform>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QPainter;
class QPaintDevice;

// A rectangle of drawing in a tree of layers. Layers paint in order of z position (then insertion), each
// child in its parent's coordinates, and nothing clips unless masksToBounds is set, so badges, shadows and
// glows may reach past a layer's edge. Property changes inside a Transaction with a duration animate;
// outside one they apply at once.
namespace ui {

enum class ContentsGravity { Resize, AspectFit, AspectFill, Center };

class Layer : public std::enable_shared_from_this<Layer> {
public:
    Layer();
    virtual ~Layer();
    Layer(const Layer&) = delete;
    Layer& operator=(const Layer&) = delete;

    static std::shared_ptr<Layer> make() { return std::make_shared<Layer>(); }

    // Frame in the superlayer's coordinates; the transform applies about the frame's centre.
    QRectF frame() const { return m_frame; }
    void setFrame(const QRectF& frame);
    QRectF bounds() const { return {QPointF(), m_frame.size()}; }
    QTransform transform() const { return m_transform; }
    void setTransform(const QTransform& transform);
    double opacity() const { return m_opacity; }
    void setOpacity(double opacity);
    bool isHidden() const { return m_hidden; }
    void setHidden(bool hidden);
    double zPosition() const { return m_zPosition; }
    void setZPosition(double z);

    std::optional<foundation::Color> backgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(std::optional<foundation::Color> color);
    double cornerRadius() const { return m_cornerRadius; }
    void setCornerRadius(double radius);
    double borderWidth() const { return m_borderWidth; }
    void setBorderWidth(double width);
    std::optional<foundation::Color> borderColor() const { return m_borderColor; }
    void setBorderColor(std::optional<foundation::Color> color);
    bool masksToBounds() const { return m_masksToBounds; }
    void setMasksToBounds(bool masks);

    // The shadow follows the alpha of everything the layer draws, sublayers included; a layer that masks
    // to its bounds casts none.
    foundation::Color shadowColor() const { return m_shadowColor; }
    void setShadowColor(const foundation::Color& color);
    QPointF shadowOffset() const { return m_shadowOffset; }
    void setShadowOffset(const QPointF& offset);
    double shadowRadius() const { return m_shadowRadius; }
    void setShadowRadius(double radius);
    double shadowOpacity() const { return m_shadowOpacity; }
    void setShadowOpacity(double opacity);
    // The outline that casts the shadow in place of what the layer draws, in its own coordinates. With
    // one, the shadow no longer has to be made again when a sublayer changes.
    const std::optional<QPainterPath>& shadowPath() const { return m_shadowPath; }
    void setShadowPath(std::optional<QPainterPath> path);

    const QImage& contents() const { return m_contents; }
    void setContents(const QImage& image);
    ContentsGravity contentsGravity() const { return m_contentsGravity; }
    void setContentsGravity(ContentsGravity gravity);

    const std::string& name() const { return m_name; }
    void setName(std::string name) { m_name = std::move(name); }

    const std::vector<std::shared_ptr<Layer>>& sublayers() const { return m_sublayers; }
    Layer* superlayer() const { return m_superlayer; }
    // Adding a layer that is already a sublayer here moves it to the top; it is never held twice.
    void addSublayer(const std::shared_ptr<Layer>& layer);
    void insertSublayer(const std::shared_ptr<Layer>& layer, std::size_t index);
    void removeFromSuperlayer();

    // An animation under a key replaces the one already under that key; one without a key stacks.
    // Starts now on the main run loop; the completion runs on the loop, never inside this call.
    void addAnimation(Animation animation, const std::string& key = {});
    void removeAnimation(const std::string& key);
    void removeAllAnimations();
    const Animation* animationForKey(const std::string& key) const;
    std::vector<std::string> animationKeys() const;
    bool hasAnimations() const { return !m_animations.empty(); }

    // The values as drawn now: the model value, or what a running animation shows in its place.
    double presentedOpacity() const;
    QRectF presentedFrame() const;
    // The transform with any running scale or rotation animation applied on top.
    QTransform presentedTransform() const;
    double presentedShadowRadius() const;
    double presentedShadowOpacity() const;
    std::optional<foundation::Color> presentedBackgroundColor() const;

    // Paints this layer and its sublayers as presented now, in the painter's current coordinates, which
    // are those of the superlayer.
    void render(QPainter& painter) const;
    // Paints the layer's own body with its origin at the painter's origin, as if it had no frame offset.
    void renderInOwnCoordinates(QPainter& painter) const;

    // Called to draw content between the background and the sublayers; the owning view sets it.
    void setContentDrawer(std::function<void(QPainter&, const QRectF&)> drawer);
    // Repaints where the layer was last shown on screen and where it is now. Every property change and
    // every frame of an animation calls it; a layer whose content changes calls it too.
    void setNeedsDisplay() const;

    // The area this layer and its sublayers paint as presented now, shadows included, in the painter
    // coordinates of the root layer of its tree (a window's points); `root` is set to that root layer. None
    // while the layer or an ancestor is hidden.
    std::optional<QRectF> areaInRoot(const Layer** root = nullptr) const;

protected:
    virtual void drawContent(QPainter& painter, const QRectF& bounds) const;
    // What a running animation of `keyPath` shows now, if one runs: subclasses present their own
    // animatable properties through it.
    std::optional<AnimationValue> runningValue(const std::string& keyPath) const;

private:
    struct Running {
        std::string key;
        Animation animation;
        double beginTime;
        std::shared_ptr<void> transactionHold;
    };

    void changed(const char* keyPath, const AnimationValue& from, const AnimationValue& to);
    void finishDueAnimations();
    void renderBody(QPainter& painter) const;
    void renderShadow(QPainter& painter) const;
    QRectF visualExtent() const;
    // What this layer and its sublayers paint, shadows included, in its own coordinates.
    QRectF paintedExtent() const;
    bool drawRoundedBackground(QPainter& painter, const QPainterPath& shape,
                               const foundation::Color& color) const;
    // The bounds and the shadow: what this layer paints itself.
    QRectF ownPaintedArea() const;
    QRectF shadowArea(const QRectF& extent) const;
    bool castsShadow() const;
    // From this layer's coordinates to its superlayer's, as presented now.
    QTransform toSuperlayer() const;

    QRectF m_frame;
    QTransform m_transform;
    double m_opacity{1.0};
    bool m_hidden{false};
    double m_zPosition{0.0};
    std::optional<foundation::Color> m_backgroundColor;
    double m_cornerRadius{0.0};
    double m_borderWidth{0.0};
    std::optional<foundation::Color> m_borderColor{foundation::Color{0, 0, 0, 1}};
    bool m_masksToBounds{false};
    foundation::Color m_shadowColor{0, 0, 0, 1};
    QPointF m_shadowOffset{0.0, -3.0};
    double m_shadowRadius{3.0};
    double m_shadowOpacity{0.0};
    std::optional<QPainterPath> m_shadowPath;
    QImage m_contents;
    ContentsGravity m_contentsGravity{ContentsGravity::Resize};
    std::string m_name;
    std::vector<std::shared_ptr<Layer>> m_sublayers;
    Layer* m_superlayer{nullptr};
    std::vector<Running> m_animations;
    std::function<void(QPainter&, const QRectF&)> m_drawer;
    // Where the layer was last painted on screen, in its root's coordinates (see ScreenPainting).
    mutable std::optional<QRectF> m_shownArea;
    // Counts the changes of this layer and its sublayers; a picture made from them is current while it
    // stays the same.
    mutable std::uint64_t m_revision{0};
    struct ShadowPicture {
        struct Key {
            std::uint64_t revision;
            QRectF area;
            double scale;
            double radius;
            double opacity;
            foundation::Color color;
            std::optional<QPainterPath> path;
            friend bool operator==(const Key&, const Key&) = default;
        };
        Key key;
        QImage image;
    };
    mutable std::optional<ShadowPicture> m_shadowPicture;
    struct BackgroundPicture {
        struct Key {
            QSizeF size;
            double radius;
            double scale;
            foundation::Color color;
            friend bool operator==(const Key&, const Key&) = default;
        };
        Key key;
        QImage image;
    };
    mutable std::optional<BackgroundPicture> m_backgroundPicture;
    // A frame step repaints the layer while it has animations.
    bool m_repaintingFrames{false};
};

// Marks the painter that paints on screen while it lives: layers painted with it remember where they are
// shown, so that their next change also repaints there. Pictures painted meanwhile (shadows, blurs,
// snapshots) have painters of their own and leave the record alone.
class ScreenPainting {
public:
    explicit ScreenPainting(const QPainter& painter);
    ~ScreenPainting();
    ScreenPainting(const ScreenPainting&) = delete;
    ScreenPainting& operator=(const ScreenPainting&) = delete;

    static bool isScreen(const QPainter& painter);

private:
    const QPainter* m_previous;
};

} // namespace ui
