#pragma once

#include "platform/scene3d/gl/OffscreenRenderer.h"

#include <QImage>
#include <gtest/gtest.h>
#include <string>

// Draws the view through the game's renderer and keeps the picture under `name` for a person to look at.
inline QImage renderAndSave(const scene3d::SceneView& view, const std::string& name) {
    scene3d::OffscreenRenderer renderer;
    EXPECT_TRUE(renderer.isValid()) << renderer.error();
    QImage image = renderer.render(view);
    EXPECT_FALSE(image.isNull());
    image.save(QString::fromStdString(name));
    return image;
}
