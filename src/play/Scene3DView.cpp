/*
 * Renders the scene to an off-screen image and paints that image with QPainter, while a frame
 * callback on the main loop keeps asking for redraws. The renderer is made at the first draw that
 * has a scene. One that fails is kept, so the failure is logged once and later draws leave the
 * view empty.
 */
#include "play/Scene3DView.h"

#include "platform/foundation/Log.h"
#include "platform/scene3d/SceneView.h"
#include "platform/scene3d/gl/OffscreenRenderer.h"
#include "platform/ui/Display.h"

#include <QPaintDevice>
#include <QPainter>

Scene3DView::Scene3DView() : m_sceneView(std::make_shared<scene3d::SceneView>()) {}

Scene3DView::~Scene3DView() {
    m_frames.cancel();
}

void Scene3DView::layoutSubviews() {
    m_sceneView->setBoundsSize({static_cast<float>(bounds().width()), static_cast<float>(bounds().height())});
}

void Scene3DView::draw(QPainter& painter, const QRectF& bounds) const {
    if (!m_sceneView->scene()) {
        return;
    }
    if (!m_renderer) {
        m_renderer = std::make_unique<scene3d::OffscreenRenderer>();
        if (!m_renderer->isValid()) {
            foundation::logLine("Scene3DView:: no OpenGL: " + m_renderer->error());
        }
    }
    if (!m_renderer->isValid()) {
        return;
    }
    const double ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    const QImage image = m_renderer->render(*m_sceneView, ratio);
    if (!image.isNull()) {
        painter.drawImage(bounds, image);
    }
}

void Scene3DView::didMoveToWindow() {
    // The old callback goes first, so a move between windows leaves one running, and leaving the
    // window leaves none.
    m_frames.cancel();
    if (window()) {
        m_frames = foundation::RunLoop::main().onFrame([](double) { ui::invalidateDisplay(); });
    }
}
