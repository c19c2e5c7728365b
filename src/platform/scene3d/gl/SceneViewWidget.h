#pragma once

#include "platform/foundation/RunLoop.h"
#include "platform/scene3d/SceneView.h"
#include "platform/scene3d/gl/GLRenderer.h"

#include <QOpenGLWidget>
#include <memory>

// A window's 3D view: keeps its SceneView's bounds equal to the widget's logical size and redraws it with the
// GLRenderer on every frame of the main loop while it is visible.
namespace scene3d {

class SceneViewWidget : public QOpenGLWidget {
public:
    explicit SceneViewWidget(std::shared_ptr<SceneView> view, QWidget* parent = nullptr);
    ~SceneViewWidget() override;

    const std::shared_ptr<SceneView>& sceneView() const { return m_view; }

protected:
    void initializeGL() override;
    void resizeGL(int w, int h) override;
    void paintGL() override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    std::shared_ptr<SceneView> m_view;
    GLRenderer m_renderer;
    foundation::TimerHandle m_frames;
};

} // namespace scene3d
