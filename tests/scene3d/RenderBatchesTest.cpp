/*
 * Follows a node tree through the steps that turn it into draw lists, without making a renderer.
 * gatherLights and chooseShadowCaster settle the lights, collectDrawItems flattens the tree into
 * one item per mesh element, buildBatches splits the items into opaque and transparent batches,
 * and layOutInstances fills the instance array that the batches index. Batches reach their items
 * through pointers, so the tests keep the item list in a named variable while they read a batch.
 */
#include "platform/scene3d/RenderBatches.h"

#include <gtest/gtest.h>

using namespace scene3d;

namespace {

// A scene seen from the origin down -z (the identity view): a node's depth is minus its z.
class RenderBatches : public ::testing::Test {
protected:
    // Returns the node so that a caller can fade or hide it after it has joined the tree.
    std::shared_ptr<Node> add(const std::shared_ptr<Geometry>& geometry, Vec3 position) {
        auto node = Node::make();
        node->setGeometry(geometry);
        node->setPosition(position);
        root->addChildNode(node);
        return node;
    }
    static std::shared_ptr<Geometry> box(foundation::Color color) {
        auto geometry = Geometry::box(1, 1, 1, 0);
        auto material = Material::make();
        material->diffuse.contents = color;
        geometry->setMaterials({material});
        return geometry;
    }
    std::vector<DrawItem> collect(const std::vector<LightInfo>& lights = {}) const {
        std::vector<DrawItem> items;
        collectDrawItems(root, lights, Mat4::identity(), items);
        return items;
    }
    // The callback gives one answer for every image, so a test decides how pictures are classed
    // whatever their pixels hold.
    FrameBatches batch(const std::vector<DrawItem>& items, bool imagesOpaque = true) {
        return buildBatches(items, [imagesOpaque](const QImage&) { return imagesOpaque; });
    }

    std::shared_ptr<Node> root = Node::make();
};

TEST_F(RenderBatches, OneMeshElementInOneLookIsOneBatchWhoseInstancesRunNearToFar) {
    const auto red = box({1, 0, 0, 1});
    add(red, {0, 0, -5});
    add(red, {0, 0, -1});
    add(red, {0, 0, -3});
    add(box({0, 0, 1, 1}), {0, 0, -2});
    const auto items = collect();
    ASSERT_EQ(items.size(), 4u * 6u) << "six sides a box";
    FrameBatches batches = batch(items);
    EXPECT_TRUE(batches.transparent.empty());
    // The three red boxes share a geometry and give 6 batches of 3 items; the blue one gives 6
    // batches of 1.
    ASSERT_EQ(batches.opaque.size(), 12u) << "a batch per side and colour";
    for (const Batch& b : batches.opaque) {
        const bool isRed = b.items.front()->material == red->materials().front().get();
        ASSERT_EQ(b.items.size(), isRed ? 3u : 1u);
        // A batch takes the depth of its nearest item: 1 for the reds at 1, 3 and 5, and 2 for the
        // blue box.
        EXPECT_FLOAT_EQ(b.depth, isRed ? 1 : 2);
        for (std::size_t i = 1; i < b.items.size(); ++i)
            EXPECT_LT(b.items[i - 1]->depth, b.items[i]->depth);
    }
    EXPECT_FLOAT_EQ(batches.opaque.front().depth, 1) << "batches near to far";

    // A renderer hands in last frame's lists: they are filled afresh, not added to.
    std::vector<Instance> instances(5);
    layOutInstances(batches, instances);
    ASSERT_EQ(instances.size(), items.size());
    // The refill goes into a copy because the batches still refer to the entries of items, which
    // the loop below reads.
    std::vector<DrawItem> again = items;
    collectDrawItems(root, {}, Mat4::identity(), again);
    EXPECT_EQ(again.size(), items.size());
    int next = 0;
    for (const Batch& b : batches.opaque) {
        // Each batch starts where the one before it ended: the red batches at 0, 3, up to 15, then
        // the blue ones at 18 to 23.
        EXPECT_EQ(b.firstInstance, next);
        // Element 14 of the matrix is the translation along z, the only part in which the red
        // boxes differ.
        EXPECT_FLOAT_EQ(instances[next].model[14], b.items.front()->world.m[14]) << "the nearest first";
        next += static_cast<int>(b.items.size());
    }
}

TEST_F(RenderBatches, SeeThroughItemsAreDrawnOneByOneFarToNearAndInvisibleOnesNotAtAll) {
    const auto white = box({1, 1, 1, 1});
    add(white, {0, 0, -2})->setOpacity(0.5f);
    add(white, {0, 0, -6})->setOpacity(0.5f);
    add(box({1, 1, 1, 0.5}), {0, 0, -4});
    add(white, {0, 0, -1})->setHidden(true);
    add(white, {0, 0, -1})->setOpacity(0);
    auto invisible = box({1, 1, 1, 1});
    // Transparency works like an opacity here: 0 leaves nothing to draw.
    invisible->firstMaterial()->transparency = 0;
    add(invisible, {0, 0, -1});
    const auto seeThrough = collect();
    FrameBatches batches = batch(seeThrough);
    EXPECT_TRUE(batches.opaque.empty());
    // Three see-through boxes of six sides each, with no two sides sharing a batch. The hidden
    // box, the one of opacity 0 and the one of transparency 0 add no items.
    ASSERT_EQ(batches.transparent.size(), 18u);
    // Equal neighbours are allowed because the six sides of a box share their node's depth; the
    // order is 6, 4, 2.
    for (std::size_t i = 1; i < batches.transparent.size(); ++i)
        EXPECT_GE(batches.transparent[i - 1].depth, batches.transparent[i].depth);
    EXPECT_FLOAT_EQ(batches.transparent.front().depth, 6);

    auto pictured = box({1, 1, 1, 1});
    pictured->firstMaterial()->diffuse.contents = QImage(2, 2, QImage::Format_ARGB32);
    // A new root drops the earlier boxes, so the counts below come from the pictured box alone.
    root = Node::make();
    add(pictured, {0, 0, -1});
    const auto items = collect();
    EXPECT_EQ(batch(items, false).transparent.size(), 6u) << "an image with see-through pixels";
    EXPECT_EQ(batch(items, true).opaque.size(), 6u);
}

TEST_F(RenderBatches, TheFloorIsDrawnAfterEveryOtherOpaqueSurfaceHoweverNearItIs) {
    // At depth 0.5 against 8, plain near-to-far order would put the floor first.
    add(Geometry::floor(), {0, 0, -0.5f});
    add(box({1, 1, 1, 1}), {0, 0, -8});
    const auto items = collect();
    FrameBatches batches = batch(items);
    ASSERT_FALSE(batches.opaque.empty());
    EXPECT_TRUE(batches.opaque.back().items.front()->mesh->infinitePlane);
    EXPECT_FALSE(batches.opaque.front().items.front()->mesh->infinitePlane);
}

TEST_F(RenderBatches, LightsReachTheNodesOfTheirCategoryAndTheFirstDarkeningDirectionalCastsTheShadow) {
    const auto addLight = [this](LightType type, foundation::Color shadow, bool castsShadow) {
        auto light = Light::make(type, {1, 1, 1, 1});
        light->castsShadow = castsShadow;
        light->shadowColor = shadow;
        light->shadowSampleCount = 40;
        auto node = Node::make();
        node->setLight(light);
        root->addChildNode(node);
        return node;
    };
    addLight(LightType::Ambient, {0, 0, 0, 0.5}, false);
    // A white shadow darkens nothing; this light also shines only on another category.
    addLight(LightType::Directional, {1, 1, 1, 0.5}, true)->light()->categoryBitMask = 2;
    addLight(LightType::Directional, {0, 0, 0, 0.5}, false);
    addLight(LightType::Directional, {0, 0, 0, 0.5}, true);
    addLight(LightType::Omni, {0, 0, 0, 0.5}, true)->setHidden(true);
    // The second argument caps the list. Ambient is light 0 and the visible directional lights are
    // 1 to 3, in the order they were added; the hidden omni light is left out.
    const auto lights = gatherLights(root, 8);
    ASSERT_EQ(lights.size(), 4u) << "a hidden node's light shines on nothing";
    EXPECT_EQ(gatherLights(root, 2).size(), 2u);
    const ShadowCaster caster = chooseShadowCaster(lights, 16);
    // Light 0 is ambient and casts nothing, light 1 has a white shadow and light 2 has castsShadow
    // off, so light 3 is the first that qualifies. Its 40 samples are cut to the limit of 16.
    EXPECT_EQ(caster.light, 3);
    EXPECT_EQ(caster.samples, 16);
    // Without light 3 no light qualifies, and -1 stands for no caster.
    EXPECT_EQ(chooseShadowCaster({lights.begin(), lights.begin() + 3}, 16).light, -1);

    add(box({1, 1, 1, 1}), {0, 0, -1});
    const auto items = collect(lights);
    ASSERT_FALSE(items.empty());
    // Bit i stands for lights[i], so 0b1100 names lights 2 and 3. Ambient light reaches the item
    // through its ambient colour instead of a bit.
    EXPECT_EQ(items.front().lightMask, 0b1100) << "light 1 is of another category, light 0 is ambient";
    EXPECT_FLOAT_EQ(items.front().ambient.x, 1);
}

} // namespace
