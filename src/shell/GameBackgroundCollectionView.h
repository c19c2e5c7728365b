#pragma once

#include "platform/ui/GridCell.h"
#include "platform/ui/GridView.h"
#include "platform/ui/ImageView.h"

#include <QImage>
#include <functional>
#include <memory>

// The settings sheet's background picker: one section listing the catalogue of backgrounds in picker order
// (the custom picture first when it exists, the gradients, the shipped pictures), the current one marked.

// A picture of one background; a selected cell has a white frame.
class GameBackgroundCollectionViewCell : public ui::GridCell {
public:
    static constexpr const char* reuseIdentifier = "GAME_BACKGROUND_CELL";

    GameBackgroundCollectionViewCell();

    ui::ImageView& gameBackgroundImageView() const { return *m_gameBackgroundImageView; }

    void setSelected(bool selected) override;
    void layoutSubviews() override;

private:
    std::shared_ptr<ui::ImageView> m_gameBackgroundImageView{std::make_shared<ui::ImageView>()};
};

class GameBackgroundCollectionViewDatasource : public ui::GridDataSource {
public:
    int numberOfSections(ui::GridView&) override { return 1; }
    // Section 0 only: any other is a programming error.
    int numberOfItems(ui::GridView& grid, int section) override;
    std::shared_ptr<ui::GridCell> cellForItem(ui::GridView& grid, ui::GridIndex index) override;
};

// Choosing an item stores its background as the current one and hands its picture to the handler.
class GameBackgroundCollectionViewDelegate : public ui::GridDelegate {
public:
    using Handler = std::function<void(const QImage& picture)>;

    const Handler& backgroundItemSelectedHandler() const { return m_backgroundItemSelectedHandler; }
    void setBackgroundItemSelectedHandler(Handler handler) {
        m_backgroundItemSelectedHandler = std::move(handler);
    }

    void didSelectItem(ui::GridView& grid, ui::GridIndex index) override;

private:
    Handler m_backgroundItemSelectedHandler;
};
