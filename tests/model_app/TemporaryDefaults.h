#pragma once

#include "platform/foundation/DefaultsStore.h"
#include "platform/foundation/Log.h"

#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// Points the standard defaults store at a fresh file in a temporary folder and captures log lines.
class TemporaryDefaults {
public:
    TemporaryDefaults() {
        foundation::DefaultsStore::useStandardFile(file());
        foundation::setLogSink([this](const std::string& line) { m_log.push_back(line); });
    }
    ~TemporaryDefaults() {
        foundation::setLogSink({});
        foundation::DefaultsStore::useStandardFile(folder() / "unused.json");
    }

    std::filesystem::path folder() const { return m_folder.path().toStdString(); }
    std::filesystem::path file() const { return folder() / "defaults.json"; }

    // Replaces the file by hand and reopens the store on it, as a restart of the program would.
    void restartWith(const std::string& json) const {
        std::ofstream(file(), std::ios::binary) << json;
        foundation::DefaultsStore::useStandardFile(file());
    }
    void restart() const { foundation::DefaultsStore::useStandardFile(file()); }

    const std::vector<std::string>& log() const { return m_log; }

private:
    QTemporaryDir m_folder;
    std::vector<std::string> m_log;
};
