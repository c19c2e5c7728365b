/*
 * Runs a screen's life: it loads the view on demand, pairs the appearance callbacks, and presents
 * or dismisses another screen through a container view added to the window's view. The presenter
 * owns the presented screen, which points back weakly and owns its container. present and
 * finishDismissal both begin the appearance changes, then hand the rest to a finish closure that
 * runs at once or after the animation. A full-screen presentation also makes the presenter
 * disappear and reappear; a sheet leaves its state alone. Tasks waiting for these changes run from
 * endAppearance and after a dismissal.
 */
#include "platform/ui/Screen.h"

#include "platform/foundation/Log.h"
#include "platform/ui/QtColor.h"
#include "platform/ui/Transaction.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

#include <algorithm>

namespace ui {

namespace {
constexpr double presentDuration = 0.3;
constexpr double dismissDuration = 0.25;
} // namespace

Presentation Presentation::centredSheet(const QSizeF& size) {
    return sheet([size](const QSizeF& container) {
        // Capping each side first keeps the offsets from going negative: 600 by 400 in a 500 by
        // 800 window gives 500 by 400 at (0, 200).
        const QSizeF s(std::min(size.width(), container.width()),
                       std::min(size.height(), container.height()));
        return QRectF(QPointF((container.width() - s.width()) / 2.0, (container.height() - s.height()) / 2.0),
                      s);
    });
}

Screen::Screen() = default;

Screen::~Screen() {
    // Others may still hold the view, so its owner pointer and the layout callbacks that capture
    // this are cleared; the container is taken out so that it doesn't stay in the window.
    if (m_view) {
        m_view->setOwner(nullptr);
        m_view->setLayoutObserver({}, {});
    }
    if (m_presentationContainer) {
        m_presentationContainer->removeFromSuperview();
    }
}

std::shared_ptr<View> Screen::loadView() {
    return std::make_shared<View>();
}

View& Screen::view() {
    return *viewPtr();
}

const std::shared_ptr<View>& Screen::viewPtr() {
    if (!m_view) {
        // loadView runs while m_view is still null, so an override that calls view() would recurse
        // without end; viewDidLoad comes after the assignment and may use view().
        m_view = loadView();
        m_view->setOwner(this);
        m_view->setLayoutObserver([this] { viewWillLayoutSubviews(); }, [this] { viewDidLayoutSubviews(); });
        viewDidLoad();
    }
    return m_view;
}

Window* Screen::window() const {
    return m_view ? m_view->window() : nullptr;
}

Responder* Screen::nextResponder() const {
    if (auto presenter = m_presenting.lock()) {
        // The caller gets a plain pointer, valid only while something else owns the presenter.
        return presenter.get();
    }
    return nullptr;
}

void Screen::beginAppearance(bool appearing, bool animated) {
    m_appearanceAnimated = animated;
    // Only a change of direction counts, so a repeated call fires nothing; a screen told to
    // disappear while Appearing goes straight to Disappearing and gets no viewDidAppear.
    if (appearing && m_appearance != Appearance::Appeared && m_appearance != Appearance::Appearing) {
        m_appearance = Appearance::Appearing;
        viewWillAppear(animated);
    } else if (!appearing && m_appearance != Appearance::Disappeared &&
               m_appearance != Appearance::Disappearing) {
        m_appearance = Appearance::Disappearing;
        viewWillDisappear(animated);
    }
}

void Screen::endAppearance() {
    if (m_appearance == Appearance::Appearing) {
        m_appearance = Appearance::Appeared;
        viewDidAppear(m_appearanceAnimated);
        runWaitingTasks();
    } else if (m_appearance == Appearance::Disappearing) {
        m_appearance = Appearance::Disappeared;
        viewDidDisappear(m_appearanceAnimated);
    }
}

void Screen::whenAppeared(std::function<void()> task) {
    m_whenAppeared.push_back(std::move(task));
    runWaitingTasks();
}

void Screen::whenUncovered(std::function<void()> task) {
    m_whenUncovered.push_back(std::move(task));
    runWaitingTasks();
}

// A task may present, dismiss or replace this screen, so each is taken off its list before it runs and
// the conditions are checked again before the next one.
void Screen::runWaitingTasks() {
    // Holds the screen through the loop, as a task may drop its last outside reference.
    const auto self = weak_from_this().lock();
    while (isVisible()) {
        std::function<void()> task;
        // These also run under a sheet, which leaves this screen Appeared; the second list waits
        // until m_presented is empty.
        if (!m_whenAppeared.empty()) {
            task = std::move(m_whenAppeared.front());
            m_whenAppeared.erase(m_whenAppeared.begin());
        } else if (!m_presented && !m_whenUncovered.empty()) {
            task = std::move(m_whenUncovered.front());
            m_whenUncovered.erase(m_whenUncovered.begin());
        } else {
            return;
        }
        task();
    }
}

bool Screen::present(const std::shared_ptr<Screen>& screen, bool animated, const Presentation& presentation,
                     std::function<void()> completion) {
    Window* win = window();
    if (!screen || m_presented || !win || screen->presentingScreen()) {
        foundation::logLine(
            "Screen:: present() refused: nothing to present, no window or already presenting");
        return false;
    }
    // The links are set before view() can run viewDidLoad and before any appearance callback, so
    // those already see the presenter, and a nested present() on this screen is refused.
    m_presented = screen;
    screen->m_presenting = weak_from_this();
    screen->m_presentation = presentation;
    screen->m_beingPresented = true;

    // The container takes every touch outside the presented view, so nothing under it can be reached.
    auto container = std::make_shared<View>();
    container->setName("presentation");
    container->setFrame(win->view().bounds());
    const bool sheet = presentation.style == Presentation::Style::Sheet;
    if (sheet) {
        container->setBackgroundColor(presentation.dimming);
    }
    screen->m_presentationContainer = container;
    View& presentedView = screen->view();
    const QRectF frame = screen->presentedFrameIn(container->bounds());
    presentedView.setFrame(frame);
    if (!sheet) {
        beginAppearance(false, animated);
    }
    screen->beginAppearance(true, animated);
    container->addSubview(screen->viewPtr());
    win->view().addSubview(container);
    // Lays out at the final frame, between the will and did appearance calls and before the
    // animation's start values are applied.
    win->layoutIfNeeded();

    // Weak references only: the container's animation keeps this completion until it runs, and the
    // presented screen owns the container.
    std::weak_ptr<Screen> weakSelf = weak_from_this();
    std::weak_ptr<Screen> weakPresented = screen;
    auto finish = [weakSelf, weakPresented, sheet, completion = std::move(completion)] {
        const auto presented = weakPresented.lock();
        if (!presented) {
            return;
        }
        presented->m_beingPresented = false;
        presented->endAppearance();
        if (auto self = weakSelf.lock(); self && !sheet) {
            self->endAppearance();
        }
        if (completion) {
            completion();
        }
    };
    if (!animated) {
        finish();
        return true;
    }
    container->setAlpha(0.0);
    if (!sheet) {
        // Starts one height below its place: in a window 800 high, the view slides from y 800 to
        // 0.
        presentedView.setFrame(frame.translated(0.0, frame.height()));
    } else {
        presentedView.setTransform(QTransform::fromScale(0.9, 0.9));
    }
    // The block captures locals by reference, so animate must run it before this function returns.
    animate(
        presentDuration,
        [&] {
            container->setAlpha(1.0);
            presentedView.setFrame(frame);
            presentedView.setTransform(QTransform());
        },
        std::move(finish), TimingFunction::easeOut());
    return true;
}

QRectF Screen::presentedFrameIn(const QRectF& containerBounds) const {
    const bool sheet = m_presentation.style == Presentation::Style::Sheet;
    return sheet && m_presentation.frameOfPresentedView
               ? m_presentation.frameOfPresentedView(containerBounds.size())
               : containerBounds;
}

void Screen::layoutPresentationIn(const QRectF& windowBounds) {
    if (!m_presentationContainer) {
        return;
    }
    m_presentationContainer->setFrame(windowBounds);
    if (!m_beingPresented) {
        view().setFrame(presentedFrameIn(m_presentationContainer->bounds()));
    }
}

void Screen::dismiss(bool animated, std::function<void()> completion) {
    // With A presenting B and B presenting C, dismiss on B closes C, while dismiss on A closes B
    // and C.
    if (m_presented) {
        m_presented->finishDismissal(animated, std::move(completion));
    } else if (m_presenting.lock()) {
        finishDismissal(animated, std::move(completion));
    } else if (completion) {
        completion();
    }
}

void Screen::finishDismissal(bool animated, std::function<void()> completion) {
    const auto presenter = m_presenting.lock();
    if (!presenter || presenter->m_presented.get() != this) {
        return;
    }
    if (m_presented) {
        // The nested screen goes first and without animation, so when it was full screen this one
        // gets its appearing calls before its disappearing ones start below.
        m_presented->finishDismissal(false, {});
    }
    const bool sheet = m_presentation.style == Presentation::Style::Sheet;
    beginAppearance(false, animated);
    if (!sheet) {
        presenter->beginAppearance(true, animated);
    }
    std::weak_ptr<Screen> weakSelf = weak_from_this();
    std::weak_ptr<Screen> weakPresenter = presenter;
    auto finish = [weakSelf, weakPresenter, sheet, completion = std::move(completion)] {
        const auto self = weakSelf.lock();
        const auto presenter = weakPresenter.lock();
        if (!self || !presenter) {
            return;
        }
        if (self->m_presentationContainer) {
            self->m_presentationContainer->removeFromSuperview();
            self->m_presentationContainer.reset();
        }
        self->view().removeFromSuperview();
        self->endAppearance();
        if (!sheet) {
            presenter->endAppearance();
        }
        // self keeps the screen alive past this line, where its presenter lets go of it. Clearing
        // the link is also what lets the presenter's whenUncovered tasks run below; endAppearance
        // above could only run the whenAppeared ones.
        presenter->m_presented.reset();
        self->m_presenting.reset();
        if (completion) {
            completion();
        }
        presenter->runWaitingTasks();
    };
    if (!animated || !m_presentationContainer) {
        finish();
        return;
    }
    const std::shared_ptr<View> container = m_presentationContainer;
    container->setUserInteractionEnabled(false);
    animate(
        dismissDuration, [&] { container->setAlpha(0.0); }, std::move(finish), TimingFunction::easeIn());
}

void Screen::dismissAllAtOnce() {
    if (m_presented) {
        m_presented->finishDismissal(false, {});
    }
}

} // namespace ui
