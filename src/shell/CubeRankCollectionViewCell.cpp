/*
 * Builds one cell of the order sheet and switches it between its two looks. The constructor sets
 * up the picture and the title and starts the title in its unselected grey; setSelected then
 * changes border, corners and title colour together, and layoutSubviews divides the cell's height
 * between the two views.
 */
#include "shell/CubeRankCollectionViewCell.h"

#include "platform/ui/Animation.h"
#include "platform/ui/Font.h"

#include <algorithm>

namespace {
constexpr foundation::Color selectedBorder{0.3, 0.3, 1.0, 1.0};
constexpr foundation::Color titleWhite{1.0, 1.0, 1.0, 1.0};
constexpr foundation::Color titleGrey{0.8, 0.8, 0.8, 1.0};
constexpr const char* bounceKey = "bounce";
} // namespace

CubeRankCollectionViewCell::CubeRankCollectionViewCell() {
    m_imageView->setName("cubeRankImage");
    m_imageView->setContentMode(ui::ContentMode::AspectFit);
    m_imageView->setUserInteractionEnabled(false);
    m_label->setName("cubeRankLabel");
    m_label->setFont(ui::boldSystemFont(15.0));
    m_label->setAlignment(ui::TextAlignment::Center);
    m_label->setUserInteractionEnabled(false);
    addSubview(m_imageView);
    addSubview(m_label);
    awakeFromNib();
}

void CubeRankCollectionViewCell::awakeFromNib() {
    m_label->setTextColor(titleGrey);
}

void CubeRankCollectionViewCell::setSelected(bool selected) {
    ui::GridCell::setSelected(selected);
    ui::Layer& picture = m_imageView->layer();
    if (selected) {
        picture.setBorderWidth(3.0);
        picture.setBorderColor(selectedBorder);
        picture.setCornerRadius(5.0);
        m_label->setTextColor(titleWhite);
        // The last scale is 1.0, so the bounce ends at the picture's normal size.
        auto bounce = ui::Animation::keyframes(ui::keypath::scale, {0.9, 1.3, 1.1, 0.95, 1.05, 1.0}, 0.25);
        bounce.timing = ui::TimingFunction::easeOut();
        // Under a key, so that a second selection restarts the bounce instead of stacking another.
        picture.addAnimation(std::move(bounce), bounceKey);
    } else {
        // The border colour stays as it was: at width 0 it does not show, and the next selection
        // sets it again.
        picture.setBorderWidth(0.0);
        picture.setCornerRadius(0.0);
        m_label->setTextColor(titleGrey);
    }
}

void CubeRankCollectionViewCell::layoutSubviews() {
    const QRectF b = bounds();
    // The picture gets the largest square that fits above the title: a 100 x 110 cell gives
    // min(100, 110 - 22) = 88, placed 6 from the left. A cell lower than the title gives 0 instead
    // of a negative side.
    const double side = std::max(0.0, std::min(b.width(), b.height() - labelHeight));
    m_imageView->setFrame({(b.width() - side) / 2, 0, side, side});
    m_label->setFrame({0, side, b.width(), labelHeight});
}
