#pragma once

#include "platform/ui/View.h"

#include <string>

namespace ui {

// One item of a grid view. The grid tells it of every change of selection through setSelected(), where a
// cell restyles itself; a cell taken from the grid's reuse pool keeps its identifier.
class GridCell : public View {
public:
    bool isSelected() const { return m_selected; }
    // Overrides call this first, then restyle.
    virtual void setSelected(bool selected) { m_selected = selected; }
    const std::string& reuseIdentifier() const { return m_reuseIdentifier; }

private:
    friend class GridView;
    std::string m_reuseIdentifier;
    bool m_selected{false};
};

} // namespace ui
