#pragma once

#include "platform/foundation/Color.h"

#include <cstdint>
#include <memory>

// A light attached to a node. Omni and directional lights shine from their node; a directional light
// shines along its node's -z axis. A light lights a node when their category bit masks share a bit.
namespace scene3d {

enum class LightType { Ambient, Omni, Directional };

struct Light {
    LightType type{LightType::Omni};
    foundation::Color color{1, 1, 1, 1};
    std::uint64_t categoryBitMask{~std::uint64_t{0}};

    // Only a directional light casts shadows, and the renderer honours one such light per scene.
    bool castsShadow{false};
    // Side of the square region, in scene units, that the shadow map covers around the light's axis.
    double orthographicScale{1.0};
    // In full shadow the light's contribution is multiplied by the rgb of this colour, weighted by alpha.
    foundation::Color shadowColor{0, 0, 0, 0.5};
    double shadowRadius{3.0};
    int shadowSampleCount{1};

    static std::shared_ptr<Light> make(LightType type, foundation::Color color) {
        auto light = std::make_shared<Light>();
        light->type = type;
        light->color = color;
        return light;
    }
};

} // namespace scene3d
