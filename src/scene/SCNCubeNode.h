#pragma once

#include "model/ZZCubie.h"
#include "platform/scene3d/Node.h"

#include <memory>
#include <string>

// The node of one surface cubie: a chamfered box whose six material slots are the cubie's sides in face
// order. It points at its cubie without owning it; the cube model keeps every cubie for its whole life, and
// the scene that made the node keeps that model.
class SCNCubeNode : public scene3d::Node {
public:
    // A box `size` on each side with chamfer radius 0.12 * size, category bit mask 1. The scene sets the
    // materials.
    static std::shared_ptr<SCNCubeNode> cubieNodeWithSize(double size, const ZZCubie* cubie);

    const ZZCubie* cubie() const { return m_cubie; }
    void setCubie(const ZZCubie* cubie) { m_cubie = cubie; }

    // "CubeNode [x, y, z]" with the cubie's grid position.
    std::string description() const override;

private:
    const ZZCubie* m_cubie{nullptr};
};
