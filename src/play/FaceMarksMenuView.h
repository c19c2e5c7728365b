#pragma once

#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "play/FaceMarkItemView.h"

#include <memory>
#include <vector>

// The play screen's list of face marks, one row per mark in the scene's order, or a two-line hint while
// there are none. It changes nothing itself: a row's keys reach the target's actions with the row's mark,
// and the target hands the menu the scene's marks again.
class FaceMarksMenuView : public ui::ScrollView {
public:
    using Action = FaceMarkItemView::Action;
    static constexpr double rowInset = 15.0;
    static constexpr double edgeGap = 10.0;
    static constexpr double rowGap = 15.0;

    FaceMarksMenuView(Action showHideFaceMarkAction, Action removeFaceMarkAction);

    // Rebuilds every row.
    void setFaceMarks(const std::vector<std::shared_ptr<ZZFaceMark>>& faceMarks);
    const std::vector<std::shared_ptr<FaceMarkItemView>>& faceMarkItemViews() const {
        return m_faceMarkItemViews;
    }
    // The hint shown while the list is empty; null otherwise.
    const std::shared_ptr<ui::Label>& msgLabel() const { return m_msgLabel; }

    QSizeF sizeThatFits(const QSizeF& size) const override;
    void layoutSubviews() override;

private:
    void _showHideFaceMark(const std::shared_ptr<ZZFaceMark>& faceMark);
    void _removeFaceMark(const std::shared_ptr<ZZFaceMark>& faceMark);

    std::shared_ptr<ui::Label> m_msgLabel;
    std::vector<std::shared_ptr<FaceMarkItemView>> m_faceMarkItemViews;
    Action m_showHideFaceMarkAction;
    Action m_removeFaceMarkAction;
};
