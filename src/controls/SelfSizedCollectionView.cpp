#include "controls/SelfSizedCollectionView.h"

#include <algorithm>

void SelfSizedCollectionView::reloadData() {
    ui::GridView::reloadData();
    // The natural size is asked for afresh on the next layout pass of whatever holds the grid.
    if (ui::View* holder = superview()) {
        holder->setNeedsLayout();
    }
}

QSizeF SelfSizedCollectionView::intrinsicContentSize() const {
    const QSizeF content = contentSize();
    return {std::max(1.0, content.width()), std::max(1.0, content.height())};
}
