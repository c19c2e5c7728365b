/*
 * Works out the user's config, data and state folders and brings an older data folder into the
 * current one. The three folder functions only compute paths, while adoptEarlierDataFolder changes
 * the disk. It belongs before any code that writes to the data folder, because a file already
 * there keeps the earlier one of the same name from moving.
 */
#include "platform/foundation/AppFolders.h"

#include <QDir>
#include <QStandardPaths>
#include <cstdlib>
#include <system_error>
#include <vector>

namespace foundation {

namespace {

// Differs from appFolderName only in case, so on a file system that ignores case both names reach
// the same folder.
constexpr const char* earlierDataFolderName = "Cube";

std::filesystem::path writable(QStandardPaths::StandardLocation location) {
    return QStandardPaths::writableLocation(location).toStdString();
}

} // namespace

std::filesystem::path configFolder() {
    return writable(QStandardPaths::GenericConfigLocation) / appFolderName;
}

std::filesystem::path dataFolder() {
    return writable(QStandardPaths::GenericDataLocation) / appFolderName;
}

std::filesystem::path stateFolder() {
    // An unset, empty or relative value falls through to the default below the home folder.
    if (const char* xdg = std::getenv("XDG_STATE_HOME"); xdg && std::filesystem::path(xdg).is_absolute()) {
        return std::filesystem::path(xdg) / appFolderName;
    }
    return std::filesystem::path(QDir::homePath().toStdString()) / ".local" / "state" / appFolderName;
}

std::optional<std::string> adoptEarlierDataFolder() {
    const std::filesystem::path now = dataFolder();
    const std::filesystem::path earlier = now.parent_path() / earlierDataFolderName;
    std::error_code error;
    // equivalent() catches two names for one folder, which must not be merged into itself. When
    // the current folder does not exist it answers false, and the move goes on.
    if (!std::filesystem::is_directory(earlier, error) || std::filesystem::equivalent(earlier, now, error)) {
        return std::nullopt;
    }
    if (!std::filesystem::exists(now, error)) {
        std::filesystem::rename(earlier, now, error);
        if (error) {
            return "AppFolders:: could not move " + earlier.string() + " to " + now.string() + ": " +
                   error.message();
        }
        return "AppFolders:: moved " + earlier.string() + " to " + now.string();
    }
    // Both exist: what only the earlier folder holds moves over; what both hold stays in each.
    std::vector<std::string> kept;
    for (const auto& entry : std::filesystem::directory_iterator(earlier, error)) {
        const std::filesystem::path target = now / entry.path().filename();
        std::error_code moved;
        // On POSIX a rename replaces an existing file without asking, so the target is looked up
        // first.
        if (std::filesystem::exists(target, moved)) {
            kept.push_back(entry.path().filename().string());
        } else {
            std::filesystem::rename(entry.path(), target, moved);
            // An entry that could not be moved is reported with those that stayed.
            if (moved) {
                kept.push_back(entry.path().filename().string());
            }
        }
    }
    if (kept.empty()) {
        // This deletes a directory only when it is empty.
        std::filesystem::remove(earlier, error);
        return "AppFolders:: moved the contents of " + earlier.string() + " to " + now.string();
    }
    std::string names;
    for (const std::string& name : kept) {
        names += (names.empty() ? "" : ", ") + name;
    }
    return "AppFolders:: moved what " + now.string() + " lacked from " + earlier.string() + "; " + names +
           " stayed in " + earlier.string();
}

} // namespace foundation
