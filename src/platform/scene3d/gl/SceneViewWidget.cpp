/*
 * Drives a scene view inside a Qt OpenGL widget. While shown, a main loop callback calls update()
 * on each frame, which makes Qt schedule paintGL(); hiding cancels it. GPU resources are released
 * with the widget's context current, both on destruction and when Qt replaces the context.
 */
#include "platform/scene3d/gl/SceneViewWidget.h"

#include <QOpenGLContext>
#include <QSurfaceFormat>

namespace scene3d {

SceneViewWidget::SceneViewWidget(std::shared_ptr<SceneView> view, QWidget* parent)
    : QOpenGLWidget(parent), m_view(std::move(view)) {
    QSurfaceFormat format;
    format.setVersion(3, 3);
    format.setProfile(QSurfaceFormat::CoreProfile);
    format.setDepthBufferSize(24);
    setFormat(format);
}

SceneViewWidget::~SceneViewWidget() {
    m_frames.cancel();
    // There is no context if the widget was never initialised, and then nothing to release.
    if (context()) {
        makeCurrent();
        m_renderer.releaseResources();
        doneCurrent();
    }
}

void SceneViewWidget::initializeGL() {
    // The context can be replaced (re-parenting); resources of the old one go with it.
    connect(context(), &QOpenGLContext::aboutToBeDestroyed, this, [this] {
        makeCurrent();
        m_renderer.releaseResources();
        doneCurrent();
    });
}

void SceneViewWidget::resizeGL(int, int) {
    m_view->setBoundsSize({static_cast<float>(width()), static_cast<float>(height())});
}

void SceneViewWidget::paintGL() {
    m_view->setBoundsSize({static_cast<float>(width()), static_cast<float>(height())});
    const qreal ratio = devicePixelRatioF();
    // QOpenGLWidget draws into a framebuffer of its own, so 0 would be the wrong target.
    m_renderer.render(*m_view, QSize(qRound(width() * ratio), qRound(height() * ratio)),
                      defaultFramebufferObject());
}

void SceneViewWidget::showEvent(QShowEvent* event) {
    QOpenGLWidget::showEvent(event);
    // Drops an earlier callback before registering the new one.
    m_frames.cancel();
    m_frames = foundation::RunLoop::main().onFrame([this](double) { update(); });
}

void SceneViewWidget::hideEvent(QHideEvent* event) {
    m_frames.cancel();
    QOpenGLWidget::hideEvent(event);
}

} // namespace scene3d
