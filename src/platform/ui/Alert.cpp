/*
 * Builds a modal panel from a title, a message and a list of actions, then sizes it, lays it out
 * and routes the answer. Taps and keys both end in choose(), which accepts one answer and runs its
 * handler through the dismissal. preferredHeight() and viewDidLayoutSubviews() share the same
 * paddings and row rule, so a change to one must be made in the other. Actions belong in place
 * before the view is loaded, because the buttons are created then.
 */
#include "platform/ui/Alert.h"

#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

#include <algorithm>

namespace ui {

namespace {

constexpr double padding = 20.0;
constexpr double buttonHeight = 46.0;
constexpr double textGap = 8.0;
const foundation::Color panelColor{0.97, 0.96, 0.93, 0.98};
const foundation::Color ink{0.13, 0.12, 0.16, 1.0};
const foundation::Color accent{0.10, 0.46, 0.86, 1.0};
const foundation::Color danger{0.86, 0.20, 0.18, 1.0};
const foundation::Color hairline{0.0, 0.0, 0.0, 0.14};

// Buttons side by side when there are two, stacked otherwise, as alerts usually do.
bool sideBySide(std::size_t count) {
    return count == 2;
}

} // namespace

Alert::Alert(std::optional<std::string> title, std::optional<std::string> message)
    : m_title(std::move(title)), m_message(std::move(message)) {}

void Alert::addAction(AlertAction action) {
    m_actions.push_back(std::move(action));
}

std::shared_ptr<View> Alert::loadView() {
    auto panel = std::make_shared<View>();
    panel->setName("alert");
    panel->setBackgroundColor(panelColor);
    panel->layer().setCornerRadius(16.0);
    panel->layer().setShadowOpacity(0.35);
    panel->layer().setShadowRadius(18.0);
    panel->layer().setShadowOffset({0.0, 8.0});
    const auto addLabel = [&](const std::optional<std::string>& text, const QFont& font, const char* name) {
        // Absent or empty text gets no label at all, which is why the sizing and layout code looks
        // labels up by name and skips those it does not find.
        if (!text || text->empty()) {
            return;
        }
        auto label = std::make_shared<Label>();
        label->setName(name);
        label->setText(*text);
        label->setFont(font);
        label->setTextColor(ink);
        label->setAlignment(TextAlignment::Center);
        label->setNumberOfLines(0);
        panel->addSubview(label);
    };
    addLabel(m_title, boldSystemFont(18.0), "alert.title");
    addLabel(m_message, systemFont(15.0), "alert.message");
    for (std::size_t i = 0; i < m_actions.size(); ++i) {
        const AlertAction& action = m_actions[i];
        auto button = std::make_shared<Button>(Button::Type::System);
        button->setName(action.title);
        button->setTitle(action.title);
        button->setTitleColor(action.style == AlertAction::Style::Destructive ? danger : accent);
        button->titleLabel().setFont(action.style == AlertAction::Style::Cancel ? boldSystemFont(17.0)
                                                                                : systemFont(17.0));
        // The alert owns its buttons, so a strong pointer in the tap callback would form a cycle
        // and keep the alert alive.
        std::weak_ptr<Screen> weak = weak_from_this();
        const std::string title = action.title;
        button->addAction(ControlEvent::TouchUpInside, [weak, title](Control&) {
            if (auto self = std::static_pointer_cast<Alert>(weak.lock())) {
                self->choose(title);
            }
        });
        panel->addSubview(button);
        m_buttons.push_back(button);
    }
    return panel;
}

double Alert::preferredHeight() {
    View& panel = view();
    double y = padding;
    for (const char* name : {"alert.title", "alert.message"}) {
        if (View* label = panel.findByName(name)) {
            y += label->sizeThatFits({width - 2 * padding, 1e6}).height() + textGap;
        }
    }
    // The gap after the last label is traded for a full padding. With labels 22 and 36 high, y
    // goes 20, 50, 94 and then 106; two buttons share one row for a total of 152, three stack up
    // to 244.
    y += padding - textGap;
    const std::size_t rows = sideBySide(m_buttons.size()) ? 1 : m_buttons.size();
    return y + buttonHeight * static_cast<double>(rows);
}

Presentation Alert::presentation() {
    Presentation p = Presentation::centredSheet({width, preferredHeight()});
    p.dimming = {0.0, 0.0, 0.0, 0.45};
    return p;
}

void Alert::viewDidLayoutSubviews() {
    View& panel = view();
    const double w = panel.bounds().width();
    double y = padding;
    for (const char* name : {"alert.title", "alert.message"}) {
        if (View* label = panel.findByName(name)) {
            // The huge height leaves the text limited by width alone, so a long message wraps
            // instead of being squeezed.
            const double h = label->sizeThatFits({w - 2 * padding, 1e6}).height();
            label->setFrame({padding, y, w - 2 * padding, h});
            y += h + textGap;
        }
    }
    // Buttons are placed up from the bottom edge, so spare height falls between the text and the
    // buttons.
    y = panel.bounds().height() -
        buttonHeight * static_cast<double>(sideBySide(m_buttons.size()) ? 1 : m_buttons.size());
    for (std::size_t i = 0; i < m_buttons.size(); ++i) {
        QRectF frame(0.0, y + buttonHeight * static_cast<double>(i), w, buttonHeight);
        if (sideBySide(m_buttons.size())) {
            // At a width of 280, two buttons start at x 0 and 140 and are 140 wide. Three keep the
            // full width, at y, y + 46 and y + 92.
            frame = QRectF(w / 2.0 * static_cast<double>(i), y, w / 2.0, buttonHeight);
        }
        m_buttons[i]->setFrame(frame);
        m_buttons[i]->layer().setBorderColor(hairline);
        m_buttons[i]->layer().setBorderWidth(0.5);
    }
}

bool Alert::keyPressed(Key key) {
    const auto isCancel = [](const AlertAction& a) { return a.style == AlertAction::Style::Cancel; };
    const AlertAction* action = nullptr;
    if (key == Key::Escape) {
        const auto cancel = std::find_if(m_actions.begin(), m_actions.end(), isCancel);
        // Without a cancel action, Escape works when there is a single action; with several the
        // key is left unhandled and false is returned.
        action = cancel != m_actions.end() ? &*cancel : m_actions.size() == 1 ? &m_actions.front() : nullptr;
    } else if (key == Key::Return) {
        // Destructive actions count as non-cancel here, so Return picks one if it was added first.
        const auto chosen = std::find_if_not(m_actions.begin(), m_actions.end(), isCancel);
        action = chosen != m_actions.end() ? &*chosen : nullptr;
    }
    return action && choose(action->title);
}

bool Alert::choose(const std::string& title) {
    // Titles serve as identifiers: if two actions share one, either button runs the action added
    // first.
    const auto it =
        std::find_if(m_actions.begin(), m_actions.end(), [&](auto& a) { return a.title == title; });
    if (it == m_actions.end() || m_chosen) {
        return false;
    }
    // Set before dismissal starts and not cleared again, so a second tap or key press while the
    // panel is leaving is refused.
    m_chosen = true;
    // The closure carries its own copy of the handler, so running it does not depend on the alert
    // still existing.
    auto handler = it->handler;
    dismiss(true, [handler] {
        if (handler) {
            handler();
        }
    });
    return true;
}

} // namespace ui
