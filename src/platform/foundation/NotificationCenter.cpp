#include "platform/foundation/NotificationCenter.h"

#include <algorithm>

namespace foundation {

NotificationCenter& NotificationCenter::defaultCenter() {
    static NotificationCenter center;
    return center;
}

void NotificationCenter::add(const void* observer, std::string name, std::function<bool()> call) {
    m_entries.push_back({observer, std::move(name), std::move(call)});
}

void NotificationCenter::removeObserver(const void* observer) {
    std::erase_if(m_entries, [observer](const Entry& e) { return e.observer == observer; });
}

// An observer may add or remove observers while it is told, so the entries are called from a copy and
// the gone ones are removed by identity afterwards.
void NotificationCenter::post(const std::string& name) {
    std::vector<const void*> gone;
    const std::vector<Entry> entries = m_entries;
    for (const Entry& entry : entries) {
        if (entry.name == name && !entry.call()) {
            gone.push_back(entry.observer);
        }
    }
    std::erase_if(m_entries, [&](const Entry& e) {
        return e.name == name && std::ranges::find(gone, e.observer) != gone.end();
    });
}

std::size_t NotificationCenter::observerCount(const std::string& name) const {
    return std::ranges::count_if(m_entries, [&](const Entry& e) { return e.name == name; });
}

} // namespace foundation
