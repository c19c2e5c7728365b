/*
 * Builds, lays out and answers a dialog offering a rewarded ad, with its cross and check box drawn
 * in code. loadView creates the controls without frames, viewDidLoad finishes those that need an
 * existing view, and viewDidLayoutSubviews places them from the current bounds. Clicks on the two
 * buttons and the Escape and Return keys all end in answer(), which takes the completion handler
 * out of its field and passes it the choice together with the state of the check box.
 */
#include "ads/ConfirmWatchingAdVideoVC.h"

#include "controls/ImageEffects.h"
#include "controls/ZZButton.h"
#include "platform/foundation/Localization.h"
#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace {

using foundation::Color;

const Color panelColor = Color::fromRGBA255(30, 34, 56);
const Color white{1, 1, 1, 1};
const Color softWhite{1, 1, 1, 0.75};
const Color confirmColor = Color::fromRGBA255(255, 149, 0);

constexpr double closeSide = 36.0;
constexpr double iconSide = 88.0;
constexpr double checkSide = 26.0;
constexpr double confirmWidth = 200.0;
constexpr double confirmHeight = 50.0;

// Pictures at twice their size in points.
QImage canvas(double side) {
    // A side of 36 points gives 72 x 72 pixels. The fill is needed because a new QImage holds
    // uninitialised pixels, and the ratio is set before a painter opens the image, so the callers
    // draw in points.
    QImage image(int(side * 2), int(side * 2), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    image.setDevicePixelRatio(2.0);
    return image;
}

QImage crossImage() {
    QImage image = canvas(closeSide);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 3.0, Qt::SolidLine, Qt::RoundCap));
    // The strokes run between 10.8 and 25.2 of the 36 points, which leaves a margin around the
    // cross inside the clickable square.
    const double a = closeSide * 0.3;
    const double b = closeSide * 0.7;
    p.drawLine(QPointF(a, a), QPointF(b, b));
    p.drawLine(QPointF(b, a), QPointF(a, b));
    return image;
}

QImage checkBoxImage(bool ticked) {
    QImage image = canvas(checkSide);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // The inset of 2 leaves room for the outline: a pen 2 wide reaches 1 point beyond the box, so
    // with a side of 26 the drawing spans 1 to 25 and is not cut off.
    const QRectF box(2, 2, checkSide - 4, checkSide - 4);
    p.setPen(QPen(QColor(255, 255, 255), 2.0));
    p.setBrush(ticked ? QColor(255, 149, 0) : Qt::transparent);
    p.drawRoundedRect(box, 5, 5);
    if (ticked) {
        QPainterPath tick;
        // The tick's corners are fractions of the box, so it scales with checkSide. With a box 22
        // wide starting at 2, the first point is at x = 2 + 22 * 0.22 = 6.84.
        tick.moveTo(box.left() + box.width() * 0.22, box.top() + box.height() * 0.52);
        tick.lineTo(box.left() + box.width() * 0.43, box.top() + box.height() * 0.74);
        tick.lineTo(box.left() + box.width() * 0.80, box.top() + box.height() * 0.28);
        p.setPen(QPen(QColor(255, 255, 255), 3.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(tick);
    }
    return image;
}

std::shared_ptr<ui::Label> makeLabel(const std::string& name, const QFont& font, const Color& color) {
    auto label = std::make_shared<ui::Label>();
    label->setName(name);
    label->setFont(font);
    label->setTextColor(color);
    return label;
}

} // namespace

// The controls are held both by the view tree and by the members, because layout and answer() go
// on using them after this returns.
std::shared_ptr<ui::View> ConfirmWatchingAdVideoVC::loadView() {
    auto view = std::make_shared<ui::View>();
    view->setName("confirmWatchingAdVideo");
    view->setBackgroundColor(panelColor);

    m_imageView = std::make_shared<ui::ImageView>();
    m_imageView->setName("imageView");
    m_imageView->setContentMode(ui::ContentMode::AspectFit);

    m_labelViewAmountReward = makeLabel("labelViewAmountReward", ui::boldSystemFont(34), white);
    m_labelViewAmountReward->setAlignment(ui::TextAlignment::Center);

    m_labelView2 = makeLabel("labelView2", ui::systemFont(15), softWhite);
    m_labelView2->setAlignment(ui::TextAlignment::Center);
    m_labelView2->setNumberOfLines(0);
    m_labelView2->setText(foundation::localized("Watch a short ad to earn more."));

    m_checkBoxLabel = makeLabel("checkBoxLabel", ui::systemFont(15), white);
    m_checkBoxLabel->setText(foundation::localized("Don't ask me again"));

    m_buttonClose = std::make_shared<ui::Button>();
    m_buttonClose->setName("buttonClose");
    m_buttonClose->setImage(crossImage());
    // Weakly: the views may outlive the dialog.
    const std::weak_ptr<ui::Screen> weak = weak_from_this();
    // Turns a member function into a click action that does nothing once the dialog is gone. The
    // dialog must be owned by a shared_ptr before its view is loaded, otherwise the weak pointer
    // is empty and both buttons stay dead.
    const auto onDialog = [weak](void (ConfirmWatchingAdVideoVC::*action)()) {
        return [weak, action](ui::Control&) {
            if (const auto self = std::static_pointer_cast<ConfirmWatchingAdVideoVC>(weak.lock()))
                ((*self).*action)();
        };
    };
    m_buttonClose->addAction(ui::ControlEvent::TouchUpInside,
                             onDialog(&ConfirmWatchingAdVideoVC::buttonClose_didClick));

    m_checkBoxView = std::make_shared<ui::Button>();
    m_checkBoxView->setName("checkBoxView");
    m_checkBoxView->setImage(checkBoxImage(false));
    m_checkBoxView->setImage(checkBoxImage(true), ui::Control::Selected);
    // The button's selected state is the one record of the choice. The action works on the control
    // it is given and needs no pointer to the dialog, and answer() reads the state at the end.
    m_checkBoxView->addAction(ui::ControlEvent::TouchUpInside,
                              [](ui::Control& box) { box.setSelected(!box.isSelected()); });

    m_buttonConfirm = std::make_shared<ZZButton>();
    m_buttonConfirm->setName("buttonConfirm");
    m_buttonConfirm->setBackgroundColor(confirmColor);
    m_buttonConfirm->setTitleColor(white);
    m_buttonConfirm->setTitle(foundation::localized("Watch the ad"));
    m_buttonConfirm->addAction(ui::ControlEvent::TouchUpInside,
                               onDialog(&ConfirmWatchingAdVideoVC::buttonConfirm_didClick));

    // The list type is spelled out because the members point to different view classes, from which
    // no common element type could be deduced.
    for (const std::shared_ptr<ui::View>& child : std::initializer_list<std::shared_ptr<ui::View>>{
             m_imageView, m_labelViewAmountReward, m_labelView2, m_checkBoxView, m_checkBoxLabel,
             m_buttonConfirm, m_buttonClose}) {
        view->addSubview(child);
    }
    return view;
}

void ConfirmWatchingAdVideoVC::viewDidLoad() {
    // The cross is drawn as a shape and shown in the tint, white on the dark panel.
    m_buttonClose->setImage(imageTintedWithColor(m_buttonClose->imageForState(ui::Control::Normal), white));
    // Tinting needs the button and its picture from loadView, so it cannot run earlier.
    m_buttonClose->setTintColor(white);
    view().layer().setCornerRadius(8);
    view().setClipsToBounds(true);
}

void ConfirmWatchingAdVideoVC::viewDidLayoutSubviews() {
    const double w = view().bounds().width();
    const double h = view().bounds().height();
    // Everything keeps its place from the top; a short window squeezes the space above the button.
    m_buttonClose->setFrame({w - closeSide - 6, 6, closeSide, closeSide});
    m_imageView->setFrame({(w - iconSide) / 2, 30, iconSide, iconSide});
    m_labelViewAmountReward->setFrame({20, 124, w - 40, 42});
    m_labelView2->setFrame({20, 168, w - 40, 44});
    // The label takes its natural width up to w - 80, and the box, the gap of 8 and the label are
    // centred as one group. At the limit checkX is (w - 26 - 8 - (w - 80)) / 2 = 23, so the row
    // keeps at least 23 points on either side.
    const double checkLabelWidth = std::min(w - 80, m_checkBoxLabel->intrinsicContentSize().width());
    const double checkX = (w - checkSide - 8 - checkLabelWidth) / 2;
    // At the preferred height of 350 this is min(226, 230) = 226. Below 346 the second value wins:
    // at 340 the row sits at 220 and ends at 246, 18 above the confirm button at 264. Changing
    // confirmHeight or the button's bottom margin of 26 changes that gap.
    const double checkY = std::min(226.0, h - confirmHeight - 70);
    m_checkBoxView->setFrame({checkX, checkY, checkSide, checkSide});
    m_checkBoxLabel->setFrame({checkX + checkSide + 8, checkY, checkLabelWidth, checkSide});
    m_buttonConfirm->setFrame({(w - confirmWidth) / 2, h - confirmHeight - 26, confirmWidth, confirmHeight});
}

QSizeF ConfirmWatchingAdVideoVC::fittingSize(const QSizeF& target) const {
    // Width and height are limited separately, without keeping the proportions: a target of 400 x
    // 320 gives 300 x 320.
    return {std::min(preferredWidth, target.width()), std::min(preferredHeight, target.height())};
}

bool ConfirmWatchingAdVideoVC::keyPressed(ui::Key key) {
    // Other keys are reported as unhandled. Escape and Return count as handled even after the
    // dialog has answered, when answer() does nothing.
    if (key != ui::Key::Escape && key != ui::Key::Return) {
        return false;
    }
    answer(key == ui::Key::Return);
    return true;
}

void ConfirmWatchingAdVideoVC::buttonClose_didClick() {
    answer(false);
}

void ConfirmWatchingAdVideoVC::buttonConfirm_didClick() {
    answer(true);
}

void ConfirmWatchingAdVideoVC::answer(bool confirmed) {
    // One answer per dialog: a second click, or the other button during the dismissal, would ask for a
    // second ad.
    CompletionHandler handler = std::exchange(m_completionHandler, {});
    // The handler is empty when none was set or when it has already been used. Past this point the
    // buttons and the check box are needed, so the view must have been loaded.
    if (!handler)
        return;
    m_buttonClose->setEnabled(false);
    m_buttonConfirm->setEnabled(false);
    // The call comes last and goes through the local copy, so nothing of the dialog is touched
    // after it and the handler may release the dialog. The check box is reported for a refusal
    // too.
    handler(confirmed, m_checkBoxView->isSelected());
}
