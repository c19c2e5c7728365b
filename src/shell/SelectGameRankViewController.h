#pragma once

#include "platform/ui/GridView.h"
#include "platform/ui/Screen.h"
#include "shell/CubeRanksList.h"

#include <functional>
#include <memory>

class MainMenuNavigationDelegate;
namespace ui {
class Button;
}

// The order sheet: the seven orders as cubes with their titles, OK and Cancel. It reports the chosen
// order, or 0 for Cancel, through its completion handler and leaves closing itself to the one who
// presented it.
class SelectGameRankViewController : public ui::Screen, public ui::GridDelegate {
public:
    using CompletionHandler = std::function<void(int numLayers)>;

    static constexpr double cellWidth = 88.0;
    static constexpr double cellHeight = 112.0;

    void setMainMenuNavigationDelegate(std::weak_ptr<MainMenuNavigationDelegate> delegate) {
        m_mainMenuNavigationDelegate = std::move(delegate);
    }
    int numLayersSelected() const { return m_numLayersSelected; }
    // Stores the order; the item is selected (and bounces) at once when the sheet's view exists, and
    // otherwise when the sheet appears.
    void setNumLayersSelected(int numLayers);
    void setCompletionHandler(CompletionHandler handler) { m_completionHandler = std::move(handler); }

    void buttonOkClicked();
    void buttonCancelClicked();
    // Return is OK, Escape is Cancel.
    bool keyPressed(ui::Key key) override;

    // ui::GridDelegate (a tap on an order).
    void didSelectItem(ui::GridView& grid, ui::GridIndex index) override;

protected:
    std::shared_ptr<ui::View> loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidLayoutSubviews() override;

private:
    std::shared_ptr<CubeRanksList> m_cubeRankListDataSource;
    std::weak_ptr<MainMenuNavigationDelegate> m_mainMenuNavigationDelegate;
    int m_numLayersSelected{3};
    CompletionHandler m_completionHandler;
    std::shared_ptr<ui::GridView> m_collectionViewCubeRanks;
    std::shared_ptr<ui::View> m_title;
    std::shared_ptr<ui::Button> m_buttonOk;
    std::shared_ptr<ui::Button> m_buttonCancel;
};
