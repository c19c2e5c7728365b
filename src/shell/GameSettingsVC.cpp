/*
 * Builds the settings sheet in code and keeps its controls, the stored settings and the background
 * picker in step. The controls are made once in viewDidLoad, take their values from the settings
 * whenever the sheet is about to appear, and write changes straight back, so there is no separate
 * save step. Size and layout share one sum: naturalHeight says how tall the sheet wants to be, and
 * viewDidLayoutSubviews places the same rows in the height it gets. A tap recogniser stays on the
 * window's view while the sheet is up and closes it on a touch outside.
 */
#include "shell/GameSettingsVC.h"

#include "controls/ImageOrientation.h"
#include "controls/ZZCheckboxButton.h"
#include "controls/ZZCustomSlider.h"
#include "model/GameBackgroundSettingHelper.h"
#include "model/GameResource.h"
#include "model/GameSettings.h"
#include "model/SoundPlayUtility.h"
#include "platform/foundation/Localization.h"
#include "platform/foundation/Log.h"
#include "platform/services/Haptics.h"
#include "platform/ui/Alert.h"
#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/GridView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TapGesture.h"
#include "platform/ui/Window.h"
#include "scene/GameScene.h"
#include "shell/GameBackgroundCollectionView.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <sstream>

namespace {

using foundation::Color;
using foundation::localized;

constexpr double cornerRadius = 12.0;
// The phone's frosted panel tinted by white 0 at alpha 0.1; a desktop window has no frosting of what lies
// behind, so the panel is a dark glass of its own.
constexpr Color panelColor{0.06, 0.07, 0.11, 0.94};
constexpr Color textColor{1.0, 1.0, 1.0, 0.92};
constexpr Color accentColor = Color::fromRGBA255(10, 132, 255);
constexpr Color styleBorderColor{0.5, 0.5, 0.5, 1.0};
// The measures from here on are used both by naturalHeight and by viewDidLayoutSubviews. A row
// added or resized in one of the two must be added or resized in the other, or the grid, which
// takes the leftover height, gains or loses the difference.
constexpr double padding = 18.0;
constexpr double titleHeight = 52.0;
constexpr double closeSide = 36.0;
constexpr double rowHeight = 40.0;
constexpr double checkboxSide = 26.0;
constexpr double zoomLabelWidth = 72.0;
constexpr double captionHeight = 26.0;
constexpr double styleSide = 60.0;
constexpr double styleGap = 16.0;
constexpr double sectionGap = 10.0;
constexpr QSizeF thumbnailSize{52.0, 92.0};
constexpr double thumbnailSpacing = 8.0;
// Room for the selected thumbnail's frame.
constexpr double gridInset = 3.0;
constexpr double chooseHeight = 40.0;
// One row of thumbnails with its frame room above and below, 92 + 2 * 3 = 98. The 92 repeats the
// height in thumbnailSize and has to change with it.
constexpr double minimumGridHeight = 92.0 + 2 * gridInset;

// The sheet's root view, sized by the rule the sheet gives it.
class SheetView final : public ui::View {
public:
    std::function<QSizeF(const QSizeF&)> fitting;
    // Without a rule the view accepts the offered size unchanged.
    QSizeF sizeThatFits(const QSizeF& size) const override { return fitting ? fitting(size) : size; }
};

// One face of three by three stickers drawn as the scene draws them in a style.
QImage cubieStylePicture(bool blackEdged) {
    // Each sticker is drawn at 200 pixels, so the face is 600 pixels square and is scaled down
    // only when shown.
    constexpr int sticker = 200;
    constexpr int colours[3][3] = {{0, 1, 2}, {3, 4, 5}, {2, 0, 1}};
    QImage face(3 * sticker, 3 * sticker, QImage::Format_ARGB32_Premultiplied);
    // This dark fill is what shows through wherever the stickers leave a seam.
    face.fill(QColor::fromRgbF(0.1, 0.1, 0.1));
    QPainter painter(&face);
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            // A face index without a colour falls back to a default Color instead of failing.
            const Color colour = GameResource::UIColorForFaceIndex(colours[row][col]).value_or(Color{});
            const bool centre = row == 1 && col == 1;
            // The third argument is true for one sticker only, the middle one of the black-edged
            // face.
            const QImage image = GameScene::_imageForFaceMaterialOfColor(
                colour, Color{0.1, 0.1, 0.1, 1.0}, centre && blackEdged, nullptr, blackEdged);
            // Plain cubies meet at their chamfered edges, which show as thin dark seams.
            const int seam = blackEdged ? 0 : 6;
            // Half the seam is left on each side of a sticker. With a seam of 6 a plain sticker
            // starts 3 pixels in and is 194 wide, so neighbours stand 6 pixels apart; with a seam
            // of 0 the stickers touch.
            painter.drawImage(
                QRect(col * sticker + seam / 2, row * sticker + seam / 2, sticker - seam, sticker - seam),
                image);
        }
    }
    // The painter has to let go of the image before the image is changed and returned.
    painter.end();
    // 600 pixels over 60 units gives a ratio of 10, so the picture fills a button of styleSide
    // exactly. The ratio is set after the drawing so that the coordinates above stay in plain
    // pixels.
    face.setDevicePixelRatio(face.width() / styleSide);
    return face;
}

std::string describePoint(const QPointF& p) {
    std::ostringstream out;
    out << "(" << p.x() << ", " << p.y() << ")";
    return out.str();
}

std::string describeRect(const QRectF& r) {
    std::ostringstream out;
    out << "(" << r.x() << ", " << r.y() << ", " << r.width() << ", " << r.height() << ")";
    return out.str();
}

// The text is the English key and is translated here, so callers pass it untranslated. Long
// translations may shrink to 0.7 of the font size before they no longer fit.
std::shared_ptr<ui::Label> makeLabel(const std::string& text, const QFont& font) {
    auto label = std::make_shared<ui::Label>();
    label->setText(localized(text));
    label->setFont(font);
    label->setTextColor(textColor);
    label->setAdjustsFontSizeToFitWidth(true);
    label->setMinimumScaleFactor(0.7);
    label->setUserInteractionEnabled(false);
    return label;
}

// Works out the height at which the grid shows its items without scrolling. At width 400 the
// usable width is 400 - 36 - 6 = 358, and (358 + 8) / 60 gives 6 columns; 10 items then take 2
// rows, or 2 * 92 + 8 + 6 = 198. The spacing is added to the usable width because the last column
// needs none after it. At least one column is assumed, which also keeps the division by columns
// valid on a very narrow sheet.
double gridHeightFor(double width, int items) {
    const double usable = width - 2 * padding - 2 * gridInset;
    const int columns = std::max(1, static_cast<int>(std::floor((usable + thumbnailSpacing) /
                                                                (thumbnailSize.width() + thumbnailSpacing))));
    const int rows = (items + columns - 1) / columns;
    return rows * thumbnailSize.height() + std::max(0, rows - 1) * thumbnailSpacing + 2 * gridInset;
}

} // namespace

GameSettingsVC::GameSettingsVC() = default;

// Covers a sheet that is destroyed while its recogniser is still on the window. The recogniser's
// handler holds a plain pointer to this object, so it must not stay attached beyond this point.
GameSettingsVC::~GameSettingsVC() {
    if (const auto host = m_recognizerHost.lock(); host && m_tapGestureRecognizer) {
        host->removeGesture(*m_tapGestureRecognizer);
    }
}

std::shared_ptr<ui::View> GameSettingsVC::loadView() {
    auto view = std::make_shared<SheetView>();
    // The sheet takes the offered width and its natural height, but no more than the offered
    // height. If 680 is natural, an offer of 900 gives 680 and an offer of 600 gives 600, the grid
    // absorbing the loss. The rule holds a plain pointer to this controller, so the view must not
    // be measured after the controller is gone.
    view->fitting = [this](const QSizeF& target) {
        return QSizeF(target.width(), std::min(target.height(), naturalHeight(target.width())));
    };
    return view;
}

// Makes a label and box pair and appends it to m_rows. The order of the calls is therefore the
// order of the rows on the sheet, and the number of pairs feeds naturalHeight. The label ignores
// touches, so only the box itself toggles.
std::shared_ptr<ZZCheckboxButton> GameSettingsVC::addCheckbox(const char* name, const char* title,
                                                              void (GameSettingsVC::*action)()) {
    auto label = makeLabel(title, ui::systemFont(16));
    auto box = std::make_shared<ZZCheckboxButton>();
    box->setName(name);
    box->setContainerColor(accentColor);
    box->setCheckColor(Color{1, 1, 1, 1});
    box->setContainerFillsOnToggleOn(true);
    box->setCornerRadius(6.0);
    box->addAction(ui::ControlEvent::ValueChanged, [this, action](ui::Control&) { (this->*action)(); });
    m_visualEffectView->addSubview(label);
    m_visualEffectView->addSubview(box);
    m_rows.emplace_back(label, box);
    return box;
}

// Creates the controls but gives them no stored values; viewWillAppear does that and relies on the
// members set here being non-null.
void GameSettingsVC::viewDidLoad() {
    m_visualEffectView = std::make_shared<ui::View>();
    m_visualEffectView->setName("_visualEffectView");
    m_visualEffectView->layer().setCornerRadius(cornerRadius);
    m_visualEffectView->setClipsToBounds(true);
    m_visualEffectView->setBackgroundColor(panelColor);
    view().addSubview(m_visualEffectView);

    m_titleLabel = makeLabel("Settings", ui::boldSystemFont(20));
    m_visualEffectView->addSubview(m_titleLabel);
    m_buttonClose = std::make_shared<ui::Button>();
    m_buttonClose->setName("_buttonClose");
    m_buttonClose->setTitle("\u2715");
    m_buttonClose->setTitleColor(textColor);
    m_buttonClose->titleLabel().setFont(ui::boldSystemFont(18));
    m_buttonClose->setBackgroundColor(Color{1, 1, 1, 0.1});
    m_buttonClose->layer().setCornerRadius(closeSide / 2);
    m_buttonClose->addAction(ui::ControlEvent::TouchUpInside,
                             [this](ui::Control&) { _buttonClose_Clicked(); });
    m_visualEffectView->addSubview(m_buttonClose);

    // The box reads "Sound" while the stored flag means silence, so its state is the opposite of
    // the flag both when it is filled in and when it is changed.
    m_switchSoundOff = addCheckbox("switchSoundOff", "Sound", &GameSettingsVC::switchSoundOffChanged);
    m_switchWideMoveEnabled = addCheckbox("switchWideMoveEnabled", "Wide turns (4×4 and up)",
                                          &GameSettingsVC::switchWideMoveEnabled_valueChanged);
    m_switchCubeRotateWithPhone = addCheckbox("switchCubeRotateWithPhone", "Tilt the cube with the device",
                                              &GameSettingsVC::switchCubeRotateWithPhone_valueChanged);
    m_switchAutoRestoreCubeOrientation =
        addCheckbox("switchAutoRestoreCubeOrientation", "Level the cube when held still",
                    &GameSettingsVC::switchAutoRestoreCubeOrientation_valueChanged);
    m_switchShowingFloorBackground = addCheckbox("switchShowingFloorBackground", "Show the floor",
                                                 &GameSettingsVC::switchShowingFloorBackground_valueChanged);

    m_zoomLabel = makeLabel("Zoom", ui::systemFont(16));
    m_visualEffectView->addSubview(m_zoomLabel);
    m_sliderZoomCube = std::make_shared<ZZCustomSlider>();
    m_sliderZoomCube->setName("sliderZoomCube");
    m_sliderZoomCube->setMinimumTrackTintColor(accentColor);
    m_sliderZoomCube->setThumbSize(26.0);
    m_sliderZoomCube->setRange(0.0, 1.0);
    m_sliderZoomCube->addAction(ui::ControlEvent::ValueChanged,
                                [this](ui::Control&) { sliderZoomCube_valueChanged(); });
    m_visualEffectView->addSubview(m_sliderZoomCube);

    m_styleLabel = makeLabel("Cubies", ui::systemFont(16));
    m_visualEffectView->addSubview(m_styleLabel);
    // Both style buttons come from one loop. The flag is captured by value, so each button keeps
    // its own style after the loop has moved on.
    for (const bool blackEdged : {true, false}) {
        auto button = std::make_shared<ui::Button>();
        button->setName(blackEdged ? "_buttonItemCubeStyleBlackEdged_on"
                                   : "_buttonItemCubeStyleBlackEdged_off");
        button->setImage(cubieStylePicture(blackEdged));
        button->layer().setCornerRadius(6.0);
        button->addAction(ui::ControlEvent::TouchUpInside, [this, blackEdged](ui::Control&) {
            blackEdged ? _buttonItemCubeStyleBlackEdged_on_Clicked()
                       : _buttonItemCubeStyleBlackEdged_off_Clicked();
        });
        m_visualEffectView->addSubview(button);
        (blackEdged ? m_buttonItemCubeStyleBlackEdged_on : m_buttonItemCubeStyleBlackEdged_off) = button;
    }

    m_backgroundLabel = makeLabel("Background", ui::systemFont(16));
    m_visualEffectView->addSubview(m_backgroundLabel);
    m_collectionViewGameBackground = std::make_shared<ui::GridView>();
    m_collectionViewGameBackground->setName("_collectionViewGameBackground");
    m_collectionViewGameBackground->setItemSize(thumbnailSize);
    m_collectionViewGameBackground->setSpacing(thumbnailSpacing, thumbnailSpacing);
    m_collectionViewGameBackground->setContentInsets({gridInset, gridInset, gridInset, gridInset});
    m_collectionViewGameBackground->registerCell(GameBackgroundCollectionViewCell::reuseIdentifier, [] {
        return std::make_shared<GameBackgroundCollectionViewCell>();
    });
    m_collectionViewDataSource = std::make_shared<GameBackgroundCollectionViewDatasource>();
    m_collectionViewDelegate = std::make_shared<GameBackgroundCollectionViewDelegate>();
    // The handler touches only shared services and captures nothing, so it does not depend on the
    // sheet's lifetime.
    m_collectionViewDelegate->setBackgroundItemSelectedHandler([](const QImage& picture) {
        GameSettings::sharedInstance().setSceneBackground(picture);
        services::playHaptic(services::Haptic::NotificationSuccess);
    });
    m_collectionViewGameBackground->setDataSource(m_collectionViewDataSource);
    m_collectionViewGameBackground->setDelegate(m_collectionViewDelegate);
    m_visualEffectView->addSubview(m_collectionViewGameBackground);

    m_buttonChooseCustomBackbroundImage = std::make_shared<ui::Button>();
    m_buttonChooseCustomBackbroundImage->setName("_buttonChooseCustomBackbroundImage");
    m_buttonChooseCustomBackbroundImage->setTitle(localized("Choose a picture…"));
    m_buttonChooseCustomBackbroundImage->setTitleColor(Color{1, 1, 1, 1});
    m_buttonChooseCustomBackbroundImage->titleLabel().setFont(ui::boldSystemFont(16));
    m_buttonChooseCustomBackbroundImage->setBackgroundColor(accentColor);
    m_buttonChooseCustomBackbroundImage->layer().setCornerRadius(10.0);
    m_buttonChooseCustomBackbroundImage->addAction(ui::ControlEvent::TouchUpInside, [this](ui::Control&) {
        _buttonChooseCustomBackbroundImage_Clicked();
    });
    m_visualEffectView->addSubview(m_buttonChooseCustomBackbroundImage);
}

// Reads the settings afresh on each appearance, so changes made elsewhere while the sheet was away
// are picked up.
void GameSettingsVC::viewWillAppear(bool) {
    const GameSettings& settings = GameSettings::sharedInstance();
    m_sliderZoomCube->setValue(settings.cubeZoom());
    m_switchSoundOff->setOn(!SoundPlayUtility::isSoundOff());
    m_switchWideMoveEnabled->setOn(settings.wideMoveEnabled());
    m_switchShowingFloorBackground->setOn(settings.sceneFloorBackgroundVisible());
    m_switchCubeRotateWithPhone->setOn(settings.rotatingCubeWithPhone());
    m_switchAutoRestoreCubeOrientation->setOn(settings.automaticallyDeviceOrientsToZeroAngles());
    // Levelling only has a meaning while the cube follows the device, so its box can be used only
    // when that setting is on.
    m_switchAutoRestoreCubeOrientation->setEnabled(settings.rotatingCubeWithPhone());
    selectCurrentBackground();
    // The value passed is the stored one, so this call writes nothing and only draws the frame
    // round the current style.
    _cubieStyleOfBlackEdgeSetting_changed(settings.cubieStyleOfBlackEdged());
}

// The recogniser goes on the window's view because touches outside the sheet do not land in the
// sheet's own view. It is made once and attached again on each appearance.
void GameSettingsVC::viewDidAppear(bool) {
    if (!m_tapGestureRecognizer) {
        m_tapGestureRecognizer =
            std::make_shared<ui::TapGesture>([this](ui::Gesture&) { _tapGestureRecognizer_fired(); });
        // Touches still reach the controls beneath, so watching the whole window does not block
        // the sheet's own buttons.
        m_tapGestureRecognizer->setCancelsTouchesInView(false);
    }
    if (ui::Window* win = window()) {
        win->view().addGesture(m_tapGestureRecognizer);
        // The host is held weakly and remembered, so the recogniser can be taken off the same view
        // later, even if the sheet has left its window by then.
        m_recognizerHost = win->view().shared_from_this();
    }
    // Called for its side effect: the picker is made now, ahead of the first press.
    imagePicker();
}

void GameSettingsVC::viewWillDisappear(bool) {
    if (const auto host = m_recognizerHost.lock(); host && m_tapGestureRecognizer) {
        host->removeGesture(*m_tapGestureRecognizer);
    }
    // Clearing the host leaves the destructor nothing to remove a second time.
    m_recognizerHost.reset();
}

ui::ImagePicker& GameSettingsVC::imagePicker() {
    // Made on demand as well: the button may be pressed before the sheet has finished appearing.
    if (!m_imagePicker) {
        m_imagePicker = std::make_shared<ui::ImagePicker>();
        // shared_from_this needs this controller to be owned by a shared_ptr already, so the
        // picker cannot be requested from the constructor.
        m_imagePicker->setDelegate(std::static_pointer_cast<GameSettingsVC>(shared_from_this()));
        m_imagePicker->setMaximumPictureSide(GameBackgroundSettingHelper::customPictureMaximumSide);
    }
    return *m_imagePicker;
}

// Adds up the same blocks that viewDidLayoutSubviews stacks. With 5 checkbox rows, width 400 and
// 10 pictures the sum is 52 + 200 + 40 + 26 + 60 + 10 + 26 + 198 + 10 + 40 + 18 = 680.
double GameSettingsVC::naturalHeight(double width) const {
    return titleHeight + rowHeight * static_cast<double>(m_rows.size()) + rowHeight + captionHeight +
           styleSide + sectionGap + captionHeight +
           gridHeightFor(width, GameBackgroundSettingHelper::numberOfPickerItems()) + sectionGap +
           chooseHeight + padding;
}

// Stacks the blocks from top to bottom, with y as the top of the next one. Heights are fixed
// except for the grid's.
void GameSettingsVC::viewDidLayoutSubviews() {
    const QRectF b = view().bounds();
    const double W = b.width();
    m_visualEffectView->setFrame(b);
    m_titleLabel->setFrame({padding, 12, W - 2 * padding - closeSide, 28});
    // At width 400 the button runs from 354 to 390, nearer the edge than the padding, and the
    // title ends at 346, 8 short of it.
    m_buttonClose->setFrame({W - padding - closeSide + 8, 8, closeSide, closeSide});
    double y = titleHeight;
    for (const auto& [label, box] : m_rows) {
        label->setFrame({padding, y, W - 3 * padding - checkboxSide, rowHeight});
        // The box is centred in its row: (40 - 26) / 2 leaves 7 above and below.
        box->setFrame(
            {W - padding - checkboxSide, y + (rowHeight - checkboxSide) / 2, checkboxSide, checkboxSide});
        y += rowHeight;
    }
    m_zoomLabel->setFrame({padding, y, zoomLabelWidth, rowHeight});
    m_sliderZoomCube->setFrame(
        {padding + zoomLabelWidth, y + 2, W - 2 * padding - zoomLabelWidth, rowHeight - 4});
    y += rowHeight;
    m_styleLabel->setFrame({padding, y, W - 2 * padding, captionHeight});
    y += captionHeight;
    m_buttonItemCubeStyleBlackEdged_on->setFrame({padding, y, styleSide, styleSide});
    m_buttonItemCubeStyleBlackEdged_off->setFrame({padding + styleSide + styleGap, y, styleSide, styleSide});
    y += styleSide + sectionGap;
    m_backgroundLabel->setFrame({padding, y, W - 2 * padding, captionHeight});
    y += captionHeight;
    // The grid takes what remains once the gap, the button and the bottom padding are set aside.
    // At the natural height of 680 it starts at 414 and gets 680 - 414 - 68 = 198, just what
    // gridHeightFor asked for; at 600 it gets 118. It never goes below one row.
    const double gridHeight =
        std::max(minimumGridHeight, b.height() - y - sectionGap - chooseHeight - padding);
    m_collectionViewGameBackground->setFrame({padding, y, W - 2 * padding, gridHeight});
    y += gridHeight + sectionGap;
    m_buttonChooseCustomBackbroundImage->setFrame({padding, y, W - 2 * padding, chooseHeight});
}

// Marks the stored choice in the grid. The grid must already hold the item, so a new picture needs
// reloadData first.
void GameSettingsVC::selectCurrentBackground() {
    const auto indexPath = GameBackgroundSettingHelper::indexPathForCurrentUserGameBackgroundImage();
    m_collectionViewGameBackground->selectItem({indexPath.section, indexPath.item}, true,
                                               ui::GridView::ScrollPosition::Bottom);
}

void GameSettingsVC::_tapGestureRecognizer_fired() {
    // The point is in the sheet's own coordinates, which is why it is tested against bounds and
    // not against frame.
    const QPointF pt = m_tapGestureRecognizer->locationInView(&view());
    foundation::logLine("pt=" + describePoint(pt) + ", self.view.frame=" + describeRect(view().frame()));
    // While the file dialog or an alert is up, a touch outside the sheet belongs to them.
    if (view().bounds().contains(pt) || presentedScreen() ||
        (m_imagePicker && m_imagePicker->isPresented())) {
        return;
    }
    if (const auto presenter = presentingScreen()) {
        presenter->dismiss(true);
    }
}

// Closing goes through the presenting screen, so without one nothing happens.
void GameSettingsVC::_buttonClose_Clicked() {
    if (isBeingPresented() || presentingScreen()) {
        if (const auto presenter = presentingScreen()) {
            presenter->dismiss(true);
        }
    }
}

// Both keys are reported as handled whether or not there was a screen to dismiss; other keys are
// passed over.
bool GameSettingsVC::keyPressed(ui::Key key) {
    if (key != ui::Key::Escape && key != ui::Key::Return) {
        return false;
    }
    _buttonClose_Clicked();
    return true;
}

void GameSettingsVC::_userSettingChangedFeedback() {
    services::playHaptic(services::Haptic::ImpactDefault);
}

void GameSettingsVC::switchSoundOffChanged() {
    // Box on gives sound off = false, and box off gives true.
    SoundPlayUtility::setSoundOff(!m_switchSoundOff->on());
    _userSettingChangedFeedback();
}

void GameSettingsVC::switchWideMoveEnabled_valueChanged() {
    GameSettings::sharedInstance().setWideMoveEnabled(m_switchWideMoveEnabled->on());
    _userSettingChangedFeedback();
}

// The slider's range of 0 to 1 is stored as it stands, narrowed to float.
void GameSettingsVC::sliderZoomCube_valueChanged() {
    GameSettings::sharedInstance().setCubeZoom(static_cast<float>(m_sliderZoomCube->value()));
}

void GameSettingsVC::switchCubeRotateWithPhone_valueChanged() {
    const bool on = m_switchCubeRotateWithPhone->on();
    GameSettings::sharedInstance().setRotatingCubeWithPhone(on);
    m_switchAutoRestoreCubeOrientation->setEnabled(on);
    // Turning the tilt on also turns levelling on, and stores it here without relying on setOn to
    // raise a change event. Turning the tilt off only disables the levelling box and keeps its
    // value, so an earlier "off" for levelling lasts until the tilt is next switched on.
    if (on) {
        m_switchAutoRestoreCubeOrientation->setOn(true);
        GameSettings::sharedInstance().setAutomaticallyDeviceOrientsToZeroAngles(true);
    }
    _userSettingChangedFeedback();
}

void GameSettingsVC::switchAutoRestoreCubeOrientation_valueChanged() {
    GameSettings::sharedInstance().setAutomaticallyDeviceOrientsToZeroAngles(
        m_switchAutoRestoreCubeOrientation->on());
    _userSettingChangedFeedback();
}

void GameSettingsVC::switchShowingFloorBackground_valueChanged() {
    GameSettings::sharedInstance().setSceneFloorBackgroundVisible(m_switchShowingFloorBackground->on());
    _userSettingChangedFeedback();
}

void GameSettingsVC::_buttonItemCubeStyleBlackEdged_on_Clicked() {
    _cubieStyleOfBlackEdgeSetting_changed(true);
    _userSettingChangedFeedback();
}

void GameSettingsVC::_buttonItemCubeStyleBlackEdged_off_Clicked() {
    _cubieStyleOfBlackEdgeSetting_changed(false);
    _userSettingChangedFeedback();
}

// Serves both the style buttons and viewWillAppear. The comparison avoids storing a value that has
// not changed, while the frames are redrawn in either case, so exactly one button is framed
// afterwards.
void GameSettingsVC::_cubieStyleOfBlackEdgeSetting_changed(bool blackEdged) {
    GameSettings& settings = GameSettings::sharedInstance();
    if (settings.cubieStyleOfBlackEdged() != blackEdged) {
        settings.setCubieStyleOfBlackEdged(blackEdged);
    }
    ui::Layer& chosen =
        (blackEdged ? m_buttonItemCubeStyleBlackEdged_on : m_buttonItemCubeStyleBlackEdged_off)->layer();
    ui::Layer& other =
        (blackEdged ? m_buttonItemCubeStyleBlackEdged_off : m_buttonItemCubeStyleBlackEdged_on)->layer();
    chosen.setBorderColor(styleBorderColor);
    chosen.setBorderWidth(1.0);
    other.setBorderColor(std::nullopt);
    other.setBorderWidth(0.0);
}

void GameSettingsVC::_buttonChooseCustomBackbroundImage_Clicked() {
    imagePicker().present();
}

// Each failure returns before anything visible changes, so the old background and its mark in the
// grid remain.
void GameSettingsVC::imagePickerDidFinishPicking(ui::ImagePicker&, const ui::PickedImage& picked) {
    if (picked.originalImage.isNull()) {
        foundation::logLine("GameSettingsVC:: no picture picked: " + picked.problem);
        showAlert("Failed to load picture");
        return;
    }
    // The pixels are turned upright before saving, so the kept file needs no orientation of its
    // own.
    const QImage upright =
        fixedOrientation(picked.originalImage, imageOrientationFromTransformation(picked.orientation));
    // A picture that cannot be kept is not shown either: it would be gone at the next start while the
    // picker still marked the old choice.
    if (!GameBackgroundSettingHelper::customGameBackgroundPicturePicked(upright)) {
        showAlert("Failed to save picture");
        return;
    }
    // The order matters: the grid counts its items again before one is selected, and the scene
    // gets the picture as the helper now reports it.
    m_collectionViewGameBackground->reloadData();
    GameSettings::sharedInstance().setSceneBackground(
        GameBackgroundSettingHelper::currentUserGameBackgroundImage());
    selectCurrentBackground();
    view().setNeedsLayout();
}

// Cancelling keeps the current background and selection.
void GameSettingsVC::imagePickerDidCancel(ui::ImagePicker&) {}

// Takes the English key, as makeLabel does. While the alert is up, presentedScreen is set, so a
// touch outside the sheet does not close it.
void GameSettingsVC::showAlert(const std::string& message) {
    auto alert = std::make_shared<ui::Alert>(std::nullopt, localized(message));
    alert->addAction({localized("OK"), ui::AlertAction::Style::Default, {}});
    present(alert, true, alert->presentation());
}
