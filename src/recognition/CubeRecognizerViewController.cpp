/*
 * Builds the scanning screen's views, places them, answers most of its buttons and shields the
 * scan from callbacks that come back late. loadView creates the views, viewDidLoad then configures
 * them and creates the cube and the frame pipeline for a settled order, and each appearance starts
 * again from the initial state. The two toggle buttons change a setting first and then redraw
 * their icon from it. Work deferred through a ScanGuard is checked against the on-screen flag and
 * the scan counter at the moment it runs, not when it is made.
 */
#include "recognition/CubeRecognizerViewController.h"

#include "controls/ButtonGlowing.h"
#include "controls/ImageEffects.h"
#include "model/SettingsValues.h"
#include "model/SoundPlayUtility.h"
#include "platform/foundation/Check.h"
#include "platform/foundation/GlobalQueue.h"
#include "platform/foundation/Localization.h"
#include "platform/foundation/WhileAlive.h"
#include "platform/media/CameraPreviewLayer.h"
#include "platform/services/AnalyticsSink.h"
#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Overlay.h"
#include "recognition/Cube3DLayer.h"
#include "recognition/CubeRecognizerLayout.h"
#include "recognition/IdentificationFrameLayer.h"
#include "recognition/RecognizedFacesLayer.h"
#include "recognition/ScanLog.h"
#include "recognition/ScanResources.h"
#include "recognition/ScanningLineLayer.h"
#include "solvers/four/Search4.h"

#include <sstream>

namespace recognition {

namespace {

// Reading and writing share this key, so changing it would make a player's stored choice fall back
// to the default.
const std::string autoConfirmKey = "settings.autoConfirmScannedCubeFace";
// Far below the default depth of 0, so the camera picture stays behind the sibling layers of the
// controls and guides.
constexpr double previewZPosition = -10000;
constexpr double autoConfirmNoticeSeconds = 1.5;
// The icons are drawn at twice their size in points.
constexpr double iconScale = 2.0;

// The pixel ratio changes only the size at which the image is drawn, not its pixels: an icon 48
// pixels wide takes up 24 points. The tint is painted into the image here, so a button whose tint
// changes needs a new icon.
QImage buttonIcon(const std::string& name, const foundation::Color& tint) {
    QImage image = imageTintedWithColor(scanImage(name), tint);
    image.setDevicePixelRatio(iconScale);
    return image;
}

// Log text only: a rectangle at (0, 20) of size 320 by 460 becomes "{{0, 20}, {320, 460}}".
std::string describe(const QRectF& r) {
    std::ostringstream text;
    text << "{{" << r.x() << ", " << r.y() << "}, {" << r.width() << ", " << r.height() << "}}";
    return text.str();
}

} // namespace

// Goes through setNumLayers so that the upper limit on the order is checked here as well. The
// default of 0 passes the check and stands for "not chosen yet" until the view loads.
CubeRecognizerViewController::CubeRecognizerViewController(int numLayers) {
    setNumLayers(numLayers);
}

void CubeRecognizerViewController::setNumLayers(int numLayers) {
    foundation::detail::check(numLayers <= MAX_NUM_LAYERS,
                              "Error: change Recognization:: MAX_NUM_LAYERS -> " + std::to_string(numLayers));
    m_numLayers = numLayers;
}

CubeRecognizerViewController::~CubeRecognizerViewController() {
    // The pipeline exists only once the view has loaded, hence the test. It is stopped first, so a
    // frame the source still delivers during the teardown is turned away before any examination is
    // queued.
    if (m_pipeline) {
        m_pipeline->stop();
    }
    if (m_frameSource) {
        // Both handlers are emptied before the source stops, so the source, which others may
        // share, no longer holds the callbacks it was given.
        m_frameSource->setFrameHandler({});
        m_frameSource->setFailureHandler({});
        m_frameSource->stop();
    }
}

bool CubeRecognizerViewController::isAutoConfirmScannedCubeFaceOn() {
    // The second argument is the value used when nothing has been stored, which makes automatic
    // confirmation the default.
    return settings_values::readBool(autoConfirmKey, true);
}

void CubeRecognizerViewController::setAutoConfirmScannedCubeFaceOn(bool on) {
    settings_values::writeBool(autoConfirmKey, on);
}

std::shared_ptr<ui::View> CubeRecognizerViewController::loadView() {
    scanLog("CubeRecognizerViewController:: laodView!");
    auto root = std::make_shared<ui::View>();
    root->setBackgroundColor(foundation::Color{0, 0, 0, 1});
    m_captureVideoPreviewLayer = media::CameraPreviewLayer::make();
    m_captureVideoPreviewLayer->setZPosition(previewZPosition);
    root->layer().addSublayer(m_captureVideoPreviewLayer);

    m_buttonConfirmCurrentFace = std::make_shared<ui::Button>(ui::Button::Type::Custom);
    m_buttonConfirmCurrentFace->setName("buttonConfirmCurrentFace");
    m_buttonConfirmCurrentFace->setTitle(foundation::localized("OK, scan next face"));
    m_buttonConfirmCurrentFace->titleLabel().setFont(ui::boldSystemFont(20));
    m_buttonConfirmCurrentFace->titleLabel().setAdjustsFontSizeToFitWidth(true);
    m_buttonConfirmCurrentFace->titleLabel().setNumberOfLines(1);

    m_messageLabel = std::make_shared<ui::Label>();
    m_messageLabel->setName("messageLabel");
    m_messageLabel->setFont(ui::boldSystemFont(17));
    m_messageLabel->setAdjustsFontSizeToFitWidth(true);
    m_messageLabel->setNumberOfLines(4);
    m_messageLabel->setAlignment(ui::TextAlignment::Center);
    m_messageLabel->setUserInteractionEnabled(false);

    m_debugPredictionInputImageView = std::make_shared<ui::ImageView>();
    m_debugPredictionInputImageView->setName("debugPredictionInputImageView");
    m_debugPredictionInputImageView->setBackgroundColor(foundation::Color{0, 0, 1, 1});

    m_buttonScanAgain = std::make_shared<ui::Button>(ui::Button::Type::System);
    m_buttonScanAgain->setName("buttonScanAgain");
    m_buttonScanAgain->setTitle(foundation::localized("Scan again"));
    m_buttonScanAgain->titleLabel().setFont(ui::boldSystemFont(20));
    m_buttonScanAgain->titleLabel().setAdjustsFontSizeToFitWidth(true);

    m_buttonReturnBack = std::make_shared<ui::Button>(ui::Button::Type::System);
    m_buttonReturnBack->setName("buttonReturnBack");
    // The tint has to be set before the icon is made, because buttonIcon paints the current tint
    // into the image. The sound and auto-confirm buttons follow the same order.
    m_buttonReturnBack->setTintColor({1, 1, 1, 0.8});
    m_buttonReturnBack->setImage(buttonIcon("iconCancel.png", m_buttonReturnBack->tintColor()));

    m_buttonSoundOff = std::make_shared<ui::Button>(ui::Button::Type::System);
    m_buttonSoundOff->setName("buttonSoundOff");
    m_buttonSoundOff->setTintColor({1, 1, 1, 0.7});
    m_buttonAutoConfirmFace = std::make_shared<ui::Button>(ui::Button::Type::System);
    m_buttonAutoConfirmFace->setName("buttonAutoConfirmFace");
    m_buttonAutoConfirmFace->setTintColor({1, 1, 1, 0.7});
    // Both helpers use the buttons' tint and set their images, so they can run only after the two
    // buttons exist and have their tints.
    _setSoundOffButtonImage();
    _setAutoConfirmFaceButtonImage();

    // Pairs each view with its touch-down action. A view without an action is given nullptr, which
    // becomes an empty std::function and is skipped when the actions are attached. The list order
    // is also the order in which the subviews are added.
    const std::vector<
        std::pair<std::shared_ptr<ui::View>, std::function<void(CubeRecognizerViewController&)>>>
        views = {
            {m_buttonConfirmCurrentFace, &CubeRecognizerViewController::buttonConfirmCurrentFace_Clicked},
            {m_messageLabel, nullptr},
            {m_debugPredictionInputImageView, nullptr},
            {m_buttonScanAgain, &CubeRecognizerViewController::buttonScanAgainClicked},
            {m_buttonReturnBack, &CubeRecognizerViewController::buttonReturnBackClicked},
            {m_buttonSoundOff, &CubeRecognizerViewController::buttonSoundOffClicked},
            {m_buttonAutoConfirmFace, &CubeRecognizerViewController::buttonAutoConfirmClicked},
        };
    for (const auto& [view, action] : views) {
        root->addSubview(view);
        if (action) {
            // The cast is unchecked, so only a view that really is a ui::Control may have an
            // action in the list; the label and the image view have none. The init-capture copies
            // the action, since C++17 lambdas can't capture a structured binding by name.
            static_cast<ui::Control&>(*view).addAction(
                ui::ControlEvent::TouchDown, [this, action = action](ui::Control&) { action(*this); });
        }
    }
    return root;
}

void CubeRecognizerViewController::viewDidLoad() {
    scanLog("CubeRecognizerViewController:: viewDidLoad!");
    // The order must be settled before the cube and the pipeline are made below, as both are built
    // for a fixed number of layers.
    if (m_numLayers == 0) {
        m_numLayers = 3;
    }
    m_messageLabel->setHidden(true);
    m_buttonConfirmCurrentFace->layer().setCornerRadius(8);
    m_buttonConfirmCurrentFace->setBackgroundColor(foundation::Color{0, 0, 0, 0.8});
    m_buttonConfirmCurrentFace->setImageEdgeInsets({0, 5, 0, 5});
    m_buttonConfirmCurrentFace->setTitleEdgeInsets({5, 20, 5, 5});
    m_buttonScanAgain->setHidden(true);
    m_buttonScanAgain->layer().setCornerRadius(5);
    m_buttonScanAgain->setContentEdgeInsets({5, 10, 5, 10});
    controls::showGlowingEffect(*m_buttonScanAgain);
    m_debugPredictionInputImageView->setHidden(true);

    // The 4x4 tables take a while to build; building them now keeps a 4x4 solve after the scan short.
    foundation::globalQueue().async(foundation::QueuePriority::Default, [] { four::Search4::initTable(); });

    m_recognizedCube = std::make_shared<RecognizedCube>(m_numLayers);
    // Shares ownership with the screen but points at its FramePipelineReceiver base. The pipeline
    // takes it as a weak_ptr, so the screen owning the pipeline creates no ownership cycle.
    // shared_from_this needs the screen to be held by a shared_ptr already, which is why this
    // can't be done in the constructor.
    std::shared_ptr<FramePipelineReceiver> receiver(
        std::static_pointer_cast<CubeRecognizerViewController>(shared_from_this()),
        static_cast<FramePipelineReceiver*>(this));
    m_pipeline = std::make_shared<FramePipeline>(m_numLayers, FramePipeline::shippedDetector(), receiver);
}

void CubeRecognizerViewController::viewWillAppear(bool) {
    // Read afresh on each appearance, so a change made to the setting while the screen was away
    // takes effect.
    m_automaticallyConfirmScannedFace = isAutoConfirmScannedCubeFaceOn();
}

void CubeRecognizerViewController::viewDidAppear(bool) {
    // Raised before the transition, because tasks bound by a ScanGuard do nothing while this flag
    // is false.
    m_onScreen = true;
    _transitionToStateInit();
}

void CubeRecognizerViewController::viewDidLayoutSubviews() {
    const QRectF bounds = view().bounds();
    scanLog("viewDidLayoutSubviews! self.view.bounds=" + describe(bounds));
    CubeRecognizerLayoutInput input;
    input.size = bounds.size();
    input.safeArea = view().safeAreaInsets();
    // The label may take 90% of the width, and the height is left practically open so that the
    // text decides it: a view 400 points wide asks for the size that fits in 360 by 1,000,000.
    input.messageLabelNatural = m_messageLabel->sizeThatFits({0.9 * bounds.width(), 1e6});
    input.confirmButtonNatural = m_buttonConfirmCurrentFace->intrinsicContentSize();
    input.scanAgainButtonNatural = m_buttonScanAgain->intrinsicContentSize();
    const CubeRecognizerLayout layout = layoutCubeRecognizer(input);
    m_captureVideoPreviewLayer->setFrame(layout.preview);
    m_buttonReturnBack->setFrame(layout.backButton);
    m_buttonSoundOff->setFrame(layout.soundButton);
    m_buttonAutoConfirmFace->setFrame(layout.autoConfirmButton);
    // The layers tested here don't exist during the whole life of the screen, while layout can run
    // at any time, so each is placed only if it is present.
    if (m_scannedFacesLayer) {
        m_scannedFacesLayer->setFrame(layout.scannedFacesStrip);
    }
    if (m_predIdentificationVisionLayer) {
        // Uses the preview's bounds, not its frame, so the detection frame is placed in the
        // preview's own coordinates. The preview must already have its new frame, which was set
        // above.
        m_predIdentificationVisionLayer->setFrame(m_captureVideoPreviewLayer->bounds());
    }
    // Once the scan is over the cube has moved to the middle and grown; it stays there.
    if (m_cube3dLayer && m_recognizingState < RecognizingState::DidRecognizeCube) {
        m_cube3dLayer->setFrame(layout.scanCube);
    }
    m_messageLabel->setFrame(layout.messageLabel);
    m_buttonConfirmCurrentFace->setFrame(layout.confirmButton);
    m_buttonScanAgain->setFrame(layout.scanAgainButton);
    m_debugPredictionInputImageView->setFrame(layout.debugView);
    scanLog("viewDidLayoutSubviews! self.messageLabel=" + describe(layout.messageLabel));
}

// Returns a strong reference, which keeps the menu alive for the length of the caller's call. When
// the menu is gone the result is null, and the button handlers then do nothing.
std::shared_ptr<MainMenuNavigationDelegate> CubeRecognizerViewController::navigationDelegate() const {
    auto delegate = m_mainMenuNavigationDelegate.lock();
    if (!delegate) {
        scanLog("CubeRecognizerViewController:: no main menu to go to");
    }
    return delegate;
}

void CubeRecognizerViewController::buttonReturnBackClicked() {
    if (const auto menu = navigationDelegate()) {
        menu->doReturnBackFromViewController(*this);
    }
}

void CubeRecognizerViewController::buttonScanAgainClicked() {
    if (const auto menu = navigationDelegate()) {
        // Passes on the current order, so the new scan is for the same kind of cube, including the
        // 3 that replaced a 0.
        menu->doShowCubeRecognizerViewControllerFrom(*this, m_numLayers);
    }
}

void CubeRecognizerViewController::buttonSoundOffClicked() {
    SoundPlayUtility::setSoundOff(!SoundPlayUtility::isSoundOff());
    _setSoundOffButtonImage();
}

void CubeRecognizerViewController::_setSoundOffButtonImage() {
    const std::string name = SoundPlayUtility::isSoundOff() ? "sound-off.png" : "sound-on.png";
    const QImage image = buttonIcon(name, m_buttonSoundOff->tintColor());
    // A missing or unreadable icon file gives a null image, which is caught here instead of
    // leaving a button with no picture.
    foundation::detail::check(!image.isNull(), "soundOffImage == nil");
    scanLog("soundOffImage=" + name);
    m_buttonSoundOff->setImage(image);
}

void CubeRecognizerViewController::buttonAutoConfirmClicked() {
    m_automaticallyConfirmScannedFace = !m_automaticallyConfirmScannedFace;
    // The setting must be written before the icon is refreshed, because
    // _setAutoConfirmFaceButtonImage reads the stored value and not the member. In the other order
    // the button would show the previous choice.
    setAutoConfirmScannedCubeFaceOn(m_automaticallyConfirmScannedFace);
    _setAutoConfirmFaceButtonImage();
    const std::string notice = m_automaticallyConfirmScannedFace
                                   ? "Now, the faces of the scanned cube are automatically confirmed."
                                   : "Now, the faces of the scanned cube need to be confirmed manually.";
    // The English sentence serves as the lookup key for the translation, so rewording it above
    // also means updating the translated texts.
    auto overlay = ui::Overlay::show(view(), ui::Overlay::Mode::Text, foundation::localized(notice));
    overlay->hide(true, autoConfirmNoticeSeconds);
}

void CubeRecognizerViewController::_setAutoConfirmFaceButtonImage() {
    const bool on = isAutoConfirmScannedCubeFaceOn();
    const QImage image = buttonIcon(on ? "iconAutoConfirmOn.png" : "iconAutoConfirmOff.png",
                                    m_buttonAutoConfirmFace->tintColor());
    foundation::detail::check(!image.isNull(), "imageOfAutoConfirm == nil!");
    m_buttonAutoConfirmFace->setImage(image);
}

CubeRecognizerViewController::ScanGuard CubeRecognizerViewController::scanGuard() {
    ScanGuard guard;
    // Held weakly, so a pending task doesn't keep a closed screen alive.
    guard.m_screen = weak_from_this();
    guard.m_generation = m_scanGeneration;
    return guard;
}

std::function<void()> CubeRecognizerViewController::ScanGuard::bind(Task task) const {
    // The generation is copied into the callback, which therefore doesn't depend on the guard
    // object staying around. A guard made during scan 2 lets its task run while the counter is 2;
    // once it is 3, the task is silently dropped.
    return foundation::whileAlive(m_screen,
                                  [generation = m_generation, task = std::move(task)](ui::Screen& screen) {
                                      // The downcast holds because scanGuard, the one place that
                                      // fills in the screen, always stores a
                                      // CubeRecognizerViewController.
                                      auto& self = static_cast<CubeRecognizerViewController&>(screen);
                                      if (self.m_onScreen && self.m_scanGeneration == generation) {
                                          task(self);
                                      }
                                  });
}

void CubeRecognizerViewController::ScanGuard::post(Task task) const {
    // Binding on the calling thread only packs values together. The on-screen flag and the counter
    // are read later on the main thread, so other threads never touch them.
    foundation::RunLoop::main().post(bind(std::move(task)));
}

void CubeRecognizerViewController::logUsageEvent(const std::string& name) const {
    // Each event carries the cube's order, so usage can be told apart by kind of cube.
    services::AnalyticsSink::shared().logEvent(name, {{"numLayers", std::int64_t{m_numLayers}}});
}

} // namespace recognition
