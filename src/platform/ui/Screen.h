#pragma once

#include "platform/ui/Presentation.h"
#include "platform/ui/Touch.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ui {

class View;
class Window;

// One screen of the program and its life cycle. Its view is made on first use, and viewDidLoad runs
// once, then. Appearing calls viewWillAppear (with the view already at its final size), a layout pass
// (viewWillLayoutSubviews, viewDidLayoutSubviews) and viewDidAppear; disappearing calls
// viewWillDisappear and viewDidDisappear. Each pair is called once per appearance.
class Screen : public Responder, public std::enable_shared_from_this<Screen> {
public:
    Screen();
    ~Screen() override;
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;

    View& view();
    const std::shared_ptr<View>& viewPtr();
    bool isViewLoaded() const { return m_view != nullptr; }
    Window* window() const;
    bool isVisible() const { return m_appearance == Appearance::Appeared; }

    // Shows `screen` over this one; one presented screen per presenter (a second request is refused and
    // returns false). The completion runs after the animation, or at once when not animated.
    bool present(const std::shared_ptr<Screen>& screen, bool animated, const Presentation& presentation = {},
                 std::function<void()> completion = {});
    // Dismisses the screen this one presents or, when it presents none, this one from its presenter.
    void dismiss(bool animated, std::function<void()> completion = {});
    std::shared_ptr<Screen> presentedScreen() const { return m_presented; }
    std::shared_ptr<Screen> presentingScreen() const { return m_presenting.lock(); }
    bool isBeingPresented() const { return m_beingPresented; }

    // Runs `task` once this screen is on screen: at once when it is now, otherwise when it next appears.
    // Tasks are dropped with the screen.
    void whenAppeared(std::function<void()> task);
    // Runs `task` once this screen is on screen with nothing presented over it: at once when that holds
    // now, otherwise as soon as it does (when it appears, or when what it presents has been dismissed).
    void whenUncovered(std::function<void()> task);

    Responder* nextResponder() const override;

    // A key pressed while this screen is the topmost one; true when it acted on it.
    virtual bool keyPressed(Key) { return false; }

protected:
    virtual std::shared_ptr<View> loadView();
    virtual void viewDidLoad() {}
    virtual void viewWillAppear(bool) {}
    virtual void viewDidAppear(bool) {}
    virtual void viewWillDisappear(bool) {}
    virtual void viewDidDisappear(bool) {}
    virtual void viewWillLayoutSubviews() {}
    virtual void viewDidLayoutSubviews() {}

    // For screens that show other screens' views inside their own (a page book): passes the appearance
    // calls on to `child`, once per appearance as for any screen.
    static void beginChildAppearance(Screen& child, bool appearing, bool animated) {
        child.beginAppearance(appearing, animated);
    }
    static void endChildAppearance(Screen& child) { child.endAppearance(); }

private:
    friend class Window;
    friend class WindowView;
    enum class Appearance { Disappeared, Appearing, Appeared, Disappearing };

    void beginAppearance(bool appearing, bool animated);
    void endAppearance();
    void finishDismissal(bool animated, std::function<void()> completion);
    // Keeps this presented screen's container over the whole window and its view where the presentation's
    // rule puts it for the window's size; an appearing view keeps the frame it is moving to.
    void layoutPresentationIn(const QRectF& windowBounds);
    QRectF presentedFrameIn(const QRectF& containerBounds) const;
    void dismissAllAtOnce();
    void runWaitingTasks();

    std::shared_ptr<View> m_view;
    Appearance m_appearance{Appearance::Disappeared};
    bool m_appearanceAnimated{false};
    std::shared_ptr<Screen> m_presented;
    std::weak_ptr<Screen> m_presenting;
    std::shared_ptr<View> m_presentationContainer;
    Presentation m_presentation;
    bool m_beingPresented{false};
    std::vector<std::function<void()>> m_whenAppeared;
    std::vector<std::function<void()>> m_whenUncovered;
};

} // namespace ui
