// The play screen's move keyboard and face-mark menu: opening and closing them, and their keys.
#include "controls/ZZButtonWithBadge.h"
#include "platform/ui/Transaction.h"
#include "play/ActionKeyboardView.h"
#include "play/FaceMarksMenuView.h"
#include "play/GameScenePlayScene.h"
#include "play/PlayCubeScreen.h"

#include <algorithm>

namespace {

constexpr double kKeyboardAlpha = 0.85;
constexpr double kKeyboardMaximumWidth = 384.0;
constexpr double kKeyboardDuration = 0.15;
constexpr double kMenuAlpha = 0.6;
constexpr double kMenuDuration = 0.2;
constexpr double kPanelCornerRadius = 8.0;

} // namespace

// The panels are subviews of the screen's view, so the button's centre, given in its superview's
// coordinates, is converted to that view first. A centre at (200, 700) gives the frame (199.5,
// 699.5, 1, 1).
QRectF PlayCubeScreen::closedFrameAt(const ui::View& button) const {
    const QPointF centre =
        button.superview()->convert(button.center(), &const_cast<PlayCubeScreen*>(this)->view());
    return {centre.x() - 0.5, centre.y() - 0.5, 1, 1};
}

// MARK: - Move keyboard

QRectF PlayCubeScreen::keyboardFrame() const {
    const QRectF b = const_cast<PlayCubeScreen*>(this)->view().bounds();
    // Nine tenths of the view's width, up to the cap, and the height follows the width. A view 400
    // wide gives w = 360, h = 360 / 6 * 1.4 = 84 and a left edge at 20; from about 427 wide on, w
    // stays 384.
    const double w = std::min(0.9 * b.width(), kKeyboardMaximumWidth);
    const double h = w / 6 * 1.4;
    return {(b.width() - w) / 2, m_bottomContainerView->frame().top() - h - 10, w, h};
}

void PlayCubeScreen::button_showHideActionKeyboard() {
    // The keyboard is built on the first press and then kept: closing only hides it, so later
    // presses choose by isHidden().
    if (!m_keyboardView) {
        m_keyboardView = std::make_shared<ActionKeyboardView>();
        m_keyboardView->setActionKeyboardDelegate(m_controller);
        m_keyboardView->setAlpha(kKeyboardAlpha);
        m_keyboardView->setBackgroundColor(foundation::Color{0, 0, 0, 1});
        // On the screen's own view, above everything: it goes away with the screen.
        view().addSubview(m_keyboardView);
        _showKeyboardView();
        return;
    }
    if (m_keyboardView->isHidden()) {
        _showKeyboardView();
    } else {
        _dismissKeyboardView();
    }
    popImageOf(*m_buttonShowKeyboard.button);
    tapTouchSpotAtCentreOf(*m_buttonShowKeyboard.button);
}

void PlayCubeScreen::_showKeyboardView() {
    view().bringSubviewToFront(*m_keyboardView);
    m_keyboardView->setHidden(false);
    // Set outside the animation, so that the growth starts at the button and not at the frame left
    // from the last time.
    m_keyboardView->setFrame(closedFrameAt(*m_buttonShowKeyboard.button));
    const QRectF open = keyboardFrame();
    // The block captures the local frame by reference, so it has to run before animate returns.
    ui::animate(kKeyboardDuration, [&] { m_keyboardView->setFrame(open); });
}

void PlayCubeScreen::_dismissKeyboardView() {
    const QRectF closed = closedFrameAt(*m_buttonShowKeyboard.button);
    // The completion outlives this call, so it holds the keyboard weakly and does nothing if the
    // keyboard has gone by then.
    std::weak_ptr<ActionKeyboardView> keyboard = m_keyboardView;
    ui::animate(
        kKeyboardDuration, [&] { m_keyboardView->setFrame(closed); },
        [keyboard] {
            if (const auto view = keyboard.lock()) {
                view->setHidden(true);
            }
        });
}

// MARK: - Face-mark menu

QRectF PlayCubeScreen::faceMarkMenuFrame() const {
    const QRectF b = const_cast<PlayCubeScreen*>(this)->view().bounds();
    // In a view 400 by 800 the menu is 370 wide and 160 high, starting 5 below the top bar.
    return {15, m_topContainerView->frame().bottom() + 5, b.width() - 30, 0.2 * b.height()};
}

void PlayCubeScreen::button_showHideFaceMarksMenuView() {
    // Unlike the keyboard, the menu exists only while open: a null pointer means closed.
    if (m_faceMarkMenuView) {
        _dismissFaceMarkMenuView();
    } else {
        m_faceMarkMenuView = std::make_shared<FaceMarksMenuView>(
            [this](const std::shared_ptr<ZZFaceMark>& mark) { _showHideFaceMark(mark); },
            [this](const std::shared_ptr<ZZFaceMark>& mark) { _removeFaceMark(mark); });
        m_faceMarkMenuView->setBackgroundColor(foundation::Color{0, 0, 0, 1});
        m_faceMarkMenuView->setAlpha(kMenuAlpha);
        m_faceMarkMenuView->layer().setCornerRadius(kPanelCornerRadius);
        // Keeps the contents from showing outside the frame while it is still smaller than they
        // are.
        m_faceMarkMenuView->setClipsToBounds(true);
        m_faceMarkMenuView->setFrame(closedFrameAt(*m_buttonShowMarks.button));
        view().addSubview(m_faceMarkMenuView);
        m_faceMarkMenuView->setFaceMarks(m_playScene->scene()->faceMarks());
        const QRectF open = faceMarkMenuFrame();
        ui::animate(kMenuDuration, [&] { m_faceMarkMenuView->setFrame(open); });
    }
    popImageOf(*m_buttonShowMarks.button);
    tapTouchSpotAtCentreOf(*m_buttonShowMarks.button);
}

void PlayCubeScreen::_dismissFaceMarkMenuView() {
    // Forgotten at once, so that the next press opens a new one; it leaves the screen when it has shrunk.
    std::shared_ptr<FaceMarksMenuView> menu = std::exchange(m_faceMarkMenuView, nullptr);
    const QRectF closed = closedFrameAt(*m_buttonShowMarks.button);
    // The completion's own copy of the pointer keeps the menu alive until it has shrunk, since the
    // member is already null.
    ui::animate(
        kMenuDuration, [&] { menu->setFrame(closed); }, [menu] { menu->removeFromSuperview(); });
}

void PlayCubeScreen::_showHideFaceMark(const std::shared_ptr<ZZFaceMark>& faceMark) {
    // The flag is flipped first, and the scene is then given the new value: a mark with hidden
    // lines passes false, which shows them.
    faceMark->setGuidingLinesHidden(!faceMark->guidingLinesHidden());
    m_playScene->scene()->showHideGuidingLinesOfFaceMark(*faceMark, faceMark->guidingLinesHidden());
}

void PlayCubeScreen::_removeFaceMark(const std::shared_ptr<ZZFaceMark>& faceMark) {
    // The menu's list is not touched here; faceMarksDidChange() reloads it from the scene.
    m_playScene->scene()->removeFaceMarksAt(faceMark->faceIndexOriginal(), faceMark->cubeNode());
}

void PlayCubeScreen::faceMarksDidChange() {
    // With no menu open there is nothing to refresh, because opening one reads the scene's marks
    // afresh.
    if (m_faceMarkMenuView) {
        m_faceMarkMenuView->setFaceMarks(m_playScene->scene()->faceMarks());
    }
}

void PlayCubeScreen::touchesBegan(const ui::Touches& touches) {
    if (touches.empty()) {
        return;
    }
    // Only the first touch counts, taken in the same coordinates as the panels' frames.
    const QPointF at = touches.front()->locationIn(&view());
    // A closed keyboard still exists, hence the isHidden() test. The two panels are checked
    // separately, so one touch can close both.
    if (m_keyboardView && !m_keyboardView->isHidden() && !m_keyboardView->frame().contains(at)) {
        _dismissKeyboardView();
    }
    // A menu that lists marks stays until its button closes it.
    if (m_faceMarkMenuView && !m_faceMarkMenuView->frame().contains(at) &&
        m_playScene->scene()->faceMarks().empty()) {
        _dismissFaceMarkMenuView();
    }
}
