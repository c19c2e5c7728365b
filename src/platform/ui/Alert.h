#pragma once

#include "platform/ui/Presentation.h"
#include "platform/ui/Screen.h"

#include <functional>
#include <string>
#include <vector>

namespace ui {

class Button;

struct AlertAction {
    enum class Style { Default, Cancel, Destructive };

    std::string title;
    Style style{Style::Default};
    std::function<void()> handler;
};

// A small modal panel with a title, a message and buttons, shown as a sheet over its presenter. Each
// button is named after its action's title. Choosing one dismisses the alert and then calls the
// action's handler; nothing under the alert takes touches while it is shown.
class Alert : public Screen {
public:
    static constexpr double width = 280.0;

    Alert(std::optional<std::string> title, std::optional<std::string> message);

    void addAction(AlertAction action);
    const std::vector<AlertAction>& actions() const { return m_actions; }
    const std::optional<std::string>& title() const { return m_title; }
    const std::optional<std::string>& message() const { return m_message; }

    // The sheet rule that centres the alert at its natural height.
    Presentation presentation();
    // Presses the action with this title as a tap on its button would; false when there is none.
    bool choose(const std::string& title);
    // Escape chooses the cancel action (or the only one), Return the first that is not a cancel.
    bool keyPressed(Key key) override;

protected:
    std::shared_ptr<View> loadView() override;
    void viewDidLayoutSubviews() override;

private:
    double preferredHeight();

    std::optional<std::string> m_title;
    std::optional<std::string> m_message;
    std::vector<AlertAction> m_actions;
    std::vector<std::shared_ptr<Button>> m_buttons;
    bool m_chosen{false};
};

} // namespace ui
