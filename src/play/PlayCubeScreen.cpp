#include "play/PlayCubeScreen.h"

#include "ads/RewardedCreditGate.h"
#include "controls/ZZButtonWithBadge.h"
#include "model/GameSettings.h"
#include "model/SoundPlayUtility.h"
#include "platform/foundation/GlobalQueue.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Alert.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Overlay.h"
#include "platform/ui/PanGesture.h"
#include "platform/ui/PinchGesture.h"
#include "play/GameScenePlayScene.h"
#include "play/Scene3DView.h"
#include "play/StopWatch.h"

#include <random>

namespace {

constexpr const char* kScramblePulseKey = "WAITING_FOR_SHULLING";
// Light bars, so that the stopwatch's dark digits read on them.
constexpr foundation::Color kBarColor{0.93, 0.93, 0.91, 0.92};
constexpr foundation::Color kButtonTitleColor{0.12, 0.12, 0.14, 1.0};
constexpr foundation::Color kDisabledTitleColor{0.62, 0.62, 0.64, 1.0};

PlayPanEvent::State panStateOf(ui::Gesture::State state) {
    switch (state) {
    case ui::Gesture::State::Began:
        return PlayPanEvent::State::Began;
    case ui::Gesture::State::Changed:
        return PlayPanEvent::State::Changed;
    case ui::Gesture::State::Ended:
        return PlayPanEvent::State::Ended;
    default:
        return PlayPanEvent::State::Cancelled;
    }
}

PlayViewPoint pointOf(const QPointF& p) {
    return {p.x(), p.y()};
}

MeteredFeature meteredFeatureOf(PlayMeteredFeature feature) {
    switch (feature) {
    case PlayMeteredFeature::Undo:
        return MeteredFeature::Undo;
    case PlayMeteredFeature::AISolve:
        return MeteredFeature::AISolve;
    case PlayMeteredFeature::AIHinting:
        return MeteredFeature::AIHinting;
    case PlayMeteredFeature::ShowCubeIn2D:
        break;
    }
    return MeteredFeature::ShowCubeIn2D;
}

std::function<uint32_t(uint32_t)> uniformRandomBelow() {
    auto engine = std::make_shared<std::mt19937>(std::random_device{}());
    return
        [engine](uint32_t bound) { return std::uniform_int_distribution<uint32_t>(0, bound - 1)(*engine); };
}

} // namespace

PlayCubeScreen::PlayCubeScreen() = default;

PlayCubeScreen::~PlayCubeScreen() = default;

std::shared_ptr<ZZButtonWithBadge>
PlayCubeScreen::makeBarButton(const std::string& name, const std::string& title,
                              std::function<void(PlayCubeViewController&)> action) {
    auto button = std::make_shared<ZZButtonWithBadge>();
    button->setName(name);
    button->setTitle(title);
    button->setTitleColor(kButtonTitleColor);
    button->setTitleColor(kDisabledTitleColor, ui::Control::Disabled);
    // Metered features are free while ads are off, so no credit is shown.
    button->setBadgeTextHidden(true);
    button->addAction(ui::ControlEvent::TouchUpInside, [this, action = std::move(action)](ui::Control&) {
        if (m_controller) {
            action(*m_controller);
        }
    });
    m_bottomContainerView->addSubview(button);
    return button;
}

void PlayCubeScreen::viewDidLoad() {
    view().setBackgroundColor(foundation::Color{0.16, 0.18, 0.22, 1.0});
    m_scnView = std::make_shared<Scene3DView>();
    m_scnView->setName("scnView");
    view().addSubview(m_scnView);
    m_visiblePortionView = std::make_shared<ui::View>();
    m_visiblePortionView->setHidden(true);
    m_visiblePortionView->setUserInteractionEnabled(false);
    view().addSubview(m_visiblePortionView);

    m_topContainerView = std::make_shared<ui::View>();
    m_topContainerView->setBackgroundColor(kBarColor);
    view().addSubview(m_topContainerView);
    m_bottomContainerView = std::make_shared<ui::View>();
    m_bottomContainerView->setBackgroundColor(kBarColor);
    view().addSubview(m_bottomContainerView);

    m_stopWatch = std::make_shared<StopWatch>();
    m_stopWatch->setName("stopWatch");
    m_topContainerView->addSubview(m_stopWatch);
    m_buttonScramleCubes = std::make_shared<ui::Button>();
    m_buttonScramleCubes->setName("buttonScramleCubes");
    m_buttonScramleCubes->setTitle("Scramble");
    m_buttonScramleCubes->setTitleColor(kButtonTitleColor);
    m_buttonScramleCubes->addAction(ui::ControlEvent::TouchUpInside,
                                    [this](ui::Control&) { m_controller->button_ScrambleCubesClicked(); });
    m_topContainerView->addSubview(m_buttonScramleCubes);
    m_buttonUndo =
        makeBarButton("buttonUndo", "Undo", [](PlayCubeViewController& c) { c.button_UndoClicked(); });
    m_buttonAISolve = makeBarButton("buttonAISolve", "Solve",
                                    [](PlayCubeViewController& c) { c.buttonSolveCubeTwoPhase_Clicked(); });
    m_buttonAIHinting = makeBarButton("buttonAIHinting", "Hint",
                                      [](PlayCubeViewController& c) { c.buttonAIHinting_Clicked(); });

    m_scnView->addGesture(std::make_shared<ui::PanGesture>(
        [this](ui::Gesture& g) { panDidFire(static_cast<ui::PanGesture&>(g)); }));
    m_scnView->addGesture(std::make_shared<ui::PinchGesture>(
        [this](ui::Gesture& g) { pinchDidFire(static_cast<ui::PinchGesture&>(g)); }));

    PlayCubeViewController::Services services;
    services.makeScene = [sceneView = m_scnView->sceneView()](int numLayers) {
        return GameScenePlayScene::make(numLayers, sceneView);
    };
    services.mainLoop = &foundation::RunLoop::main();
    services.globalQueue = &foundation::globalQueue();
    services.solver = PlaySolver::facade();
    services.wideMoveEnabled = [] { return GameSettings::sharedInstance().wideMoveEnabled(); };
    services.storeCubeZoom = [](float zoom) { GameSettings::sharedInstance().setCubeZoom(zoom); };
    services.randomBelow = m_randomBelow ? m_randomBelow : uniformRandomBelow();
    // No screen offers the watch-an-ad prompt yet, so without a credit an ad-metered press does nothing;
    // with ads off every feature runs.
    services.meteredFeatureGate = [](PlayMeteredFeature feature,
                                     std::function<void(std::function<void()>)> perform) {
        RewardedCreditGate::request(meteredFeatureOf(feature), {}, std::move(perform));
    };
    m_controller = std::make_shared<PlayCubeViewController>(*this, std::move(services));
    m_controller->setNumLayers(m_numLayers);
    m_controller->setMainMenuNavigationDelegate(m_navigationDelegate);
    m_controller->viewDidLoad();
}

void PlayCubeScreen::viewDidLayoutSubviews() {
    const QRectF b = view().bounds();
    m_scnView->setFrame(b);
    m_scnView->layoutIfNeeded();
    m_topContainerView->setFrame({0, 0, b.width(), topBarHeight});
    m_bottomContainerView->setFrame({0, b.height() - bottomBarHeight, b.width(), bottomBarHeight});
    m_visiblePortionView->setFrame(
        {0, topBarHeight, b.width(), std::max(0.0, b.height() - topBarHeight - bottomBarHeight)});
    m_stopWatch->setFrame({15, 30, 220, 70});
    m_buttonScramleCubes->setFrame({b.width() - 115, 40, 105, 50});
    const double slot = b.width() / 3;
    double x = 0;
    for (const auto& button : {m_buttonUndo, m_buttonAISolve, m_buttonAIHinting}) {
        button->setFrame({x + 10, 25, slot - 20, 60});
        x += slot;
    }
    const QRectF visible = m_visiblePortionView->frame();
    m_controller->viewDidLayoutSubviews({visible.x(), visible.y(), visible.width(), visible.height()});
}

void PlayCubeScreen::viewDidAppear(bool) {
    m_controller->viewDidAppear();
}

void PlayCubeScreen::viewWillDisappear(bool) {
    m_controller->viewWillDisappear();
}

void PlayCubeScreen::applicationWillEnterForeground() {
    if (m_controller) {
        m_controller->applicationWillEnterForeground();
    }
}

void PlayCubeScreen::applicationDidEnterBackground() {
    if (m_controller) {
        m_controller->applicationDidEnterBackground();
    }
}

void PlayCubeScreen::panDidFire(ui::PanGesture& gesture) {
    PlayPanEvent event;
    event.state = panStateOf(gesture.state());
    event.location = pointOf(gesture.locationInView(m_scnView.get()));
    event.translation = pointOf(gesture.translationInView(m_scnView.get()));
    event.velocity = pointOf(gesture.velocityInView(m_scnView.get()));
    m_controller->panGestureRecognizerDidFire(event);
}

void PlayCubeScreen::pinchDidFire(ui::PinchGesture& gesture) {
    double scale = gesture.scale();
    switch (gesture.state()) {
    case ui::Gesture::State::Began: {
        // The zoom so far becomes the base; a wheel's first notch arrives with the began and applies at once.
        const double factorSoFar = scale;
        m_controller->cubeZoomingPinchGestureRecognizerFired(PlayPinchState::Began, scale);
        scale *= factorSoFar;
        gesture.setScale(scale);
        m_controller->cubeZoomingPinchGestureRecognizerFired(PlayPinchState::Changed, scale);
        break;
    }
    case ui::Gesture::State::Changed:
        m_controller->cubeZoomingPinchGestureRecognizerFired(PlayPinchState::Changed, scale);
        break;
    case ui::Gesture::State::Ended:
        m_controller->cubeZoomingPinchGestureRecognizerFired(PlayPinchState::Ended, scale);
        break;
    default:
        m_controller->cubeZoomingPinchGestureRecognizerFired(PlayPinchState::Cancelled, scale);
        break;
    }
}

PlayViewRect PlayCubeScreen::sceneViewBounds() const {
    const QRectF b = m_scnView->bounds();
    return {0, 0, b.width(), b.height()};
}

void PlayCubeScreen::setButtonEnabled(PlayButton button, bool enabled) {
    switch (button) {
    case PlayButton::Undo:
        m_buttonUndo->setEnabled(enabled);
        break;
    case PlayButton::Solve:
        m_buttonAISolve->setEnabled(enabled);
        break;
    case PlayButton::Hint:
        m_buttonAIHinting->setEnabled(enabled);
        break;
    case PlayButton::CubeIn2D:
        break;
    }
}

void PlayCubeScreen::setScrambleButtonScrambled(bool scrambled) {
    if (scrambled) {
        m_buttonScramleCubes->layer().removeAnimation(kScramblePulseKey);
    }
    m_buttonScramleCubes->setAlpha(scrambled ? 0.5 : 1.0);
}

void PlayCubeScreen::animateScrambleButton() {
    auto pulse = ui::Animation::basic(ui::keypath::scale, 0.8, 1.2, 0.25);
    pulse.autoreverses = true;
    pulse.repeatCount = ui::Animation::repeatForever;
    m_buttonScramleCubes->layer().addAnimation(std::move(pulse), kScramblePulseKey);
}

void PlayCubeScreen::popUndoButton() {
    m_buttonUndo->layer().addAnimation(ui::Animation::basic(ui::keypath::scale, 1.0, 1.5, 0.1));
}

void PlayCubeScreen::showTextOverlay(const std::string& text, double seconds) {
    auto overlay = ui::Overlay::show(view(), ui::Overlay::Mode::Text, text);
    overlay->setName("overlay");
    overlay->hide(true, seconds);
}

void PlayCubeScreen::showSpinnerOverlay() {
    m_overlay = ui::Overlay::show(view(), ui::Overlay::Mode::Spinner);
    m_overlay->setName("overlay");
}

void PlayCubeScreen::turnSpinnerIntoTextOverlay(const std::string& text, double seconds) {
    if (!m_overlay) {
        showTextOverlay(text, seconds);
        return;
    }
    m_overlay->setMode(ui::Overlay::Mode::Text);
    m_overlay->setText(text);
    m_overlay->hide(true, seconds);
    m_overlay.reset();
}

void PlayCubeScreen::hideOverlay() {
    if (m_overlay) {
        m_overlay->hide(true);
        m_overlay.reset();
    }
}

void PlayCubeScreen::presentAlert(const std::string& message, std::vector<PlayAlertAction> actions) {
    auto alert = std::make_shared<ui::Alert>(std::nullopt, message);
    for (auto& action : actions) {
        const auto style = action.style == PlayAlertAction::Style::Cancel ? ui::AlertAction::Style::Cancel
                           : action.style == PlayAlertAction::Style::Destructive
                               ? ui::AlertAction::Style::Destructive
                               : ui::AlertAction::Style::Default;
        alert->addAction({action.title, style, std::move(action.handler)});
    }
    present(alert, true, alert->presentation());
}

PlayStopWatchState PlayCubeScreen::stopWatchState() const {
    return static_cast<PlayStopWatchState>(m_stopWatch->state());
}

void PlayCubeScreen::stopWatchStart() {
    m_stopWatch->start();
}

void PlayCubeScreen::stopWatchPause() {
    m_stopWatch->pause();
}

void PlayCubeScreen::stopWatchResume() {
    m_stopWatch->resume();
}

void PlayCubeScreen::stopWatchStop() {
    m_stopWatch->stop();
}

void PlayCubeScreen::stopWatchResetTimer() {
    m_stopWatch->resetTimer();
}

double PlayCubeScreen::stopWatchTimeInterval() const {
    return m_stopWatch->timeInterval();
}

// A desktop has no haptic engine: only the sound plays (silent while the sound setting is off).
void PlayCubeScreen::playRotationFeedback(bool, bool sound) {
    if (sound) {
        SoundPlayUtility::playSoundRotatingCube();
    }
}

void PlayCubeScreen::playSelectionHaptic() {}

void PlayCubeScreen::logUsageEvent(const std::string& name, int numLayers) {
    foundation::logLine("Analytics:: " + name + " numLayers=" + std::to_string(numLayers));
}
