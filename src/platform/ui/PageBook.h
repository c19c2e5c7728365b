#pragma once

#include "platform/ui/Screen.h"

#include <memory>

namespace ui {

class PageBook;
class PageDots;

// Where a page book finds its pages: the page before and after a page (null at either end) and the dots
// that show how far the reader is.
class PageBookDataSource {
public:
    virtual ~PageBookDataSource() = default;
    virtual std::shared_ptr<Screen> pageBefore(PageBook& book, Screen& page) = 0;
    virtual std::shared_ptr<Screen> pageAfter(PageBook& book, Screen& page) = 0;
    // No dots for 0.
    virtual int presentationCount(PageBook&) { return 0; }
    // The dot lit when a page is set directly; turning pages moves it on by one.
    virtual int presentationIndex(PageBook&) { return 0; }
};

// A screen that shows one page (itself a screen) at a time and turns to the page before or after it: a
// swipe across the page, or a tap beside the lit dot. Pages get their appearance calls as the book does.
// The data source is held weakly.
class PageBook : public Screen {
public:
    enum class Direction { Forward, Reverse };
    static constexpr double turnDuration = 0.3;
    // A swipe turns the page once it has moved this far, or this fast.
    static constexpr double swipeDistance = 60.0;
    static constexpr double swipeSpeed = 400.0;
    static constexpr double dotsHeight = 30.0;

    void setDataSource(std::weak_ptr<PageBookDataSource> dataSource) { m_dataSource = std::move(dataSource); }
    // Shows `page` in place of the current one, sliding in from the side `direction` turns to when
    // animated.
    void setPage(std::shared_ptr<Screen> page, Direction direction, bool animated);
    const std::shared_ptr<Screen>& currentPage() const { return m_current; }
    int currentDot() const { return m_dot; }
    // Turns to the data source's next or previous page; false at either end or while a page turns.
    bool turnForward(bool animated);
    bool turnBackward(bool animated);
    // The arrow keys turn the pages.
    bool keyPressed(Key key) override;

protected:
    std::shared_ptr<View> loadView() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    void viewDidLayoutSubviews() override;

private:
    bool turn(Direction direction, bool animated);
    QRectF pageFrame() const;
    void refreshDots();

    std::weak_ptr<PageBookDataSource> m_dataSource;
    std::shared_ptr<Screen> m_current;
    std::shared_ptr<View> m_pages;
    std::shared_ptr<PageDots> m_dots;
    int m_dot{0};
    bool m_turning{false};
};

} // namespace ui
