/*
 * Shows the catalogue of backgrounds as a grid and applies the choice made in it. The data source
 * and the delegate both turn an item number into a setting through GameBackgroundSettingHelper, so
 * a number means the same background when shown and when chosen. A choice is stored through the
 * helper first and then reported to the handler, which has to be set before the first selection.
 */
#include "shell/GameBackgroundCollectionView.h"

#include "model/GameBackgroundSettingHelper.h"
#include "platform/foundation/Check.h"

namespace {
constexpr double selectedBorderWidth = 3.0;
constexpr foundation::Color selectedBorderColor{0.9, 0.9, 0.9, 1.0};
} // namespace

GameBackgroundCollectionViewCell::GameBackgroundCollectionViewCell() {
    m_gameBackgroundImageView->setContentMode(ui::ContentMode::AspectFill);
    // AspectFill lets a picture of another shape reach beyond the view, so the overhang is cut
    // off.
    m_gameBackgroundImageView->setClipsToBounds(true);
    m_gameBackgroundImageView->setUserInteractionEnabled(false);
    m_gameBackgroundImageView->layer().setBorderWidth(selectedBorderWidth);
    // The border keeps its width from the start and only its colour comes and goes with the
    // selection; no colour means no visible frame.
    m_gameBackgroundImageView->layer().setBorderColor(std::nullopt);
    addSubview(m_gameBackgroundImageView);
}

void GameBackgroundCollectionViewCell::setSelected(bool selected) {
    ui::GridCell::setSelected(selected);
    m_gameBackgroundImageView->layer().setBorderWidth(selectedBorderWidth);
    m_gameBackgroundImageView->layer().setBorderColor(selected ? std::optional(selectedBorderColor)
                                                               : std::nullopt);
}

void GameBackgroundCollectionViewCell::layoutSubviews() {
    m_gameBackgroundImageView->setFrame(bounds());
}

int GameBackgroundCollectionViewDatasource::numberOfItems(ui::GridView&, int section) {
    foundation::detail::check(section == 0, "GameBackgroundCollectionViewDatasource: no section " +
                                                std::to_string(section) + " in the background picker");
    return GameBackgroundSettingHelper::numberOfPickerItems();
}

std::shared_ptr<ui::GridCell> GameBackgroundCollectionViewDatasource::cellForItem(ui::GridView& grid,
                                                                                  ui::GridIndex index) {
    // This cast is not checked at run time: the grid must have the identifier registered for
    // GameBackgroundCollectionViewCell and must return a cell, as it is used at once.
    auto cell = std::static_pointer_cast<GameBackgroundCollectionViewCell>(
        grid.dequeueReusableCell(GameBackgroundCollectionViewCell::reuseIdentifier, index));
    const GameBackgroundSetting setting = GameBackgroundSettingHelper::gameBackgroundSetting(index.item);
    cell->gameBackgroundImageView().setImage(GameBackgroundSettingHelper::backgroundImage(setting));
    return cell;
}

void GameBackgroundCollectionViewDelegate::didSelectItem(ui::GridView&, ui::GridIndex index) {
    const GameBackgroundSetting setting = GameBackgroundSettingHelper::gameBackgroundSetting(index.item);
    // Stored before the handler runs, so the handler already works with the new choice in place.
    GameBackgroundSettingHelper::setCurrentUserGameBackground(setting);
    // Calling an empty std::function would throw std::bad_function_call; the check names the
    // missing handler instead.
    foundation::detail::check(static_cast<bool>(m_backgroundItemSelectedHandler),
                              "GameBackgroundCollectionViewDelegate: no backgroundItemSelectedHandler");
    m_backgroundItemSelectedHandler(GameBackgroundSettingHelper::backgroundImage(setting));
}
