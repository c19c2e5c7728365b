/*
 * Turns a node tree into sorted lists of draws and the instance data they need. The steps build on
 * each other: gatherLights fixes the order of the lights, collectDrawItems refers to them by index
 * in each item's mask, buildBatches groups pointers to those items, and layOutInstances numbers
 * the instances in the final batch order. The same light list must therefore serve the whole
 * frame, and the item vector must not change while batches point into it.
 */
#include "platform/scene3d/RenderBatches.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace scene3d {
namespace {

// One static instance, so that the pointers kept in draw items stay valid after the call.
const Material& defaultMaterial() {
    static const Material material;
    return material;
}

void appendBytes(std::string& key, const void* data, std::size_t size) {
    key.append(static_cast<const char*>(data), size);
}

void appendProperty(std::string& key, const MaterialProperty& p) {
    if (const QImage* image = p.image()) {
        // QImage's cache key stands for the pixels, so copies that share their data give the same
        // key without the pixels being read.
        const qint64 k = image->cacheKey();
        appendBytes(key, &k, sizeof k);
        appendBytes(key, p.contentsTransform.m.data(), sizeof(float) * 16);
        const int wraps[2] = {static_cast<int>(p.wrapS), static_cast<int>(p.wrapT)};
        appendBytes(key, wraps, sizeof wraps);
    } else {
        const foundation::Color c = p.color();
        appendBytes(key, &c, sizeof c);
    }
}

// Everything that decides how an item is drawn apart from its world matrix.
std::string batchKey(const DrawItem& item) {
    // The material goes in by its values, not its address, so two separate materials that look
    // alike share a batch; the mesh goes in by address. Fields are compared as raw bytes in a
    // fixed order, so any new setting that changes how an item is drawn must be added here, or
    // items that differ in it would be merged.
    std::string key;
    const Material& m = *item.material;
    appendBytes(key, &item.mesh, sizeof item.mesh);
    appendBytes(key, &item.element, sizeof item.element);
    appendBytes(key, &item.lightMask, sizeof item.lightMask);
    appendBytes(key, &item.ambient, sizeof item.ambient);
    appendBytes(key, &item.alpha, sizeof item.alpha);
    appendBytes(key, &item.castsShadow, sizeof item.castsShadow);
    for (const MaterialProperty* p : {&m.diffuse, &m.specular, &m.roughness, &m.metalness, &m.emission})
        appendProperty(key, *p);
    const double numbers[2] = {m.shininess, m.transparency};
    appendBytes(key, numbers, sizeof numbers);
    const int flags[3] = {m.doubleSided ? 1 : 0, static_cast<int>(m.lightingModel),
                          m.readsFromDepthBuffer ? 1 : 0};
    appendBytes(key, flags, sizeof flags);
    return key;
}

Instance instanceOf(const Mat4& world) {
    Instance instance;
    std::copy(world.m.begin(), world.m.end(), instance.model);
    // The inverse transpose keeps normals perpendicular to their surface under uneven scaling: a
    // scale of (2, 1, 1) multiplies a normal's x by 0.5. Only the upper 3x3 part is used, which
    // leaves the translation out.
    const Mat4 n = world.inverted().transposed();
    const float columns[9] = {n.at(0, 0), n.at(1, 0), n.at(2, 0), n.at(0, 1), n.at(1, 1),
                              n.at(2, 1), n.at(0, 2), n.at(1, 2), n.at(2, 2)};
    std::copy(std::begin(columns), std::end(columns), instance.normal);
    return instance;
}

void gatherLightsUnder(const std::shared_ptr<Node>& node, std::size_t maxLights,
                       std::vector<LightInfo>& lights) {
    if (node->isHidden())
        return;
    if (node->light() && lights.size() < maxLights) {
        const Mat4 w = node->worldTransform();
        // A light shines along its node's local -z axis; normalizing removes the node's scale from
        // the direction.
        lights.push_back(
            {node->light().get(), w.translationPart(), normalize(w.transformVector({0, 0, -1}))});
    }
    for (const auto& child : node->childNodes())
        gatherLightsUnder(child, maxLights, lights);
}

void collectUnder(const std::shared_ptr<Node>& node, const Mat4& parent, float parentOpacity,
                  const std::vector<LightInfo>& lights, const Mat4& view, std::vector<DrawItem>& items) {
    if (node->isHidden())
        return;
    const Mat4 world = parent * node->localTransform();
    const float opacity = parentOpacity * node->presentationOpacity();
    // Opacity multiplies down the tree, so a node at zero takes its whole subtree with it.
    if (opacity <= 0)
        return;
    if (const auto& geometry = node->geometry()) {
        int mask = 0;
        Vec3 ambient;
        // Ambient lights are summed here and get no bit. Other lights set the bit of their list
        // index, so lights 0 and 2 give a mask of 5, and the list may be no longer than an int has
        // bits.
        for (std::size_t i = 0; i < lights.size(); ++i) {
            const Light& l = *lights[i].light;
            if (!(l.categoryBitMask & node->categoryBitMask()))
                continue;
            if (l.type == LightType::Ambient)
                ambient = ambient + linear(l.color) * static_cast<float>(l.color.a);
            else
                mask |= 1 << i;
        }
        const auto& mesh = geometry->mesh();
        const auto& materials = geometry->materials();
        // Measured at the node's origin, so all elements of one mesh share a depth whatever their
        // own place in it.
        const float depth = -(view * world).translationPart().z;
        for (std::size_t e = 0; e < mesh->elements.size(); ++e) {
            const Material* m =
                materials.empty() ? &defaultMaterial() : materials[e % materials.size()].get();
            const float alpha = opacity * static_cast<float>(m->transparency);
            if (alpha <= 0)
                continue;
            items.push_back({world, mesh.get(), mesh, static_cast<int>(e), m, alpha, mask, ambient,
                             node->castsShadow(), depth});
        }
    }
    for (const auto& child : node->childNodes())
        collectUnder(child, world, opacity, lights, view, items);
}

} // namespace

float linear(double c) {
    // Clamped because a negative base with a fractional exponent gives NaN. A component of 0.5
    // decodes to about 0.218.
    return static_cast<float>(std::pow(std::max(c, 0.0), 2.2));
}

Vec3 linear(foundation::Color c) {
    return {linear(c.r), linear(c.g), linear(c.b)};
}

std::vector<LightInfo> gatherLights(const std::shared_ptr<Node>& root, std::size_t maxLights) {
    std::vector<LightInfo> lights;
    gatherLightsUnder(root, maxLights, lights);
    return lights;
}

ShadowCaster chooseShadowCaster(const std::vector<LightInfo>& lights, int maxSamples) {
    for (std::size_t i = 0; i < lights.size(); ++i) {
        const Light& l = *lights[i].light;
        const bool darkens =
            l.shadowColor.a > 0 && (l.shadowColor.r < 1 || l.shadowColor.g < 1 || l.shadowColor.b < 1);
        if (l.type != LightType::Directional || !l.castsShadow || !darkens)
            continue;
        const Vec3 d = lights[i].direction;
        // An up vector parallel to the light would make the cross product zero, so steep lights
        // use z instead. A light pointing straight down gets x = (-1, 0, 0), y = (0, 0, 1), z =
        // (0, 1, 0).
        const Vec3 up = std::abs(d.y) > 0.99f ? Vec3{0, 0, 1} : Vec3{0, 1, 0};
        const Vec3 x = normalize(cross(up, -d));
        const Vec3 y = cross(-d, x);
        const Vec3 z = -d;
        const Vec3 p = lights[i].position;
        // World to light space: the axes are the rows, and the last column moves the light's
        // position to the origin. With z set to -d, the light looks down its own -z, as a camera
        // does.
        Mat4 lv;
        lv.at(0, 0) = x.x, lv.at(0, 1) = x.y, lv.at(0, 2) = x.z, lv.at(0, 3) = -dot(x, p);
        lv.at(1, 0) = y.x, lv.at(1, 1) = y.y, lv.at(1, 2) = y.z, lv.at(1, 3) = -dot(y, p);
        lv.at(2, 0) = z.x, lv.at(2, 1) = z.y, lv.at(2, 2) = z.z, lv.at(2, 3) = -dot(z, p);
        const float e = static_cast<float>(l.orthographicScale);
        // The index is the same one the light masks use. A scale of 10 covers 20 units across, and
        // the depth range reaches 100 units both ahead of and behind the light's position.
        // maxSamples must be at least 1 for the clamp to be defined.
        return {static_cast<int>(i), Mat4::orthographic(-e, e, -e, e, -100.0f, 100.0f) * lv,
                std::clamp(l.shadowSampleCount, 1, maxSamples)};
    }
    return {};
}

void collectDrawItems(const std::shared_ptr<Node>& root, const std::vector<LightInfo>& lights,
                      const Mat4& view, std::vector<DrawItem>& items) {
    items.clear();
    // Starts from the identity, so root should have no parent: lights are placed by their full
    // world transform, which would include one.
    collectUnder(root, Mat4::identity(), 1.0f, lights, view, items);
}

FrameBatches buildBatches(const std::vector<DrawItem>& items,
                          const std::function<bool(const QImage&)>& imageIsOpaque) {
    auto isTransparent = [&imageIsOpaque](const DrawItem& item) {
        const QImage* image = item.material->diffuse.image();
        return item.alpha < 1.0f || item.material->diffuse.color().a < 1.0 ||
               (image && !imageIsOpaque(*image));
    };
    FrameBatches batches;
    std::unordered_map<std::string, std::size_t> batchIndex;
    for (const DrawItem& item : items) {
        if (isTransparent(item)) {
            // Kept one per batch because blending depends on order, and an instanced group could
            // not be interleaved with others by depth.
            batches.transparent.push_back({{&item}, item.depth, 0, {}});
            continue;
        }
        // The size before the push is the index the new batch will get. Indices are stored because
        // growing the vector moves its batches.
        const auto [it, added] = batchIndex.try_emplace(batchKey(item), batches.opaque.size());
        if (added)
            batches.opaque.push_back({{}, item.depth, 0, {}});
        Batch& batch = batches.opaque[it->second];
        batch.items.push_back(&item);
        batch.depth = std::min(batch.depth, item.depth);
    }
    // Near to far, so that the depth test rejects what the cube hides of the floor before shading it; and
    // transparent surfaces far to near over them.
    std::stable_sort(batches.opaque.begin(), batches.opaque.end(), [](const Batch& a, const Batch& b) {
        // All items of a batch share one mesh, so the first answers for the batch. Infinite planes
        // go after every other opaque batch whatever their depth: a floor at depth 3 is drawn
        // after a cube at depth 8.
        const bool pa = a.items.front()->mesh->infinitePlane, pb = b.items.front()->mesh->infinitePlane;
        return pa == pb ? a.depth < b.depth : !pa;
    });
    // Instances near to far as well: one batch holds a side of every cubie, front layer and hidden ones
    // alike.
    for (Batch& batch : batches.opaque)
        std::stable_sort(batch.items.begin(), batch.items.end(),
                         [](const DrawItem* a, const DrawItem* b) { return a->depth < b->depth; });
    std::stable_sort(batches.transparent.begin(), batches.transparent.end(),
                     [](const Batch& a, const Batch& b) { return a.depth > b.depth; });
    return batches;
}

void layOutInstances(FrameBatches& batches, std::vector<Instance>& instances) {
    instances.clear();
    for (auto* list : {&batches.opaque, &batches.transparent}) {
        for (Batch& batch : *list) {
            // Follows the sorted order, so sorting must be finished by now. Opaque batches of 3
            // and 2 items and a transparent one of 1 start at 0, 3 and 5.
            batch.firstInstance = static_cast<int>(instances.size());
            for (const DrawItem* item : batch.items)
                instances.push_back(instanceOf(item->world));
        }
    }
}

} // namespace scene3d
