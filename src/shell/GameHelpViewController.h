#pragma once

#include "platform/ui/PageBook.h"

#include <memory>
#include <optional>
#include <vector>

class GameHelpPageViewController;
class MainMenuNavigationDelegate;
namespace ui {
class GradientLayer;
}

// The help book: every help page found among the identifiers "HELP_PAGE_1" to "HELP_PAGE_100" of the
// screen group "GameHelp", in number order, gaps allowed, turned by swiping. Its own data source.
class GameHelpViewController : public ui::PageBook, public ui::PageBookDataSource {
public:
    static constexpr int maximumPageNumber = 100;

    void setMainMenuNavigationDelegate(std::weak_ptr<MainMenuNavigationDelegate> delegate) {
        m_mainMenuNavigationDelegate = std::move(delegate);
    }
    const std::vector<std::shared_ptr<GameHelpPageViewController>>& pages() const { return m_pages; }

    // ui::PageBookDataSource
    std::shared_ptr<ui::Screen> pageBefore(ui::PageBook& book, ui::Screen& page) override;
    std::shared_ptr<ui::Screen> pageAfter(ui::PageBook& book, ui::Screen& page) override;
    int presentationCount(ui::PageBook& book) override;
    int presentationIndex(ui::PageBook& book) override;

    // Escape and Return close the book as its page's close button does; the arrows turn pages.
    bool keyPressed(ui::Key key) override;

protected:
    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;

private:
    std::optional<std::size_t> indexOf(const ui::Screen& page) const;

    std::weak_ptr<MainMenuNavigationDelegate> m_mainMenuNavigationDelegate;
    std::vector<std::shared_ptr<GameHelpPageViewController>> m_pages;
    std::shared_ptr<ui::GradientLayer> m_backdrop;
};
