#pragma once

#include <filesystem>
#include <optional>
#include <string>

// The game's folders in the user's XDG base folders, each named "cube": settings in the config folder,
// stored pictures and usage records in the data folder, the log in the state folder.
namespace foundation {

inline constexpr const char* appFolderName = "cube";

std::filesystem::path configFolder();
std::filesystem::path dataFolder();
// $XDG_STATE_HOME/cube, or ~/.local/state/cube.
std::filesystem::path stateFolder();

// Earlier versions kept their data in a folder named "Cube" next to dataFolder(). When only that one
// exists it becomes dataFolder(), so nothing stored there is lost; when both exist, what only the earlier
// one holds moves over and the rest stays where it is. Returns what was done, for the log, or nothing
// when there was nothing to do.
std::optional<std::string> adoptEarlierDataFolder();

} // namespace foundation
