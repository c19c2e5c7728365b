/*
 * Chooses the cubie size and centre that keep the resting cube inside the visible frame.
 * inVisibleFrame() converts the frame to scene units, takes a size from its shorter side and, if
 * the tilted corners reach too far, bisects for a smaller one. The test projects the corners
 * through a private camera and view in Projection, so measuring leaves the real scene untouched.
 */
#include "scene/CubeFraming.h"

#include "platform/scene3d/Camera.h"
#include "platform/scene3d/Node.h"
#include "platform/scene3d/SceneView.h"
#include "scene/GameScene.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kGLFrameWidth = 20.0;
constexpr double kCubeToFrameRatio = 1.2;
constexpr double kReferencePlaneDistance = 37.32050807568877;
constexpr double kFieldOfView = 30.0;
constexpr int kBisectionSteps = 50;

// How far the cube's corners reach from the middle of the visible frame, as a part of its half width
// (x) and half height (y), seen by the game's camera at zoom 1.
struct Spread {
    double x;
    double y;
};

class Projection {
public:
    Projection(QRectF visibleFrame, QSizeF viewBounds, scene3d::Vec3 centre, int numLayers,
               scene3d::Vec3 orientation)
        : m_visible(visibleFrame), m_centre(centre), m_numLayers(numLayers),
          m_orientation(scene3d::Quat::fromEulerAngles(orientation)) {
        auto camera = scene3d::Camera::make();
        camera->fieldOfView = kFieldOfView;
        camera->projectionDirection = scene3d::ProjectionDirection::Horizontal;
        m_camera->setCamera(camera);
        m_view.setPointOfView(m_camera);
        m_view.setBoundsSize(
            {static_cast<float>(viewBounds.width()), static_cast<float>(viewBounds.height())});
    }

    Spread spread(double cubieSize) {
        const double half = m_numLayers * cubieSize / 2;
        // The camera backs off with the cube's half edge, so an untilted cube's front stays 37.32
        // units away, where 20 units span the view's width; changing the size therefore moves the
        // camera too.
        m_camera->setPosition({0, 0, static_cast<float>(half + kReferencePlaneDistance)});
        const QPointF middle = m_visible.center();
        Spread reach{0, 0};
        for (int corner = 0; corner < 8; ++corner) {
            const scene3d::Vec3 local{static_cast<float>(corner & 1 ? half : -half),
                                      static_cast<float>(corner & 2 ? half : -half),
                                      static_cast<float>(corner & 4 ? half : -half)};
            const scene3d::Vec3 seen = m_view.projectPoint(m_centre + m_orientation.rotate(local));
            // 1 means a corner on the frame's edge: in a frame 400 points wide, a corner 150
            // points from the middle gives 0.75.
            reach.x = std::max(reach.x, std::abs(seen.x - middle.x()) / (m_visible.width() / 2));
            reach.y = std::max(reach.y, std::abs(seen.y - middle.y()) / (m_visible.height() / 2));
        }
        return reach;
    }

private:
    QRectF m_visible;
    scene3d::Vec3 m_centre;
    int m_numLayers;
    scene3d::Quat m_orientation;
    std::shared_ptr<scene3d::Node> m_camera{scene3d::Node::make()};
    scene3d::SceneView m_view;
};

} // namespace

CubeFraming CubeFraming::inVisibleFrame(QRectF visibleFrame, QSizeF viewBounds, int numLayers,
                                        scene3d::Vec3 cubeOrientation) {
    const QRectF gl = GameScene::_visibleFrame_glWithScnViewVisibleFrame(visibleFrame, viewBounds);
    const double glH = viewBounds.height() / viewBounds.width() * kGLFrameWidth;
    CubeFraming framing;
    framing.centre = {static_cast<float>(gl.x() + gl.width() / 2 - kGLFrameWidth / 2),
                      static_cast<float>(gl.y() + gl.height() / 2 - glH / 2), 0};
    // Size by the width alone, computed even for a wide frame because it sets the allowed reach; 3
    // layers in 20 units give 20 / 3.6 = 5.56.
    const double byWidth = gl.width() / (numLayers * kCubeToFrameRatio);
    framing.cubieSize = std::min(gl.width(), gl.height()) / (numLayers * kCubeToFrameRatio);

    Projection projection(visibleFrame, viewBounds, framing.centre, numLayers, cubeOrientation);
    // The margin across a tall window: how far a cube sized by the width reaches across.
    const double allowed = projection.spread(byWidth).x * (1 + 1e-5);
    const auto fits = [&](double s) {
        const Spread reach = projection.spread(s);
        return reach.x <= allowed && reach.y <= allowed;
    };
    if (fits(framing.cubieSize)) {
        return framing;
    }
    // small is 0 or a size that passed, large one that failed, so returning small keeps the
    // margin; 50 halvings shrink the gap to 2^-50 of the first size.
    double small = 0;
    double large = framing.cubieSize;
    for (int step = 0; step < kBisectionSteps; ++step) {
        const double middle = (small + large) / 2;
        (fits(middle) ? small : large) = middle;
    }
    framing.cubieSize = small;
    return framing;
}
