/*
 * Shows a screen with a scrolling list of other applications, a web-site button and a close
 * button. loadView() builds the views, then viewDidLoad() shows a loading text and asks the shared
 * MoreAppListManager for the list. The reply is posted to the main run loop, where listArrived()
 * either changes the status text or fills the table through reloadData() and asks for a layout.
 * Cells get their frames only in viewDidLayoutSubviews(), which uses their order in m_cells as the
 * row order.
 */
#include "engagement/MoreAppsListVC.h"

#include "engagement/MoreAppListManager.h"
#include "engagement/MyTableViewCell.h"
#include "platform/foundation/Localization.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/RunLoop.h"
#include "platform/services/AnalyticsSink.h"
#include "platform/services/UrlOpener.h"
#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/GradientLayer.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"

#include <QPainter>
#include <algorithm>

namespace {

using foundation::Color;
using foundation::localized;
using foundation::logLine;

const Color white{1, 1, 1, 1};
const Color softWhite{1, 1, 1, 0.75};

constexpr double margin = 16.0;
// Distance from the safe area's top edge to the table: the title starts 16 below that edge, and
// viewDidLayoutSubviews() takes the same 16 off again.
constexpr double topBarHeight = 72.0;
constexpr double bottomBarHeight = 84.0;

QImage closeCross() {
    constexpr int side = 56;
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::white, 4.0, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(side * 0.3, side * 0.3), QPointF(side * 0.7, side * 0.7));
    p.drawLine(QPointF(side * 0.7, side * 0.3), QPointF(side * 0.3, side * 0.7));
    p.end();
    // Set after the drawing, so the lines above are in pixels: the 56 pixel image then measures 28
    // by 28 points, and the strokes run from 16.8 to 39.2 pixels.
    image.setDevicePixelRatio(2.0);
    return image;
}

// The web-site address as its button shows it: the whole address without a trailing slash.
std::string websiteTitle(const QUrl& base) {
    std::string text = base.toString().toStdString();
    while (!text.empty() && text.back() == '/')
        text.pop_back();
    return text;
}

std::string describe(const AppsInfoList& list) {
    std::string text = "AppsInfoList(";
    for (const AppInfoItem& item : list.appsInfoItems)
        text += "\n\t\t" + item.appNameString.value_or("?") + " (" + item.appBundleID.value_or("?") + ")";
    return text + ")";
}

} // namespace

std::shared_ptr<ui::View> MoreAppsListVC::loadView() {
    auto view = std::make_shared<ui::View>();
    view->setName("moreAppsList");
    m_backdrop = ui::GradientLayer::make();
    m_backdrop->setColors({Color::fromRGBA255(16, 40, 64), Color::fromRGBA255(22, 20, 52)});
    view->layer().addSublayer(m_backdrop);

    m_titleLabel = std::make_shared<ui::Label>();
    m_titleLabel->setName("titleLabel");
    m_titleLabel->setText(localized("More Apps"));
    m_titleLabel->setFont(ui::boldSystemFont(24));
    m_titleLabel->setTextColor(white);
    m_titleLabel->setAlignment(ui::TextAlignment::Center);

    m_statusLabel = std::make_shared<ui::Label>();
    m_statusLabel->setName("statusLabel");
    m_statusLabel->setFont(ui::systemFont(16));
    m_statusLabel->setTextColor(softWhite);
    m_statusLabel->setAlignment(ui::TextAlignment::Center);
    m_statusLabel->setNumberOfLines(0);

    m_tableView = std::make_shared<ui::ScrollView>();
    m_tableView->setName("tableView");
    m_tableView->setBackgroundColor(Color{1, 1, 1, 0.08});

    // Through weak references: the views may outlive the screen.
    const std::weak_ptr<ui::Screen> weak = weak_from_this();
    // Turns a member function into a button action. The action holds the screen weakly, so a
    // button does not keep its own screen alive through a reference cycle.
    const auto onScreen = [weak](void (MoreAppsListVC::*action)()) {
        return [weak, action](ui::Control&) {
            // The locked pointer lasts for the whole call, so the screen survives its own action
            // even when closing it drops the other references.
            if (const auto self = std::static_pointer_cast<MoreAppsListVC>(weak.lock()))
                ((*self).*action)();
        };
    };
    m_buttonVisitWebsite = std::make_shared<ui::Button>(ui::Button::Type::System);
    m_buttonVisitWebsite->setName("buttonVisitWebsite");
    m_buttonVisitWebsite->setTitleColor(Color::fromRGBA255(120, 190, 255));
    m_buttonVisitWebsite->addAction(ui::ControlEvent::TouchUpInside,
                                    onScreen(&MoreAppsListVC::_buttonVisitWebsite_Clicked));
    m_buttonClose = std::make_shared<ui::Button>();
    m_buttonClose->setName("buttonClose");
    m_buttonClose->setImage(closeCross());
    m_buttonClose->addAction(ui::ControlEvent::TouchUpInside,
                             onScreen(&MoreAppsListVC::_buttonClose_Clicked));

    for (const std::shared_ptr<ui::View>& child : std::initializer_list<std::shared_ptr<ui::View>>{
             m_titleLabel, m_statusLabel, m_tableView, m_buttonVisitWebsite, m_buttonClose})
        view->addSubview(child);
    return view;
}

void MoreAppsListVC::viewDidLoad() {
    // The local pointer keeps the manager alive while the address reference below is in use.
    const auto manager = MoreAppListManager::sharedInstance();
    if (const auto& address = manager->address()) {
        m_buttonVisitWebsite->setTitle(websiteTitle(address->base()));
    } else {
        // Without a web site there is no address to show or open.
        logLine("MoreAppsListVC:: no web-site address is set");
        m_buttonVisitWebsite->setHidden(true);
    }
    m_tableView->setHidden(true);
    m_tableView->layer().setCornerRadius(8);
    m_tableView->setClipsToBounds(true);
    m_statusLabel->setText(localized("Loading..."));

    const std::weak_ptr<ui::Screen> weak = weak_from_this();
    // The completion runs at once on this thread when the list is held or no address is set,
    // otherwise on the manager's queue. Views belong to the main thread, so both cases go through
    // the main run loop. The weak reference lets the screen go away while a download is still
    // running.
    manager->loadAppInfoList([weak](const AppsInfoListReply& reply) {
        foundation::RunLoop::main().post([weak, reply] {
            if (const auto self = std::static_pointer_cast<MoreAppsListVC>(weak.lock()))
                self->listArrived(reply);
        });
    });
}

// Runs on the main thread and picks one of three end states. Failed and Empty leave the table
// hidden and the status label showing; only Listed swaps the two.
void MoreAppsListVC::listArrived(const AppsInfoListReply& reply) {
    if (!reply.succeeded()) {
        m_listState = ListState::Failed;
        m_statusLabel->setText(
            localized("The list of apps could not be loaded. Check your internet connection."));
        return;
    }
    logLine("MainMenuVC:: appInfoList loaded!\n\tappInfoList=" + describe(*reply.list));
    m_appsInfoList = *reply.list;
    // Reached when no web site is set as well as when the downloaded list names no app to show,
    // since both are answered with an empty list and not with a failure.
    if (m_appsInfoList->appsInfoItems.empty()) {
        m_listState = ListState::Empty;
        m_statusLabel->setText(localized("No other apps to show yet."));
        return;
    }
    m_listState = ListState::Listed;
    m_statusLabel->setHidden(true);
    m_tableView->setHidden(false);
    // A first value from the row count alone; the layout replaces it with the height that fits the
    // window.
    m_tableViewHeight = MyTableViewCell::rowHeight * tableView_numberOfRowsInSection();
    logLine("Reload tableView data...");
    reloadData();
    // The new cells have no frames yet, and the table's content size still counts the old rows, so
    // a layout has to follow.
    view().setNeedsLayout();
}

int MoreAppsListVC::numberOfSectionsInTableView() const {
    return m_appsInfoList ? 1 : 0;
}

int MoreAppsListVC::tableView_numberOfRowsInSection() const {
    const int rows = m_appsInfoList ? int(m_appsInfoList->appsInfoItems.size()) : 0;
    logLine(std::to_string(rows) + " rows in tableView!");
    return rows;
}

// Makes a cell for each row up front, with no reuse of cells that scroll out of sight. The old
// cells leave the content view first; otherwise they would remain there beside the new ones.
void MoreAppsListVC::reloadData() {
    for (const auto& cell : m_cells)
        cell->removeFromSuperview();
    m_cells.clear();
    const int rows = numberOfSectionsInTableView() == 0 ? 0 : tableView_numberOfRowsInSection();
    for (int row = 0; row < rows; ++row) {
        auto cell = tableView_cellForRowAtIndexPath(row);
        m_tableView->contentView().addSubview(cell);
        m_cells.push_back(cell);
    }
}

std::shared_ptr<MyTableViewCell> MoreAppsListVC::tableView_cellForRowAtIndexPath(int row) {
    // The list must be set before this is called; a row outside it makes at() throw.
    const AppInfoItem& item = m_appsInfoList->appsInfoItems.at(std::size_t(row));
    auto cell = std::make_shared<MyTableViewCell>();
    logLine("MoreAppsListVC:: cell for row " + std::to_string(row) + ": " + item.appNameString.value_or("?"));
    cell->configure(item);
    return cell;
}

void MoreAppsListVC::viewWillAppear(bool) {
    // Shown on every appearance: the screen is only ever opened over another one, and hiding the button
    // when it comes back (after the browser, say) would leave no way out.
    m_buttonClose->setHidden(false);
}

// Also runs before the list has arrived: with no cells the table gets height 0, and the other
// views are placed as usual.
void MoreAppsListVC::viewDidLayoutSubviews() {
    const QRectF b = view().bounds();
    m_backdrop->setFrame(b);
    const double top = view().safeAreaInsets().top + 16;
    // The title leaves 60 points free on both sides. The close button takes the part from 56 to 12
    // points before the right edge, so they do not overlap, and both are centred at top + 20.
    m_titleLabel->setFrame({60, top, b.width() - 120, 40});
    m_buttonClose->setFrame({b.width() - 12 - 44, top - 2, 44, 44});
    const double tableTop = top + topBarHeight - 16;
    // With height 800 and a top inset of 44, top is 60, tableTop is 116 and 800 - 116 - 84 leaves
    // 600. In a very short window the difference would be negative, so it stops at 0.
    const double available = std::max(0.0, b.height() - tableTop - bottomBarHeight);
    const double width = b.width() - 2 * margin;
    for (std::size_t row = 0; row < m_cells.size(); ++row)
        m_cells[row]->setFrame(
            {0, MyTableViewCell::rowHeight * double(row), width, MyTableViewCell::rowHeight});
    const double contentHeight = MyTableViewCell::rowHeight * double(m_cells.size());
    m_tableView->setContentSize({width, contentHeight});
    // As tall as the rows, unless the window is shorter.
    m_tableViewHeight = std::min(contentHeight, available);
    m_tableView->setFrame({margin, tableTop, width, m_tableViewHeight});
    logLine("fittedTableViewSize=(" + std::to_string(int(width)) + ", " + std::to_string(int(contentHeight)) +
            ")");
    m_statusLabel->setFrame({margin * 2, tableTop + 40, b.width() - margin * 4, 80});
    // The button starts 64 points above the bottom edge and is 44 high, which leaves 20 points
    // below it.
    m_buttonVisitWebsite->setFrame({margin, b.height() - bottomBarHeight + 20, b.width() - 2 * margin, 44});
}

void MoreAppsListVC::_buttonVisitWebsite_Clicked() {
    services::AnalyticsSink::shared().logEvent("AppUsage_buttonVisitWebsite_clicked", {});
    if (const auto& address = MoreAppListManager::sharedInstance()->address())
        services::UrlOpener::shared().openURL(address->base());
}

void MoreAppsListVC::_buttonClose_Clicked() {
    // The screen is closed through the one that presented it; without a presenter the tap does
    // nothing.
    if (const auto presenter = presentingScreen())
        presenter->dismiss(true);
}
