/*
 * Creates an OpenGL 3.3 core context on an offscreen surface and draws a scene view into a
 * framebuffer object. The constructor sets m_valid as its last step, so after a failed setup
 * drawing returns false and the destructor skips its cleanup. draw() leaves the frame in
 * m_framebuffer and image() copies it out. Both make the context current first, because other code
 * may have switched it in between.
 */
#include "platform/scene3d/gl/OffscreenRenderer.h"

#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions>
#include <QSurfaceFormat>
#include <cmath>

namespace scene3d {
namespace {

QSurfaceFormat coreFormat() {
    QSurfaceFormat format;
    format.setVersion(3, 3);
    format.setProfile(QSurfaceFormat::CoreProfile);
    format.setDepthBufferSize(24);
    return format;
}

} // namespace

OffscreenRenderer::OffscreenRenderer() {
    m_context.setFormat(coreFormat());
    if (!m_context.create()) {
        m_error = "could not create an OpenGL context";
        return;
    }
    const QSurfaceFormat got = m_context.format();
    // Pairs compare major version first: 4.0 passes, 3.2 fails.
    if (got.version() < qMakePair(3, 3)) {
        m_error = "OpenGL 3.3 is not available (got " + std::to_string(got.majorVersion()) + "." +
                  std::to_string(got.minorVersion()) + ")";
        return;
    }
    m_surface.setFormat(got);
    m_surface.create();
    if (!m_surface.isValid() || !m_context.makeCurrent(&m_surface)) {
        m_error = "could not make the offscreen OpenGL surface current";
        return;
    }
    m_valid = true;
}

OffscreenRenderer::~OffscreenRenderer() {
    if (m_valid && m_context.makeCurrent(&m_surface)) {
        m_renderer.releaseResources();
        // Freed here while the context is current; member destruction runs after doneCurrent().
        m_framebuffer.reset();
        m_context.doneCurrent();
    }
}

QImage OffscreenRenderer::render(const SceneView& view, double devicePixelRatio) {
    return draw(view, devicePixelRatio) ? image() : QImage{};
}

bool OffscreenRenderer::draw(const SceneView& view, double devicePixelRatio) {
    if (!m_valid || !m_context.makeCurrent(&m_surface))
        return false;
    // A 333-point width at ratio 1.5 gives 499.5 and rounds to 500; an empty view still gets one
    // pixel.
    const QSize size(std::max(1, static_cast<int>(std::lround(view.boundsSize().x * devicePixelRatio))),
                     std::max(1, static_cast<int>(std::lround(view.boundsSize().y * devicePixelRatio))));
    // The framebuffer is reused until the pixel size changes.
    if (!m_framebuffer || m_framebuffer->size() != size)
        m_framebuffer = std::make_unique<QOpenGLFramebufferObject>(size, QOpenGLFramebufferObject::Depth);
    if (!m_renderer.render(view, size, m_framebuffer->handle()))
        return false;
    m_context.functions()->glFinish();
    m_devicePixelRatio = devicePixelRatio;
    return true;
}

QImage OffscreenRenderer::image() {
    if (!m_framebuffer || !m_context.makeCurrent(&m_surface))
        return {};
    QImage image = m_framebuffer->toImage().convertToFormat(QImage::Format_RGB32);
    image.setDevicePixelRatio(m_devicePixelRatio);
    return image;
}

} // namespace scene3d
