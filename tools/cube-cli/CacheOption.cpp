/*
 * Removes the option and its value from the caller's list in place, so later parsing sees only
 * what remains.
 */
#include "CacheOption.h"

#include <algorithm>

bool takeCacheOption(std::string_view command, CliArguments& arguments,
                     std::optional<std::filesystem::path>& folder) {
    const auto option = std::find(arguments.begin(), arguments.end(), "--cache");
    if (option == arguments.end()) {
        return true;
    }
    // A folder given as an empty string is refused like an absent one.
    if (option + 1 == arguments.end() || option[1].empty()) {
        reportBadCall(command, "option --cache needs a folder");
        return false;
    }
    folder = std::filesystem::path(option[1]);
    arguments.erase(option, option + 2);
    return true;
}
