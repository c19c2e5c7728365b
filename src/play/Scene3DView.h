#pragma once

#include "platform/foundation/RunLoop.h"
#include "platform/ui/View.h"

#include <QImage>
#include <memory>

namespace scene3d {
class OffscreenRenderer;
class SceneView;
} // namespace scene3d

// The screen's 3D view: draws its scene through the OpenGL renderer on every frame while it is in a
// window, and keeps the scene view's size equal to its own.
class Scene3DView : public ui::View {
public:
    Scene3DView();
    ~Scene3DView() override;

    const std::shared_ptr<scene3d::SceneView>& sceneView() const { return m_sceneView; }

    void layoutSubviews() override;

protected:
    void draw(QPainter& painter, const QRectF& bounds) const override;
    void didMoveToWindow() override;

private:
    std::shared_ptr<scene3d::SceneView> m_sceneView;
    mutable std::unique_ptr<scene3d::OffscreenRenderer> m_renderer;
    foundation::TimerHandle m_frames;
};
