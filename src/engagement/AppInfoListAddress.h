#pragma once

#include <QUrl>
#include <optional>
#include <string_view>

// Where the other-apps list and its files live below the maker's web site. Every address is built here from
// the base address and a single file name taken from the list, and the result is checked to stay in the
// expected folder of the same host, so a hostile name cannot point a request anywhere else.
class AppInfoListAddress {
public:
    static constexpr std::string_view listFolder{"AppInfoList/"};
    static constexpr std::string_view listFileName{"AppInfoList.json"};
    static constexpr std::string_view iconFolder{"AppIcons/"};
    static constexpr std::string_view albumFolder{"AppAlbum/"};
    static constexpr std::string_view videoFolder{"AppVideos/"};

    // nullopt unless `base` is an https address with a host and no query, fragment or user. Plain http is
    // accepted only for a loopback host and only when `allowPlainHttpOnLoopback` is set (local test servers).
    static std::optional<AppInfoListAddress> fromBase(const QUrl& base,
                                                      bool allowPlainHttpOnLoopback = false);

    // A single path segment: not empty, not ".", at most 255 bytes, no "/", "\\", "..", "?", "#", ":" or
    // control characters.
    static bool isSafeFileName(std::string_view fileName);

    const QUrl& base() const { return m_base; }
    QUrl listUrl() const;
    // nullopt when `fileName` is not a safe file name.
    std::optional<QUrl> iconUrl(std::string_view fileName) const { return fileUrl(iconFolder, fileName); }
    std::optional<QUrl> albumUrl(std::string_view fileName) const { return fileUrl(albumFolder, fileName); }
    std::optional<QUrl> videoUrl(std::string_view fileName) const { return fileUrl(videoFolder, fileName); }

private:
    explicit AppInfoListAddress(QUrl base) : m_base(std::move(base)) {}
    std::optional<QUrl> fileUrl(std::string_view folder, std::string_view fileName) const;

    QUrl m_base;
};
