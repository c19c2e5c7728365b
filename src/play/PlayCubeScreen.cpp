/*
 * Builds the play screen's views and joins them to a PlayCubeViewController, which runs the game
 * and calls back into this screen for buttons, overlays, the stopwatch and sound. Presses, pans
 * and pinches are turned into controller calls, while changed settings go straight to the 3D scene
 * through a weak pointer. viewDidLoad makes the bars and the credit host first, then the services
 * and the controller, since the controller is given the screen as its view. Credits live in
 * UserAssets and are only mirrored on the badges, and each layout ends by giving the controller
 * the area left free for the cube.
 */
#include "play/PlayCubeScreen.h"

#include "ads/GAD_Network_Ads.h"
#include "ads/GameplayBannerArea.h"
#include "ads/RewardedCreditGate.h"
#include "ads/ScreenRewardedCreditHost.h"
#include "ads/UserAssets.h"
#include "controls/ImageEffects.h"
#include "controls/ZZButtonWithBadge.h"
#include "model/GameBackgroundSettingHelper.h"
#include "model/GameResource.h"
#include "model/GameSettings.h"
#include "model/SoundPlayUtility.h"
#include "platform/foundation/GlobalQueue.h"
#include "platform/foundation/Localization.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/scene3d/view/Scene3DView.h"
#include "platform/services/AnalyticsSink.h"
#include "platform/ui/Alert.h"
#include "platform/ui/Animation.h"
#include "platform/ui/ApplicationWindow.h"
#include "platform/ui/Font.h"
#include "platform/ui/GradientLayer.h"
#include "platform/ui/Label.h"
#include "platform/ui/Overlay.h"
#include "platform/ui/PanGesture.h"
#include "platform/ui/PinchGesture.h"
#include "platform/ui/ScreenFactory.h"
#include "platform/ui/TapGesture.h"
#include "play/ActionKeyboardView.h"
#include "play/FaceMarksMenuView.h"
#include "play/GameScenePlayScene.h"
#include "play/GameSettingsVCPresentationController.h"
#include "play/PlayMainMenu.h"
#include "play/PlayResources.h"
#include "play/StopWatch.h"

#include <algorithm>
#include <array>
#include <random>

namespace {

// The pulse is added and removed under this one key, so both sides have to use it.
constexpr const char* kScramblePulseKey = "WAITING_FOR_SHULLING";
// Dark glass bars, so that the light icon tint reads on them whatever the background picture.
constexpr foundation::Color kBarTopColor{0.05, 0.06, 0.11, 0.94};
constexpr foundation::Color kBarBottomColor{0.10, 0.11, 0.19, 0.86};
constexpr foundation::Color kBarEdgeColor{1.0, 1.0, 1.0, 0.12};
// The pale face of a pocket stopwatch: the digits are dark. The scramble button shares it.
constexpr foundation::Color kFaceColor{0.93, 0.95, 0.90, 0.97};
constexpr foundation::Color kFeatureDiscColor{1.0, 1.0, 1.0, 0.10};
constexpr foundation::Color kFeatureRimColor{1.0, 1.0, 1.0, 0.22};
constexpr foundation::Color kBadgeColor{1.0, 0.84, 0.04, 0.95};
constexpr foundation::Color kScrambledDimming{0.0, 0.0, 0.0, 0.5};
constexpr foundation::Color kLightGray{2.0 / 3.0, 2.0 / 3.0, 2.0 / 3.0, 1.0};
constexpr double kScrambleSide = 64.0;
constexpr double kBarButtonSide = 44.0;
constexpr double kBarMargin = 12.0;
// On a wide window the stopwatch's face stops growing and, with the scramble button, keeps to the middle.
constexpr double kStopWatchFaceMaxWidth = 240.0;
// The least a narrow window leaves of the face, of each feature button's slot and of the cube's frame.
constexpr double kStopWatchFaceMinWidth = 100.0;
// Four points more than a feature button's side, so neighbouring discs keep a gap in the narrowest
// window.
constexpr double kFeatureSlotMinWidth = 64.0;
constexpr double kVisibleMinHeight = 180.0;
// The layout divides the bar's width by this and sizes its button list with it. A new button needs
// both changed together: a count above the number of listed buttons would leave null entries that
// the layout loop dereferences.
constexpr int kFeatureButtonsInBar = 6;
constexpr double kNoteSeconds = 2.0;
constexpr double kFeatureSide = 60.0;
constexpr double kLabelHeight = 16.0;
constexpr double kLabelSpill = 6.0;
constexpr double kLabelFontSize = 13.0;
// The icons are drawn at twice their size in points.
constexpr double kIconScale = 2.0;

// A shipped icon at its size in points.
QImage icon(const char* name) {
    // The ratio makes the picture count in points, so an icon 120 pixels wide takes 60 points and
    // stays sharp on a dense display.
    QImage image = playImage(name);
    image.setDevicePixelRatio(kIconScale);
    return image;
}

// Sets the look of the shadow only. Its outline needs the view's size, so castShadowFromOutline
// adds that during layout.
void castSoftShadow(ui::View& view) {
    view.layer().setShadowColor({0, 0, 0, 1});
    view.layer().setShadowOpacity(0.35);
    view.layer().setShadowRadius(6.0);
    view.layer().setShadowOffset({0, 3});
}

// The soft shadows follow the views' rounded outlines, so that a change inside them (the ticking time, the
// pulsing icon) does not have to make the shadow again.
void castShadowFromOutline(ui::View& view) {
    // The path is a fixed shape taken from the present bounds and corner radius, so it has to be
    // made again after each change of frame. For the scramble button, 64 wide with a radius of 32,
    // it comes out as a circle.
    QPainterPath outline;
    const double radius = view.layer().cornerRadius();
    outline.addRoundedRect(view.bounds(), radius, radius);
    view.layer().setShadowPath(outline);
}

// A bar of dark glass with a hairline on its edge towards the cube.
class GlassBar final : public ui::View {
public:
    // The edge flag picks the side that faces the cube: false for the top bar, whose line lies at
    // its bottom, and true for the bottom bar.
    GlassBar(const foundation::Color& from, const foundation::Color& to, bool edgeAtTop)
        : m_edgeAtTop(edgeAtTop) {
        m_gradient->setColors({from, to});
        layer().addSublayer(m_gradient);
        m_edge->setBackgroundColor(kBarEdgeColor);
        addSubview(m_edge);
    }

    void layoutSubviews() override {
        const QRectF b = bounds();
        m_gradient->setFrame(b);
        // The line is one point high and stays inside the bar: in a bar 100 high it lies at y 99
        // or at y 0.
        m_edge->setFrame({0, m_edgeAtTop ? 0.0 : b.height() - 1.0, b.width(), 1.0});
    }

private:
    std::shared_ptr<ui::GradientLayer> m_gradient{ui::GradientLayer::make()};
    std::shared_ptr<ui::View> m_edge{std::make_shared<ui::View>()};
    bool m_edgeAtTop;
};

PlayPanEvent::State panStateOf(ui::Gesture::State state) {
    switch (state) {
    case ui::Gesture::State::Began:
        return PlayPanEvent::State::Began;
    case ui::Gesture::State::Changed:
        return PlayPanEvent::State::Changed;
    case ui::Gesture::State::Ended:
        return PlayPanEvent::State::Ended;
    // Whatever is not began, changed or ended counts as cancelled, so the controller does not take
    // an unexpected state for a finished drag.
    default:
        return PlayPanEvent::State::Cancelled;
    }
}

PlayViewPoint pointOf(const QPointF& p) {
    return {p.x(), p.y()};
}

// The play screen's four metered features, their credits and their buttons, in one table.
struct PlayCredit {
    PlayMeteredFeature feature;
    MeteredFeature metered;
    PlayButton button;
    const char* setterLog;
};

// The rows must stand in the order of the PlayMeteredFeature values, because playCredit uses the
// value as an index. The search by MeteredFeature and the loops over the table do not depend on
// the order.
const std::array<PlayCredit, 4> playCredits{{
    {PlayMeteredFeature::Undo, MeteredFeature::Undo, PlayButton::Undo,
     "PlayCubeViewViewController:: _userAsset_UNDO -> "},
    {PlayMeteredFeature::AISolve, MeteredFeature::AISolve, PlayButton::Solve,
     "PlayCubeViewViewController:: _userAsset_AI_Solve -> "},
    {PlayMeteredFeature::AIHinting, MeteredFeature::AIHinting, PlayButton::Hint,
     "PlayCubeViewViewController:: set_uesrAsset_AI_Hinting -> "},
    {PlayMeteredFeature::ShowCubeIn2D, MeteredFeature::ShowCubeIn2D, PlayButton::CubeIn2D,
     "PlayCubeViewViewController:: _userAsset_Show_CubeIn2D -> "},
}};

const PlayCredit& playCredit(PlayMeteredFeature feature) {
    // A value without a row throws std::out_of_range instead of reading past the table.
    return playCredits.at(static_cast<std::size_t>(feature));
}

const PlayCredit& playCredit(MeteredFeature metered) {
    // The result is dereferenced without a check for the end, so a feature passed here must have a
    // row in the table.
    return *std::find_if(playCredits.begin(), playCredits.end(),
                         [metered](const PlayCredit& c) { return c.metered == metered; });
}

std::function<uint32_t(uint32_t)> uniformRandomBelow() {
    // The engine is seeded once and shared, because std::function may be copied: all copies then
    // draw from one sequence instead of repeating each other's numbers.
    auto engine = std::make_shared<std::mt19937>(std::random_device{}());
    // The distribution includes both ends, so a bound of 6 gives 0 to 5. The bound must be at
    // least 1, as 0 - 1 wraps round to the largest uint32_t.
    return
        [engine](uint32_t bound) { return std::uniform_int_distribution<uint32_t>(0, bound - 1)(*engine); };
}

} // namespace

PlayCubeScreen::PlayCubeScreen() = default;

// A replaced play screen stops hearing the settings and the application's notices; both would drop it
// anyway once it has gone, this keeps their lists from growing meanwhile.
PlayCubeScreen::~PlayCubeScreen() {
    // Both lists are given the plain pointer. self() cannot be used here, since shared_from_this
    // throws once the last owner has let go.
    GameSettings::sharedInstance().removeDelegate(this);
    foundation::NotificationCenter::defaultCenter().removeObserver(this);
}

// Needs a screen already owned by a shared_ptr, so it is of no use in the constructor; viewDidLoad
// is the first to call it.
std::shared_ptr<PlayCubeScreen> PlayCubeScreen::self() {
    return std::static_pointer_cast<PlayCubeScreen>(shared_from_this());
}

// Makes an icon button for the top bar and adds it there at once, so makeTopBar must have made the
// bar first. The frame is left to viewDidLayoutSubviews.
std::shared_ptr<ui::Button> PlayCubeScreen::makeBarButton(const char* name, const char* iconName,
                                                          const char* tip, void (PlayCubeScreen::*action)()) {
    auto button = std::make_shared<ui::Button>();
    button->setName(name);
    button->setToolTip(foundation::localized(tip));
    // The bars are dark glass: the light tint of the bar's other icons, not the black of a light bar.
    button->setImage(imageTintedWithColor(icon(iconName), GameResource::buttonTintColor()));
    // The handler holds the screen weakly, so that the button does not keep its own screen alive.
    // The locked pointer then lasts through the action, which matters for the menu button: its
    // action replaces the window's root screen.
    button->addAction(ui::ControlEvent::TouchUpInside, [weak = weak_from_this(), action](ui::Control&) {
        if (const auto screen = std::static_pointer_cast<PlayCubeScreen>(weak.lock())) {
            ((*screen).*action)();
        }
    });
    m_topContainerView->addSubview(button);
    return button;
}

// Makes a round button with a badge and the label below it, both placed later by the layout. The
// plain icon is kept beside them, because each change of tint starts from it and not from the
// picture on the button.
PlayCubeScreen::FeatureButton
PlayCubeScreen::makeFeatureButton(const char* name, const char* labelName, const char* title,
                                  const char* iconName, std::function<void(PlayCubeViewController&)> action) {
    FeatureButton feature{std::make_shared<ZZButtonWithBadge>(), std::make_shared<ui::Label>(),
                          icon(iconName)};
    ZZButtonWithBadge& button = *feature.button;
    button.setName(name);
    button.setToolTip(foundation::localized(title));
    button.setBackgroundColor(kFeatureDiscColor);
    button.layer().setCornerRadius(kFeatureSide / 2);
    button.layer().setBorderWidth(1.5);
    button.layer().setBorderColor(kFeatureRimColor);
    button.setBadgeBackgroundColor(kBadgeColor);
    button.addAction(ui::ControlEvent::TouchUpInside, [this, action = std::move(action)](ui::Control&) {
        // The buttons are made before the controller, so a press is dropped until there is one.
        // This holds for the keyboard and marks buttons too, although their actions ignore the
        // argument.
        if (m_controller) {
            action(*m_controller);
        }
    });
    ui::Label& label = *feature.label;
    label.setName(labelName);
    label.setText(foundation::localized(title));
    label.setFont(ui::boldSystemFont(kLabelFontSize));
    label.setAlignment(ui::TextAlignment::Center);
    // Labels reach into the neighbouring slots, so they must not take presses.
    label.setUserInteractionEnabled(false);
    m_bottomContainerView->addSubview(feature.button);
    m_bottomContainerView->addSubview(feature.label);
    return feature;
}

// Turns the controller's button name into the views of this screen. The 2D case leaves the switch
// for the last return, so the result is never null; it points at a member and is valid as long as
// the screen is.
PlayCubeScreen::FeatureButton* PlayCubeScreen::featureButton(PlayButton which) {
    switch (which) {
    case PlayButton::Undo:
        return &m_buttonUndo;
    case PlayButton::Solve:
        return &m_buttonAISolve;
    case PlayButton::Hint:
        return &m_buttonAIHinting;
    case PlayButton::CubeIn2D:
        break;
    }
    return &m_button_showHideCubeIn2D;
}

// The bar comes first, because the face, the scramble button and the two bar buttons are all added
// to it. Nothing gets a frame here.
void PlayCubeScreen::makeTopBar() {
    m_topContainerView = std::make_shared<GlassBar>(kBarTopColor, kBarBottomColor, false);
    m_topContainerView->setName("topContainerView");
    view().addSubview(m_topContainerView);

    m_stopWatchFace = std::make_shared<ui::View>();
    m_stopWatchFace->setName("stopWatchFace");
    m_stopWatchFace->setBackgroundColor(kFaceColor);
    m_stopWatchFace->layer().setCornerRadius(16.0);
    castSoftShadow(*m_stopWatchFace);
    m_topContainerView->addSubview(m_stopWatchFace);
    m_stopWatch = std::make_shared<StopWatch>();
    m_stopWatch->setName("stopWatch");
    m_stopWatchFace->addSubview(m_stopWatch);

    m_buttonScramleCubes = std::make_shared<ui::Button>();
    m_buttonScramleCubes->setName("buttonScramleCubes");
    m_buttonScramleCubes->setToolTip(foundation::localized("Scramble"));
    m_buttonScramleCubes->setImage(icon("icon_scramble.png"));
    m_buttonScramleCubes->setBackgroundColor(kFaceColor);
    m_buttonScramleCubes->layer().setCornerRadius(kScrambleSide / 2);
    castSoftShadow(*m_buttonScramleCubes);
    // The controller handles the press before the touch spot is shown. m_controller is read when
    // the button is pressed, so it may still be empty while the bar is being built.
    m_buttonScramleCubes->addAction(ui::ControlEvent::TouchUpInside, [this](ui::Control&) {
        m_controller->button_ScrambleCubesClicked();
        tapTouchSpotAtCentreOf(*m_buttonScramleCubes);
    });
    m_topContainerView->addSubview(m_buttonScramleCubes);
    m_buttonShowMenu =
        makeBarButton("buttonShowMenu", "icon_menu.png", "Menu", &PlayCubeScreen::buttonShowMenu_Clicked);
    m_buttonShowGameSettings = makeBarButton("buttonShowGameSettings", "icon_settings.png", "Settings",
                                             &PlayCubeScreen::buttonShowGameSettings_Clicked);
}

void PlayCubeScreen::makeBottomBar() {
    // The colours are swapped and the hairline is on the other edge, so this bar mirrors the top
    // one.
    m_bottomContainerView = std::make_shared<GlassBar>(kBarBottomColor, kBarTopColor, true);
    m_bottomContainerView->setName("bottomContainerView");
    view().addSubview(m_bottomContainerView);
    // Like the scramble button, Undo also shows the touch spot over itself; the other feature
    // buttons do not.
    m_buttonUndo = makeFeatureButton("buttonUndo", "labelUndo", "Undo", "icon_undo.png",
                                     [this](PlayCubeViewController& c) {
                                         c.button_UndoClicked();
                                         tapTouchSpotAtCentreOf(*m_buttonUndo.button);
                                     });
    m_buttonAISolve =
        makeFeatureButton("buttonAISolve", "labelAISolve", "Solve", "icon_ai_solve.png",
                          [](PlayCubeViewController& c) { c.buttonSolveCubeTwoPhase_Clicked(); });
    m_buttonAIHinting = makeFeatureButton("buttonAIHinting", "labelAIHinting", "Hint", "icon_ai_hinting.png",
                                          [](PlayCubeViewController& c) { c.buttonAIHinting_Clicked(); });
    m_button_showHideCubeIn2D =
        makeFeatureButton("button_showHideCubeIn2D", "labelShowHideCubeIn2D", "2D", "icon_cubein2d.png",
                          [](PlayCubeViewController& c) { c.button_showHideCubeIn2D_Clicked(); });
    // This icon starts untinted, the look that setCubeIn2DButtonShowing gives it while the view is
    // hidden, so it is left out of the tinting loop below.
    m_button_showHideCubeIn2D.button->setImage(m_button_showHideCubeIn2D.icon);
    m_button_showHideCubeIn2D.label->setTextColor(GameResource::buttonTintColor());
    m_buttonShowKeyboard =
        makeFeatureButton("buttonShowKeyboard", "labelShowKeyboard", "Keyboard", "icon_keyboard.png",
                          [this](PlayCubeViewController&) { button_showHideActionKeyboard(); });
    m_buttonShowMarks =
        makeFeatureButton("buttonShowMarks", "labelShowMarks", "Marks", "icon_marks.png",
                          [this](PlayCubeViewController&) { button_showHideFaceMarksMenuView(); });
    // Not metered: never a credit to show.
    m_buttonShowKeyboard.button->setBadgeTextHidden(true);
    m_buttonShowMarks.button->setBadgeTextHidden(true);
    // Every icon starts in the enabled tint; the controller's first enabling then gives each its own.
    for (FeatureButton* feature :
         {&m_buttonUndo, &m_buttonAISolve, &m_buttonAIHinting, &m_buttonShowKeyboard, &m_buttonShowMarks}) {
        feature->button->setImage(imageTintedWithColor(feature->icon, GameResource::buttonTintColor()));
        feature->label->setTextColor(GameResource::buttonTintColor());
    }
}

// The order matters. The navigation delegate is fetched first because the controller is given it
// below; the bars precede the badges, which read their buttons; and the settings and notices are
// joined last, when there is a controller to pass them to.
void PlayCubeScreen::viewDidLoad() {
    // Without a main menu the navigation delegate keeps whatever value it had.
    if (const auto menu = PlayMainMenu::shared()) {
        menu->setCurrentPlayCubeVC(self());
        m_navigationDelegate = menu->navigationDelegate();
    }
    view().setBackgroundColor(foundation::Color{0.05, 0.06, 0.10, 1.0});
    m_scnView = std::make_shared<scene3d::Scene3DView>();
    m_scnView->setName("scnView");
    view().addSubview(m_scnView);
    // Never seen: its frame records the area between the bars, which the layout hands to the
    // controller.
    m_visiblePortionView = std::make_shared<ui::View>();
    m_visiblePortionView->setHidden(true);
    m_visiblePortionView->setUserInteractionEnabled(false);
    view().addSubview(m_visiblePortionView);
    makeTopBar();
    makeBottomBar();
    m_bannerArea = GameplayBannerArea::make();
    view().addSubview(m_bannerArea->containerViewPtr());
    const std::weak_ptr<ui::Screen> weak = weak_from_this();
    // The host gets the screen weakly and reports a changed credit to the badge. A report that
    // comes after the screen has gone is ignored.
    m_creditHost =
        std::make_shared<ScreenRewardedCreditHost>(weak, [weak](MeteredFeature feature, std::int64_t credit) {
            if (const auto self = std::static_pointer_cast<PlayCubeScreen>(weak.lock()))
                self->showCreditOnBadge(feature, credit);
        });
    showBadgesAtLoad();

    // The gestures sit on the scene view, which lies under the bars and was added before them.
    // Their handlers use the controller, which is made further down.
    m_scnView->addGesture(std::make_shared<ui::PanGesture>(
        [this](ui::Gesture& g) { panDidFire(static_cast<ui::PanGesture&>(g)); }));
    m_scnView->addGesture(std::make_shared<ui::PinchGesture>(
        [this](ui::Gesture& g) { pinchDidFire(static_cast<ui::PinchGesture&>(g)); }));
    auto doubleTap = std::make_shared<ui::TapGesture>([this](ui::Gesture& g) {
        m_controller->_tapGestureRecognizerFired(pointOf(g.locationInView(m_scnView.get())));
    });
    doubleTap->setNumberOfTapsRequired(2);
    m_scnView->addGesture(doubleTap);

    PlayCubeViewController::Services services;
    // Handed over as a function, so the controller decides when the scene is made and for which
    // order. Orientation, background and lighting are read from the settings here, because the
    // delegate calls further down report later changes only.
    services.makeScene = [this, sceneView = m_scnView->sceneView()](int numLayers) {
        auto scene = GameScenePlayScene::make(numLayers, sceneView);
        m_playScene = scene;
        scene->setFaceMarksDidChange([this] { faceMarksDidChange(); });
        // The weak pointer through which later settings reach the scene; it leaves the scene's
        // lifetime to its owners.
        m_gameScene = scene->scene();
        GameScene& gameScene = *scene->scene();
        const GameSettings& settings = GameSettings::sharedInstance();
        const ZZVector3f orientation = settings.cubeOrientation();
        gameScene.setCubeOrientation({orientation.x, orientation.y, orientation.z});
        gameScene.setSceneBackground(GameBackgroundSettingHelper::currentUserGameBackgroundImage());
        gameScene.setAutomaticallyDeviceOrientsToZeroAngles(true);
        gameScene.setUsesPhysicallyBasedLighting(settings.physicallyBasedLighting());
        gameScene.setShowLogo(true);
        return scene;
    };
    services.mainLoop = &foundation::RunLoop::main();
    services.globalQueue = &foundation::globalQueue();
    // A solver or random source set on the screen is preferred to the default. Both are read here
    // once, so setting one after the view has loaded does not change this controller.
    services.solver = m_solver ? *m_solver : PlaySolver::facade();
    // The switches are passed as functions, not values, so a setting changed during a game is seen
    // the next time it is asked for.
    services.wideMoveEnabled = [] { return GameSettings::sharedInstance().wideMoveEnabled(); };
    services.rotatingCubeWithPhone = [] { return GameSettings::sharedInstance().rotatingCubeWithPhone(); };
    services.storeCubeZoom = [](float zoom) { GameSettings::sharedInstance().setCubeZoom(zoom); };
    services.randomBelow = m_randomBelow ? m_randomBelow : uniformRandomBelow();
    services.meteredFeatureGate = [this](PlayMeteredFeature feature,
                                         std::function<void(std::function<void()>)> perform) {
        meteredFeatureGate(feature, std::move(perform));
    };
    services.interstitialBeforeScramble = [this](std::function<void()> scramble) {
        interstitialBeforeScramble(std::move(scramble));
    };
    // The controller takes this screen by reference as its view and receives the services by move.
    // The order and the navigation delegate are set before its viewDidLoad runs, so they are in
    // place when it starts.
    m_controller = std::make_shared<PlayCubeViewController>(*this, std::move(services));
    m_controller->setNumLayers(m_numLayers);
    m_controller->setMainMenuNavigationDelegate(m_navigationDelegate);
    m_controller->viewDidLoad();

    GameSettings::sharedInstance().addDelegate(self());
    auto& notices = foundation::NotificationCenter::defaultCenter();
    notices.addObserver(self(), foundation::applicationWillEnterForegroundNotification,
                        &PlayCubeScreen::applicationWillEnterForeground);
    notices.addObserver(self(), foundation::applicationDidEnterBackgroundNotification,
                        &PlayCubeScreen::applicationDidEnterBackground);
}

// The desktop's undo shortcut presses the Undo button, with all that a press does; not while another
// screen is over this one, nor while the button is off.
bool PlayCubeScreen::keyPressed(ui::Key key) {
    // The test for the button itself covers a key that arrives before the view has loaded.
    if (key != ui::Key::Undo || presentedScreen() || !m_buttonUndo.button ||
        !m_buttonUndo.button->isEnabled() || m_buttonUndo.button->isHidden()) {
        return false;
    }
    m_buttonUndo.button->sendActions(ui::ControlEvent::TouchUpInside);
    return true;
}

QSizeF PlayCubeScreen::minimumSize() {
    // Two bar buttons with their outer margins take 112, three inner margins 36, the face 100 and
    // the scramble button 64, which makes 312.
    const double topBar =
        2 * (kBarMargin + kBarButtonSide) + 3 * kBarMargin + kStopWatchFaceMinWidth + kScrambleSide;
    // Six slots of 64 make 384, more than the 312 of the top bar, so with these values the bottom
    // bar sets the least width.
    const double bottomBar = kFeatureButtonsInBar * kFeatureSlotMinWidth;
    return {std::max(topBar, bottomBar), topBarHeight + bottomBarHeight + kVisibleMinHeight};
}

// Places everything from the view's present size, working inwards from the edges. It runs again at
// each layout, so each frame is computed afresh and none builds on its earlier value.
void PlayCubeScreen::viewDidLayoutSubviews() {
    const QRectF b = view().bounds();
    // The scene view fills the whole screen, under the bars as well; the controller learns at the
    // end which part of it is free. Its own layout is brought up to date before that.
    m_scnView->setFrame(b);
    m_scnView->layoutIfNeeded();
    m_topContainerView->setFrame({0, 0, b.width(), topBarHeight});
    // The banner area runs along the bottom edge, under the bar; without banners it has no height.
    const double bannerHeight = m_bannerArea->height();
    m_bannerArea->containerView().setFrame({0, b.height() - bannerHeight, b.width(), bannerHeight});
    m_bannerArea->layout();
    const double bottomBarTop = b.height() - bannerHeight - bottomBarHeight;
    m_bottomContainerView->setFrame({0, bottomBarTop, b.width(), bottomBarHeight});
    // Held at zero when the bars and the banner together are taller than the window, so the height
    // cannot turn negative.
    m_visiblePortionView->setFrame({0, topBarHeight, b.width(), std::max(0.0, bottomBarTop - topBarHeight)});

    // The scramble button sits 4 points below the bar's middle. The menu and settings buttons are
    // 20 points smaller, so they start 10 lower and share its centre line.
    const double scrambleTop = (topBarHeight - kScrambleSide) / 2 + 4;
    const double barButtonTop = scrambleTop + (kScrambleSide - kBarButtonSide) / 2;
    m_buttonShowMenu->setFrame({kBarMargin, barButtonTop, kBarButtonSide, kBarButtonSide});
    m_buttonShowGameSettings->setFrame(
        {b.width() - kBarMargin - kBarButtonSide, barButtonTop, kBarButtonSide, kBarButtonSide});
    const double roomLeft = m_buttonShowMenu->frame().right() + kBarMargin;
    const double roomRight = m_buttonShowGameSettings->frame().x() - kBarMargin;
    // The face takes the width the buttons leave, up to 240. In a bar 384 wide the room runs from
    // 68 to 316, and less 12 for the margin and 64 for the scramble button the face gets 172.
    const double faceWidth =
        std::clamp(roomRight - roomLeft - kBarMargin - kScrambleSide, 0.0, kStopWatchFaceMaxWidth);
    // Centres the face and the scramble button as a pair, but never over the menu button. At a
    // width of 1000 the face is 240 and the pair 316, so it starts at 342; at 384 the centred
    // place is 68, just where the room begins.
    const double faceLeft = std::max(roomLeft, (b.width() - (faceWidth + kBarMargin + kScrambleSide)) / 2);
    // Two points higher and four taller than the scramble button, so both have the same centre
    // line.
    m_stopWatchFace->setFrame({faceLeft, scrambleTop - 2, faceWidth, kScrambleSide + 4});
    m_buttonScramleCubes->setFrame(
        {m_stopWatchFace->frame().right() + kBarMargin, scrambleTop, kScrambleSide, kScrambleSide});
    // The outlines are taken from the bounds, so this has to follow the new frames.
    castShadowFromOutline(*m_stopWatchFace);
    castShadowFromOutline(*m_buttonScramleCubes);
    m_stopWatch->setFrame(m_stopWatchFace->bounds().adjusted(14, 6, -14, -6));

    const std::array<FeatureButton*, kFeatureButtonsInBar> features = {
        &m_buttonUndo,         &m_buttonAISolve,  &m_buttonAIHinting, &m_button_showHideCubeIn2D,
        &m_buttonShowKeyboard, &m_buttonShowMarks};
    // A bar 384 wide gives slots of 64: the first button starts at 2 and the second at 66. Their
    // labels are 76 wide and start at -6 and 58, so neighbours overlap by 12.
    const double slot = b.width() / kFeatureButtonsInBar;
    double x = 0;
    for (FeatureButton* feature : features) {
        const double top = 14;
        feature->button->setFrame({x + (slot - kFeatureSide) / 2, top, kFeatureSide, kFeatureSide});
        // Six slots leave a long label no room to spare: it may reach a little into its neighbours', whose
        // labels are centred and shorter.
        feature->label->setFrame(
            {x - kLabelSpill, top + kFeatureSide + 6, slot + 2 * kLabelSpill, kLabelHeight});
        x += slot;
    }
    // A hidden keyboard keeps its old frame here, while the marks menu is placed whenever it
    // exists.
    if (m_keyboardView && !m_keyboardView->isHidden()) {
        m_keyboardView->setFrame(keyboardFrame());
    }
    if (m_faceMarkMenuView) {
        m_faceMarkMenuView->setFrame(faceMarkMenuFrame());
    }
    // The controller is told last, when the frames are final. Keyboard and marks menu lie over
    // this area and do not make it smaller.
    const QRectF visible = m_visiblePortionView->frame();
    m_controller->viewDidLayoutSubviews({visible.x(), visible.y(), visible.width(), visible.height()});
}

std::int64_t PlayCubeScreen::_userAsset(MeteredFeature feature) const {
    // Read from the store each time; the screen keeps no credit of its own that could fall out of
    // step.
    return UserAssets::shared()->credit(feature);
}

// Stores the credit and then shows it. The credit host's callback goes to showCreditOnBadge alone,
// so it writes nothing to the store.
void PlayCubeScreen::set_userAsset(MeteredFeature feature, std::int64_t credit) {
    UserAssets::shared()->setCredit(feature, credit);
    showCreditOnBadge(feature, credit);
}

void PlayCubeScreen::showCreditOnBadge(MeteredFeature feature, std::int64_t credit) {
    const PlayCredit& c = playCredit(feature);
    foundation::logLine(c.setterLog + std::to_string(credit));
    const std::weak_ptr<ui::Screen> weak = weak_from_this();
    // The badge changes on a later pass of the main loop, not before this returns. The screen is
    // held weakly meanwhile, so a waiting change does not keep a replaced screen alive.
    foundation::RunLoop::main().post([weak, button = c.button, credit] {
        const auto self = std::static_pointer_cast<PlayCubeScreen>(weak.lock());
        if (!self)
            return;
        // A credit of 3 shows as "3"; a credit of 0 takes the text away instead of showing a zero.
        if (FeatureButton* feature = self->featureButton(button))
            feature->button->setBadgeText(credit == 0 ? std::nullopt : std::optional(std::to_string(credit)));
    });
}

void PlayCubeScreen::showBadgesAtLoad() {
    // Metered features are free while ads are off, so no credit is shown.
    if (!GAD_Network_Ads::GAD_AD_ENABLED_GLOBALLY()) {
        for (const PlayCredit& c : playCredits)
            if (FeatureButton* feature = featureButton(c.button))
                feature->button->setBadgeTextHidden(true);
        return;
    }
    // Each credit is stored back unchanged, so that the first showing takes the same path, log
    // line included, as later changes.
    for (const PlayCredit& c : playCredits)
        set_userAsset(c.metered, _userAsset(c.metered));
}

// Finds the feature's credit and lets the gate decide whether `perform` runs. The action receives
// the spend function and calls it when the feature has done its work; the 2D view, for one, does
// so after its slide.
void PlayCubeScreen::meteredFeatureGate(PlayMeteredFeature feature,
                                        std::function<void(std::function<void()>)> perform) {
    RewardedCreditGate::request(
        playCredit(feature).metered, m_creditHost,
        [perform = std::move(perform)](RewardedCreditGate::SpendCredit spend) { perform(std::move(spend)); });
}

// Runs the scramble behind the interstitial when one is due, or else at once, before this returns.
// Callers therefore must not count on the scramble being either finished or still to come.
void PlayCubeScreen::interstitialBeforeScramble(std::function<void()> scramble) {
    if (!GAD_Network_Ads::SHOULD_SHOW_INTERSTITIAL_AD_GAME_START()) {
        scramble();
        return;
    }
    foundation::logLine("GAD:: presentGADInterstitial(AD_INTERSTITIAL_START_NEW_GAME)...");
    FullScreenAdLoaders::shared().presentGADInterstitial_objcFromVC(
        GAD_Network_Ads::AD_INTERSTITIAL_START_NEW_GAME(), *this,
        [scramble = std::move(scramble)](bool success) {
            foundation::logLine(
                std::string("GAD:: presentGADInterstitial(AD_INTERSTITIAL_START_NEW_GAME)! success=") +
                (success ? "True" : "False"));
            // Called whatever the result, so an interstitial that could not be shown does not stop
            // the game from starting.
            scramble();
        });
}

void PlayCubeScreen::viewDidAppear(bool) {
    // Relies on viewDidLoad having made the controller, as viewWillDisappear does; the two notice
    // handlers below test for it.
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

// The menu keeps this screen to come back to; the screen changes at once and the flip runs over it.
void PlayCubeScreen::buttonShowMenu_Clicked() {
    const auto menu = PlayMainMenu::shared();
    if (!menu) {
        foundation::logLine("PlayCubeScreen:: no main menu to go to");
        return;
    }
    // Named again at each visit to the menu, so the screen kept is the one being left and not
    // merely the last one loaded.
    menu->setCurrentPlayCubeVC(self());
    _transitionFromViewController(this, menu->menuScreen(), true, ui::Transition::FlipFromLeft);
}

void PlayCubeScreen::_transitionFromViewController(ui::Screen*, const std::shared_ptr<ui::Screen>& to,
                                                   bool animated, ui::Transition animationOptions) {
    // Prefers the application's window and falls back to the one this screen is in. With neither,
    // nothing changes. The screen being left is not needed, because setting the root replaces it.
    const auto window = ui::applicationWindow();
    ui::Window* target = window ? window.get() : this->window();
    if (target) {
        target->setRootScreen(to, animated ? animationOptions : ui::Transition::None);
    }
}

void PlayCubeScreen::buttonShowGameSettings_Clicked() {
    auto settings = ui::ScreenFactory::shared().makeInitial("GameSettingsVC");
    // The settings screen comes from the factory by name; when the factory gives none, a short
    // note is shown and the game stays as it was.
    if (!settings) {
        showTextOverlay(foundation::localized("The settings are not available yet."), kNoteSeconds);
        return;
    }
    present(settings, true, GameSettingsVCPresentationController(settings, self()).presentation());
}

// Loads the interstitials ahead of use, among them the one interstitialBeforeScramble presents,
// and then asks for the banner. The load results are ignored, since the empty argument leaves no
// one to tell. With ads off nothing is requested.
void PlayCubeScreen::ATT_authorizationDidComplete_() {
    foundation::logLine("PlayCubeViewController:: _ATT_authorizationDidComplete()!");
    if (!GAD_Network_Ads::GAD_AD_ENABLED_GLOBALLY()) {
        return;
    }
    for (const std::string& unit :
         {GAD_Network_Ads::AD_INTERSTITIAL_WILL_START_NEW_GAME(),
          GAD_Network_Ads::AD_INTERSTITIAL_START_NEW_GAME(), GAD_Network_Ads::AD_INTERSTITIAL_GAME_OVER()}) {
        FullScreenAdLoaders::shared().loadGAD_Interstitial_objc(unit, {});
    }
    m_bannerArea->requestAd();
}

// The settings' changes, passed on to the scene.

void PlayCubeScreen::sceneBackgroundDidChange(const QImage& image) {
    // Before a scene has been made, or after it has gone, the change is dropped, here and in the
    // handlers below. For the background nothing is lost, as a scene made later reads it from the
    // settings itself.
    if (const auto scene = m_gameScene.lock()) {
        scene->setSceneBackground(image);
    }
}

void PlayCubeScreen::sceneFloorBackgroundVisibleDidChange(bool visible) {
    if (const auto scene = m_gameScene.lock()) {
        scene->sceneFloorBackgroundVisible(visible);
    }
}

// The controller's own zoom stays as it is: the next pinch starts from it.
void PlayCubeScreen::cubeZoomDidChange(float zoom) {
    if (const auto scene = m_gameScene.lock()) {
        scene->setCubeZoom(zoom);
    }
}

void PlayCubeScreen::cubeOrientationDidChange(ZZVector3f eulerAngles) {
    if (const auto scene = m_gameScene.lock()) {
        scene->setCubeOrientation({eulerAngles.x, eulerAngles.y, eulerAngles.z});
    }
}

void PlayCubeScreen::automaticallyDeviceOrientsToZeroAnglesDidChange(bool enabled) {
    if (const auto scene = m_gameScene.lock()) {
        scene->setAutomaticallyDeviceOrientsToZeroAngles(enabled);
    }
}

// Without a motion sensor starting does nothing: the scene finds nothing to follow.
void PlayCubeScreen::rotatingCubeWithPhoneDidChange(bool enabled) {
    if (const auto scene = m_gameScene.lock()) {
        // Acts on the running scene at once. The controller has its own way to read the same
        // setting, through the rotatingCubeWithPhone service.
        enabled ? scene->startDisplayLinkUpdate() : scene->stopDisplayLinkUpdate();
    }
}

// Read at every drag start.
void PlayCubeScreen::wideMoveEnablingDidChange(bool) {}

void PlayCubeScreen::physicallyBasedLightingDidChange(bool enabled) {
    if (const auto scene = m_gameScene.lock()) {
        scene->setUsesPhysicallyBasedLighting(enabled);
    }
}

void PlayCubeScreen::cubieStyleOfBlackEdgedDidChange(bool blackEdged) {
    if (const auto scene = m_gameScene.lock()) {
        scene->setCubieStyleOfBlackEdged(blackEdged);
    }
}

void PlayCubeScreen::panDidFire(ui::PanGesture& gesture) {
    // Location, translation and velocity are all measured in the scene view, the same coordinates
    // in which the controller gets the bounds and the free area.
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
        // The first factor was set aside before the controller's call, and is applied to what that
        // call leaves in `scale`. With a base of 1.5 there and a first factor of 1.1, the result
        // is 1.65.
        scale *= factorSoFar;
        // Written back because the changed events below pass the gesture's own scale on as it is;
        // without this the next one would start from the bare factor and the cube would jump.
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
        // A cancelled pinch is reported as well, so the controller hears the end of each one.
        m_controller->cubeZoomingPinchGestureRecognizerFired(PlayPinchState::Cancelled, scale);
        break;
    }
}

PlayViewRect PlayCubeScreen::sceneViewBounds() const {
    const QRectF b = m_scnView->bounds();
    // The origin is set to zero, so the rectangle is in the scene view's own coordinates, like the
    // gesture points.
    return {0, 0, b.width(), b.height()};
}

void PlayCubeScreen::setButtonEnabled(PlayButton button, bool enabled) {
    // Sets the button, icon and label together. The icon is tinted from the stored plain picture,
    // so turning a button off and on many times does not lay one tint over another.
    FeatureButton* feature = featureButton(button);
    const foundation::Color tint =
        enabled ? GameResource::buttonTintColor() : GameResource::buttontTintColorDisabled();
    feature->button->setEnabled(enabled);
    // The 2D view's icon keeps its colours, which tell whether the view is shown; only its label dims.
    if (button == PlayButton::CubeIn2D) {
        feature->label->setTextColor(tint);
        return;
    }
    const QImage tinted = imageTintedWithColor(feature->icon, tint);
    feature->button->setImage(tinted);
    // The same picture for the disabled state, so that the button does not fade it on top of the tint:
    // icon and label show the same grey.
    feature->button->setImage(tinted, ui::Control::Disabled);
    feature->label->setTextColor(tint);
}

void PlayCubeScreen::setCubeIn2DButtonShowing(bool showing) {
    const QImage& plain = m_button_showHideCubeIn2D.icon;
    // Grey means the view is shown and the next press hides it. Both looks start from the stored
    // icon, so they can alternate freely.
    m_button_showHideCubeIn2D.button->setImage(showing ? imageTintedWithColor(plain, kLightGray) : plain);
}

void PlayCubeScreen::setScrambleButtonScrambled(bool scrambled) {
    if (scrambled) {
        // The pulse repeats without end, so it has to be removed by its key once the cube is
        // scrambled.
        m_buttonScramleCubes->imageView().layer().removeAnimation(kScramblePulseKey);
        // Dims the picture the button has now, unlike the feature buttons, which start from a
        // stored one; the other branch loads the shipped icon again for the next game.
        m_buttonScramleCubes->setImage(imageTintedWithColor(
            m_buttonScramleCubes->imageForState(ui::Control::Normal), kScrambledDimming));
    } else {
        m_buttonScramleCubes->setImage(icon("icon_scramble.png"));
    }
}

void PlayCubeScreen::animateScrambleButton() {
    // Grows from 0.8 to 1.2 in a quarter of a second and shrinks back in the next, so one beat
    // takes half a second. It goes on until setScrambleButtonScrambled(true) removes it.
    auto pulse = ui::Animation::basic(ui::keypath::scale, 0.8, 1.2, 0.25);
    pulse.autoreverses = true;
    pulse.repeatCount = ui::Animation::repeatForever;
    m_buttonScramleCubes->imageView().layer().addAnimation(std::move(pulse), kScramblePulseKey);
}

void PlayCubeScreen::popUndoButton() {
    popImageOf(*m_buttonUndo.button);
}

void PlayCubeScreen::popImageOf(ui::Button& button) {
    // Added without a key, unlike the scramble pulse, as nothing here has to stop this short
    // growth from 1.0 to 1.5.
    button.imageView().layer().addAnimation(ui::Animation::basic(ui::keypath::scale, 1.0, 1.5, 0.1));
}

void PlayCubeScreen::tapTouchSpotAtCentreOf(const ui::View& view) {
    // The centre is given in the superview's coordinates and must be moved into the scene view's.
    // With the bottom bar at y 700, the Undo button's centre at 44 in the bar becomes 744. The
    // view must already be in a superview.
    const QPointF centre = view.superview()->convert(view.center(), m_scnView.get());
    m_controller->gameScene().touchSpotTappedWithLocationInView({centre.x(), centre.y()});
}

void PlayCubeScreen::showTextOverlay(const std::string& text, double seconds) {
    // Not kept in m_overlay, so a note runs out by its own time and hideOverlay does not touch it.
    auto overlay = ui::Overlay::show(view(), ui::Overlay::Mode::Text, text);
    overlay->setName("overlay");
    overlay->hide(true, seconds);
}

void PlayCubeScreen::showSpinnerOverlay() {
    // Kept in m_overlay until turnSpinnerIntoTextOverlay or hideOverlay lets it go; no time limit
    // is set, so one of them has to follow.
    m_overlay = ui::Overlay::show(view(), ui::Overlay::Mode::Spinner);
    m_overlay->setName("overlay");
}

void PlayCubeScreen::turnSpinnerIntoTextOverlay(const std::string& text, double seconds) {
    // With no spinner on screen the text gets an overlay of its own, so the message is shown
    // either way.
    if (!m_overlay) {
        showTextOverlay(text, seconds);
        return;
    }
    m_overlay->setMode(ui::Overlay::Mode::Text);
    m_overlay->setText(text);
    m_overlay->hide(true, seconds);
    // From here the overlay hides by its timer. Letting go of it now keeps a later hideOverlay
    // from cutting the message short.
    m_overlay.reset();
}

void PlayCubeScreen::hideOverlay() {
    // Does nothing when no spinner is kept, so it may be called twice.
    if (m_overlay) {
        m_overlay->hide(true);
        m_overlay.reset();
    }
}

void PlayCubeScreen::presentAlert(const std::string& message, std::vector<PlayAlertAction> actions) {
    auto alert = std::make_shared<ui::Alert>(std::nullopt, message);
    // The buttons are added in the order given, without a title on the alert itself. Styles other
    // than cancel and destructive become the default one. The handlers are moved out of the list,
    // which is this function's own copy.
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
    // A plain cast, so the stopwatch's states and PlayStopWatchState must keep the same numeric
    // values; a state added to one has to be added at the same place in the other.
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
    // The order goes along as the event's one parameter, so usage can be told apart by cube size.
    services::AnalyticsSink::shared().logEvent(name, {{"numLayers", std::int64_t{numLayers}}});
}
