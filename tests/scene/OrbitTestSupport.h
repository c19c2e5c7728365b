#pragma once

#include "model/GameResource.h"
#include "model/ZZCubeModel.h"
#include "scene/SCNScene_CubeIn2D.h"
#include "scene/ZZCubeIn2DScene.h"
#include "scene/ZZCubeIn2DSceneDelegate_SceneKit.h"

#include <QColor>
#include <QPointF>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <string>
#include <vector>

// Draws nothing: keeps each ball's colour and puts it exactly where the rotation it is given takes it, so
// that a wrong pivot or angle shows as a ball off its place.
class RecordingOrbitDelegate : public ZZCubeIn2DSceneDelegate {
public:
    struct Ball : Node {
        int64_t color{0};
        QPointF position;
    };
    struct Ring : Node {
        ZZAxisIndex axis{0};
        QPointF center;
        double radius{0};
        double tubeRadius{0};
    };
    struct Move {
        QPointF pivot;
        double angle{0};
        QPointF start;
        QPointF end;
        double duration{0};
    };

    static QPointF rotated(QPointF p, QPointF pivot, double angle) {
        const QPointF v = p - pivot;
        return pivot + QPointF(v.x() * std::cos(angle) - v.y() * std::sin(angle),
                               v.x() * std::sin(angle) + v.y() * std::cos(angle));
    }
    static Ball& ball(const NodePtr& node) { return static_cast<Ball&>(*node); }

    NodePtr createOrbitNode(ZZAxisIndex axis, QPointF center, double radius, double tubeRadius) override {
        auto ring = std::make_shared<Ring>();
        ring->axis = axis;
        ring->center = center;
        ring->radius = radius;
        ring->tubeRadius = tubeRadius;
        return ring;
    }
    NodePtr createFaceletBallNode(int64_t color, QPointF position, double radius) override {
        auto b = std::make_shared<Ball>();
        b->color = color;
        b->position = position;
        ballRadius = radius;
        return b;
    }
    void rotateFaceletBallNode(const NodePtr& node, std::function<void()> completion, QPointF pivot,
                               double angle, QPointF start, QPointF end, double duration) override {
        ball(node).position = rotated(start, pivot, angle);
        moves.push_back({pivot, angle, start, end, duration});
        if (duration <= 0)
            completion();
        else
            pending.push_back(std::move(completion));
    }
    void rotateFaceletBallNode_onFly(const NodePtr& node, QPointF pivot, QPointF start, double angle,
                                     double) override {
        ball(node).position = rotated(start, pivot, angle);
        onFlyAngles.push_back(angle);
    }

    double ballRadius{0};
    std::vector<Move> moves;
    std::vector<double> onFlyAngles;
    std::vector<std::function<void()>> pending;
};

// The colour the model shows at every place of the orbit view.
inline std::map<ZZFaceletBallCoords, int64_t> stickerColorsByPlace(const ZZCubeModel& model) {
    std::map<ZZFaceletBallCoords, int64_t> colors;
    for (const ZZFaceletBall& b : ZZCubeIn2DScene::faceletBallsOfCubeModel(model))
        colors[b.faceletBallCoords] = b.faceletColor;
    return colors;
}

// Every place holds a ball that stands there and shows the model's sticker of that place.
inline void expectBallsFollowModel(const ZZCubeIn2DScene& scene, const ZZCubeModel& model,
                                   const std::string& context) {
    const auto colors = stickerColorsByPlace(model);
    const auto& nodes = scene.faceletBallNodes();
    ASSERT_EQ(nodes.size(), colors.size()) << context;
    const double tolerance = 1e-6 * scene.layout()->unit;
    for (const auto& [coords, node] : nodes) {
        const auto& b = RecordingOrbitDelegate::ball(node);
        ASSERT_EQ(b.color, colors.at(coords)) << context << " at " << coords[0].description();
        const QPointF place = scene.layout()->position(coords);
        ASSERT_NEAR(b.position.x(), place.x(), tolerance) << context << " at " << coords[0].description();
        ASSERT_NEAR(b.position.y(), place.y(), tolerance) << context << " at " << coords[0].description();
    }
}

// The same for the orbit view drawn with the scene graph: every sphere stands, as drawn, at its place in the
// view's plane and has the sticker colour of the model at that place.
inline void expectSpheresFollowModel(const SCNScene_CubeIn2D& view, const ZZCubeModel& model,
                                     const std::string& context) {
    const auto colors = stickerColorsByPlace(model);
    const ZZCubeIn2DScene& logic = view.cubeIn2DScene();
    ASSERT_EQ(logic.faceletBallNodes().size(), colors.size()) << context;
    const double tolerance = 1e-5 * logic.layout()->unit;
    for (const auto& [coords, node] : logic.faceletBallNodes()) {
        const auto& sphere = ZZCubeIn2DSceneDelegate_SceneKit::sceneNodeOf(node);
        const scene3d::Vec3 p =
            sphere->parentNode()->localTransform().transformPoint(sphere->presentationPosition());
        const QPointF place = logic.layout()->position(coords);
        ASSERT_NEAR(p.x, place.x(), tolerance) << context << " at " << coords[0].description();
        ASSERT_NEAR(p.y, place.y(), tolerance) << context << " at " << coords[0].description();
        ASSERT_NEAR(p.z, 0, tolerance) << context;
        const foundation::Color c = sphere->geometry()->materials().front()->diffuse.color();
        ASSERT_EQ(c, *GameResource::UIColorForFaceIndex(static_cast<int>(colors.at(coords))))
            << context << " at " << coords[0].description();
    }
}

// The sticker colour whose hue is nearest to a pixel's, or white for a pixel without hue: balls are
// shaded, so only their hue tells them apart.
inline int nearestStickerColor(QColor pixel) {
    const QColor shown = pixel.toHsl();
    const bool shownGrey = shown.hslSaturationF() < 0.2;
    int best = -1;
    double bestDistance = 1e9;
    for (int c = 0; c < 6; ++c) {
        const foundation::Color rgb = *GameResource::UIColorForFaceIndex(c);
        const QColor sticker = QColor::fromRgbF(rgb.r, rgb.g, rgb.b).toHsl();
        const bool stickerGrey = sticker.hslSaturationF() < 0.2;
        double d = stickerGrey == shownGrey ? 0 : 1000;
        if (!stickerGrey && !shownGrey) {
            const double dh = std::abs(sticker.hslHueF() - shown.hslHueF());
            d = std::min(dh, 1 - dh) * 360;
        }
        if (d < bestDistance) {
            bestDistance = d;
            best = c;
        }
    }
    return best;
}
