#pragma once

#include <QPointF>
#include <memory>
#include <vector>

namespace ui {

class View;

enum class TouchPhase { Began, Moved, Ended, Cancelled };

// The keys screens answer to: Escape and Return act on alerts and sheets, the arrows turn pages.
// Undo is the desktop's undo shortcut (Ctrl+Z).
enum class Key { Escape, Return, Left, Right, Undo };

// One finger (or the mouse) from landing to lifting. Locations are in window coordinates.
struct Touch {
    int id{0};
    TouchPhase phase{TouchPhase::Began};
    QPointF location;
    QPointF previousLocation;
    double timestamp{0.0};
    // 1 for a single tap, 2 when it lands soon after and near a previous tap, and so on.
    int tapCount{1};
    std::weak_ptr<View> view;

    QPointF locationIn(const View* view) const;
};

using Touches = std::vector<std::shared_ptr<Touch>>;

// Something that receives touches. By default each event goes on to the next responder (a view's
// superview, or the screen that owns a screen's root view).
class Responder {
public:
    virtual ~Responder() = default;
    virtual Responder* nextResponder() const { return nullptr; }

    virtual void touchesBegan(const Touches& touches);
    virtual void touchesMoved(const Touches& touches);
    virtual void touchesEnded(const Touches& touches);
    virtual void touchesCancelled(const Touches& touches);
};

} // namespace ui
