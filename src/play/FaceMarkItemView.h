#pragma once

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "scene/ZZFaceMark.h"

#include <functional>
#include <memory>
#include <string>

// One row of the face-mark menu: the mark's label and the moves its guiding lines record, both in its
// sticker's colour, a key that shows or hides its lines and a key that deletes it. The keys report the mark
// to the row's target the moment they are touched.
class FaceMarkItemView : public ui::View {
public:
    using Action = std::function<void(const std::shared_ptr<ZZFaceMark>&)>;
    static constexpr double keySide = 24.0;

    FaceMarkItemView(std::shared_ptr<ZZFaceMark> faceMark, Action showHideFaceMarkAction,
                     Action removeFaceMarkAction);

    const std::shared_ptr<ZZFaceMark>& faceMark() const { return m_faceMark; }
    const ui::Label& markIdLabel() const { return *m_markIdLabel; }
    const ui::Label& movesLabel() const { return *m_movesLabel; }
    ui::Button& showHideGuidingLinesButton() const { return *m_showHideGuidingLinesButton; }
    ui::Button& removeMarkButton() const { return *m_removeMarkButton; }

    // The notation of each line's turn, "*" for a middle layer's, joined by arrows.
    static std::string _actionNotionsStringFromFaceMark(const ZZFaceMark& faceMark);

    QSizeF sizeThatFits(const QSizeF& size) const override;
    void layoutSubviews() override;

private:
    void _setFaceMark(std::shared_ptr<ZZFaceMark> faceMark);

    std::shared_ptr<ZZFaceMark> m_faceMark;
    std::shared_ptr<ui::Label> m_markIdLabel{std::make_shared<ui::Label>()};
    std::shared_ptr<ui::Label> m_movesLabel{std::make_shared<ui::Label>()};
    std::shared_ptr<ui::Button> m_showHideGuidingLinesButton{std::make_shared<ui::Button>()};
    std::shared_ptr<ui::Button> m_removeMarkButton{std::make_shared<ui::Button>()};
    Action m_showHideFaceMarkAction;
    Action m_removeFaceMarkAction;
};
