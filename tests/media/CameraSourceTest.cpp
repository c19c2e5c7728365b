/*
 * Checks the Qt camera source on a machine with no device, where set-up returns an error text,
 * start leaves it stopped and no frame arrives, and fixes the wording of a failure to open.
 */
#include "platform/foundation/ManualRunLoop.h"
#include "platform/media/QtCameraSource.h"

#include <QCameraDevice>
#include <QMediaDevices>
#include <gtest/gtest.h>

namespace {

// This machine has no camera: every test here runs the paths a player without one would meet.
TEST(QtCameraSource, WithoutACameraSetUpSaysSoAndNothingEverRuns) {
    ASSERT_TRUE(QMediaDevices::videoInputs().isEmpty()) << "these tests expect a machine without a camera";
    foundation::ManualRunLoop loop;
    foundation::RunLoop::setMain(&loop);
    media::QtCameraSource camera;
    int frames = 0;
    camera.setFrameHandler([&](const media::VideoFrame&) { ++frames; });
    EXPECT_EQ(camera.setup(), std::optional<std::string>("No camera found"));
    camera.start();
    EXPECT_FALSE(camera.isRunning());
    // A whole second of loop time gives a source that had started after all the chance to deliver
    // a frame.
    loop.advance(1.0);
    EXPECT_EQ(frames, 0);
    EXPECT_FALSE(camera.latestFrame().image);
    camera.stop();
    foundation::RunLoop::setMain(nullptr);
}

TEST(QtCameraSource, AFailureToOpenIsWordedForThePlayer) {
    EXPECT_EQ(media::QtCameraSource::openFailureMessage("Device or resource busy"),
              "The camera could not be opened: Device or resource busy");
}

} // namespace
