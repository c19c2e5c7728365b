#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace ui {

class Screen;

// Makes screens by name in place of interface files: each group of screens registers its initial
// screen and, where it has more, screens under identifiers.
class ScreenFactory {
public:
    using Maker = std::function<std::shared_ptr<Screen>()>;

    static ScreenFactory& shared();

    void registerScreen(const std::string& group, Maker maker, const std::string& identifier = {});
    // The group's initial screen, or null when the group is unknown.
    std::shared_ptr<Screen> makeInitial(const std::string& group) const;
    // The screen under `identifier` in the group, or null when there is none.
    std::shared_ptr<Screen> make(const std::string& group, const std::string& identifier) const;

private:
    std::map<std::pair<std::string, std::string>, Maker> m_makers;
};

} // namespace ui
