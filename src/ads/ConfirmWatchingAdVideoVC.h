#pragma once

#include "platform/ui/Screen.h"

#include <functional>
#include <memory>

class ZZButton;

namespace ui {
class Button;
class ImageView;
class Label;
} // namespace ui

// The small dialog that asks whether to watch a rewarded ad: the feature's icon, the reward ("+3"), a
// close button, a confirm button and a checkbox for not being asked again. It answers once, through
// completionHandler, with (confirmed, do not ask again); a second press before it has gone is ignored.
class ConfirmWatchingAdVideoVC final : public ui::Screen {
public:
    using CompletionHandler = std::function<void(bool confirmed, bool doNotAskAgain)>;

    static constexpr double preferredWidth = 300.0;
    static constexpr double preferredHeight = 350.0;

    void setCompletionHandler(CompletionHandler handler) { m_completionHandler = std::move(handler); }

    // The dialog's natural size within `target`.
    QSizeF fittingSize(const QSizeF& target) const;

    // Escape answers as the close button does, Return as the confirm button.
    bool keyPressed(ui::Key key) override;

    // The controls, for the helper and for tests.
    ui::ImageView& imageView() { return loaded(m_imageView); }
    ui::Label& labelViewAmountReward() { return loaded(m_labelViewAmountReward); }
    ui::Button& buttonClose() { return loaded(m_buttonClose); }
    ui::Button& checkBoxView() { return loaded(m_checkBoxView); }
    ZZButton& buttonConfirm() { return loaded(m_buttonConfirm); }

protected:
    std::shared_ptr<ui::View> loadView() override;
    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;

private:
    template <typename T> T& loaded(const std::shared_ptr<T>& view) {
        this->view();
        return *view;
    }
    void buttonClose_didClick();
    void buttonConfirm_didClick();
    void answer(bool confirmed);

    CompletionHandler m_completionHandler;
    std::shared_ptr<ui::ImageView> m_imageView;
    std::shared_ptr<ui::Label> m_labelViewAmountReward;
    std::shared_ptr<ui::Button> m_buttonClose;
    std::shared_ptr<ui::Label> m_labelView2;
    std::shared_ptr<ui::Label> m_checkBoxLabel;
    std::shared_ptr<ui::Button> m_checkBoxView;
    std::shared_ptr<ZZButton> m_buttonConfirm;
};
