/*
 * Builds the views of one row once and refills them each time the row is given an entry.
 * configure() copies the entry into the views and fields and ends by asking MoreAppListManager for
 * the album picture. The answer comes back through a callback, is posted to the main run loop and
 * is shown only if the row still wants that file name. The album button and its play mark stay
 * hidden until then. Taps on the two buttons are led back to the cell through the button's
 * superview, and each handler reports the tap to analytics after acting on it.
 */
#include "engagement/MyTableViewCell.h"

#include "engagement/MoreAppListManager.h"
#include "platform/foundation/Localization.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/RunLoop.h"
#include "platform/services/AnalyticsSink.h"
#include "platform/services/UrlOpener.h"
#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Overlay.h"

#include <QPainter>
#include <QPainterPath>

namespace {

using foundation::Color;
using foundation::localized;
using foundation::logLine;

const Color ink{1, 1, 1, 1};
const Color softInk{1, 1, 1, 0.7};
const Color freeGreen = Color::fromRGBA255(52, 199, 89);
const Color storeBlue = Color::fromRGBA255(10, 132, 255);

constexpr double iconSide = 64.0;
constexpr QSizeF albumSize{88.0, 50.0};

// A white triangle in a dark round mark, at twice its size in points.
QImage playMark() {
    // 64 pixels at a device pixel ratio of 2 make 32 points, the size layoutSubviews() gives the
    // mark.
    constexpr int side = 64;
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(255, 255, 255), 2.5));
    p.setBrush(QColor(0, 0, 0, 140));
    p.drawEllipse(QRectF(2, 2, side - 4, side - 4));
    QPainterPath triangle;
    // The corners are at (25.6, 19.2), (46.1, 32) and (25.6, 44.8), so the triangle's centre of
    // mass is at x = 32.4, close to the middle of the circle.
    triangle.moveTo(side * 0.40, side * 0.30);
    triangle.lineTo(side * 0.72, side * 0.50);
    triangle.lineTo(side * 0.40, side * 0.70);
    triangle.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawPath(triangle);
    p.end();
    // Set only after painting: a painter started on an image with ratio 2 would scale its
    // coordinates, and the mark would be drawn twice as large and cut off.
    image.setDevicePixelRatio(2.0);
    return image;
}

// The cell of a control, which the control is inside while it can be pressed.
MyTableViewCell* cellOf(ui::Control& control) {
    // Gives null when the control has no superview or sits in some other view, so callers test the
    // result before use.
    return dynamic_cast<MyTableViewCell*>(control.superview());
}

} // namespace

// Creates the views and sets what stays the same for each entry: names, fonts, colours, fixed
// texts and actions. What depends on the entry is left to configure(), and frames are left to
// layoutSubviews().
MyTableViewCell::MyTableViewCell()
    : m_appImageView(std::make_shared<ui::ImageView>()), m_appNameLabel(std::make_shared<ui::Label>()),
      m_appDescriptionLabel(std::make_shared<ui::Label>()),
      m_appStoreLinkButton(std::make_shared<ui::Button>(ui::Button::Type::System)),
      m_appIsFreeLabel(std::make_shared<ui::Label>()), m_appVideoButton(std::make_shared<ui::Button>()),
      m_appVideoOverlayImageView(std::make_shared<ui::ImageView>()) {
    setName(reuseIdentifier);
    m_appImageView->setName("appImageView");
    m_appImageView->layer().setCornerRadius(14);
    m_appImageView->setClipsToBounds(true);
    m_appNameLabel->setName("appNameLabel");
    m_appNameLabel->setFont(ui::boldSystemFont(17));
    m_appNameLabel->setTextColor(ink);
    m_appDescriptionLabel->setName("appDescriptionLabel");
    m_appDescriptionLabel->setFont(ui::systemFont(13));
    m_appDescriptionLabel->setTextColor(softInk);
    m_appDescriptionLabel->setNumberOfLines(2);
    m_appIsFreeLabel->setName("appIsFreeLabel");
    m_appIsFreeLabel->setText(localized("FREE"));
    m_appIsFreeLabel->setFont(ui::boldSystemFont(11));
    m_appIsFreeLabel->setTextColor(ink);
    m_appIsFreeLabel->setAlignment(ui::TextAlignment::Center);
    m_appIsFreeLabel->setBackgroundColor(freeGreen);
    m_appStoreLinkButton->setName("appStoreLinkButton");
    m_appStoreLinkButton->setTitle(localized("Open store page"));
    m_appStoreLinkButton->setTitleColor(ink);
    m_appStoreLinkButton->setBackgroundColor(storeBlue);
    m_appStoreLinkButton->layer().setCornerRadius(15);
    // The action captures nothing and finds the cell from the pressed button, so the button, which
    // the cell owns, keeps no pointer back to it.
    m_appStoreLinkButton->addAction(ui::ControlEvent::TouchUpInside, [](ui::Control& button) {
        if (auto* cell = cellOf(button))
            cell->_openAppStorePage();
    });
    m_appVideoButton->setName("appVideoButton");
    m_appVideoButton->layer().setCornerRadius(6);
    m_appVideoButton->setClipsToBounds(true);
    m_appVideoButton->addAction(ui::ControlEvent::TouchUpInside, [](ui::Control& button) {
        if (auto* cell = cellOf(button))
            cell->_playAppVideo();
    });
    m_appVideoOverlayImageView->setName("appVideoOverlayImageView");
    m_appVideoOverlayImageView->setImage(playMark());
    m_appVideoOverlayImageView->setContentMode(ui::ContentMode::AspectFit);
    // The list names its element type because the views have different classes; each pointer is
    // converted to the common base. The play mark comes after the album button, whose frame it
    // lies within.
    for (const std::shared_ptr<ui::View>& child : std::initializer_list<std::shared_ptr<ui::View>>{
             m_appImageView, m_appIsFreeLabel, m_appNameLabel, m_appDescriptionLabel, m_appStoreLinkButton,
             m_appVideoButton, m_appVideoOverlayImageView})
        addSubview(child);
}

// Every field is written, also when the entry lacks a value, so nothing of an earlier entry
// remains in a reused row. loadAppAlbum() has to come last because it reads the album file name
// set here.
void MyTableViewCell::configure(const AppInfoItem& item) {
    m_appImageView->setImage(item.appImage.value_or(QImage()));
    m_appNameLabel->setText(item.appNameString.value_or(""));
    m_appDescriptionLabel->setText(item.appDescriptionString.value_or(""));
    m_appBundleID = item.appBundleID;
    m_appURL = item.appURL;
    // An entry that does not say whether it is free is treated as free and shows the badge.
    setAppIsFree(item.appIsFree.value_or(true));
    m_appAlbumFileName = item.appAlbumFileName;
    m_appVideoFileName = item.appVideoFileName;
    loadAppAlbum();
}

void MyTableViewCell::setAppIsFree(bool appIsFree) {
    m_appIsFree = appIsFree;
    m_appIsFreeLabel->setHidden(!appIsFree);
}

// Puts the row back into its state without an album before asking for the new one. A reused row
// therefore does not show the former entry's picture while the request runs, or at all when the
// new entry has no album.
void MyTableViewCell::loadAppAlbum() {
    m_appImageView->setContentMode(ui::ContentMode::AspectFit);
    m_appIsFreeLabel->layer().setCornerRadius(5);
    m_appIsFreeLabel->setClipsToBounds(true);
    m_appStoreLinkButton->imageView().setContentMode(ui::ContentMode::AspectFit);
    m_appVideoButton->setHidden(true);
    m_appVideoButton->setEnabled(false);
    m_appVideoOverlayImageView->setHidden(true);
    // The mark covers the middle of the album button; it takes no part in interaction, so that
    // presses there are meant for the button.
    m_appVideoOverlayImageView->setUserInteractionEnabled(false);
    if (!m_appAlbumFileName) {
        logLine(">> appAlbumFileName == nil");
        return;
    }
    logLine(">> Loading app alubum: " + *m_appAlbumFileName);
    _downloadAppAlbumImage(*m_appAlbumFileName);
}

// Starts a request that may outlast the row or the entry it shows. The callback therefore holds
// the cell weakly and carries the file name along, which albumArrived() compares with the current
// one.
void MyTableViewCell::_downloadAppAlbumImage(const std::string& fileName) {
    // Needs the cell to be owned by a shared pointer already; otherwise the weak pointer is empty
    // and the picture would be dropped.
    const std::weak_ptr<ui::View> weak = weak_from_this();
    MoreAppListManager::sharedInstance()->loadAppAlbumPicture(
        fileName, [weak, fileName](std::optional<QImage> picture) {
            // Without a picture the row stays as loadAppAlbum() left it, with the album button
            // hidden and disabled.
            if (!picture)
                return;
            // The views are changed from the main run loop, whichever thread the answer arrives
            // on. The weak pointer is locked only there, so a cell destroyed in the meantime is
            // skipped and a living one is kept until albumArrived() returns.
            foundation::RunLoop::main().post([weak, fileName, picture = std::move(*picture)] {
                if (const auto cell = std::static_pointer_cast<MyTableViewCell>(weak.lock()))
                    cell->albumArrived(fileName, picture);
            });
        });
}

// If the row was configured for a.png and then for b.png, a late a.png is dropped and b.png is
// shown. A row whose entry has no album has no file name, which equals no string, so late pictures
// are dropped there too.
void MyTableViewCell::albumArrived(const std::string& fileName, const QImage& picture) {
    // The row may show another entry by now; that entry's own request fills it.
    if (m_appAlbumFileName != fileName)
        return;
    m_appVideoButton->setImage(picture);
    m_appVideoButton->setHidden(false);
    m_appVideoButton->setEnabled(true);
    m_appVideoOverlayImageView->setHidden(false);
}

// The name is taken from the label, so it is the one the row shows. An empty name is reported as
// "n/a", a missing bundle ID as an empty string.
void MyTableViewCell::logTap(const std::string& event) {
    const std::string name = m_appNameLabel->text().empty() ? "n/a" : m_appNameLabel->text();
    services::AnalyticsSink::shared().logEvent(
        event, {{"appName", name}, {"appBundleID", m_appBundleID.value_or("")}});
}

// Without an address the tap does nothing and is not reported. With one it is reported even when
// canOpenURL() refuses the address and only a log line is written.
void MyTableViewCell::_openAppStorePage() {
    if (!m_appURL)
        return;
    if (services::canOpenURL(*m_appURL))
        services::UrlOpener::shared().openURL(*m_appURL);
    else
        logLine("MyTableViewCell:: not opening the store address " +
                m_appURL->toDisplayString().toStdString());
    logTap("AppUsage_MoreAppsDownloadOnAppStore");
}

// A tap has three outcomes: the video opens, its address cannot be built or opened and that is
// logged, or the entry has no video and a short notice appears. The tap is reported in all three.
void MyTableViewCell::_playAppVideo() {
    if (m_appVideoFileName) {
        // The desktop plays a promotional video in the browser, which streams it at its own pace.
        const auto& address = MoreAppListManager::sharedInstance()->address();
        // The list's address may not be known; that case leaves url empty and ends in the same log
        // line as an address that is refused.
        const std::optional<QUrl> url = address ? address->videoUrl(*m_appVideoFileName) : std::nullopt;
        if (url && services::canOpenURL(*url))
            services::UrlOpener::shared().openURL(*url);
        else
            logLine("MyTableViewCell:: no address to play the video " + *m_appVideoFileName);
    } else {
        ui::Overlay::show(*this, ui::Overlay::Mode::Text, localized("No video available"))
            ->hide(true, noVideoNoticeSeconds);
    }
    logTap("AppUsage_MoreAppsPlayAppVideo");
}

// Icon and texts are placed from the left edge and the album from the right, all within rowHeight
// (120). In a row 360 wide the texts start at x = 88 and are 260 wide, the store button spans 88
// to 238 and the album 260 to 348. Button and album keep clear of each other from a width of 338
// up.
void MyTableViewCell::layoutSubviews() {
    const double w = bounds().width();
    m_appImageView->setFrame({12, 12, iconSide, iconSide});
    // Centres the 46-wide badge under the icon: x = 12 + (64 - 46) / 2 = 21, and y from 86 to 106.
    m_appIsFreeLabel->setFrame({12 + (iconSide - 46) / 2, 12 + iconSide + 10, 46, 20});
    const double textX = 12 + iconSide + 12;
    m_appNameLabel->setFrame({textX, 10, w - textX - 12, 22});
    m_appDescriptionLabel->setFrame({textX, 32, w - textX - 12, 32});
    m_appStoreLinkButton->setFrame({textX, 78, 150, 30});
    const QRectF album(QPointF(w - 12 - albumSize.width(), 64), albumSize);
    m_appVideoButton->setFrame(album);
    m_appVideoOverlayImageView->setFrame(QRectF(album.center() - QPointF(16, 16), QSizeF(32, 32)));
}
