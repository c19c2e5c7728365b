/*
 * Keeps one shared table of maker functions, keyed by group and identifier, and calls the matching
 * one for each screen requested.
 */
#include "platform/ui/ScreenFactory.h"

#include "platform/ui/Screen.h"

namespace ui {

ScreenFactory& ScreenFactory::shared() {
    static ScreenFactory factory;
    return factory;
}

void ScreenFactory::registerScreen(const std::string& group, Maker maker, const std::string& identifier) {
    m_makers[{group, identifier}] = std::move(maker);
}

std::shared_ptr<Screen> ScreenFactory::makeInitial(const std::string& group) const {
    return make(group, {});
}

std::shared_ptr<Screen> ScreenFactory::make(const std::string& group, const std::string& identifier) const {
    const auto it = m_makers.find({group, identifier});
    // An entry with an empty function counts as missing, since calling it would throw.
    return it != m_makers.end() && it->second ? it->second() : nullptr;
}

} // namespace ui
