#pragma once

#include "platform/ui/View.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace ui {

enum class ControlEvent : std::uint32_t {
    TouchDown = 1u << 0,
    TouchDragInside = 1u << 1,
    TouchDragOutside = 1u << 2,
    TouchUpInside = 1u << 3,
    TouchUpOutside = 1u << 4,
    TouchCancel = 1u << 5,
    ValueChanged = 1u << 6,
};

constexpr std::uint32_t operator|(ControlEvent a, ControlEvent b) {
    return static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b);
}

// A view that tracks a touch and sends actions for control events. A disabled control takes no touches
// at all: hit testing passes through it to what lies behind.
class Control : public View {
public:
    // Tracking slop: a finger this far outside the bounds still counts as inside.
    static constexpr double trackingSlop = 70.0;

    enum State : unsigned { Normal = 0, Highlighted = 1, Disabled = 2, Selected = 4 };
    using Action = std::function<void(Control&)>;

    bool isEnabled() const { return m_enabled; }
    virtual void setEnabled(bool enabled);
    bool isSelected() const { return m_selected; }
    virtual void setSelected(bool selected);
    bool isHighlighted() const { return m_highlighted; }
    virtual void setHighlighted(bool highlighted);
    bool isTracking() const { return m_tracking; }
    unsigned state() const;

    void addAction(std::uint32_t events, Action action);
    void addAction(ControlEvent event, Action action) {
        addAction(static_cast<std::uint32_t>(event), std::move(action));
    }
    void removeAllActions() { m_actions.clear(); }
    void sendActions(ControlEvent event);

    bool acceptsTouches() const override { return m_enabled; }
    void touchesBegan(const Touches& touches) override;
    void touchesMoved(const Touches& touches) override;
    void touchesEnded(const Touches& touches) override;
    void touchesCancelled(const Touches& touches) override;

protected:
    // Called when the look must follow a change of state.
    virtual void stateDidChange() {}

private:
    bool isInsideForTracking(const Touch& touch) const;

    std::vector<std::pair<std::uint32_t, Action>> m_actions;
    bool m_enabled{true};
    bool m_selected{false};
    bool m_highlighted{false};
    bool m_tracking{false};
    int m_trackedTouch{-1};
};

} // namespace ui
