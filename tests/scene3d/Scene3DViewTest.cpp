#include "platform/scene3d/view/Scene3DView.h"

#include "GuiTestSupport.h"
#include "platform/scene3d/Geometry.h"
#include "platform/scene3d/Light.h"
#include "platform/scene3d/Scene.h"
#include "platform/scene3d/SceneView.h"
#include "platform/ui/Display.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UiHarness.h"

#include <QPainter>
#include <gtest/gtest.h>
#include <vector>

namespace {

// The view looks at its scene when the loop has done some work, never on a timer of its own: a scene at
// rest keeps the loop idle and is not drawn again, a changed one repaints the whole view once.
TEST(Scene3DView, RepaintsWhenItsSceneChangesAndLeavesTheLoopAsleepOtherwise) {
    ensureGuiApplication();
    ui::UiHarness h({120, 100});
    auto screen = std::make_shared<ui::Screen>();
    h.window().setRootScreen(screen);
    auto view = std::make_shared<scene3d::Scene3DView>();
    view->setFrame({10, 0, 100, 100});
    screen->view().addSubview(view);
    auto scene = std::make_shared<scene3d::Scene>();
    auto box = scene3d::Node::make();
    box->setGeometry(scene3d::Geometry::box(2, 2, 2, 0.2f));
    scene->rootNode()->addChildNode(box);
    auto light = scene3d::Node::make();
    light->setLight(scene3d::Light::make(scene3d::LightType::Ambient, {1, 1, 1, 1}));
    scene->rootNode()->addChildNode(light);
    view->sceneView()->setScene(scene);
    std::vector<QRectF> areas;
    ui::setDisplayInvalidator([&](const ui::Layer*, std::optional<QRectF> area) {
        areas.push_back(area.value_or(QRectF(0, 0, 1e9, 1e9)));
    });
    const QImage before = h.render();
    h.runPending();
    areas.clear();

    h.advance(5.0);
    EXPECT_TRUE(areas.empty()) << "a scene at rest asks for nothing";
    EXPECT_EQ(h.loop().pendingCount(), 0) << "and keeps no frame ticking";

    box->setPosition({0.5f, 0, 0});
    h.runPending();
    ASSERT_EQ(areas.size(), 1u);
    EXPECT_TRUE(areas[0].contains(QRectF(10, 0, 100, 100)));
    EXPECT_NE(h.render(), before) << "the next picture shows the moved box";
    areas.clear();
    h.runPending();
    EXPECT_TRUE(areas.empty()) << "once drawn, the new picture is current";
    ui::setDisplayInvalidator({});
}

// A repaint of part of the view never mixes two pictures: it keeps the old one there and asks for all of
// the view, where the new one then shows at once.
TEST(Scene3DView, APartialRepaintKeepsThePictureWholeAndAsksForAllOfTheView) {
    ensureGuiApplication();
    ui::UiHarness h({100, 100});
    auto screen = std::make_shared<ui::Screen>();
    h.window().setRootScreen(screen);
    auto view = std::make_shared<scene3d::Scene3DView>();
    view->setFrame({0, 0, 100, 100});
    screen->view().addSubview(view);
    auto scene = std::make_shared<scene3d::Scene>();
    auto box = scene3d::Node::make();
    box->setGeometry(scene3d::Geometry::box(2, 2, 2, 0.2f));
    scene->rootNode()->addChildNode(box);
    view->sceneView()->setScene(scene);
    const QImage before = h.render();
    std::vector<QRectF> areas;
    ui::setDisplayInvalidator(
        [&](const ui::Layer*, std::optional<QRectF> area) { areas.push_back(area.value_or(QRectF())); });

    box->setPosition({0.5f, 0, 0});
    QImage part = before;
    {
        QPainter painter(&part);
        painter.setClipRect(QRect(0, 0, 10, 10));
        h.window().render(painter);
    }
    EXPECT_EQ(part, before);
    ASSERT_FALSE(areas.empty());
    EXPECT_TRUE(areas.back().contains(QRectF(0, 0, 100, 100)));
    ui::setDisplayInvalidator({});
}

} // namespace
