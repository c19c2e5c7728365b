#include "platform/foundation/NotificationCenter.h"

#include <vector>

namespace foundation {

struct NotificationCenter::Registry {
    struct Entry {
        std::string name;
        std::shared_ptr<Task> task;
    };
    std::map<int, Entry> entries;
    int nextId{1};
};

NotificationCenter::NotificationCenter() : m_registry(std::make_shared<Registry>()) {}

NotificationCenter& NotificationCenter::defaultCenter() {
    static NotificationCenter center;
    return center;
}

NotificationCenter::Observation NotificationCenter::addObserver(const std::string& name, Task task) {
    const int id = m_registry->nextId++;
    m_registry->entries.emplace(id, Registry::Entry{name, std::make_shared<Task>(std::move(task))});
    return Observation(m_registry, id);
}

void NotificationCenter::post(const std::string& name) {
    std::vector<std::pair<int, std::weak_ptr<Task>>> observers;
    for (const auto& [id, entry] : m_registry->entries) {
        if (entry.name == name) {
            observers.emplace_back(id, entry.task);
        }
    }
    for (const auto& [id, weak] : observers) {
        if (auto task = weak.lock(); task && m_registry->entries.count(id)) {
            (*task)();
        }
    }
}

NotificationCenter::Observation::Observation(Observation&& other) noexcept
    : m_registry(std::move(other.m_registry)), m_id(other.m_id) {
    other.m_id = 0;
}

NotificationCenter::Observation& NotificationCenter::Observation::operator=(Observation&& other) noexcept {
    if (this != &other) {
        remove();
        m_registry = std::move(other.m_registry);
        m_id = other.m_id;
        other.m_id = 0;
    }
    return *this;
}

NotificationCenter::Observation::~Observation() {
    remove();
}

void NotificationCenter::Observation::remove() {
    if (auto registry = std::static_pointer_cast<Registry>(m_registry.lock())) {
        registry->entries.erase(m_id);
    }
    m_id = 0;
}

} // namespace foundation
