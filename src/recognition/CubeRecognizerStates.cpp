// The scanning screen's recognition states: waiting for the cube, recognising and confirming each face,
// and noticing the player's turn to the next one.
#include "controls/ButtonGlowing.h"
#include "model/SoundPlayUtility.h"
#include "platform/foundation/Check.h"
#include "platform/foundation/Localization.h"
#include "platform/media/CameraPreviewLayer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Transaction.h"
#include "platform/ui/Window.h"
#include "recognition/Cube3DLayer.h"
#include "recognition/CubeRecognizerViewController.h"
#include "recognition/FaceChange.h"
#include "recognition/IdentificationFrameLayer.h"
#include "recognition/RecognizedFacesLayer.h"
#include "recognition/ScanLog.h"
#include "recognition/ScanningLineLayer.h"

#include <QColor>
#include <QPainter>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <numbers>

namespace recognition {

namespace {

constexpr double guideAppearSeconds = 1.0;
constexpr double guideFrameFlySeconds = 0.4;
constexpr double guideFadeSeconds = 1.0;
constexpr double guideRestSeconds = 0.6;
constexpr double detectionFlySeconds = 0.2;
constexpr double stripFlySeconds = 0.8;
constexpr double demonstrationSeconds = 0.6;
constexpr double demonstrationFadeSeconds = 0.5;
constexpr double demonstrationRestSeconds = 0.3;
constexpr double playerTurnSeconds = 0.1;
constexpr double confirmGlowSeconds = 0.5;
constexpr unsigned autoConfirmFrames = 9;
constexpr double autoConfirmSeconds = 0.3;
// Frames that arrive this soon after a face was filed are not tested for a turn.
constexpr double turnIgnoredSeconds = 0.3;
constexpr double lowestConfidence = 0.7;
constexpr foundation::Color messageWhite{1, 1, 1, 0.75};

double degrees(double d) {
    return d * std::numbers::pi / 180.0;
}

// The pattern must take exactly one double. Text beyond 127 characters is cut off by snprintf.
std::string formatted(const char* pattern, double value) {
    char text[128];
    std::snprintf(text, sizeof text, pattern, value);
    return text;
}

// Red at the lowest confidence the detector reports, through yellow to green at full confidence.
foundation::Color frameColour(double confidence) {
    // Maps 0.7 to 1.0 onto hues 0 to 0.3, so a confidence of 0.85 gives 0.15 / 0.3 * 0.3 = 0.15, a
    // yellow. Values outside the range are held at its ends.
    const double hue = (std::min(std::max(confidence, lowestConfidence), 1.0) - lowestConfidence) /
                       (1.0 - lowestConfidence) * 0.3;
    const QColor c = QColor::fromHsvF(float(hue), 1.0f, 1.0f, 0.75f);
    return {c.redF(), c.greenF(), c.blueF(), c.alphaF()};
}

// Indexed by the face the player has to show next. Entry 0 is empty because the first face is
// placed, not turned to. The directions must agree with the turns in
// _rotateCube3dLayerWithNextFaceIndex, which demonstrates them.
const std::array<const char*, 6> turnHints = {"",
                                              "Rotate cube left",
                                              "Rotate cube left",
                                              "Rotate cube left",
                                              "Rotate cube down",
                                              "Rotate cube up twice"};

} // namespace

// State changes go through here so that the controller and the pipeline hold the same state;
// frames are judged by the pipeline's copy. The observer is told last, when both are already up to
// date.
void CubeRecognizerViewController::setRecognizingState(RecognizingState state) {
    m_recognizingState = state;
    m_pipeline->setRecognizingState(state);
    if (m_stateObserver) {
        m_stateObserver(state);
    }
}

// The label's size depends on its text, and the scan-again button is placed from the label, so new
// text needs a new layout.
void CubeRecognizerViewController::showMessage(const std::string& text, const foundation::Color& color) {
    m_messageLabel->setText(text);
    m_messageLabel->setTextColor(color);
    m_messageLabel->setHidden(false);
    view().setNeedsLayout();
}

void CubeRecognizerViewController::hideConfirmButton() {
    m_buttonConfirmCurrentFace->setHidden(true);
    controls::stopAnimatingGlowing(*m_buttonConfirmCurrentFace);
}

// Does nothing when no line is running, so callers need not test first. Dropping the pointer marks
// the line as gone.
void CubeRecognizerViewController::stopScanningLine() {
    if (m_scanningLineLayer) {
        m_scanningLineLayer->removeFromSuperlayer();
        m_scanningLineLayer.reset();
    }
}

// Starts a scan from the beginning. The camera permission is asked for first, and the rest waits
// for the answer: the session is set up and the frame source started, or the error is shown. The
// guide for placing the cube follows in both cases.
void CubeRecognizerViewController::_transitionToStateInit() {
    ++m_scanGeneration;
    setRecognizingState(RecognizingState::Init);
    m_pipeline->resetHandOff();
    scanLog("Recognization:: _transitionToStateInit!");
    hideConfirmButton();
    _checkAVAuthorizationOfMediaType(whileScanning([](CubeRecognizerViewController& self) {
        if (auto error = self._setupAVCaptureSession()) {
            self._failedToStartAVCaptureNoPermission(*error);
        } else {
            self.m_frameSource->start();
        }
        self._transitionToStateWaitForPlayerToPlaceCube();
    }));
}

void CubeRecognizerViewController::_transitionToStateWaitForPlayerToPlaceCube() {
    foundation::detail::check(m_recognizingState == RecognizingState::Init,
                              "_transitionToStateWaitForPlayerToPlaceCube: the state must be Init");
    // The preview's bounds and the label's frame are read further down, so pending layout has to
    // be carried out before this state relies on them.
    view().layoutIfNeeded();
    setRecognizingState(RecognizingState::WaitForPlayerToPlaceCube);
    scanLog("Recognization:: _waitForPlayerToPlaceCube!");
    if (m_scannedFacesLayer) {
        m_scannedFacesLayer->setHidden(true);
    }
    if (m_cube3dLayer) {
        m_cube3dLayer->setHidden(true);
    }
    showMessage(foundation::localized("Place the cube in front of camera"), messageWhite);
    // The new message may have changed the label's height, and the demonstration cube is placed
    // from the label's lower edge. Without this second pass it would be placed from the old frame.
    view().layoutIfNeeded();

    // A scan that starts again may still have its earlier guide on screen; without the removal two
    // cubes and two frames would be stacked.
    if (m_demoCube3dLayer) {
        m_demoCube3dLayer->removeFromSuperlayer();
    }
    if (m_demoIficationVisionLayer) {
        m_demoIficationVisionLayer->removeFromSuperlayer();
    }
    m_demoCube3dLayer =
        std::make_shared<Cube3DLayer>(m_numLayers, true, foundation::Color{1, 1, 1, 1}, false);
    // The longer side of the screen sets the perspective distance, so 390 by 844 gives a factor of
    // -1/844. Without a window the view's own size stands in. The perspective comes after both
    // rotations, so that it acts on the tilted cube.
    const QSizeF screen = window() ? window()->size() : view().bounds().size();
    m_demoCube3dLayer->setPerspectiveTransform(
        Transform3D::rotation(degrees(10), 0, 1, 0)
            .then(Transform3D::rotation(degrees(-15), 1, 0, 0))
            .then(Transform3D::perspective(-1.0 / std::max(screen.width(), screen.height()))));
    const QRectF preview = m_captureVideoPreviewLayer->bounds();
    // For a preview whose shorter side is 390, A is 117, and the cube's top lies 0.2 * 117 + 20 =
    // 43.4 points below the label. The frame is kept in a member because later fly-ins start from
    // it after the layer itself is gone.
    const double A = 0.3 * std::min(preview.width(), preview.height());
    const QRectF label = m_messageLabel->frame();
    m_demoCube3dFrame = {preview.width() / 2 - A / 2, label.center().y() + label.height() / 2 + 0.2 * A + 20,
                         A, A};
    m_demoCube3dLayer->setFrame(m_demoCube3dFrame);
    scanLog("_demoCube3dLayer.position=(" + std::to_string(m_demoCube3dFrame.center().x()) + ", " +
            std::to_string(m_demoCube3dFrame.center().y()) +
            "), self.messageLabel=" + m_messageLabel->text());
    view().layer().addSublayer(m_demoCube3dLayer);

    m_demoIficationVisionLayer = IdentificationFrameLayer::make();
    const QRectF& c = m_demoCube3dFrame;
    m_demoIficationVisionLayer->setStrokeColor({0, 1, 0, 0.5});
    m_demoIficationVisionLayer->setLineWidth(4);
    // Slightly larger than the cube and offset from it: for a side of 117 the frame is 147 wide
    // and starts 4.15 points to the left of the cube's corner and 7.55 below it.
    m_demoIficationVisionLayer->setIdentificationFrame(
        {c.x() - 10 + 0.05 * c.width(), c.y() - 10 + 0.15 * c.height(), c.width() + 30, c.height() + 30});
    m_demoIficationVisionLayer->setHidden(true);
    view().layer().addSublayer(m_demoIficationVisionLayer);
    _animateGuidingCube3dLayer();
}

// Plays one round of the guide and schedules the next: the cube shrinks into place while fading in
// (1 s), the green frame flies in (0.4 s) and is hidden, the cube fades out (1 s), and after a
// rest of 0.6 s the method calls itself, about 3 seconds in all. The test at the top ends the loop
// once the state has moved on.
void CubeRecognizerViewController::_animateGuidingCube3dLayer() {
    scanLog("_animateGuidingCube3dLayer:! _recognizingState=" + std::to_string(int(m_recognizingState)));
    if (m_recognizingState != RecognizingState::WaitForPlayerToPlaceCube || !m_demoCube3dLayer) {
        return;
    }
    Cube3DLayer& cube = *m_demoCube3dLayer;
    // Starts as wide as the view: 390 / 117 is a scale of about 3.3, which shrinks to 1.
    auto grow = ui::Animation::basic(ui::keypath::scale, view().bounds().width() / cube.frame().width(), 1.0,
                                     guideAppearSeconds);
    grow.timing = ui::TimingFunction::easeOut();
    auto appear = ui::Animation::basic(ui::keypath::opacity, 0.0, 1.0, guideAppearSeconds);
    appear.timing = ui::TimingFunction::easeOut();
    ui::Transaction::begin();
    // A view that is no longer in a window ends the loop here, since no further round is
    // scheduled.
    ui::Transaction::setCompletionBlock(whileScanning([](CubeRecognizerViewController& self) {
        if (self.m_recognizingState != RecognizingState::WaitForPlayerToPlaceCube || !self.window()) {
            return;
        }
        const QRectF c = self.m_demoCube3dFrame;
        const QSizeF v = self.view().bounds().size();
        const double s = std::min(v.width(), v.height());
        // A square with the side of the view's shorter edge and the same centre as the cube, so
        // the frame closes in evenly. For 390 and 117 it starts 136.5 points further out on each
        // side.
        const QRectF from(c.x() - (s - c.width()) / 2, c.y() - (s - c.height()) / 2, s, s);
        self.m_demoIficationVisionLayer->setHidden(false);
        self.m_demoIficationVisionLayer->animateFlyInFromFrame(
            from, guideFrameFlySeconds, self.whileScanning([](CubeRecognizerViewController& self) {
                // _transitionToStateWillRecognizeCube drops both layers as soon as a cube is seen,
                // which can happen while the frame is still flying.
                if (!self.m_demoIficationVisionLayer || !self.m_demoCube3dLayer) {
                    return;
                }
                self.m_demoIficationVisionLayer->setHidden(true);
                ui::animate(
                    guideFadeSeconds, [&self] { self.m_demoCube3dLayer->setOpacity(0.0); },
                    self.whileScanning([](CubeRecognizerViewController& self) {
                        foundation::RunLoop::main().postAfter(
                            guideRestSeconds, self.whileScanning([](CubeRecognizerViewController& self) {
                                self._animateGuidingCube3dLayer();
                            }));
                    }));
            }));
    }));
    cube.addAnimation(std::move(grow));
    cube.addAnimation(std::move(appear));
    // The previous round left the layer's own opacity at 0. Without this the cube would vanish
    // again as soon as the fade-in animation ended.
    cube.setOpacity(1.0);
    ui::Transaction::commit();
}

// Ends the guide and opens the scan with face 0. A frame that comes too late, or while the screen
// is not showing, changes nothing.
void CubeRecognizerViewController::_transitionToStateWillRecognizeCube() {
    // The worker judged the frame by the state it read; the state may have moved on since.
    if (!m_onScreen || m_recognizingState != RecognizingState::WaitForPlayerToPlaceCube) {
        return;
    }
    setRecognizingState(RecognizingState::WillRecognizeCube);
    scanLog("Recognization:: _transitionToStateWillRecognizeCube!");
    for (const auto& layer :
         std::array<std::shared_ptr<ui::Layer>, 2>{m_demoIficationVisionLayer, m_demoCube3dLayer}) {
        if (layer) {
            layer->setHidden(true);
            layer->removeFromSuperlayer();
        }
    }
    // Empty pointers tell the guide's outstanding callbacks to stop. The rectangle in
    // m_demoCube3dFrame stays, because the detection frame's fly-in still uses it.
    m_demoIficationVisionLayer.reset();
    m_demoCube3dLayer.reset();
    m_cube3dLayer->setHidden(false);
    m_scannedFacesLayer->setHidden(false);
    m_messageLabel->setHidden(true);
    m_currentScanningFaceIndex = 0;
    _currentScanningFaceIndexDidChange(0);
    _transitionStateToWillRecognizeFace(0);
}

void CubeRecognizerViewController::_currentScanningFaceIndexDidChange(int faceIndex) {
    scanLog("current faceIndex=" + std::to_string(faceIndex));
    m_scannedFacesLayer->setCurrentFace(faceIndex);
}

// Opens the scan of one face. Both states are set in the same call, so the observer sees
// WillRecognizeFace and then InRecognizingFace with no frame handled between them.
void CubeRecognizerViewController::_transitionStateToWillRecognizeFace(int faceIndex) {
    setRecognizingState(RecognizingState::WillRecognizeFace);
    scanLog("Recognization:: _willRecognizeFace:" + std::to_string(faceIndex));
    m_cube3dLayer->animateBorderOfFace(faceIndex);
    // Without this the frame count and best reading of the previous face would carry over, and
    // automatic confirmation could file that old reading as the new face.
    m_recognizingPass.reset();
    _transitionToStateInRecognizingFace();
}

void CubeRecognizerViewController::_transitionToStateInRecognizingFace() {
    setRecognizingState(RecognizingState::InRecognizingFace);
}

// Handles one frame in which a face was found. While a face is being scanned, the first frame
// opens a pass and later ones improve it or confirm it; while the player is expected to turn the
// cube, the frame is only compared with the last confirmed face. Past the produced() test, both
// ways out reset the pipeline's hand-off, and a new early return has to do the same.
void CubeRecognizerViewController::_frameModelPredictionDidSucceedWithRecognizedFace(
    const RecognizedFrame& frame) {
    if (!m_pipeline->produced()) {
        scanLog("Not produced yet!");
        return;
    }
    if (!m_onScreen) {
        m_pipeline->resetHandOff();
        return;
    }
    const foundation::Color colour = frameColour(frame.prediction.confidence);
    const int i = m_currentScanningFaceIndex;
    if (m_recognizingState == RecognizingState::InRecognizingFace) {
        m_predIdentificationVisionLayer->setHidden(false);
        // Kept as a member because _didRecognizeFace lets the thumbnail fly from where the face
        // was last seen.
        m_lastPredFrameInPreviewLayer = _identificationFrameOfPrediction(frame);
        const QRectF box = m_lastPredFrameInPreviewLayer;
        if (m_recognizingPass) {
            RecognizingPass& pass = *m_recognizingPass;
            ++pass.numFrameRecognized;
            // Frames count from the start of the pass, but until the fly-in is complete they
            // neither move the box nor compete for the best reading, and no automatic confirmation
            // happens.
            if (pass.flyInAnimationComplete) {
                m_predIdentificationVisionLayer->setIdentificationFrame(box);
                // On equal confidence the earlier reading stays.
                if (frame.prediction.confidence > pass.bestConfidence) {
                    pass.bestRecognizedFace = frame.face;
                    pass.bestConfidence = frame.prediction.confidence;
                }
                const double t = frame.timeStamp - pass.startTimestamp;
                if (m_automaticallyConfirmScannedFace && pass.numFrameRecognized > autoConfirmFrames &&
                    t >= autoConfirmSeconds) {
                    scanLog(formatted("Recognization confirmed automatically, bestConfidence=%.4f",
                                      pass.bestConfidence));
                    _didRecognizeFace(pass.bestRecognizedFace, i);
                }
            }
        } else {
            // The first frame of a pass is at once its best reading so far, so there is a face to
            // confirm even if no later frame beats it.
            m_recognizingPass.emplace(frame.timeStamp);
            m_recognizingPass->numFrameRecognized = 1;
            m_recognizingPass->bestRecognizedFace = frame.face;
            m_recognizingPass->bestConfidence = frame.prediction.confidence;
            m_predIdentificationVisionLayer->setIdentificationFrame(box);
            const QSizeF v = view().bounds().size();
            const double s = std::min(v.width(), v.height());
            const QRectF from(m_demoCube3dFrame.x() - (s - box.width()) / 2,
                              m_demoCube3dFrame.y() - (s - box.height()) / 2, s, s);
            // The time stamp identifies the pass. A fly-in that ends after its pass was replaced
            // finds another start time and must not mark the new pass as ready.
            const double passStart = frame.timeStamp;
            m_predIdentificationVisionLayer->animateFlyInFromFrame(
                from, detectionFlySeconds, whileScanning([passStart](CubeRecognizerViewController& self) {
                    if (!self.m_recognizingPass || self.m_recognizingPass->startTimestamp != passStart) {
                        return;
                    }
                    self.m_recognizingPass->flyInAnimationComplete = true;
                    if (self.m_automaticallyConfirmScannedFace) {
                        self.m_predIdentificationVisionLayer->startAnimatingIdentificationFrame();
                    }
                }));
            SoundPlayUtility::playSoundCameraFocusBeep();
            // Only the glow starts here; the button itself becomes visible further down, together
            // with its picture of the face.
            if (!m_automaticallyConfirmScannedFace) {
                controls::startAnimatingGlowingWithDuration(*m_buttonConfirmCurrentFace, confirmGlowSeconds);
            }
            stopScanningLine();
            m_scanningLineLayer = ScanningLineLayer::make();
            m_scanningLineLayer->setAnimationDuration(m_automaticallyConfirmScannedFace ? 0.36 : 0.6);
            m_captureVideoPreviewLayer->addSublayer(m_scanningLineLayer);
            m_scanningLineLayer->setFrame(box);
        }
        // An automatic confirmation above has moved on to the confirmed face; the latest frame's colours
        // would paint over it.
        if (m_recognizingState == RecognizingState::InRecognizingFace) {
            m_predIdentificationVisionLayer->setStrokeColor(colour);
            m_predIdentificationVisionLayer->setHidden(false);
            _setFaceColorOfCube3dLayer(*m_cube3dLayer, i, *frame.face);
            if (m_automaticallyConfirmScannedFace) {
                hideConfirmButton();
            } else {
                m_buttonConfirmCurrentFace->setHidden(false);
                const QRectF b = m_buttonConfirmCurrentFace->bounds();
                const double side = 0.6 * std::min(b.width(), b.height());
                m_buttonConfirmCurrentFace->setImage(
                    _facePatternImageFromRecognizedFace(*frame.face, {side, side}));
                m_buttonConfirmCurrentFace->setTitleColor(colour);
            }
        }
    }
    // The frame is compared with the face confirmed last, which is the one still in front of the
    // camera until the player turns the cube. Hence at least one face must have been filed.
    if (m_recognizingState == RecognizingState::WaitForPlayerToTurnToNextFace) {
        foundation::detail::check(m_recognizedCube->numCubeFacesRecognized() > 0,
                                  "the turn test needs a recognised face");
        // Measured on the run loop's clock, the same one that recorded the start of the wait, and
        // not by the frame's time stamp.
        const double elapsed =
            foundation::RunLoop::main().now() - m_timeIntervalOfWaitingForPlayerToTurnToNextFace;
        if (elapsed > turnIgnoredSeconds) {
            if (hasTurnedToAnotherFace(*frame.face, m_recognizedCube->cubeFacesRecognized().back())) {
                _playerDidTurnCubeToNextFace();
            }
        } else {
            scanLog(formatted("time elapsed=%.3f", elapsed));
        }
    }
    m_pipeline->resetHandOff();
}

// Takes the detection marks off the screen when a frame shows no face.
void CubeRecognizerViewController::_frameModelPredictionDidFail() {
    if (!m_onScreen) {
        return;
    }
    hideConfirmButton();
    m_predIdentificationVisionLayer->stopAnimatingIdentificationFrame();
    stopScanningLine();
    // Only a face still being scanned loses its colours. While a confirmed thumbnail is flying,
    // the index still points to the confirmed face, and a missed frame must not wipe it from the
    // 3D cube.
    if (m_recognizingState == RecognizingState::InRecognizingFace && m_currentScanningFaceIndex <= 5) {
        m_cube3dLayer->resetColorsOfFace(m_currentScanningFaceIndex);
    }
    m_predIdentificationVisionLayer->setHidden(true);
}

// Files the colours of the latest frame, not the best reading of the pass, so the player gets what
// was on screen when clicking. Without a recognised face or its means the click does nothing.
void CubeRecognizerViewController::buttonConfirmCurrentFace_Clicked() {
    if (!m_pipeline->cubeFaceRecognized()) {
        return;
    }
    const auto means = m_pipeline->latestMeans();
    if (!means) {
        return;
    }
    auto face = std::make_shared<RecognizedCubeFace>(m_numLayers, means->reds, means->greens, means->blues);
    const int i = m_currentScanningFaceIndex;
    // Has to come before _didRecognizeFace, which takes over the face and moves its contents into
    // the cube.
    _setFaceColorOfCube3dLayer(*m_cube3dLayer, i, *face);
    _didRecognizeFace(std::move(face), i);
}

// Files a confirmed face and sends its thumbnail to the strip; both the button and the automatic
// confirmation end up here. The scan goes on from the completion of that flight, either to the
// next turn or to the finished cube.
void CubeRecognizerViewController::_didRecognizeFace(std::shared_ptr<RecognizedCubeFace> face,
                                                     int faceIndex) {
    scanLog("CubeRecognizationViewController:: _didRecognizeFace:faceIndex:" + std::to_string(faceIndex));
    // Index 4 is the fifth face, so the button carries its new title when the sixth and last one
    // is scanned.
    if (faceIndex == 4) {
        m_buttonConfirmCurrentFace->setTitle(foundation::localized("Okay!"));
    }
    // Lets a face be filed only once: a second confirmation finds the state already at
    // DidRecognizeFace and returns, which keeps the cube's list in step with the face index.
    if (m_recognizingState != RecognizingState::InRecognizingFace) {
        return;
    }
    scanLog("Recognization:: _didRecognizeFace:" + std::to_string(faceIndex));
    setRecognizingState(RecognizingState::DidRecognizeFace);
    hideConfirmButton();
    m_predIdentificationVisionLayer->stopAnimatingIdentificationFrame();
    stopScanningLine();
    // A desktop has no haptic engine; the shutter sound stands for both.
    SoundPlayUtility::playSoundCameraShutterClick();
    // The contents may be moved out of an object that the current frame also points to, so the
    // face must not be read through the old pointer after this. The code below uses the copy held
    // by the cube.
    m_recognizedCube->addRecognizedCubeFace(std::move(*face));
    const RecognizedCubeFace& added = m_recognizedCube->cubeFacesRecognized().back();

    RecognizedFaceLayer& thumbnail = m_scannedFacesLayer->faceLayerForFaceIndex(faceIndex);
    const QRectF slot = m_scannedFacesLayer->getFrameForFaceIndex(faceIndex);
    const QRectF box = m_lastPredFrameInPreviewLayer;
    // The box is in preview coordinates and the thumbnail lives inside the strip, so the strip's
    // origin is subtracted: a box at (95, 300) with the strip at (0, 70) starts at (95, 230).
    const QPointF boxOrigin = box.topLeft() - m_scannedFacesLayer->frame().topLeft();
    // Starts the thumbnail at the size of the detected box: a box of 200 over a slot of 50 gives a
    // scale of 4, which shrinks to 1 in flight.
    const QTransform fromScale =
        QTransform::fromScale(box.width() / slot.width(), box.height() / slot.height());
    // The layer gets its final place and transform straight away. The animations only cover the
    // way there, so it rests in its slot when they end.
    thumbnail.setFrame(slot);
    thumbnail.setTransform(QTransform());
    thumbnail.setGridColorsWithRecognizedFace(added);
    auto fly = ui::Animation::basic(ui::keypath::frame, QRectF(boxOrigin, QSizeF()),
                                    QRectF(slot.topLeft(), QSizeF()), stripFlySeconds);
    fly.timing = ui::TimingFunction::easeInEaseOut();
    auto shrink = ui::Animation::basic(ui::keypath::transform, fromScale, QTransform(), stripFlySeconds);
    shrink.timing = ui::TimingFunction::easeInEaseOut();
    ui::Transaction::begin();
    // The index advances only after the flight. Until then the state is DidRecognizeFace, in which
    // arriving frames neither scan nor test for a turn. After face 5 the cube is complete.
    ui::Transaction::setCompletionBlock(whileScanning([faceIndex](CubeRecognizerViewController& self) {
        if (faceIndex > 4) {
            self._transitionToStateDidRecognizeCube();
            return;
        }
        self.m_currentScanningFaceIndex = faceIndex + 1;
        self._currentScanningFaceIndexDidChange(faceIndex + 1);
        self._transitionToStateWaitForPlayerToTurnToNextFace(faceIndex + 1);
    }));
    thumbnail.addAnimation(std::move(fly), "position");
    thumbnail.addAnimation(std::move(shrink), ui::keypath::transform);
    ui::Transaction::commit();
}

// Asks the player for the next face and demonstrates the turn until a frame shows a different
// face. The start time is taken here so that the first moments of the wait can be ignored.
void CubeRecognizerViewController::_transitionToStateWaitForPlayerToTurnToNextFace(int faceIndex) {
    setRecognizingState(RecognizingState::WaitForPlayerToTurnToNextFace);
    m_timeIntervalOfWaitingForPlayerToTurnToNextFace = foundation::RunLoop::main().now();
    scanLog("Recognization:: _waitForPlayerToTurnCubeToFace:" + std::to_string(faceIndex));
    hideConfirmButton();
    m_predIdentificationVisionLayer->setHidden(true);
    // Expects 1 to 5; at() throws for an index beyond the table.
    showMessage(foundation::localized(turnHints.at(std::size_t(faceIndex))), messageWhite);
    m_cube3dLayer->animateBorderOfFace(faceIndex);
    _repeatRotatingCube3dLayerForeverForNextFaceIndex(faceIndex);
}

// Repeats the demonstration: turn for 0.6 seconds, fade for 0.5, rest hidden for 0.3, then show
// the cube and begin again. The turn is made with saved = false, whereas the player's real turn
// uses true. The state is tested again after the fade and after the rest, so a turn made meanwhile
// ends the loop.
void CubeRecognizerViewController::_repeatRotatingCube3dLayerForeverForNextFaceIndex(int faceIndex) {
    if (m_recognizingState != RecognizingState::WaitForPlayerToTurnToNextFace) {
        return;
    }
    _rotateCube3dLayerWithNextFaceIndex(
        faceIndex, demonstrationSeconds, false,
        whileScanning([faceIndex](CubeRecognizerViewController& self) {
            ui::animate(
                demonstrationFadeSeconds, [&self] { self.m_cube3dLayer->setOpacity(0.0); },
                self.whileScanning([faceIndex](CubeRecognizerViewController& self) {
                    if (self.m_recognizingState != RecognizingState::WaitForPlayerToTurnToNextFace) {
                        return;
                    }
                    foundation::RunLoop::main().postAfter(
                        demonstrationRestSeconds,
                        self.whileScanning([faceIndex](CubeRecognizerViewController& self) {
                            if (self.m_recognizingState != RecognizingState::WaitForPlayerToTurnToNextFace) {
                                return;
                            }
                            self.m_cube3dLayer->setOpacity(1.0);
                            self._repeatRotatingCube3dLayerForeverForNextFaceIndex(faceIndex);
                        }));
                }));
        }));
}

// Turns the 3D cube the way the player has to turn the real one. Faces 1 to 3 are a quarter turn
// each about the upright axis, and face 4 is one about the horizontal axis. An index below 1
// matches no branch, and completion is then not called.
void CubeRecognizerViewController::_rotateCube3dLayerWithNextFaceIndex(int faceIndex, double duration,
                                                                       bool saved,
                                                                       std::function<void()> completion) {
    constexpr double quarter = std::numbers::pi / 2;
    if (faceIndex > 5) {
        if (completion) {
            completion();
        }
    } else if (faceIndex >= 1 && faceIndex <= 3) {
        m_cube3dLayer->applyRotationWithAngle(-quarter, 0, 1, 0, duration, saved, std::move(completion));
    } else if (faceIndex == 4) {
        m_cube3dLayer->applyRotationWithAngle(-quarter, 1, 0, 0, duration, saved, std::move(completion));
    } else if (faceIndex == 5) {
        // Face 5 lies opposite face 4, so it takes a half turn back the other way: the negative
        // angle about the negative axis reverses the direction of face 4. Twice the time keeps the
        // speed of a quarter turn, 1.2 seconds for a demonstration.
        m_cube3dLayer->applyRotationWithAngle(-2 * quarter, -1, 0, 0, 2 * duration, saved,
                                              std::move(completion));
    }
}

// Ends the demonstration and makes the turn for good, in 0.1 seconds. The index already names the
// new face, since it advanced when the last thumbnail landed. Scanning resumes only when the turn
// is complete, so colours are painted on a cube in its new position.
void CubeRecognizerViewController::_playerDidTurnCubeToNextFace() {
    m_cube3dLayer->removeAllAnimations();
    setRecognizingState(RecognizingState::PlayerDidTurnCubeToNextFace);
    const int i = m_currentScanningFaceIndex;
    scanLog("Recognization:: _playerDidTurnCubeToNextFace: " + std::to_string(i));
    m_messageLabel->setHidden(true);
    // The demonstration may have been interrupted while the cube was faded out, so its opacity has
    // to be restored.
    m_cube3dLayer->setOpacity(1.0);
    _rotateCube3dLayerWithNextFaceIndex(i, playerTurnSeconds, true,
                                        whileScanning([i](CubeRecognizerViewController& self) {
                                            scanLog("_playerDidTurnCubeToNextFace: " + std::to_string(i) +
                                                    " -> rotateCube3dLayer complete and saved!");
                                            self._transitionStateToWillRecognizeFace(i);
                                        }));
}

// The last two faces are seen by the camera in another orientation than the one the 3D layer draws
// them in, so they are rotated first. For face 4 the steps 2 and -1 add up to 1, the opposite of
// the -1 for face 5. Only the drawn copy is rotated; the face passed in stays as scanned.
void CubeRecognizerViewController::_setFaceColorOfCube3dLayer(Cube3DLayer& layer, int faceIndex,
                                                              const RecognizedCubeFace& face) {
    if (faceIndex == 5) {
        layer.setColorsOfFaceIndex(faceIndex, face.rotatedCCW(-1));
    } else if (faceIndex == 4) {
        layer.setColorsOfFaceIndex(faceIndex, face.rotatedCCW(2).rotatedCCW(-1));
    } else {
        layer.setColorsOfFaceIndex(faceIndex, face);
    }
}

// Draws the face as a small picture for the confirm button. The layer is made on first use and
// reused, so each call has to set its frame and colours anew.
QImage CubeRecognizerViewController::_facePatternImageFromRecognizedFace(const RecognizedCubeFace& face,
                                                                         const QSizeF& size) {
    if (!m_facePatternLayer) {
        m_facePatternLayer = std::make_shared<RecognizedFaceLayer>(m_numLayers);
    }
    m_facePatternLayer->setFrame({QPointF(), size});
    m_facePatternLayer->setGridColorsWithRecognizedFace(face);
    constexpr double pixelsPerPoint = 2.0;
    // Two pixels per point: a size of 30 by 30 gives an image of 60 by 60. An empty size makes a
    // null image, which the check below rejects.
    QImage picture((size * pixelsPerPoint).toSize(), QImage::Format_ARGB32_Premultiplied);
    foundation::detail::check(!picture.isNull(), "UIGraphicsGetCurrentContext() returns NULL!");
    // A new QImage has undefined pixels, so it must be cleared before anything is drawn on it.
    picture.fill(Qt::transparent);
    // Set before the painter is created, so that the layer draws in points and still fills all the
    // pixels.
    picture.setDevicePixelRatio(pixelsPerPoint);
    QPainter painter(&picture);
    m_facePatternLayer->render(painter);
    return picture;
}

} // namespace recognition
