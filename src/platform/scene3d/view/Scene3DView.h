#pragma once

#include "platform/foundation/RunLoop.h"
#include "platform/ui/View.h"

#include <QImage>
#include <memory>
#include <vector>

namespace scene3d {

class OffscreenRenderer;
class SceneView;

// A view of the interface whose content is a scene: it draws its scene view through the OpenGL renderer and
// keeps the scene view's size equal to its own. While it is in a window it looks at the scene each time the
// main loop has done some work and is about to wait, and redraws only when something drawn has moved or
// changed, so a cube at rest costs no rendering and keeps the loop asleep.
class Scene3DView : public ui::View {
public:
    Scene3DView();
    ~Scene3DView() override;

    const std::shared_ptr<SceneView>& sceneView() const { return m_sceneView; }

    void layoutSubviews() override;

protected:
    void draw(QPainter& painter, const QRectF& bounds) const override;
    void didMoveToWindow() override;

private:
    // What a picture of the scene depends on: the view's size and every node's presented transform,
    // opacity, visibility, geometry and materials.
    struct FrameKey {
        std::vector<float> values;
        std::vector<const void*> parts;
        // The background picture's identity: a new picture behind an unchanged scene is a new frame.
        qint64 backgroundImage{0};
        friend bool operator==(const FrameKey&, const FrameKey&) = default;
    };
    FrameKey frameKey() const;
    void fillFrameKey(FrameKey& key) const;
    bool pictureIsCurrent() const;

    std::shared_ptr<SceneView> m_sceneView;
    mutable std::unique_ptr<OffscreenRenderer> m_renderer;
    mutable QImage m_picture;
    mutable FrameKey m_pictureKey;
    mutable FrameKey m_lookedAt;
    foundation::TimerHandle m_watch;
};

} // namespace scene3d
