/*
 * Lets the player pick a cube order from a grid and hands the result to one completion handler.
 * Taps on the grid and calls from outside both go through setNumLayersSelected, which stores the
 * order and, once the grid exists, scrolls to its item and selects it. The grid is created in
 * viewDidLoad, so an order set earlier is only stored until viewWillAppear applies it. OK and
 * Cancel, by button or by key, end in the handler, which must be set beforehand for the choice to
 * reach anyone.
 */
#include "shell/SelectGameRankViewController.h"

#include "controls/CustomMenuButton.h"
#include "platform/foundation/Localization.h"
#include "platform/foundation/Log.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "shell/CubeRankCollectionViewCell.h"

namespace {

constexpr double margin = 16.0;
constexpr double titleHeight = 44.0;
constexpr double buttonHeight = 44.0;
constexpr double spacing = 12.0;
constexpr int columns = 3;
constexpr int rows = 3;
constexpr foundation::Color panelColor{0.10, 0.11, 0.18, 0.92};
constexpr foundation::Color okColor{0.20, 0.47, 0.96, 1.0};
constexpr foundation::Color cancelColor{0.35, 0.36, 0.42, 1.0};

// The sheet's panel: its fitting size is the size the three rows of orders and the buttons take.
class SheetView final : public ui::View {
public:
    QSizeF sizeThatFits(const QSizeF&) const override {
        using S = SelectGameRankViewController;
        // The width comes to 2 * 16 + 3 * 88 + 2 * 12 = 320. Seven orders at three a row leave one
        // over, hence the third row.
        const double width = 2 * margin + columns * S::cellWidth + (columns - 1) * spacing;
        const double grid = rows * S::cellHeight + (rows - 1) * spacing;
        // With a grid of 3 * 112 + 2 * 12 = 360, the height is 44 + 360 + 16 + 44 + 16 = 480.
        // viewDidLayoutSubviews divides the sheet by the same constants, so change the two
        // together.
        return {width, titleHeight + grid + margin + buttonHeight + margin};
    }
};

std::shared_ptr<ui::Button> sheetButton(const char* name, const char* title, const foundation::Color& color) {
    auto button = std::make_shared<CustomMenuButton>(QRectF(), color);
    button->setName(name);
    button->setTitle(foundation::localized(title));
    button->setTitleColor(foundation::Color{1, 1, 1, 1});
    button->titleLabel().setFont(ui::boldSystemFont(17.0));
    return button;
}

} // namespace

std::shared_ptr<ui::View> SelectGameRankViewController::loadView() {
    return std::make_shared<SheetView>();
}

void SelectGameRankViewController::viewDidLoad() {
    view().setName("selectGameRank");
    view().setBackgroundColor(panelColor);
    view().layer().setCornerRadius(8.0);
    view().setClipsToBounds(true);

    auto title = std::make_shared<ui::Label>();
    title->setName("selectGameRankTitle");
    title->setText(foundation::localized("New game"));
    title->setFont(ui::boldSystemFont(19.0));
    title->setTextColor({1, 1, 1, 1});
    title->setAlignment(ui::TextAlignment::Center);
    m_title = title;
    view().addSubview(title);

    m_cubeRankListDataSource = std::make_shared<CubeRanksList>();
    m_collectionViewCubeRanks = std::make_shared<ui::GridView>();
    m_collectionViewCubeRanks->setName("collectionViewCubeRanks");
    m_collectionViewCubeRanks->registerCell(CubeRankCollectionViewCell::reuseIdentifierName,
                                            [] { return std::make_shared<CubeRankCollectionViewCell>(); });
    m_collectionViewCubeRanks->setItemSize({cellWidth, cellHeight});
    m_collectionViewCubeRanks->setSpacing(spacing, spacing);
    m_collectionViewCubeRanks->setDataSource(m_cubeRankListDataSource);
    // The shared pointer is to the Screen base, which is no GridDelegate, so it is cast down to
    // this class first.
    m_collectionViewCubeRanks->setDelegate(
        std::dynamic_pointer_cast<SelectGameRankViewController>(shared_from_this()));
    view().addSubview(m_collectionViewCubeRanks);

    m_buttonOk = sheetButton("buttonOk", "OK", okColor);
    m_buttonCancel = sheetButton("buttonCancel", "Cancel", cancelColor);
    // The screen owns the buttons and they keep these actions, so a strong pointer here would form
    // a cycle and the screen would never be freed.
    const std::weak_ptr<Screen> weak = weak_from_this();
    m_buttonOk->addAction(ui::ControlEvent::TouchUpInside, [weak](ui::Control&) {
        if (const auto self = std::static_pointer_cast<SelectGameRankViewController>(weak.lock())) {
            self->buttonOkClicked();
        }
    });
    m_buttonCancel->addAction(ui::ControlEvent::TouchUpInside, [weak](ui::Control&) {
        if (const auto self = std::static_pointer_cast<SelectGameRankViewController>(weak.lock())) {
            self->buttonCancelClicked();
        }
    });
    view().addSubview(m_buttonOk);
    view().addSubview(m_buttonCancel);
}

void SelectGameRankViewController::viewDidLayoutSubviews() {
    const QRectF b = view().bounds();
    m_title->setFrame({margin, 0, b.width() - 2 * margin, titleHeight});
    const double buttonsTop = b.height() - margin - buttonHeight;
    // At the fitting height of 480 the buttons start at 420 and the grid gets 360, exactly its
    // three rows. Below a height of 120 the difference turns negative, so it is held at 0.
    m_collectionViewCubeRanks->setFrame(
        {0, titleHeight, b.width(), std::max(0.0, buttonsTop - margin - titleHeight)});
    // Three margins are taken off: left, right and between the buttons. A width of 320 gives (320
    // - 48) / 2 = 136 each.
    const double buttonWidth = (b.width() - 3 * margin) / 2;
    m_buttonCancel->setFrame({margin, buttonsTop, buttonWidth, buttonHeight});
    m_buttonOk->setFrame({2 * margin + buttonWidth, buttonsTop, buttonWidth, buttonHeight});
}

void SelectGameRankViewController::setNumLayersSelected(int numLayers) {
    m_numLayersSelected = numLayers;
    // Null until viewDidLoad has run; the stored number is then all that changes.
    if (m_collectionViewCubeRanks) {
        // The grid scrolls the item into its own bounds, so they must be laid out first.
        view().layoutIfNeeded();
        m_collectionViewCubeRanks->selectItem({0, CubeRanksList::indexOfCubeRank(numLayers)}, true,
                                              ui::GridView::ScrollPosition::Bottom);
    }
}

void SelectGameRankViewController::viewWillAppear(bool) {
    setNumLayersSelected(m_numLayersSelected);
}

void SelectGameRankViewController::didSelectItem(ui::GridView&, ui::GridIndex index) {
    setNumLayersSelected(CubeRanksList::cubeRankOfIndex(index.item));
}

void SelectGameRankViewController::buttonOkClicked() {
    foundation::logLine("SelectGameRankViewController:: numLayersSelected=" +
                        std::to_string(m_numLayersSelected));
    // The order is passed as last stored, 3 if nobody set or tapped one.
    if (m_completionHandler) {
        m_completionHandler(m_numLayersSelected);
    }
}

bool SelectGameRankViewController::keyPressed(ui::Key key) {
    if (key == ui::Key::Return) {
        buttonOkClicked();
        return true;
    }
    if (key == ui::Key::Escape) {
        buttonCancelClicked();
        return true;
    }
    return false;
}

void SelectGameRankViewController::buttonCancelClicked() {
    if (m_completionHandler) {
        // Zero goes only to the handler; m_numLayersSelected keeps its order.
        m_completionHandler(0);
    }
}
