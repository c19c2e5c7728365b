#pragma once

#include "platform/foundation/DefaultsStore.h"

#include <filesystem>
#include <random>
#include <string>

// Points the standard defaults store at a fresh file of its own for the life of a test.
class TemporaryDefaults {
public:
    TemporaryDefaults() {
        std::random_device random;
        m_folder = std::filesystem::temp_directory_path() / ("cube-defaults-" + std::to_string(random()));
        std::filesystem::create_directories(m_folder);
        foundation::DefaultsStore::useStandardFile(m_folder / "defaults.json");
    }
    ~TemporaryDefaults() {
        foundation::DefaultsStore::useStandardFile(m_folder / "unused.json");
        std::filesystem::remove_all(m_folder);
    }
    TemporaryDefaults(const TemporaryDefaults&) = delete;
    TemporaryDefaults& operator=(const TemporaryDefaults&) = delete;

    foundation::DefaultsStore& store() { return foundation::DefaultsStore::standard(); }

private:
    std::filesystem::path m_folder;
};
