/*
 * Shows a 3D scene in a 2D view by painting a cached picture of it. A FrameKey gathers the scene
 * state that decides whether the picture is still current. Before the main loop waits, a watcher
 * compares a fresh key with the one stored beside the picture and asks for a repaint if they
 * differ; draw() then renders offscreen and stores the new picture and key together.
 */
#include "platform/scene3d/view/Scene3DView.h"

#include "platform/foundation/Log.h"
#include "platform/scene3d/Geometry.h"
#include "platform/scene3d/Scene.h"
#include "platform/scene3d/SceneView.h"
#include "platform/scene3d/gl/OffscreenRenderer.h"

#include <QPaintDevice>
#include <QPainter>
#include <QRegion>

namespace scene3d {

Scene3DView::Scene3DView() : m_sceneView(std::make_shared<SceneView>()) {}

Scene3DView::~Scene3DView() {
    // The callback captures this, so it must not outlive the view.
    m_watch.cancel();
}

void Scene3DView::layoutSubviews() {
    m_sceneView->setBoundsSize({static_cast<float>(bounds().width()), static_cast<float>(bounds().height())});
}

Scene3DView::FrameKey Scene3DView::frameKey() const {
    FrameKey key;
    fillFrameKey(key);
    return key;
}

// Flattens the state into lists compared as a whole, so values must be appended in the same order
// each time. A change that should cause a new picture has to show up here. Without a scene the key
// holds just the size and two pointers.
void Scene3DView::fillFrameKey(FrameKey& key) const {
    const auto size = m_sceneView->boundsSize();
    key.values.assign({size.x, size.y});
    key.parts.assign({m_sceneView->scene().get(), m_sceneView->pointOfView().get()});
    key.backgroundImage = 0;
    if (!m_sceneView->scene()) {
        return;
    }
    const MaterialProperty& background = m_sceneView->scene()->background();
    key.backgroundImage = background.image() ? background.image()->cacheKey() : 0;
    const foundation::Color colour = background.color();
    key.values.insert(key.values.end(), {static_cast<float>(colour.r), static_cast<float>(colour.g),
                                         static_cast<float>(colour.b), static_cast<float>(colour.a)});
    key.values.insert(key.values.end(), background.contentsTransform.m.begin(),
                      background.contentsTransform.m.end());
    m_sceneView->scene()->rootNode()->enumerateHierarchy([&key](Node& node) {
        const auto p = node.presentationPosition();
        const auto q = node.presentationOrientation();
        const auto s = node.presentationScale();
        // Twelve floats per node, using presentation values so that a running animation changes
        // the key.
        key.values.insert(key.values.end(), {p.x, p.y, p.z, q.x, q.y, q.z, q.w, s.x, s.y, s.z,
                                             node.presentationOpacity(), node.isHidden() ? 1.0f : 0.0f});
        // Pushed even when null, to keep a slot per node: moving a geometry from the first of two
        // nodes to the second turns (g, null) into (null, g).
        key.parts.push_back(node.geometry().get());
        if (node.geometry()) {
            for (const auto& material : node.geometry()->materials()) {
                key.parts.push_back(material.get());
                // Changed in place by the lighting setting.
                key.values.push_back(static_cast<float>(material->lightingModel));
            }
        }
    });
}

// Looked at after every burst of the loop's work, so it reuses one key's storage.
bool Scene3DView::pictureIsCurrent() const {
    fillFrameKey(m_lookedAt);
    return !m_picture.isNull() && m_lookedAt == m_pictureKey;
}

void Scene3DView::draw(QPainter& painter, const QRectF& bounds) const {
    if (!m_sceneView->scene()) {
        return;
    }
    FrameKey key = frameKey();
    // A new picture shows all at once: a repaint of part of the view keeps the old one and asks for a
    // repaint of all of it.
    const bool partial =
        painter.hasClipping() && !QRegion(bounds.toAlignedRect()).subtracted(painter.clipRegion()).isEmpty();
    // With bounds of 100 by 100 and a clip covering the top 40 rows, 60 rows remain, so the
    // repaint is partial. If no picture exists yet, even a partial repaint renders one.
    if (partial && !m_picture.isNull() && !(key == m_pictureKey)) {
        layer().setNeedsDisplay();
    } else if (m_picture.isNull() || !(key == m_pictureKey)) {
        // Created on first need and kept even if invalid, so the failure is logged once and later
        // draws return early.
        if (!m_renderer) {
            m_renderer = std::make_unique<OffscreenRenderer>();
            if (!m_renderer->isValid()) {
                foundation::logLine("Scene3DView:: no OpenGL: " + m_renderer->error());
            }
        }
        if (!m_renderer->isValid()) {
            return;
        }
        m_picture =
            m_renderer->render(*m_sceneView, painter.device() ? painter.device()->devicePixelRatioF() : 1.0);
        // Stored after rendering, so the next check finds the picture current and requests no
        // repaint.
        m_pictureKey = std::move(key);
    }
    if (!m_picture.isNull()) {
        painter.drawImage(bounds, m_picture);
    }
}

void Scene3DView::didMoveToWindow() {
    // Runs on every window change, so a view moved between windows keeps one watcher and a removed
    // view has none.
    m_watch.cancel();
    if (window()) {
        m_watch = foundation::RunLoop::main().beforeWaiting([this] {
            if (m_sceneView->scene() && !pictureIsCurrent()) {
                setNeedsDisplay();
            }
        });
    }
}

} // namespace scene3d
