#pragma once

#include "platform/ui/Screen.h"
#include "shell/HelpPage.h"

#include <memory>

class MainMenuNavigationDelegate;
namespace ui {
class Button;
class ImageView;
class Label;
} // namespace ui

// One page of the help book: its title, its picture and its text, and a close button that goes back
// through the navigation hub.
class GameHelpPageViewController : public ui::Screen {
public:
    explicit GameHelpPageViewController(HelpPage page);

    const HelpPage& page() const { return m_page; }
    void setMainMenuNavigationDelegate(std::weak_ptr<MainMenuNavigationDelegate> delegate) {
        m_mainMenuNavigationDelegate = std::move(delegate);
    }

    void dismissButtonClicked();

protected:
    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;

private:
    HelpPage m_page;
    std::weak_ptr<MainMenuNavigationDelegate> m_mainMenuNavigationDelegate;
    std::shared_ptr<ui::Label> m_title;
    std::shared_ptr<ui::ImageView> m_picture;
    std::shared_ptr<ui::Label> m_text;
    std::shared_ptr<ui::Button> m_close;
};
