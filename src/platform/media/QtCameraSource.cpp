/*
 * Runs a camera through Qt and hands on each frame as a BGRA picture with a time. setup picks a
 * format and wires camera, session and sink together; start and stop then switch the camera and a
 * shared flag that the frame handler checks on the streaming thread. A camera error stops the
 * source before it is reported.
 */
#include "platform/media/QtCameraSource.h"

#include "platform/foundation/Log.h"
#include "platform/foundation/RunLoop.h"
#include "platform/media/QImageFrames.h"

#include <QCamera>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QVideoFrame>
#include <QVideoSink>
#include <cmath>

namespace media {

namespace {

constexpr int wantedWidth = 1280;
constexpr int wantedHeight = 720;
constexpr double wantedRate = 30.0;

// The format nearest to 1280 x 720 at 30 frames a second; among equals, one that runs at 30.
QCameraFormat nearestFormat(const QList<QCameraFormat>& formats) {
    QCameraFormat best;
    double bestCost = 0.0;
    for (const QCameraFormat& format : formats) {
        const QSize size = format.resolution();
        // Only the pixel count is compared, on a log scale: 640 x 480 costs ln 3, about 1.10, and
        // 1920 x 1080 costs ln 2.25, about 0.81.
        const double sizeCost =
            std::abs(std::log(double(size.width()) * size.height() / (double(wantedWidth) * wantedHeight)));
        // The half frame of slack lets 29.97 pass as 30. A slower format pays 1.0, so 1280 x 720
        // at 10 loses to 1920 x 1080 at 30.
        const double rateCost = format.maxFrameRate() + 0.5 < wantedRate ? 1.0 : 0.0;
        const double cost = sizeCost + rateCost;
        if (best.isNull() || cost < bestCost) {
            best = format;
            bestCost = cost;
        }
    }
    // Still null when the list is empty; setup then leaves the camera's own format in place.
    return best;
}

} // namespace

QtCameraSource::QtCameraSource(QCameraDevice device) : m_device(std::move(device)) {
    if (m_device.isNull()) {
        m_device = QMediaDevices::defaultVideoInput();
    }
}

QtCameraSource::~QtCameraSource() {
    stop();
}

std::string QtCameraSource::openFailureMessage(const std::string& reason) {
    return "The camera could not be opened: " + reason;
}

std::optional<std::string> QtCameraSource::setup() {
    if (m_device.isNull()) {
        return std::string(noCameraMessage);
    }
    auto camera = std::make_unique<QCamera>(m_device);
    if (camera->error() != QCamera::NoError) {
        return openFailureMessage(camera->errorString().toStdString());
    }
    const QCameraFormat format = nearestFormat(m_device.videoFormats());
    if (!format.isNull()) {
        camera->setCameraFormat(format);
        foundation::logLine("QtCameraSource:: format " + std::to_string(format.resolution().width()) + "x" +
                            std::to_string(format.resolution().height()));
    }
    m_session = std::make_unique<QMediaCaptureSession>();
    m_sink = std::make_unique<QVideoSink>();
    // Stored only after the error check, so a failed first setup leaves m_camera null and start
    // does nothing.
    m_camera = std::move(camera);
    m_session->setCamera(m_camera.get());
    m_session->setVideoSink(m_sink.get());

    // Frames arrive on the backend's streaming thread; handled there directly, so that no frame ever
    // waits in the main thread's event queue and a busy reader only makes frames drop.
    QObject::connect(
        m_sink.get(), &QVideoSink::videoFrameChanged, m_sink.get(),
        [delivering = m_delivering, deliver = delivery(),
         &loop = foundation::RunLoop::main()](const QVideoFrame& frame) {
            // The handler holds its own share of the flag, so it reads it without going through
            // the source.
            if (!*delivering) {
                return;
            }
            auto image = bgraImageFromVideoFrame(frame);
            if (!image) {
                return;
            }
            deliver({std::make_shared<const vision::BgraImage>(std::move(*image)), loop.now()});
        },
        Qt::DirectConnection);
    QObject::connect(m_camera.get(), &QCamera::errorOccurred, m_camera.get(),
                     [this](QCamera::Error, const QString& reason) { cameraDidFail(reason.toStdString()); });
    return std::nullopt;
}

void QtCameraSource::start() {
    if (!m_camera || m_running) {
        return;
    }
    // Both flags rise before the camera starts, or an early frame would be dropped.
    m_running = true;
    *m_delivering = true;
    m_camera->start();
}

void QtCameraSource::stop() {
    *m_delivering = false;
    if (m_camera && m_running) {
        m_camera->stop();
    }
    m_running = false;
}

void QtCameraSource::cameraDidFail(const std::string& reason) {
    foundation::logLine("QtCameraSource:: camera error: " + reason);
    // Stopping first means isRunning is already false when the failure is reported.
    stop();
    fail(openFailureMessage(reason));
}

} // namespace media
