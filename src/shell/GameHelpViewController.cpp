/*
 * Gathers the help pages when the view loads and serves them to the page book it derives from.
 * viewDidLoad tries each identifier with the screen factory, keeps the pages it gets and makes
 * sure there is at least one. After that m_pages is the single source for neighbours and count.
 * The navigation delegate is copied into each page during loading, so it must be set before the
 * view loads.
 */
#include "shell/GameHelpViewController.h"

#include "platform/foundation/Log.h"
#include "platform/ui/GradientLayer.h"
#include "platform/ui/ScreenFactory.h"
#include "platform/ui/View.h"
#include "shell/GameHelpPageViewController.h"

#include <algorithm>

bool GameHelpViewController::keyPressed(ui::Key key) {
    if (key != ui::Key::Escape && key != ui::Key::Return) {
        return PageBook::keyPressed(key);
    }
    // The cast also gives null when the current page is of another type; the key is then reported
    // as not handled.
    if (auto* page = dynamic_cast<GameHelpPageViewController*>(currentPage().get())) {
        page->dismissButtonClicked();
        return true;
    }
    return false;
}

void GameHelpViewController::viewDidLoad() {
    view().setName("gameHelp");
    m_backdrop = ui::GradientLayer::make();
    m_backdrop->setColors(
        {foundation::Color::fromRGBA255(24, 34, 78), foundation::Color::fromRGBA255(12, 12, 30)});
    view().layer().insertSublayer(m_backdrop, 0);
    setDataSource(std::dynamic_pointer_cast<ui::PageBookDataSource>(shared_from_this()));
    // Emptied first so that loading again would not list the pages twice.
    m_pages.clear();
    for (int i = 1; i <= maximumPageNumber; ++i) {
        const std::string identifier = "HELP_PAGE_" + std::to_string(i);
        auto page = std::dynamic_pointer_cast<GameHelpPageViewController>(
            ui::ScreenFactory::shared().make("GameHelp", identifier));
        // A missing number is skipped and does not end the search: with only pages 1, 2 and 5,
        // page 5 lands at index 2.
        if (!page) {
            foundation::logLine("pageVC: " + identifier + " does not exist in GameHelp.");
            continue;
        }
        page->setMainMenuNavigationDelegate(m_mainMenuNavigationDelegate);
        m_pages.push_back(std::move(page));
        foundation::logLine("pageVC: " + identifier + " added to GameHelp.");
    }
    foundation::logLine("GameHelpViewController:: Total " + std::to_string(m_pages.size()) +
                        " pages in GameHelp!");
    // A book without pages would leave nothing to close it with: it gets one page that says so.
    if (m_pages.empty()) {
        auto none =
            std::make_shared<GameHelpPageViewController>(HelpPage{"Help", {}, {"No help pages were found."}});
        none->setMainMenuNavigationDelegate(m_mainMenuNavigationDelegate);
        m_pages.push_back(std::move(none));
    }
    // The fallback above guarantees that front() exists.
    setPage(m_pages.front(), Direction::Forward, false);
}

void GameHelpViewController::viewDidLayoutSubviews() {
    ui::PageBook::viewDidLayoutSubviews();
    m_backdrop->setFrame(view().bounds());
}

// Compares addresses, so a page that is not one of this book's own objects gives no index, and
// both neighbour methods then answer null.
std::optional<std::size_t> GameHelpViewController::indexOf(const ui::Screen& page) const {
    const auto it = std::ranges::find_if(m_pages, [&](const auto& p) { return p.get() == &page; });
    if (it == m_pages.end()) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(it - m_pages.begin());
}

std::shared_ptr<ui::Screen> GameHelpViewController::pageBefore(ui::PageBook&, ui::Screen& page) {
    const auto index = indexOf(page);
    if (!index || *index == 0) {
        return nullptr;
    }
    return m_pages[*index - 1];
}

std::shared_ptr<ui::Screen> GameHelpViewController::pageAfter(ui::PageBook&, ui::Screen& page) {
    const auto index = indexOf(page);
    // Adding 1 on the left avoids subtracting from an unsigned size. With three pages, index 2
    // gives 3 >= 3: no next page.
    if (!index || *index + 1 >= m_pages.size()) {
        return nullptr;
    }
    return m_pages[*index + 1];
}

int GameHelpViewController::presentationCount(ui::PageBook&) {
    return static_cast<int>(m_pages.size());
}

// Matches the first page, which viewDidLoad shows; it does not follow later page turns.
int GameHelpViewController::presentationIndex(ui::PageBook&) {
    return 0;
}
