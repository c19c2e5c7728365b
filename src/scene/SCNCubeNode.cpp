/*
 * Builds the chamfered box for one cubie and describes it by the cubie's grid position at that
 * moment.
 */
#include "scene/SCNCubeNode.h"

namespace {
constexpr double kChamferRatio = 0.12;
}

std::shared_ptr<SCNCubeNode> SCNCubeNode::cubieNodeWithSize(double size, const ZZCubie* cubie) {
    auto node = std::make_shared<SCNCubeNode>();
    node->m_cubie = cubie;
    const auto s = static_cast<float>(size);
    node->setGeometry(scene3d::Geometry::box(s, s, s, static_cast<float>(kChamferRatio * size)));
    node->setCategoryBitMask(1);
    return node;
}

std::string SCNCubeNode::description() const {
    // A node without a cubie still gets a description, from a value-initialised position.
    const ZZVector3i p = m_cubie ? m_cubie->gridPosition() : ZZVector3i{};
    return "CubeNode [" + std::to_string(p.x) + ", " + std::to_string(p.y) + ", " + std::to_string(p.z) + "]";
}
