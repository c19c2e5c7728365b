#pragma once

#include "platform/foundation/RunLoop.h"
#include "platform/ui/Screen.h"
#include "play/MainMenuNavigationDelegate.h"
#include "play/NavigationTargets.h"
#include "recognition/FramePipeline.h"
#include "recognition/RecognizedCube.h"
#include "recognition/RecognizingPass.h"
#include "recognition/RecognizingState.h"

#include <QImage>
#include <QRectF>
#include <functional>
#include <memory>
#include <optional>

namespace media {
class CameraPreviewLayer;
class FrameSource;
} // namespace media

namespace ui {
class Button;
class ImageView;
class Label;
} // namespace ui

namespace recognition {

class Cube3DLayer;
class IdentificationFrameLayer;
class RecognizedFaceLayer;
class RecognizedFacesLayer;
class ScanningLineLayer;

// The scanning screen: it watches the camera, leads the player through the six faces of a real cube
// (waiting for the cube, recognising each face, confirming it automatically after a steady run of
// detections or by the player's tap, noticing the turn to the next face by its colours), then clusters
// the colours, names the faces, solves the cube and hands the result to the menu. Built in code for
// orders 2, 3 and 4. Frames are examined on a global queue (see FramePipeline); everything else runs on
// the main thread. Results that arrive after the screen has left are dropped.
class CubeRecognizerViewController final : public ui::Screen,
                                           public CubeRecognizerSetup,
                                           public FramePipelineReceiver {
public:
    static constexpr int MAX_NUM_LAYERS = 5;

    // An order above 5 is a programming error; 0 becomes 3 when the view loads.
    explicit CubeRecognizerViewController(int numLayers = 0);
    ~CubeRecognizerViewController() override;

    // Before the view loads.
    void setMainMenuNavigationDelegate(std::weak_ptr<MainMenuNavigationDelegate> delegate) override {
        m_mainMenuNavigationDelegate = std::move(delegate);
    }
    void setNumLayers(int numLayers) override;
    // Where the frames come from; the system's default camera unless set before the screen first appears.
    void setFrameSource(std::shared_ptr<media::FrameSource> source) { m_frameSource = std::move(source); }
    // Told of every change of state, after the state has changed and before the new state's work.
    void setRecognizingStateObserver(std::function<void(RecognizingState)> observer) {
        m_stateObserver = std::move(observer);
    }

    // The stored auto-confirm setting: on unless switched off.
    static bool isAutoConfirmScannedCubeFaceOn();
    static void setAutoConfirmScannedCubeFaceOn(bool on);

    int numLayers() const { return m_numLayers; }
    RecognizingState recognizingState() const { return m_recognizingState; }
    int currentScanningFaceIndex() const { return m_currentScanningFaceIndex; }
    const RecognizedCube& recognizedCube() const { return *m_recognizedCube; }
    const std::optional<RecognizingPass>& recognizingPass() const { return m_recognizingPass; }
    const std::shared_ptr<FramePipeline>& pipeline() const { return m_pipeline; }

    // FramePipelineReceiver, main thread.
    void clearRecognizingPass() override { m_recognizingPass.reset(); }
    void _frameModelPredictionDidFail() override;
    void _transitionToStateWillRecognizeCube() override;
    void _frameModelPredictionDidSucceedWithRecognizedFace(const RecognizedFrame& frame) override;

    // The buttons, as a touch-down on each does.
    void buttonReturnBackClicked();
    void buttonScanAgainClicked();
    void buttonSoundOffClicked();
    void buttonAutoConfirmClicked();
    void buttonConfirmCurrentFace_Clicked();

    void _applicationWillResignActiveNotification();
    void _applicationDidBecomeActiveNotification();

protected:
    std::shared_ptr<ui::View> loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewDidLayoutSubviews() override;
    void viewWillDisappear(bool animated) override;
    void viewDidDisappear(bool animated) override;

private:
    // Capture side.
    void _checkAVAuthorizationOfMediaType(std::function<void()> grantedCallback);
    std::optional<std::string> _setupAVCaptureSession();
    void _failedToStartAVCaptureNoPermission(const std::string& message);
    QRectF _identificationFrameOfPrediction(const RecognizedFrame& frame) const;

    // Recognition states.
    void setRecognizingState(RecognizingState state);
    void _transitionToStateInit();
    void _transitionToStateWaitForPlayerToPlaceCube();
    void _animateGuidingCube3dLayer();
    void _transitionStateToWillRecognizeFace(int faceIndex);
    void _transitionToStateInRecognizingFace();
    void _didRecognizeFace(std::shared_ptr<RecognizedCubeFace> face, int faceIndex);
    void _transitionToStateWaitForPlayerToTurnToNextFace(int faceIndex);
    void _repeatRotatingCube3dLayerForeverForNextFaceIndex(int faceIndex);
    void _rotateCube3dLayerWithNextFaceIndex(int faceIndex, double duration, bool saved,
                                             std::function<void()> completion);
    void _playerDidTurnCubeToNextFace();
    void _currentScanningFaceIndexDidChange(int faceIndex);
    void _setFaceColorOfCube3dLayer(Cube3DLayer& layer, int faceIndex, const RecognizedCubeFace& face);
    QImage _facePatternImageFromRecognizedFace(const RecognizedCubeFace& face, const QSizeF& size);
    // Shows a text already looked up in the user's language.
    void showMessage(const std::string& text, const foundation::Color& color);
    void hideConfirmButton();
    void stopScanningLine();

    // Clustering, solving and hand-off.
    void _transitionToStateDidRecognizeCube();
    void _transitionToStateWillSolveCube(std::vector<GridPtr> gridCentroids);
    void _transitionToStateDidSolveCube(std::shared_ptr<RecognizedFaces> cubeFaces,
                                        std::vector<GridPtr> gridCentroids, std::string solution);
    void _transitionToStateDidFailToSolveCube();
    void _animateRotatingCube3dForever(int count);
    static std::optional<std::string> _tryToSolveCubeOf(int numLayers, const std::string& facelets,
                                                        int timeOut, int timeMin);
    void logUsageEvent(const std::string& name) const;
    // The side the scan cube is shown at once the scan is over.
    double scanCubeDisplaySide();

    // A way back to this screen from later passes of the main loop and from other threads: a task runs
    // only while the screen lives, is on screen and is still on the scan it was made for.
    class ScanGuard {
    public:
        using Task = std::function<void(CubeRecognizerViewController&)>;
        // Runs on the main thread when called there (completions, timers).
        std::function<void()> bind(Task task) const;
        // Any thread: the task runs on a later pass of the main loop.
        void post(Task task) const;

    private:
        friend class CubeRecognizerViewController;
        std::weak_ptr<ui::Screen> m_screen;
        int m_generation{0};
    };
    ScanGuard scanGuard();
    std::function<void()> whileScanning(ScanGuard::Task task) { return scanGuard().bind(std::move(task)); }
    void _setSoundOffButtonImage();
    void _setAutoConfirmFaceButtonImage();
    std::shared_ptr<MainMenuNavigationDelegate> navigationDelegate() const;

    int m_numLayers;
    std::weak_ptr<MainMenuNavigationDelegate> m_mainMenuNavigationDelegate;
    std::function<void(RecognizingState)> m_stateObserver;
    std::shared_ptr<media::FrameSource> m_frameSource;
    bool m_frameSourceReady{false};
    std::shared_ptr<FramePipeline> m_pipeline;
    RecognizingState m_recognizingState{RecognizingState::Init};
    // Counts the scans this screen has begun (each appearance begins one); late results of an earlier
    // scan are dropped.
    int m_scanGeneration{0};
    bool m_onScreen{false};
    int m_currentScanningFaceIndex{0};
    bool m_automaticallyConfirmScannedFace{true};
    double m_timeIntervalOfWaitingForPlayerToTurnToNextFace{0.0};
    std::shared_ptr<RecognizedCube> m_recognizedCube;
    std::optional<RecognizingPass> m_recognizingPass;
    QRectF m_lastPredFrameInPreviewLayer;
    // The guide cube's frame when it was last shown: the detection frame flies in around it.
    QRectF m_demoCube3dFrame;

    std::shared_ptr<media::CameraPreviewLayer> m_captureVideoPreviewLayer;
    std::shared_ptr<ui::Button> m_buttonConfirmCurrentFace;
    std::shared_ptr<ui::Label> m_messageLabel;
    std::shared_ptr<ui::ImageView> m_debugPredictionInputImageView;
    std::shared_ptr<ui::Button> m_buttonScanAgain;
    std::shared_ptr<ui::Button> m_buttonReturnBack;
    std::shared_ptr<ui::Button> m_buttonSoundOff;
    std::shared_ptr<ui::Button> m_buttonAutoConfirmFace;
    std::shared_ptr<Cube3DLayer> m_demoCube3dLayer;
    std::shared_ptr<IdentificationFrameLayer> m_demoIficationVisionLayer;
    std::shared_ptr<Cube3DLayer> m_cube3dLayer;
    std::shared_ptr<RecognizedFacesLayer> m_scannedFacesLayer;
    std::shared_ptr<IdentificationFrameLayer> m_predIdentificationVisionLayer;
    std::shared_ptr<ScanningLineLayer> m_scanningLineLayer;
    std::shared_ptr<RecognizedFaceLayer> m_facePatternLayer;
};

} // namespace recognition
