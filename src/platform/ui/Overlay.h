#pragma once

#include "platform/foundation/RunLoop.h"
#include "platform/ui/View.h"

namespace ui {

class Label;
class ShapeLayer;

// A heads-up panel over a view: a spinner while something runs, or a short text. It covers the whole
// view it is shown on and takes every touch there until it is hidden, and it removes itself from the
// view once hidden. A spinner can turn into a text in place.
class Overlay : public View {
public:
    enum class Mode { Spinner, Text };
    static constexpr double fadeDuration = 0.2;

    static std::shared_ptr<Overlay> show(View& on, Mode mode, const std::string& text = {});

    Mode mode() const { return m_mode; }
    void setMode(Mode mode);
    const std::string& text() const;
    void setText(const std::string& text);
    // Space kept free between the panel and the edges of the view.
    void setMargin(double margin);
    // Moves the panel from the view's centre.
    void setOffset(const QPointF& offset);
    bool isShowing() const { return m_showing; }

    void hide(bool animated);
    void hide(bool animated, double afterDelay);

    void layoutSubviews() override;

private:
    Overlay();

    Mode m_mode{Mode::Spinner};
    std::shared_ptr<View> m_panel;
    std::shared_ptr<Label> m_label;
    std::shared_ptr<ShapeLayer> m_spinner;
    double m_margin{20.0};
    QPointF m_offset;
    bool m_showing{true};
    foundation::TimerHandle m_hideTimer;
};

} // namespace ui
