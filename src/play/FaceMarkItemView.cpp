/*
 * Shows one face mark as a row and passes touches on its two keys to the actions given at
 * construction. The texts, colours and icons are read from the mark once, by _setFaceMark at the
 * end of the constructor, so a later change to the mark appears only in a newly built row.
 * Measuring and layout share the same gaps, and layout works inward from both edges, leaving the
 * moves text what remains.
 */
#include "play/FaceMarkItemView.h"

#include "controls/ImageEffects.h"
#include "model/GameResource.h"
#include "platform/ui/Font.h"
#include "play/PlayResources.h"

#include <algorithm>

namespace {

constexpr double kEdge = 5.0;
constexpr double kGap = 20.0;
constexpr double kKeyLimit = 20.0;
// The moves text keeps this width even when the row is too narrow for it.
constexpr double kMovesMinimumWidth = 50.0;

} // namespace

FaceMarkItemView::FaceMarkItemView(std::shared_ptr<ZZFaceMark> faceMark, Action showHideFaceMarkAction,
                                   Action removeFaceMarkAction)
    : m_showHideFaceMarkAction(std::move(showHideFaceMarkAction)),
      m_removeFaceMarkAction(std::move(removeFaceMarkAction)) {
    setName("faceMarkItem");
    m_markIdLabel->setFont(ui::boldSystemFont(24));
    m_movesLabel->setFont(ui::systemFont(20));
    m_movesLabel->setAdjustsFontSizeToFitWidth(true);
    // Long move lists shrink to fit, down to 0.3 of the 20 point font, which is 6 points.
    m_movesLabel->setMinimumScaleFactor(0.3);
    m_movesLabel->setAlignment(ui::TextAlignment::Left);
    m_showHideGuidingLinesButton->setName("showHideGuidingLines");
    m_removeMarkButton->setName("removeMark");
    m_showHideGuidingLinesButton->addAction(ui::ControlEvent::TouchDown, [this](ui::Control&) {
        if (m_showHideFaceMarkAction) {
            m_showHideFaceMarkAction(m_faceMark);
        }
    });
    m_removeMarkButton->addAction(ui::ControlEvent::TouchDown, [this](ui::Control&) {
        if (m_removeFaceMarkAction) {
            m_removeFaceMarkAction(m_faceMark);
        }
    });
    addSubview(m_markIdLabel);
    addSubview(m_movesLabel);
    addSubview(m_showHideGuidingLinesButton);
    addSubview(m_removeMarkButton);
    _setFaceMark(std::move(faceMark));
}

std::string FaceMarkItemView::_actionNotionsStringFromFaceMark(const ZZFaceMark& faceMark) {
    std::string text;
    for (const ZZGuidingLine& line : faceMark.guidingLines()) {
        if (!text.empty()) {
            text += "\u2799";
        }
        // Each line adds at least "*", so the text is empty only before the first line and the
        // arrow test above holds. Three lines noted "F", "" and "U'" give F, *, U' with an arrow
        // between neighbours; a mark without lines gives an empty string.
        text += line.notionText.empty() ? "*" : line.notionText;
    }
    return text;
}

// The mark must not be null, as it is dereferenced at once.
void FaceMarkItemView::_setFaceMark(std::shared_ptr<ZZFaceMark> faceMark) {
    m_faceMark = std::move(faceMark);
    // The colour follows the mark's original face, with mid grey when the lookup gives none.
    const foundation::Color color = GameResource::UIColorForFaceIndex(m_faceMark->faceIndexOriginal())
                                        .value_or(foundation::Color{0.5, 0.5, 0.5, 1});
    m_markIdLabel->setText(GameResource::NSStringFromFaceMarkId(m_faceMark->markId()));
    m_markIdLabel->setTextColor(color);
    m_movesLabel->setText(_actionNotionsStringFromFaceMark(*m_faceMark));
    m_movesLabel->setTextColor(color);
    // The key offers what it would do: show hidden lines, or hide shown ones.
    const char* eye = m_faceMark->guidingLinesHidden() ? "icon_visible.png" : "icon_invisible.png";
    m_showHideGuidingLinesButton->setImage(
        imageTintedWithColor(playImage(eye), GameResource::buttonTintColor()));
    m_removeMarkButton->setImage(
        imageTintedWithColor(playImage("icon_trash.png"), GameResource::buttonTintColor()));
}

// The proposed size is ignored: the answer is the row's natural size. The fixed parts add up to
// 118, so a label of 20 and moves of 100 ask for a width of 238, and the height is at least
// keySide.
QSizeF FaceMarkItemView::sizeThatFits(const QSizeF&) const {
    const QSizeF label = m_markIdLabel->intrinsicContentSize();
    const QSizeF moves = m_movesLabel->intrinsicContentSize();
    return {label.width() + kEdge + kGap + moves.width() + kGap + keySide + kGap + keySide + kEdge,
            std::max({label.height(), moves.height(), keySide})};
}

void FaceMarkItemView::layoutSubviews() {
    const double w = bounds().width();
    const double h = bounds().height();
    const double labelWidth = m_markIdLabel->intrinsicContentSize().width();
    m_markIdLabel->setFrame({kEdge, 0, labelWidth, h});
    // The keys shrink with a row lower than 20, so they stay square and inside it.
    const double key = std::min(kKeyLimit, h);
    const double removeLeft = w - kEdge - key;
    m_removeMarkButton->setFrame({removeLeft, (h - key) / 2, key, key});
    const double showHideLeft = removeLeft - kGap - key;
    m_showHideGuidingLinesButton->setFrame({showHideLeft, (h - key) / 2, key, key});
    const double movesLeft = kEdge + labelWidth + kGap;
    // At a width of 238 with a label of 20, the keys start at 213 and 173 and the moves at 45,
    // which leaves 173 - 20 - 45 = 108 for the text. At 150 only 20 would be left, so the minimum
    // of 50 applies.
    m_movesLabel->setFrame({movesLeft, 0, std::max(kMovesMinimumWidth, showHideLeft - kGap - movesLeft), h});
}
