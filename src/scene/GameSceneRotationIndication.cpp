// The arrow that shows a turn while it animates.
#include "platform/scene3d/Action.h"
#include "scene/GameScene.h"
#include "scene/SCNBezierGeometry.h"
#include "scene/SceneConversions.h"

#include <QLinearGradient>
#include <QPainter>
#include <cmath>

namespace {

// Builds a curved arrow around the turning layers, a tube with a colour gradient and a cone at its
// tip, and lets it sweep a quarter turn while it fades. showRotationIndication picks colours by
// the number of layers, has the geometry built for the turn's axis and direction, and starts the
// animation. The node it returns stays in the scene afterwards, so the caller has to remove it.
constexpr double kHalfPi = 1.5707963267948966;
constexpr double kSqrt2 = 1.4142135623730951;
// Puts the middle of the curve at (0.354 + 0.65) R, about 1.004 R, so the quadratic curve stays
// close to a circle of radius R.
constexpr double kControlReach = 1.3;
constexpr int kGradientSide = 500;
constexpr std::uint32_t kPointSamples = 100;
constexpr std::uint32_t kCircleSamples = 6;
constexpr float kFadedOpacity = 0.1f;
const foundation::Color kSpecularGray{0.5, 0.5, 0.5, 1};

// Arrow and tail colours for one layer and for more.
constexpr foundation::Color kOneLayerArrow{0.1, 0.1, 1.0, 1.0};
constexpr foundation::Color kOneLayerEnd{0.3, 0.3, 1.0, 0.0};
constexpr foundation::Color kLayersArrow{0.1, 0.4, 0.8, 1.0};
constexpr foundation::Color kLayersEnd{0.3, 0.8, 1.0, 0.1};

QColor toQColor(foundation::Color c) {
    return QColor::fromRgbF(static_cast<float>(c.r), static_cast<float>(c.g), static_cast<float>(c.b),
                            static_cast<float>(c.a));
}

ZZVector3f unitOfAxis(ZZAxisIndex axis) {
    return ZZVector3fFromVector3i(ZZVectorOfAxisIndex(axis));
}

} // namespace

std::shared_ptr<scene3d::Node> GameScene::_buildRotationIndicationNodeFromRotationWithAxisIndex(
    ZZAxisIndex axis, const std::set<int>& layers, int rotationDirection, foundation::Color arrowColor,
    foundation::Color endColor) const {
    const double s = m_cubieSize;
    const int n = m_numLayers;
    // Height of the lowest turned layer along the axis, measured from the cube's centre in cubies.
    // For 3 layers, layer 0 gives -1 and layer 2 gives 1; {1, 2} gives 0. An empty set counts as
    // layer 0.
    const double h = (layers.empty() ? 0 : *layers.begin()) - (n - 1) / 2.0;
    // Layers are counted along the positive axis even when the turn is given about the negative
    // one, so the height is applied to the positive direction.
    const ZZAxisIndex positive = ZZIsNegativeAxis(axis) ? ZZOppositeAxisIndex(axis) : axis;
    const ZZVector3f c0 = ZZVector3fScale(unitOfAxis(positive), static_cast<float>(h * s));
    // A turn backwards about an axis is treated as a forward one about its opposite, so the path
    // from v to w, with w = e x v, always runs the way the layers turn. This needs the axis two
    // indexes on to be perpendicular to e.
    const ZZAxisIndex e = rotationDirection >= 1 ? axis : ZZOppositeAxisIndex(axis);
    const ZZVector3f v = unitOfAxis((e + 2) % 6);
    const ZZVector3f w = ZZVector3fCross(unitOfAxis(e), v);
    const ZZVector3f k = ZZVector3fNormalize(ZZVector3fAdd(v, w)).vector;
    // Half the diagonal of the cube's cross-section, so the arrow starts and ends as far out as
    // the corners: 2.12 for 3 layers of cubie size 1.
    const auto R = static_cast<float>(s * n / 2 * kSqrt2);
    const ZZVector3f start = ZZVector3fAdd(c0, ZZVector3fScale(v, R));
    const ZZVector3f control = ZZVector3fAdd(c0, ZZVector3fScale(k, static_cast<float>(kControlReach * R)));
    const ZZVector3f end = ZZVector3fAdd(c0, ZZVector3fScale(w, R));
    const double r = s * (layers.size() == 1 ? 0.1 : 0.15);
    auto holder = scene3d::Node::make();
    holder->addChildNode(_rotationIndicationNodeForPointStart(start, control, end, r, arrowColor, endColor));
    return holder;
}

std::shared_ptr<scene3d::Node>
GameScene::_rotationIndicationNodeForPointStart(ZZVector3f start, ZZVector3f by, ZZVector3f end, double r,
                                                foundation::Color arrowColor, foundation::Color endColor) {
    auto tube = SCNBezierGeometry::bezierQuadCurveGeometryFrom(start, end, by, static_cast<float>(r),
                                                               kPointSamples, kCircleSamples, true);
    QImage gradient(kGradientSide, kGradientSide, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, and the half-transparent gradient would blend with
    // them.
    gradient.fill(Qt::transparent);
    {
        // The inner block ends the painter before the image is given to the material.
        QPainter painter(&gradient);
        QLinearGradient along(0, kGradientSide / 2.0, kGradientSide, kGradientSide / 2.0);
        along.setColorAt(0, toQColor(endColor));
        along.setColorAt(1, toQColor(arrowColor));
        painter.fillRect(gradient.rect(), along);
    }
    auto tubeMaterial = tube->firstMaterial();
    tubeMaterial->diffuse.contents = gradient;
    tubeMaterial->locksAmbientWithDiffuse = true;
    tubeMaterial->doubleSided = true;
    tubeMaterial->specular.contents = kSpecularGray;
    tubeMaterial->shininess = 4;

    auto cone = scene3d::Geometry::cone(0, static_cast<float>(2 * r), static_cast<float>(5 * r));
    auto coneMaterial = cone->firstMaterial();
    coneMaterial->diffuse.contents = arrowColor;
    coneMaterial->locksAmbientWithDiffuse = true;
    coneMaterial->specular.contents = kSpecularGray;
    coneMaterial->shininess = 4;
    auto head = scene3d::Node::make();
    head->setGeometry(std::move(cone));
    // The cone is 5 r high and centred on its origin, so moving the pivot down by 2.5 r puts its
    // base, not its middle, on the end of the tube.
    head->setPivot(scene3d::Mat4::translation({0, static_cast<float>(-2.5 * r), 0}));
    head->setPosition(toSceneVector(end));
    head->setOrientation(toSceneQuaternion(
        ZZQuaternionFromVectors({0, 1, 0}, ZZBezierQuadraticTangent(start, by, end, 1.0f))));

    auto arrow = scene3d::Node::make();
    arrow->setGeometry(std::move(tube));
    arrow->addChildNode(head);
    return arrow;
}

std::shared_ptr<scene3d::Node> GameScene::showRotationIndication(const CubeTurn& turn, double duration) {
    const bool oneLayer = turn.layers.size() == 1;
    auto arrow = _buildRotationIndicationNodeFromRotationWithAxisIndex(
        turn.axis, turn.layers, turn.rotationDirection, oneLayer ? kOneLayerArrow : kLayersArrow,
        oneLayer ? kOneLayerEnd : kLayersEnd);
    m_cubieNodesContainer->addChildNode(arrow);
    // A quarter turn whatever the turn's count: the arrow only says which way.
    const auto quarter = static_cast<float>(turn.rotationDirection > 0 ? kHalfPi : -kHalfPi);
    // Turn and fade share the duration and run together. The arrow ends at opacity 0.1, still
    // faintly visible.
    arrow->runAction(scene3d::Action::group(
        {scene3d::Action::rotateBy(quarter, toSceneVector(ZZVectorOfAxisIndex(turn.axis)), duration),
         scene3d::Action::fadeOpacityTo(kFadedOpacity, duration)
             ->withTimingMode(scene3d::TimingFunction::EaseIn)}));
    return arrow;
}
