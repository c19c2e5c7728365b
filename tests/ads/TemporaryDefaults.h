#pragma once

#include "platform/foundation/DefaultsStore.h"

#include <filesystem>
#include <fstream>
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

    // Replaces the file with `contents`, as a user editing it would, and reopens the store on it.
    void writeFile(const std::string& contents) {
        const auto file = m_folder / "defaults.json";
        std::ofstream(file) << contents;
        foundation::DefaultsStore::useStandardFile(file);
    }

private:
    std::filesystem::path m_folder;
};
