/*
 * Checks the way from a camera's frame to the screen: turning video frames of several pixel
 * formats into BGRA images, and cropping and drawing such an image in the preview layer. The
 * conversion tests write raw bytes into a mapped QVideoFrame and read single pixels of the result.
 * The preview test gets its picture from a stub source, then compares both the mapping of points
 * and the pixels drawn.
 */
#include "platform/media/CameraPreviewLayer.h"
#include "platform/media/QImageFrames.h"
#include "platform/ui/UiHarness.h"

#include <QPainter>
#include <QVideoFrame>
#include <QVideoFrameFormat>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>

namespace {

// A frame of `size` in `format` whose bytes `fill` writes, plane by plane.
QVideoFrame videoFrame(QVideoFrameFormat::PixelFormat format, QSize size,
                       const std::function<void(QVideoFrame&)>& fill) {
    QVideoFrame frame(QVideoFrameFormat(size, format));
    // The plane memory can be reached only while the frame is mapped, so fill has to run between
    // map and unmap.
    EXPECT_TRUE(frame.map(QVideoFrame::WriteOnly));
    fill(frame);
    frame.unmap();
    return frame;
}

// Widened to int so that a failed comparison prints numbers and not characters.
std::array<int, 3> bgrAt(const vision::BgraImage& image, int x, int y) {
    const auto* p = image.view().pixel(x, y);
    return {p[0], p[1], p[2]};
}

TEST(VideoFrameConversion, FourByteFormatsKeepEachChannelInItsPlace) {
    // A red pixel and a blue pixel, written in the camera's byte order.
    const auto bgra = videoFrame(QVideoFrameFormat::Format_BGRA8888, {2, 1}, [](QVideoFrame& f) {
        const uchar bytes[8] = {10, 20, 200, 255, 200, 30, 5, 255};
        std::memcpy(f.bits(0), bytes, 8);
    });
    // The same two colours as above with red and blue in each other's place, so a conversion that
    // read both formats alike would get one of them wrong.
    const auto rgba = videoFrame(QVideoFrameFormat::Format_RGBA8888, {2, 1}, [](QVideoFrame& f) {
        const uchar bytes[8] = {200, 20, 10, 255, 5, 30, 200, 255};
        std::memcpy(f.bits(0), bytes, 8);
    });
    for (const QVideoFrame* frame : {&bgra, &rgba}) {
        const auto image = media::bgraImageFromVideoFrame(*frame);
        ASSERT_TRUE(image);
        EXPECT_EQ(bgrAt(*image, 0, 0), (std::array<int, 3>{10, 20, 200})) << "left stays red, on the left";
        EXPECT_EQ(bgrAt(*image, 1, 0), (std::array<int, 3>{200, 30, 5}));
    }
}

TEST(VideoFrameConversion, YuvFormatsGiveTheColourTheyEncode) {
    // Pure red in studio-range BT.601: Y 81, U 90, V 240.
    const auto yuyv = videoFrame(QVideoFrameFormat::Format_YUYV, {4, 2}, [](QVideoFrame& f) {
        for (int y = 0; y < 2; ++y) {
            // Rows are stepped by bytesPerLine because a row may be padded beyond its 8 bytes of
            // pixels.
            uchar* row = f.bits(0) + f.bytesPerLine(0) * y;
            for (int x = 0; x < 4; x += 2) {
                // Four bytes carry two pixels, each with its own Y and both sharing U and V. The
                // pair at x = 2 therefore starts at byte 4.
                const uchar pair[4] = {81, 90, 81, 240};
                std::memcpy(row + x * 2, pair, 4);
            }
        }
    });
    const auto nv12 = videoFrame(QVideoFrameFormat::Format_NV12, {4, 2}, [](QVideoFrame& f) {
        // NV12 keeps Y in plane 0 and U and V, interleaved, in plane 1. Filling all mapped bytes
        // covers any row padding too.
        std::memset(f.bits(0), 81, std::size_t(f.mappedBytes(0)));
        for (int i = 0; i + 1 < f.mappedBytes(1); i += 2) {
            f.bits(1)[i] = 90;
            f.bits(1)[i + 1] = 240;
        }
    });
    for (const QVideoFrame* frame : {&yuyv, &nv12}) {
        const auto image = media::bgraImageFromVideoFrame(*frame);
        ASSERT_TRUE(image);
        const auto [b, g, r] = bgrAt(*image, 1, 1);
        // Limits leave room for rounding in the conversion, yet swapped U and V would still fail
        // them.
        EXPECT_GT(r, 200);
        EXPECT_LT(g, 40);
        EXPECT_LT(b, 40);
    }
}

TEST(VideoFrameConversion, AnEmptyFrameGivesNoPicture) {
    EXPECT_FALSE(media::bgraImageFromVideoFrame(QVideoFrame()));
}

// A source that shows whatever picture the test hands it.
class StillSource final : public media::FrameSource {
public:
    std::optional<std::string> setup() override { return std::nullopt; }
    void start() override {}
    void stop() override {}
    bool isRunning() const override { return true; }
    void show(vision::BgraImage image) {
        deliver({std::make_shared<const vision::BgraImage>(std::move(image)), 0});
    }
};

TEST(CameraPreview, FillsTheLayerFromThePictureCentreWithoutMirroring) {
    ui::UiHarness harness;
    // 200 x 100: the left half red, the right half blue.
    vision::BgraImage picture(200, 100);
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 200; ++x) {
            // Bytes are blue, green, red, alpha, and rows are found by stride, not by width times
            // 4.
            std::uint8_t* p = picture.data() + picture.stride() * std::size_t(y) + std::size_t(x) * 4;
            const bool left = x < 100;
            p[0] = left ? 0 : 255, p[1] = 0, p[2] = left ? 255 : 0, p[3] = 255;
        }
    }
    auto source = std::make_shared<StillSource>();
    // Delivered before the preview knows the source, so the layer has to take up a frame that the
    // source already holds.
    source->show(std::move(picture));
    auto preview = media::CameraPreviewLayer::make();
    preview->setSource(source);
    preview->setFrame({0, 0, 100, 100});

    // A square layer shows the middle 100 x 100 of the picture, scaled 1:1.
    EXPECT_EQ(preview->pointForCaptureDevicePointOfInterest({0.5, 0.5}, {200, 100}), QPointF(50, 50));
    // The crop cuts 50 from each side, so x is 0.25 * 200 - 50 = 0 here and 1.0 * 200 - 50 = 150
    // below. A point outside the layer is not clamped to its edge.
    EXPECT_EQ(preview->pointForCaptureDevicePointOfInterest({0.25, 0.0}, {200, 100}), QPointF(0, 0));
    EXPECT_EQ(preview->pointForCaptureDevicePointOfInterest({1.0, 1.0}, {200, 100}), QPointF(150, 100));

    QImage drawn(100, 100, QImage::Format_ARGB32);
    drawn.fill(Qt::black);
    QPainter painter(&drawn);
    preview->render(painter);
    painter.end();
    // Layer x = 20 is picture x = 70, in the red half, and x = 80 is picture x = 130, in the blue
    // half. Mirroring would swap them.
    EXPECT_EQ(drawn.pixelColor(20, 50), QColor(255, 0, 0)) << "the camera's left is drawn on the left";
    EXPECT_EQ(drawn.pixelColor(80, 50), QColor(0, 0, 255));
}

} // namespace
