#pragma once

#include "platform/foundation/Color.h"
#include "platform/scene3d/Geometry.h"
#include "platform/scene3d/Light.h"
#include "platform/scene3d/Material.h"
#include "platform/scene3d/Math.h"
#include "platform/scene3d/Node.h"

#include <QImage>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// What a renderer draws in one frame, worked out without a graphics API: the scene's lights, the light
// whose shadow is mapped, a draw item for every visible mesh element, and the batches they are drawn in
// (opaque ones near to far, each batch's instances near to far too, then transparent ones far to near).
namespace scene3d {

// Colour components as the lighting sums them: gamma 2.2 decoded.
float linear(double component);
Vec3 linear(foundation::Color color);

// A light where the scene places it.
struct LightInfo {
    const Light* light;
    Vec3 position;
    Vec3 direction;
};

// One element of a mesh on one node: its world transform, material, opacity, the lights that reach its node
// (a bit per light of the frame) and their ambient sum, and its distance in front of the camera.
struct DrawItem {
    Mat4 world;
    const Mesh* mesh;
    std::shared_ptr<const Mesh> meshOwner;
    int element;
    const Material* material;
    float alpha;
    int lightMask;
    Vec3 ambient;
    bool castsShadow;
    float depth;
};

// Draws that share a mesh element, a material's look and the lighting of their node, drawn as one instanced
// draw: a cube's 1,300 box sides become a few dozen draws.
struct Batch {
    std::vector<const DrawItem*> items;
    // The nearest item's.
    float depth{0};
    // Where its instances start in the frame's instance list.
    int firstInstance{0};
    // Filled by the renderer: the variant of its surface program.
    std::string program;
};

struct FrameBatches {
    std::vector<Batch> opaque;
    std::vector<Batch> transparent;
};

// One instance of a batch: world matrix and normal matrix, column by column.
struct Instance {
    float model[16];
    float normal[9];
};

// The light whose shadow is mapped (-1 for none), the projection of its shadow map and its sample count.
struct ShadowCaster {
    int light{-1};
    Mat4 viewProjection{};
    int samples{1};
};

// The lights of the nodes that are not hidden, in tree order, at most `maxLights`.
std::vector<LightInfo> gatherLights(const std::shared_ptr<Node>& root, std::size_t maxLights);

// The first directional light that casts a shadow which darkens anything (a white or fully transparent
// shadow colour darkens nothing), with an orthographic projection of its scale along its direction.
ShadowCaster chooseShadowCaster(const std::vector<LightInfo>& lights, int maxSamples);

// An item for every element of every geometry under `root` that is visible and not fully transparent, in
// place of what `items` held. A renderer keeps the vectors of this and layOutInstances from frame to frame:
// they run to hundreds of kilobytes, and allocating and freeing them each frame has the allocator hand the
// memory back to the system and fault it in again.
void collectDrawItems(const std::shared_ptr<Node>& root, const std::vector<LightInfo>& lights,
                      const Mat4& view, std::vector<DrawItem>& items);

// Opaque items grouped by everything that decides how they are drawn apart from their world matrix, and
// transparent items (below full alpha, a translucent diffuse colour, or a diffuse image that is not
// opaque) one per batch. The items must outlive the batches.
FrameBatches buildBatches(const std::vector<DrawItem>& items,
                          const std::function<bool(const QImage&)>& imageIsOpaque);

// The instances of every batch, opaque then transparent, in place of what `instances` held; each batch's
// first instance is noted in it.
void layOutInstances(FrameBatches& batches, std::vector<Instance>& instances);

} // namespace scene3d
