#pragma once

#include "platform/ui/GridCell.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

// One order of the order sheet: the cube's picture over its title. The selected one is framed in blue,
// its title turns white, and its picture bounces.
class CubeRankCollectionViewCell : public ui::GridCell {
public:
    static constexpr const char* reuseIdentifierName = "CUBE_RANK_CELL";
    static constexpr double labelHeight = 22.0;

    CubeRankCollectionViewCell();

    ui::ImageView& imageView() const { return *m_imageView; }
    ui::Label& label() const { return *m_label; }

    void setSelected(bool selected) override;
    void layoutSubviews() override;

private:
    void awakeFromNib();

    std::shared_ptr<ui::ImageView> m_imageView{std::make_shared<ui::ImageView>()};
    std::shared_ptr<ui::Label> m_label{std::make_shared<ui::Label>()};
};
