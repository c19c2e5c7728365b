/*
 * Shows the result of a solved game: the time, the move count and a 3D cube on which the game is
 * replayed. viewDidLoad() builds the views and the replay, and the first viewWillAppear() builds
 * the scene and the sequencer, takes the picture for sharing and starts the replay. From then on
 * GameWinReplay decides when an entry is due, TurnSequencer plays it on the scene, and its
 * completion brings the next one. Buttons, replay and sheet actions reach the screen through weak
 * pointers, so they do nothing once it is gone.
 */
#include "play/GameWinViewController.h"

#include "ads/FullScreenAdLoaders.h"
#include "ads/GAD_Network_Ads.h"
#include "controls/CustomMenuButton.h"
#include "engagement/AppStoreReviewHelper.h"
#include "platform/foundation/Localization.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/scene3d/SceneView.h"
#include "platform/scene3d/view/Scene3DView.h"
#include "platform/ui/Alert.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "play/GameScenePlayScene.h"
#include "play/GameWinReplay.h"
#include "play/GameWinTexts.h"
#include "play/MainMenuNavigationDelegate.h"
#include "play/PlayResources.h"
#include "play/StopWatch.h"
#include "play/TurnSequencer.h"
#include "scene/GameScene.h"

#include <QClipboard>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMimeData>
#include <QPainter>
#include <QPalette>

namespace {

// Picture pixels per unit of the view: a view of 400 by 800 gives a picture of 800 by 1600.
constexpr double snapshotScale = 2.0;
constexpr double buttonHeight = 52.0;
constexpr foundation::Color white{1, 1, 1, 1};
constexpr foundation::Color lightGrey{0.75, 0.75, 0.75, 1};
const foundation::Color playAgainColor = foundation::Color::fromRGBA255(46, 170, 80);
const foundation::Color newGameColor = foundation::Color::fromRGBA255(38, 110, 210);
// Behind the labels and behind the cube alike: the scene gets no background picture, only this colour.
const foundation::Color backdropColor = foundation::Color::fromRGBA255(14, 18, 44);

// One chooser for the whole program, made empty on first use. While it is empty, savePicture()
// opens the file dialog instead.
GameWinViewController::PictureFileChooser& pictureFileChooser() {
    static GameWinViewController::PictureFileChooser chooser;
    return chooser;
}

// Every entry turns its layers as a layer turn (a whole-cube entry names all of them), without guiding
// lines or an indication.
CubeTurn replayedTurn(const ZZRotationAction& entry) {
    // Works on a copy, so the recorded entry keeps its own flags and can be played again in the
    // next round. Emptying the guiding line nodes keeps those of the recorded game out of the
    // replayed turn.
    CubeTurn turn = entry.turn();
    turn.applyToLayer = true;
    turn.addGuidingLines = false;
    turn.showingRotationIndication = false;
    turn.guidingLineNodesGenerated = {};
    return turn;
}

bool darkInterfaceStyle() {
    // Lightness runs from 0 to 255, so a window colour in the lower half counts as dark.
    return QGuiApplication::palette().color(QPalette::Window).lightness() < 128;
}

// The title is the text to look up and is localized here, while the name is set as it stands.
std::shared_ptr<ui::Button> winButton(const char* name, const char* title, const foundation::Color& color) {
    auto button = std::make_shared<CustomMenuButton>(QRectF(), color);
    button->setName(name);
    button->setTitle(foundation::localized(title));
    button->setTitleColor(white);
    button->titleLabel().setFont(ui::boldSystemFont(18.0));
    return button;
}

} // namespace

GameWinViewController::GameWinViewController() = default;

// At this point the weak pointers to the screen can no longer be locked, so late callbacks end
// without touching it. Stopping the replay also cancels its waiting timer.
GameWinViewController::~GameWinViewController() {
    if (m_replay) {
        m_replay->stop();
    }
    foundation::NotificationCenter::defaultCenter().removeObserver(this);
}

// Affects every win screen, not one instance. Passing an empty function brings the file dialog
// back.
void GameWinViewController::setPictureFileChooser(PictureFileChooser chooser) {
    pictureFileChooser() = std::move(chooser);
}

void GameWinViewController::viewDidLoad() {
    loadPlayResources();
    view().setName("gameWin");
    view().setBackgroundColor(backdropColor);

    m_scnView = std::make_shared<scene3d::Scene3DView>();
    m_scnView->setName("scnView");
    view().addSubview(m_scnView);

    m_labelTimeInterval = std::make_shared<ui::Label>();
    m_labelTimeInterval->setName("labelTimeInterval");
    m_labelTimeInterval->setAlignment(ui::TextAlignment::Center);
    view().addSubview(m_labelTimeInterval);
    m_labelMoveSteps = std::make_shared<ui::Label>();
    m_labelMoveSteps->setName("labelMoveSteps");
    m_labelMoveSteps->setAlignment(ui::TextAlignment::Center);
    m_labelMoveSteps->setFont(ui::boldSystemFont(20.0));
    m_labelMoveSteps->setTextColor(white);
    view().addSubview(m_labelMoveSteps);

    m_buttonShare = winButton("buttonShare", "Share", newGameColor);
    m_buttonPlayAgain = winButton("buttonPlayAgain", "Play again", playAgainColor);
    m_buttonNewGame = winButton("buttonNewGame", "New game", newGameColor);
    // Makes a button handler from a member function. It holds the screen weakly because the screen
    // owns the buttons, and a strong pointer in a handler would keep both alive for ever. The cast
    // is needed since weak_from_this() gives the base class.
    const auto on = [weak = weak_from_this()](void (GameWinViewController::*action)()) {
        return [weak, action](ui::Control&) {
            if (const auto self = std::static_pointer_cast<GameWinViewController>(weak.lock())) {
                ((*self).*action)();
            }
        };
    };
    m_buttonShare->addAction(ui::ControlEvent::TouchUpInside,
                             on(&GameWinViewController::buttonShareWithPictureClicked));
    m_buttonPlayAgain->addAction(ui::ControlEvent::TouchUpInside,
                                 on(&GameWinViewController::buttonPlayAgainClicked));
    m_buttonNewGame->addAction(ui::ControlEvent::TouchUpInside,
                               on(&GameWinViewController::buttonNewGameClicked));
    for (const auto& button : {m_buttonShare, m_buttonPlayAgain, m_buttonNewGame}) {
        view().addSubview(button);
    }

    // The replay takes its own copy of the history here, so the history and the scramble index
    // must be set before the view loads; later changes to them do not reach it.
    m_replay = std::make_shared<GameWinReplay>(
        m_actionHistory, static_cast<long>(m_indexAfterCubesScrambled),
        [weak = weak_from_this()](const ZZRotationAction& entry, double duration,
                                  std::function<void()> done) {
            const auto self = std::static_pointer_cast<GameWinViewController>(weak.lock());
            // The sequencer exists only after the first viewWillAppear(). An entry turned away
            // here does not call done, and since the replay schedules its next step from done, the
            // chain rests until start() is called again.
            if (!self || !self->m_sequencer || self->m_sequencer->isPlaying()) {
                return;
            }
            self->m_sequencer->play(
                {stepsInOrder({TurnStep{replayedTurn(entry), TurnMotion::Animated, duration}}),
                 {},
                 {},
                 std::move(done)});
        },
        [label = std::weak_ptr(m_labelMoveSteps)](const std::string& text) {
            if (const auto steps = label.lock()) {
                steps->setText(text);
            }
        });
    // Gives the label its total before the first step. The shared picture is drawn before the
    // replay starts, so this is the text it shows.
    m_labelMoveSteps->setText(gameWinStepsText(m_replay->moves()));
    m_buttonShare->setHidden(true);
    AppStoreReviewHelper::increasePlayerSolveCubeCounter();
    AppStoreReviewHelper::checkAndRequestReview();
    m_gad_InterstitialAdGameOverShowed = false;

    const auto self = std::static_pointer_cast<GameWinViewController>(shared_from_this());
    auto& notices = foundation::NotificationCenter::defaultCenter();
    // Going to the background and coming back share one handler, which needs no knowledge of the
    // direction.
    for (const char* notice : {foundation::applicationWillEnterForegroundNotification,
                               foundation::applicationDidEnterBackgroundNotification}) {
        notices.addObserver(self, notice, &GameWinViewController::applicationDidChangeForegroundOrBackground);
    }
}

void GameWinViewController::viewDidLayoutSubviews() {
    const QRectF b = view().bounds();
    m_labelTimeInterval->setFrame({0, 36, b.width(), 56});
    m_labelMoveSteps->setFrame({0, 96, b.width(), 30});
    // Laid out from the bottom up. In a view of 400 by 800 the buttons start at 712 and the cube's
    // view runs from 130 to 688, which leaves a gap of 24.
    const double buttonsTop = b.height() - 36 - buttonHeight;
    // A view lower than 242 would give a negative height here, hence the floor of 0.
    m_scnView->setFrame({0, 130, b.width(), std::max(0.0, buttonsTop - 24 - 130)});
    // Margins of 24 on each side, up to a width of 420. For a view 400 wide this gives a width of
    // 352 from 24, two buttons of 168 and the second one at 208.
    const double width = std::min(b.width() - 48, 420.0);
    const double left = (b.width() - width) / 2;
    const double half = (width - 16) / 2;
    m_buttonNewGame->setFrame({left, buttonsTop, half, buttonHeight});
    m_buttonPlayAgain->setFrame({left + half + 16, buttonsTop, half, buttonHeight});
    m_buttonShare->setFrame({left, buttonsTop - buttonHeight - 16, width, buttonHeight});
    // A resized window frames the replayed cube again in the view's new size.
    if (m_gameScene) {
        m_scnView->layoutIfNeeded();
        m_gameScene->relayoutInScnViewVisibleFrame(m_scnView->bounds());
    }
}

void GameWinViewController::viewWillAppear(bool) {
    const std::string text = gameWinTimeText(m_timeIntervalElapsed);
    // gameWinTimeText() writes exactly one dot, before the tenths, so the search succeeds;
    // substr() would throw on a missing one. For 3723.4 seconds the text is "1: 02: 03.4", split
    // into "1: 02: 03" in large type and ".4" in small type.
    const std::size_t dot = text.find('.');
    // Read at each appearance, so a palette changed in the meantime counts the next time the
    // screen appears.
    const foundation::Color color = darkInterfaceStyle() ? lightGrey : white;
    m_labelTimeInterval->setRuns({
        {text.substr(0, dot), ui::makeFont(StopWatch::fontName, 32.0), color},
        {text.substr(dot), ui::makeFont(StopWatch::fontName, 18.0), color},
    });
    // The screen comes on screen again after a full-screen ad over it: its scene and replay are made once.
    if (m_gameScene) {
        return;
    }
    // The cube's view needs its frame now, because the set-up below fits the cube to that view's
    // bounds.
    view().layoutIfNeeded();
    const auto& sceneView = m_scnView->sceneView();
    auto turnScene = GameScenePlayScene::make(static_cast<int>(m_numLayers), sceneView);
    // The scene pointer is copied before the adapter is moved into the sequencer two steps on. The
    // screen keeps the GameScene for set-up, tilt and layout, and turns go through the sequencer.
    m_gameScene = turnScene->scene();
    m_sequencer = std::make_shared<TurnSequencer>(std::move(turnScene), foundation::RunLoop::main());
    sceneView->setScene(m_gameScene);
    m_gameScene->setCubeOrientation({0.34906584f, 0.0f, 0.0f});
    m_gameScene->setUsesPhysicallyBasedLighting(true);
    m_gameScene->setShowLogo(false);
    m_gameScene->background().contents = backdropColor;
    m_gameScene->setupSceneWithScnViewVisibleFrame(m_scnView->bounds(), sceneView, false);
    // The camera first: the set-up takes a picture through it.
    sceneView->setPointOfView(m_gameScene->cameraNode());
    // Called directly, so the picture is taken and the replay started before this method returns.
    // The early return above keeps this to once per screen.
    _gameScenedidSetup(*m_gameScene);
}

void GameWinViewController::_gameScenedidSetup(GameScene&) {
    // The size is in pixels, while the device pixel ratio lets the painter go on using the view's
    // own coordinates.
    QImage picture((view().bounds().size() * snapshotScale).toSize(), QImage::Format_ARGB32_Premultiplied);
    picture.setDevicePixelRatio(snapshotScale);
    // A new QImage has undefined contents, so it is filled before anything is drawn over it.
    picture.fill(Qt::black);
    {
        // The inner block ends the painter, and with it the drawing, before the picture is stored.
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        view().layer().renderInOwnCoordinates(painter);
    }
    m_snapshotImage = picture;
    m_buttonShare->setHidden(true);
    // Comes after the picture, so no replayed turn or step count can appear in it.
    m_replay->start();
}

void GameWinViewController::viewDidAppear(bool) {
    // The cube follows the tilt, whatever the rotate-with-device setting, from its set-up just before the
    // first appearance, and again after a full-screen ad that covered it.
    if (m_gameScene) {
        m_gameScene->startDisplayLinkUpdate();
    }
    // At most one ad request for each loaded view.
    if (!GAD_Network_Ads::SHOULD_SHOW_INTERSTITIAL_AD_GAME_OVER() || m_gad_InterstitialAdGameOverShowed) {
        return;
    }
    // Set before the request, because the screen appears again when the ad closes and would
    // otherwise ask for another. A failed ad is not tried again either.
    m_gad_InterstitialAdGameOverShowed = true;
    foundation::logLine("GAD:: presentGADInterstitial(AD_INTERSTITIAL_GAME_OVER)...");
    // The result is only logged; nothing on this screen waits for the ad or depends on its
    // success.
    presentFullScreenAdWhenAppeared(
        *this,
        [](ui::Screen& from, FullScreenAdLoaders::Completion done) {
            FullScreenAdLoaders::shared().presentGADInterstitial_objcFromVC(
                GAD_Network_Ads::AD_INTERSTITIAL_GAME_OVER(), from, std::move(done));
        },
        [](bool success) {
            foundation::logLine(
                std::string("GAD:: presentGADInterstitial(AD_INTERSTITIAL_GAME_OVER)! success=") +
                (success ? "YES" : "NO"));
        });
}

// Covered by a full-screen ad, the replay runs on behind it; replaced, it stops. The tilt stops either way:
// nothing follows the device for a cube nobody sees.
void GameWinViewController::viewWillDisappear(bool) {
    if (m_gameScene) {
        m_gameScene->stopDisplayLinkUpdate();
    }
    // In this code the replay is started only by the one-time set-up, so a stop here is final for
    // the screen.
    if (!presentedScreen() && m_replay) {
        m_replay->stop();
    }
}

// Also runs before the screen has first appeared, when there is no scene yet. The replay's timing
// is left alone.
void GameWinViewController::applicationDidChangeForegroundOrBackground() {
    if (m_gameScene) {
        m_gameScene->resetDeviceAttitude();
    }
}

// The share text is the sheet's message, and its title is left out. The handlers take no control
// argument, unlike those of the buttons, but hold the screen weakly in the same way.
void GameWinViewController::buttonShareWithPictureClicked() {
    const std::string text = gameWinShareText(static_cast<int>(m_numLayers), m_timeIntervalElapsed);
    auto sheet = std::make_shared<ui::Alert>(std::nullopt, text);
    const std::weak_ptr<Screen> weak = weak_from_this();
    const auto act = [weak](void (GameWinViewController::*action)()) {
        return [weak, action] {
            if (const auto self = std::static_pointer_cast<GameWinViewController>(weak.lock())) {
                ((*self).*action)();
            }
        };
    };
    sheet->addAction({foundation::localized("Save picture..."), ui::AlertAction::Style::Default,
                      act(&GameWinViewController::savePicture)});
    sheet->addAction({foundation::localized("Copy picture"), ui::AlertAction::Style::Default,
                      act(&GameWinViewController::copyPicture)});
    sheet->addAction({foundation::localized("Cancel"), ui::AlertAction::Style::Cancel, {}});
    present(sheet, true, sheet->presentation());
}

void GameWinViewController::savePicture() {
    // A chooser that has been set replaces the dialog entirely. In both cases an empty name means
    // that no file was chosen, and the method ends without a message.
    QString file = pictureFileChooser()
                       ? pictureFileChooser()()
                       : QFileDialog::getSaveFileName(
                             nullptr, QString::fromStdString(foundation::localized("Save picture")),
                             "cube.png", "PNG (*.png)");
    if (file.isEmpty()) {
        return;
    }
    // "cube" becomes "cube.png", while "cube.PNG" stays as it is because case is ignored.
    if (!file.endsWith(".png", Qt::CaseInsensitive)) {
        file += ".png";
    }
    // The format is given explicitly, so the file is written as PNG whatever its name. A failure
    // is both logged and shown with the full path.
    if (!m_snapshotImage.save(file, "PNG")) {
        foundation::logLine("GameWinViewController:: could not save the picture to " + file.toStdString());
        auto alert = std::make_shared<ui::Alert>(foundation::localized("Could not save the picture"),
                                                 file.toStdString());
        alert->addAction({foundation::localized("OK"), ui::AlertAction::Style::Default, {}});
        present(alert, true, alert->presentation());
    }
}

void GameWinViewController::copyPicture() {
    // Not deleted here: the clipboard takes ownership in setMimeData(). Picture and text go in one
    // object, so that the program pasting can take whichever it supports.
    auto* data = new QMimeData;
    data->setImageData(m_snapshotImage);
    std::string text = gameWinShareText(static_cast<int>(m_numLayers), m_timeIntervalElapsed);
    // The line break is added together with the address, so without an address the text does not
    // end in an empty line.
    if (!AppStoreReviewHelper::storePageAddress().empty()) {
        text += "\n" + AppStoreReviewHelper::storePageAddress();
    }
    data->setText(QString::fromStdString(text));
    QGuiApplication::clipboard()->setMimeData(data);
}

// Leaves the change of screen to the delegate and passes this screen along as the one it starts
// from. Without a living delegate the click does nothing.
void GameWinViewController::buttonPlayAgainClicked() {
    if (const auto delegate = m_mainMenuNavigationDelegate.lock()) {
        delegate->domShowPlayCubeViewControllerWithNumLayers(static_cast<int>(m_numLayers), *this);
    }
}

// Hands over the same number of layers as a starting value for the choice, with the same rule for
// a delegate that has gone.
void GameWinViewController::buttonNewGameClicked() {
    if (const auto delegate = m_mainMenuNavigationDelegate.lock()) {
        delegate->doShowSelectGameRankViewControllerWithInitalNumLayers(static_cast<int>(m_numLayers), *this);
    }
}
