#pragma once

#include "platform/foundation/DefaultsStore.h"
#include "platform/foundation/ManualRunLoop.h"
#include "scene/GameScene.h"
#include "scene/SceneConversions.h"

#include <QTemporaryDir>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

// A game scene set up in a 400 x 800 view on a manual clock, with an empty settings file of its own.
class SceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        foundation::DefaultsStore::useStandardFile(std::filesystem::path(m_settings.path().toStdString()) /
                                                   "defaults.json");
        foundation::RunLoop::setMain(&loop);
    }
    void TearDown() override {
        loop.advance(10);
        scene.reset();
        foundation::RunLoop::setMain(nullptr);
    }

    std::shared_ptr<GameScene> makeScene(int order, float width = 400, float height = 800,
                                         scene3d::Vec3 cubeOrientation = {}) {
        view = std::make_shared<scene3d::SceneView>();
        view->setBoundsSize({width, height});
        scene = GameScene::make(order);
        scene->setCubeOrientation(cubeOrientation);
        scene->setupSceneWithScnViewVisibleFrame(QRectF(0, 0, width, height), view, false);
        view->setScene(scene);
        view->setPointOfView(scene->cameraNode());
        return scene;
    }

    // Where the model puts a cubie's node, in the container's space.
    scene3d::Vec3 modelPosition(const ZZCubie& cubie) const {
        return toSceneVector(GameScene::_cubieNodePositionAtGridPosition(
            cubie.gridPosition(), scene->cubieSize(), scene->numLayers()));
    }

    // Every node stands (as presented) where the model puts its cubie, orientation equal up to sign.
    void expectNodesMatchModel(const std::string& context) const {
        for (const auto& node : scene->allCubieNodes()) {
            const ZZCubie& cubie = *node->cubie();
            const scene3d::Vec3 p = node->presentationPosition();
            const scene3d::Vec3 want = modelPosition(cubie);
            ASSERT_LT(scene3d::length(p - want), 1e-4f) << context << ": " << node->description();
            const float d =
                scene3d::dot(node->presentationOrientation(), toSceneQuaternion(cubie.cubieOrientation()));
            ASSERT_GT(std::abs(d), 1 - 1e-5f) << context << ": " << node->description();
        }
    }

    // A turn of `layers` (all of them and the whole cube when `applyToLayer` is false).
    static CubeTurn turn(std::set<int> layers, ZZAxisIndex axis, int rotationDirection,
                         bool applyToLayer = true) {
        return {.layers = std::move(layers),
                .axis = axis,
                .rotationDirection = rotationDirection,
                .applyToLayer = applyToLayer};
    }

    // The settings file's folder, of this test alone: other test programs may run this test meanwhile.
    QTemporaryDir m_settings;
    // Frames of 1/64 s fall on exact binary fractions, so mid-animation checks land on a frame.
    foundation::ManualRunLoop loop{1.0 / 64.0};
    std::shared_ptr<scene3d::SceneView> view;
    std::shared_ptr<GameScene> scene;
};

// Records what a scene tells its delegate, with the virtual time.
class RecordingDelegate : public GameSceneDelegate {
public:
    explicit RecordingDelegate(const foundation::RunLoop& loop) : m_loop(loop) {}
    void gameScenedidSetup(GameScene&) override { events.push_back("setup"); }
    void gameSceneDidRotateWithLayers(GameScene&, const CubeTurn& committed) override {
        events.push_back("rotated " + std::to_string(committed.axis) + " " +
                         std::to_string(committed.rotationDirection));
        times.push_back(m_loop.now());
    }
    void gameSceneDididUndoRotateLayers(GameScene&, const CubeTurn& undone,
                                        const GameScene::GuidingLines& removed) override {
        events.push_back("undone " + std::to_string(undone.axis) + " " +
                         std::to_string(undone.rotationDirection) + " removed " +
                         std::to_string(removed.size()));
        times.push_back(m_loop.now());
    }
    std::vector<std::string> events;
    std::vector<double> times;

private:
    const foundation::RunLoop& m_loop;
};
