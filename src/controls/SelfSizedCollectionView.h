#pragma once

#include "platform/ui/GridView.h"

// A grid whose natural size is the size of its content (its own width, the height of its rows), so that
// the layout around it can shrink to fit it; at least one point in each direction.
class SelfSizedCollectionView : public ui::GridView {
public:
    void reloadData() override;
    QSizeF intrinsicContentSize() const override;
};
