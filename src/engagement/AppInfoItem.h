#pragma once

#include <QImage>
#include <QUrl>
#include <optional>
#include <string>
#include <vector>

// One of the maker's other applications as the downloaded list describes it. Every field is optional; the
// icon is filled in when its picture has arrived.
struct AppInfoItem {
    std::optional<QImage> appImage;
    std::optional<std::string> appNameString;
    std::optional<std::string> appDescriptionString;
    std::optional<QUrl> appURL;
    std::optional<bool> appIsFree;
    std::optional<std::string> appBundleID;
    std::optional<std::string> appVideoFileName;
    std::optional<std::string> appAlbumFileName;
};

// The maker's other applications in display order.
struct AppsInfoList {
    std::vector<AppInfoItem> appsInfoItems;
};
