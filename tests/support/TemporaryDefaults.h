#pragma once

#include "platform/foundation/DefaultsStore.h"

#include <QTemporaryDir>
#include <filesystem>
#include <string>
#include <vector>

// Points the standard defaults store at a fresh file in a temporary folder for the life of a test, and keeps
// the log lines written meanwhile.
class TemporaryDefaults {
public:
    TemporaryDefaults();
    ~TemporaryDefaults();
    TemporaryDefaults(const TemporaryDefaults&) = delete;
    TemporaryDefaults& operator=(const TemporaryDefaults&) = delete;

    foundation::DefaultsStore& store() { return foundation::DefaultsStore::standard(); }
    std::filesystem::path folder() const { return m_folder.path().toStdString(); }
    std::filesystem::path file() const { return folder() / "defaults.json"; }

    // Replaces the file by hand and reopens the store on it, as a user editing it and a restart would.
    void restartWith(const std::string& json) const;
    // Reopens the store on the file, as a restart of the program would.
    void restart() const;

    const std::vector<std::string>& log() const { return m_log; }

private:
    QTemporaryDir m_folder;
    std::vector<std::string> m_log;
};
