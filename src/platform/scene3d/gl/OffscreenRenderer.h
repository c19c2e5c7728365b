#pragma once

#include "platform/scene3d/SceneView.h"
#include "platform/scene3d/gl/GLRenderer.h"

#include <QImage>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <memory>
#include <string>

class QOpenGLFramebufferObject;

// Renders a SceneView into an image through the same GLRenderer a window uses, in an OpenGL 3.3 core context
// of its own. Needs a QGuiApplication. Snapshots work before any window has been shown. Like the window, it
// draws without multisampling, which on the software rasteriser we ship on costs about twice the frame time.
namespace scene3d {

class OffscreenRenderer {
public:
    OffscreenRenderer();
    ~OffscreenRenderer();
    OffscreenRenderer(const OffscreenRenderer&) = delete;
    OffscreenRenderer& operator=(const OffscreenRenderer&) = delete;

    // False when no OpenGL 3.3 core context could be made; error() says why.
    bool isValid() const { return m_valid; }
    const std::string& error() const { return m_error; }

    // The view at its bounds size times `devicePixelRatio`; a null image when rendering failed. The image
    // carries the device pixel ratio, so its logical size equals the view's.
    QImage render(const SceneView& view, double devicePixelRatio = 1.0);
    // Draws the view and waits until the frame is complete, without reading it back; image() reads it.
    bool draw(const SceneView& view, double devicePixelRatio = 1.0);
    QImage image();

private:
    QOffscreenSurface m_surface;
    QOpenGLContext m_context;
    GLRenderer m_renderer;
    std::unique_ptr<QOpenGLFramebufferObject> m_framebuffer;
    double m_devicePixelRatio{1.0};
    bool m_valid{false};
    std::string m_error;
};

} // namespace scene3d
