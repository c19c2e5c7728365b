// The scanning screen's camera side: access, set-up, start and stop, and where a detected box lies in the
// preview.
#include "platform/foundation/Localization.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/media/CameraPreviewLayer.h"
#include "platform/media/QtCameraSource.h"
#include "platform/ui/Alert.h"
#include "platform/ui/Button.h"
#include "recognition/Cube3DLayer.h"
#include "recognition/CubeRecognizerViewController.h"
#include "recognition/IdentificationFrameLayer.h"
#include "recognition/RecognizedFacesLayer.h"
#include "recognition/ScanLog.h"
#include "recognition/ScanningLineLayer.h"

#include <array>

namespace recognition {

// A desktop has no camera permission of its own: access is refused only by the device itself (busy, or
// the user may not open it), which set-up and the camera's errors report. So access is always granted,
// on a later pass of the main loop, as the platform's answer would come.
void CubeRecognizerViewController::_checkAVAuthorizationOfMediaType(std::function<void()> grantedCallback) {
    foundation::RunLoop::main().post(std::move(grantedCallback));
}

void CubeRecognizerViewController::_failedToStartAVCaptureNoPermission(const std::string& message) {
    scanLog("_failedToStartAVCaptureNoPermission: ask user to turn on camera permission.");
    auto alert = std::make_shared<ui::Alert>(std::nullopt, message);
    alert->addAction({foundation::localized("Got it!"), ui::AlertAction::Style::Cancel, {}});
    if (!present(alert, true, alert->presentation())) {
        scanLog("_failedToStartAVCaptureNoPermission: the alert could not be shown: " + message);
    }
}

std::optional<std::string> CubeRecognizerViewController::_setupAVCaptureSession() {
    if (!m_frameSource) {
        m_frameSource = std::make_shared<media::QtCameraSource>();
    }
    // The source is set up once per screen; a later appearance only starts it again.
    if (!m_frameSourceReady) {
        if (auto error = m_frameSource->setup()) {
            return error;
        }
        m_frameSourceReady = true;
        m_captureVideoPreviewLayer->setSource(m_frameSource);
        m_frameSource->setFrameHandler(
            [pipeline = std::weak_ptr(m_pipeline),
             preview = std::weak_ptr(m_captureVideoPreviewLayer)](const media::VideoFrame& frame) {
                if (auto p = pipeline.lock()) {
                    p->offer(frame);
                }
                if (auto layer = preview.lock()) {
                    layer->frameDidArrive();
                }
            });
        m_frameSource->setFailureHandler([weak = weak_from_this()](const std::string& message) {
            if (auto screen = std::static_pointer_cast<CubeRecognizerViewController>(weak.lock());
                screen && screen->m_onScreen) {
                screen->_failedToStartAVCaptureNoPermission(message);
            }
        });
    }

    // The overlays and the scan are made afresh for every scan, replacing those of an earlier one.
    const std::array<std::shared_ptr<ui::Layer>, 4> earlier{
        m_scannedFacesLayer, m_predIdentificationVisionLayer, m_cube3dLayer, m_scanningLineLayer};
    for (const auto& layer : earlier) {
        if (layer) {
            layer->removeFromSuperlayer();
        }
    }
    m_scanningLineLayer.reset();
    m_scannedFacesLayer = std::make_shared<RecognizedFacesLayer>(m_numLayers);
    m_scannedFacesLayer->setBackgroundColor(foundation::Color{0, 0, 0, 0.25});
    m_scannedFacesLayer->setHidden(true);
    m_captureVideoPreviewLayer->addSublayer(m_scannedFacesLayer);
    m_predIdentificationVisionLayer = IdentificationFrameLayer::make();
    m_predIdentificationVisionLayer->setLineWidth(5);
    m_predIdentificationVisionLayer->setStrokeColor({0, 1, 0, 1});
    m_predIdentificationVisionLayer->setHidden(true);
    m_captureVideoPreviewLayer->addSublayer(m_predIdentificationVisionLayer);
    m_recognizedCube = std::make_shared<RecognizedCube>(m_numLayers);
    m_currentScanningFaceIndex = 0;
    m_pipeline->clearCubeFaceRecognized();
    hideConfirmButton();

    // The window minimised and restored stand for the application resigning and becoming active.
    auto& center = foundation::NotificationCenter::defaultCenter();
    const auto self = std::static_pointer_cast<CubeRecognizerViewController>(shared_from_this());
    center.removeObserver(this);
    center.addObserver(self, foundation::applicationDidEnterBackgroundNotification,
                       &CubeRecognizerViewController::_applicationWillResignActiveNotification);
    center.addObserver(self, foundation::applicationWillEnterForegroundNotification,
                       &CubeRecognizerViewController::_applicationDidBecomeActiveNotification);
    m_cube3dLayer = std::make_shared<Cube3DLayer>(m_numLayers);
    m_cube3dLayer->setHidden(true);
    view().layer().addSublayer(m_cube3dLayer);
    view().setNeedsLayout();
    return std::nullopt;
}

void CubeRecognizerViewController::_applicationWillResignActiveNotification() {
    scanLog("ViewController:: UIApplicationWillResignActiveNotification!");
    if (m_frameSource && m_frameSource->isRunning()) {
        scanLog("Stop running session...");
        m_frameSource->stop();
    } else {
        scanLog("session is not running.");
    }
    m_pipeline->clearCubeFaceRecognized();
}

void CubeRecognizerViewController::_applicationDidBecomeActiveNotification() {
    scanLog("ViewController:: UIpplicationDidBecomeActiveNotification!");
    if (m_frameSource && m_frameSource->isRunning()) {
        scanLog("session is already running.");
    } else if (m_frameSource) {
        scanLog("Resume running session...");
        m_frameSource->start();
    }
}

void CubeRecognizerViewController::viewWillDisappear(bool) {
    scanLog("ViewController:: viewWillDisappear:!");
    m_onScreen = false;
    foundation::NotificationCenter::defaultCenter().removeObserver(this);
}

void CubeRecognizerViewController::viewDidDisappear(bool) {
    scanLog("ViewController:: viewDidDisappear:!");
    if (m_frameSource && m_frameSource->isRunning()) {
        m_frameSource->stop();
    }
}

QRectF CubeRecognizerViewController::_identificationFrameOfPrediction(const RecognizedFrame& frame) const {
    const CubeDetectionPrediction& p = frame.prediction;
    const FrameGeometry& g = frame.geometry;
    const double W = g.pixelBufferWidth;
    const double H = g.pixelBufferHeight;
    const double left = ((p.x - p.width / 2) * g.cropWidth + g.cropX0) / W;
    const double right = ((p.x + p.width / 2) * g.cropWidth + g.cropX0) / W;
    const double top = ((p.y - p.height / 2) * g.cropHeight + g.cropY0) / H;
    const double bottom = ((p.y + p.height / 2) * g.cropHeight + g.cropY0) / H;
    // The frame is the picture as the preview shows it, unturned and unmirrored: the box maps straight.
    const QSizeF picture(W, H);
    const QPointF p1 = m_captureVideoPreviewLayer->pointForCaptureDevicePointOfInterest({left, top}, picture);
    const QPointF p2 =
        m_captureVideoPreviewLayer->pointForCaptureDevicePointOfInterest({right, bottom}, picture);
    return {p1, QSizeF(p2.x() - p1.x(), p2.y() - p1.y())};
}

} // namespace recognition
