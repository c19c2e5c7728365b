#include "ScanLogCapture.h"
#include "platform/vision/ModelInput.h"
#include "recognition/CubeDetectionHelper.h"

#include <QImage>
#include <gtest/gtest.h>

using recognition::CubeDetectionHelper;

// Frames of the second synthetic renderer, which the detectors were never tuned on, kept as the detector
// sees them (416 x 416, JPEG): faces (warm light, dim light, rolled by more than ten degrees) that must be
// found by their own order only, with the true box and roll, and rooms without a cube (a window, a grid on
// the wall, a checked shirt, a keyboard) where no detector may fire.
namespace {

QImage fixture(const std::string& name) {
    QImage image(QString::fromStdString(std::string(CUBE_TEST_DATA) + "/held-out/" + name));
    EXPECT_FALSE(image.isNull()) << name;
    return image.convertToFormat(QImage::Format_ARGB32);
}

vision::BgraView viewOf(const QImage& image) {
    return {image.constBits(), image.width(), image.height(), std::size_t(image.bytesPerLine())};
}

} // namespace

TEST(HeldOutFrames, EachFaceIsFoundByItsOwnOrderOnly) {
    ScanLogCapture quiet;
    const struct {
        const char* file;
        int order;
        double x, y, width, height, roll;
    } faces[] = {
        {"face2-warm.jpg", 2, 0.563, 0.601, 0.572, 0.568, -2.8},
        {"face2-dim.jpg", 2, 0.506, 0.579, 0.475, 0.474, 5.4},
        {"face2-rolled.jpg", 2, 0.478, 0.623, 0.559, 0.560, 13.1},
        {"face3-warm.jpg", 3, 0.604, 0.558, 0.677, 0.676, -0.5},
        {"face3-dim.jpg", 3, 0.525, 0.704, 0.323, 0.324, 2.3},
        {"face3-rolled.jpg", 3, 0.507, 0.522, 0.677, 0.675, -12.6},
        {"face4-warm.jpg", 4, 0.383, 0.478, 0.300, 0.293, -7.3},
        {"face4-dim.jpg", 4, 0.551, 0.527, 0.637, 0.633, -9.4},
        {"face4-rolled.jpg", 4, 0.622, 0.374, 0.527, 0.526, -13.5},
    };
    for (const auto& f : faces) {
        const QImage image = fixture(f.file);
        ASSERT_EQ(image.width(), vision::modelInputSide);
        for (int n : {2, 3, 4}) {
            const auto p = CubeDetectionHelper::predictCubeWithNumLayers(n, viewOf(image), {}, {});
            if (n != f.order) {
                EXPECT_FALSE(p) << f.file << ": the detector of order " << n << " fired";
                continue;
            }
            ASSERT_TRUE(p) << f.file;
            EXPECT_NEAR(p->x, f.x, 0.02) << f.file;
            EXPECT_NEAR(p->y, f.y, 0.02) << f.file;
            EXPECT_NEAR(p->width, f.width, 0.03) << f.file;
            EXPECT_NEAR(p->height, f.height, 0.03) << f.file;
            EXPECT_NEAR(p->rollDegrees, f.roll, 2.0) << f.file;
        }
    }
}

TEST(HeldOutFrames, NoDetectorFiresWithoutACube) {
    ScanLogCapture quiet;
    for (const char* file :
         {"room-window.jpg", "room-wall-grid.jpg", "room-checked-shirt.jpg", "room-keyboard.jpg"}) {
        const QImage image = fixture(file);
        for (int n : {2, 3, 4})
            EXPECT_FALSE(CubeDetectionHelper::predictCubeWithNumLayers(n, viewOf(image), {}, {}))
                << file << ": the detector of order " << n << " fired";
    }
}
