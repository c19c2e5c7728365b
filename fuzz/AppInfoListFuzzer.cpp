// The other-apps list as downloaded: whatever the reply holds, every entry that is kept names only files
// whose addresses stay in their folders of the maker's site.
#include "engagement/AppInfoListAddress.h"
#include "engagement/AppInfoListParser.h"
#include "platform/foundation/Log.h"

#include <cstdint>
#include <cstdlib>

namespace {

bool inFolder(const std::optional<QUrl>& url, const char* folder) {
    // A missing address fails as well. The encoded path is compared, so an escaped slash in a file
    // name is not read as a folder separator.
    return url && url->host() == "example.org" && url->scheme() == "https" &&
           url->path(QUrl::FullyEncoded).startsWith(QString("/base/AppInfoList/") + folder);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // A static initialiser runs once per process, so the silent log sink is installed on the first
    // input and stays for the rest.
    static const bool quiet = (foundation::setLogSink([](const std::string&) {}), true);
    (void)quiet;
    static const auto address = AppInfoListAddress::fromBase(QUrl("https://example.org/base"));
    const QByteArray json(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const AppInfoListParse parse = parseAppInfoList(json, "org.example.cube", [](const std::string& id) {
        // Ids with this prefix are reported to the parser as filtered; the loop below expects none
        // of them in the list.
        return id.starts_with("org.example.filtered");
    });
    if (!parse.parsed) {
        return 0;
    }
    const ParsedAppInfoList& list = *parse.parsed;
    // The loop uses one index for both lists, so their lengths have to agree before it starts.
    if (list.iconFileNames.size() != list.list.appsInfoItems.size()) {
        std::abort();
    }
    for (std::size_t i = 0; i < list.iconFileNames.size(); ++i) {
        const AppInfoItem& item = list.list.appsInfoItems[i];
        // The icon is required, while album and video are checked when the entry names them. The
        // app's own id must not appear either. Aborting is how the fuzzer learns that an input
        // broke a rule.
        if (!inFolder(address->iconUrl(list.iconFileNames[i]), "AppIcons/") ||
            (item.appAlbumFileName && !inFolder(address->albumUrl(*item.appAlbumFileName), "AppAlbum/")) ||
            (item.appVideoFileName && !inFolder(address->videoUrl(*item.appVideoFileName), "AppVideos/")) ||
            item.appBundleID == "org.example.cube" || item.appBundleID->starts_with("org.example.filtered")) {
            std::abort();
        }
    }
    return 0;
}
