#pragma once

#include "platform/scene3d/SceneView.h"

#include <QSize>
#include <memory>

// Draws a SceneView with OpenGL 3.3 core: the background picture, then opaque surfaces, then transparent
// ones back to front, lit by the scene's lights (Blinn or physically based per material), with a shadow map
// for the first shadow-casting directional light. It only reads the scene. GPU copies of meshes and images
// are cached and dropped once nothing in the scene uses them.
//
// Every call must be made with the same OpenGL context current; releaseResources() must run before that
// context goes away.
namespace scene3d {

class GLRenderer {
public:
    GLRenderer();
    ~GLRenderer();
    GLRenderer(const GLRenderer&) = delete;
    GLRenderer& operator=(const GLRenderer&) = delete;

    // Renders into `framebuffer` (0 for the window's) of `pixelSize` device pixels. Returns false (and draws
    // nothing) when the context offers no OpenGL 3.3 core functions or a shader fails to build; the reason
    // is logged once.
    bool render(const SceneView& view, QSize pixelSize, unsigned framebuffer);
    void releaseResources();

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace scene3d
