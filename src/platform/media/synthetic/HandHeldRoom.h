#pragma once

#include "platform/media/synthetic/HandHeldScene.h"
#include "platform/media/synthetic/RayCastShapes.h"

#include <optional>

namespace media::raycast {

// How a point of a surface looks before the light falls on it; a glowing surface (a window's sky) gives
// its own light instead.
struct SurfaceLook {
    Vec albedo;
    double gloss;
    std::optional<Vec> glow;
};

// The room around the cube: the table top (wood grain or laminate, with a keyboard now and then), the
// wall with what hangs on it, and the player's shirt.
class RoomSurfaces {
public:
    RoomSurfaces(const HandHeldScene& scene, const ValueNoise& noise);

    SurfaceLook table(const Vec& p) const;
    SurfaceLook wall(const Vec& p) const;
    Vec shirt(double x, double y) const;

private:
    const HandHeldScene& m_scene;
    const ValueNoise& m_noise;
};

} // namespace media::raycast
