/*
 * Shows either a column of rows, one per face mark, or a hint, and switches between them whenever
 * setFaceMarks is called. Rows are thrown away and built anew each time, since a row reads its
 * mark only at construction. Layout stacks the rows and sets the scrollable size, while touches
 * travel from a row through the two private handlers, which log them, to the actions given to the
 * constructor.
 */
#include "play/FaceMarksMenuView.h"

#include "platform/foundation/Localization.h"
#include "platform/foundation/Log.h"
#include "platform/ui/Font.h"

FaceMarksMenuView::FaceMarksMenuView(Action showHideFaceMarkAction, Action removeFaceMarkAction)
    : m_showHideFaceMarkAction(std::move(showHideFaceMarkAction)),
      m_removeFaceMarkAction(std::move(removeFaceMarkAction)) {
    setName("faceMarkMenu");
    setIndicatorStyle(IndicatorStyle::White);
    // Starting with an empty list puts the hint in place from the outset.
    setFaceMarks({});
}

// Afterwards m_msgLabel is set exactly when there are no rows. An empty list given twice keeps the
// existing hint.
void FaceMarksMenuView::setFaceMarks(const std::vector<std::shared_ptr<ZZFaceMark>>& faceMarks) {
    for (const auto& row : m_faceMarkItemViews) {
        row->removeFromSuperview();
    }
    // The old rows have to leave the content view first; clearing the vector alone would leave
    // them among its subviews.
    m_faceMarkItemViews.clear();
    if (!faceMarks.empty()) {
        if (m_msgLabel) {
            m_msgLabel->removeFromSuperview();
            m_msgLabel.reset();
        }
        for (const auto& mark : faceMarks) {
            auto row = std::make_shared<FaceMarkItemView>(
                mark, [this](const auto& m) { _showHideFaceMark(m); },
                [this](const auto& m) { _removeFaceMark(m); });
            contentView().addSubview(row);
            m_faceMarkItemViews.push_back(std::move(row));
        }
        setScrollEnabled(true);
        setShowsVerticalScrollIndicator(true);
    } else if (!m_msgLabel) {
        m_msgLabel = std::make_shared<ui::Label>();
        m_msgLabel->setName("faceMarkMenuMessage");
        m_msgLabel->setNumberOfLines(0);
        m_msgLabel->setTextColor({2.0 / 3.0, 2.0 / 3.0, 2.0 / 3.0, 1});
        m_msgLabel->setFont(ui::systemFont(18));
        m_msgLabel->setText(foundation::localized("No face marks yet.\nDouble tap on cube to mark a face."));
        contentView().addSubview(m_msgLabel);
    }
    // Layout is forced now because layoutSubviews is what sets the content size, which is logged
    // just below.
    setNeedsLayout();
    layoutIfNeeded();
    if (!faceMarks.empty()) {
        const QSizeF size = contentSize();
        foundation::logLine("scrollview's contentSize={" + std::to_string(size.width()) + ", " +
                            std::to_string(size.height()) + "}");
        flashScrollIndicators();
    }
}

// With no rows the hint's own size is the answer. Otherwise the width is the larger of the offered
// one and the widest row's, and the height is the sum of the rows and gaps.
QSizeF FaceMarksMenuView::sizeThatFits(const QSizeF& size) const {
    if (m_faceMarkItemViews.empty()) {
        return m_msgLabel ? m_msgLabel->intrinsicContentSize() : QSizeF();
    }
    const QSizeF rowQuestion(size.width(), size.height() / static_cast<double>(m_faceMarkItemViews.size()));
    double width = size.width();
    double height = 2 * edgeGap;
    for (const auto& row : m_faceMarkItemViews) {
        const QSizeF fits = row->sizeThatFits(rowQuestion);
        width = std::max(width, fits.width());
        // A gap follows the last row too: two rows of 24 give 20 + 39 + 39 = 98, although the
        // second ends at 73.
        height += fits.height() + rowGap;
    }
    return {width, height};
}

void FaceMarksMenuView::layoutSubviews() {
    const QSizeF size = bounds().size();
    if (m_msgLabel) {
        m_msgLabel->setFrame({rowInset, edgeGap, std::max(0.0, size.width() - 2 * rowInset),
                              std::max(0.0, size.height() - 2 * edgeGap)});
    }
    double y = edgeGap;
    // The divisor is at least 1, so an empty list does not divide by zero.
    const QSizeF rowQuestion(size.width(), size.height() / std::max<double>(1, m_faceMarkItemViews.size()));
    for (const auto& row : m_faceMarkItemViews) {
        const double height = row->sizeThatFits(rowQuestion).height();
        row->setFrame({rowInset, y, std::max(0.0, size.width() - 2 * rowInset), height});
        y += height + rowGap;
    }
    // With only the hint, the content is as large as the view and there is nothing to scroll.
    setContentSize(m_faceMarkItemViews.empty() ? size : sizeThatFits(size));
    // The base class runs last, so that it works with the content size just set.
    ui::ScrollView::layoutSubviews();
}

void FaceMarksMenuView::_showHideFaceMark(const std::shared_ptr<ZZFaceMark>& faceMark) {
    foundation::logLine("_showHideFaceMark:" + faceMark->description() + "!");
    if (m_showHideFaceMarkAction) {
        m_showHideFaceMarkAction(faceMark);
    }
}

void FaceMarksMenuView::_removeFaceMark(const std::shared_ptr<ZZFaceMark>& faceMark) {
    foundation::logLine("_removeFaceMark:" + faceMark->description() + "!");
    if (m_removeFaceMarkAction) {
        m_removeFaceMarkAction(faceMark);
    }
}
