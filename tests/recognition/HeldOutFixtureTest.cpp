#include "ScanLogCapture.h"
#include "platform/vision/ModelInput.h"
#include "recognition/CubeDetectionHelper.h"

#include <QImage>
#include <gtest/gtest.h>

using recognition::CubeDetectionHelper;

// Frames of the second synthetic renderer, which the detectors were never tuned on, kept as the detector
// sees them (416 x 416, JPEG): faces that must be found by their own order only, and rooms without a cube
// where no detector may fire.
namespace {

QImage fixture(const std::string& name) {
    QImage image(QString::fromStdString(std::string(RECOGNITION_TEST_DATA) + "/held-out/" + name));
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
#include "data/held-out/faces.inc"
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
    for (const char* file : {
#include "data/held-out/rooms.inc"
         }) {
        const QImage image = fixture(file);
        for (int n : {2, 3, 4})
            EXPECT_FALSE(CubeDetectionHelper::predictCubeWithNumLayers(n, viewOf(image), {}, {}))
                << file << ": the detector of order " << n << " fired";
    }
}
