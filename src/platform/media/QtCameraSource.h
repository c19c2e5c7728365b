#pragma once

#include "platform/media/FrameSource.h"

#include <QCameraDevice>
#include <atomic>
#include <memory>

class QCamera;
class QCameraFormat;
class QMediaCaptureSession;
class QVideoSink;

namespace media {

// A webcam through Qt Multimedia (GStreamer on Linux): about 1280 x 720 at 30 frames a second, each frame
// copied to BGRA on the camera's streaming thread and released at once, stamped with the main loop's
// monotonic clock on arrival. No camera, or one that cannot be opened (busy, no access), is reported in
// words the player can act on, never as a crash or a wait for frames that never come.
class QtCameraSource final : public FrameSource {
public:
    // The system's default camera when none is given. Main thread.
    explicit QtCameraSource(QCameraDevice device = {});
    ~QtCameraSource() override;

    std::optional<std::string> setup() override;
    void start() override;
    void stop() override;
    bool isRunning() const override { return m_running; }

    static constexpr const char* noCameraMessage = "No camera found";
    // "The camera could not be opened: " and the system's reason.
    static std::string openFailureMessage(const std::string& reason);

private:
    void cameraDidFail(const std::string& reason);

    QCameraDevice m_device;
    std::unique_ptr<QCamera> m_camera;
    std::unique_ptr<QVideoSink> m_sink;
    // Last, so that it goes first: it refers to the camera and the sink.
    std::unique_ptr<QMediaCaptureSession> m_session;
    std::shared_ptr<std::atomic<bool>> m_delivering{std::make_shared<std::atomic<bool>>(false)};
    bool m_running{false};
};

} // namespace media
