#pragma once

#include "engagement/AppInfoItem.h"

#include <QByteArray>
#include <functional>
#include <string>
#include <vector>

// The list as downloaded, before any icon: the items in display order and, at the same positions, the file
// names of their icons.
struct ParsedAppInfoList {
    AppsInfoList list;
    std::vector<std::string> iconFileNames;
};

// A parsed list, or the reason there is none.
struct AppInfoListParse {
    std::optional<ParsedAppInfoList> parsed;
    std::string failure;
};

// Reads "AppInfoList.json": a JSON array of objects. The running application's entry and the entries that
// `filterOut` rejects (by bundle identifier) are dropped first. A remaining entry that lacks a required key
// or holds a key with the wrong type makes the whole list unusable; an entry naming an empty or unsafe file
// is dropped with a log line. A list with no entry left is unusable too.
AppInfoListParse parseAppInfoList(const QByteArray& json, const std::string& runningBundleID,
                                  const std::function<bool(const std::string&)>& filterOut);
