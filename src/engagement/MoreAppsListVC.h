#pragma once

#include "engagement/AppInfoItem.h"
#include "platform/ui/Screen.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class MyTableViewCell;
struct AppsInfoListReply;

namespace ui {
class Button;
class GradientLayer;
class Label;
class ScrollView;
} // namespace ui

// The maker's other applications, one row each, from MoreAppListManager's shared instance. The list stays
// hidden until the manager answers; then it shows its rows (exactly as tall as they are, scrolling when
// the window is shorter), or a line saying there is nothing to list or that the list could not be
// loaded. A button shows the maker's web-site address and opens it; the close button dismisses the screen.
class MoreAppsListVC final : public ui::Screen {
public:
    enum class ListState { Loading, Listed, Empty, Failed };

    ListState listState() const { return m_listState; }
    const std::optional<AppsInfoList>& appsInfoList() const { return m_appsInfoList; }

    // The table's data source: no section until the list has arrived.
    int numberOfSectionsInTableView() const;
    int tableView_numberOfRowsInSection() const;
    const std::vector<std::shared_ptr<MyTableViewCell>>& cells() const { return m_cells; }

    ui::ScrollView& tableView() { return loaded(m_tableView); }
    ui::Button& buttonVisitWebsite() { return loaded(m_buttonVisitWebsite); }
    ui::Button& buttonClose() { return loaded(m_buttonClose); }
    ui::Label& statusLabel() { return loaded(m_statusLabel); }

protected:
    std::shared_ptr<ui::View> loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidLayoutSubviews() override;

private:
    template <typename T> T& loaded(const std::shared_ptr<T>& view) {
        this->view();
        return *view;
    }
    void listArrived(const AppsInfoListReply& reply);
    void reloadData();
    std::shared_ptr<MyTableViewCell> tableView_cellForRowAtIndexPath(int row);
    void _buttonVisitWebsite_Clicked();
    void _buttonClose_Clicked();

    std::shared_ptr<ui::GradientLayer> m_backdrop;
    std::shared_ptr<ui::Label> m_titleLabel;
    std::shared_ptr<ui::Label> m_statusLabel;
    std::shared_ptr<ui::Button> m_buttonVisitWebsite;
    std::shared_ptr<ui::ScrollView> m_tableView;
    std::shared_ptr<ui::Button> m_buttonClose;
    std::vector<std::shared_ptr<MyTableViewCell>> m_cells;
    std::optional<AppsInfoList> m_appsInfoList;
    ListState m_listState{ListState::Loading};
    double m_tableViewHeight{0};
};
