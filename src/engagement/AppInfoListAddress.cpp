/*
 * Turns a checked base address and a file name into a request address. fromBase is the gate: the
 * constructor is private, so an address object starts from a base that passed its tests. The list,
 * icon, album and video addresses then share fileUrl, which checks the name, encodes it and
 * compares the finished URL with the base.
 */
#include "engagement/AppInfoListAddress.h"

#include <QHostAddress>
#include <algorithm>

namespace {

// Compares text only and looks no name up: apart from "localhost", a host must be a numeric
// loopback address, since QHostAddress stays null for other names.
bool isLoopbackHost(const QString& host) {
    if (host == QLatin1String("localhost"))
        return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

// A base path of "/apps" or "/apps/" with the icon folder gives "/apps/AppInfoList/AppIcons/".
QString folderPath(const QUrl& base, std::string_view folder) {
    QString path = base.path(QUrl::FullyEncoded);
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    path += QLatin1String(AppInfoListAddress::listFolder.data(), AppInfoListAddress::listFolder.size());
    path += QLatin1String(folder.data(), folder.size());
    return path;
}

} // namespace

std::optional<AppInfoListAddress> AppInfoListAddress::fromBase(const QUrl& base,
                                                               bool allowPlainHttpOnLoopback) {
    if (!base.isValid() || base.host().isEmpty() || base.hasQuery() || base.hasFragment() ||
        !base.userInfo().isEmpty())
        return std::nullopt;
    const bool secure = base.scheme() == QLatin1String("https");
    const bool localPlain =
        allowPlainHttpOnLoopback && base.scheme() == QLatin1String("http") && isLoopbackHost(base.host());
    if (!secure && !localPlain)
        return std::nullopt;
    return AppInfoListAddress(base);
}

bool AppInfoListAddress::isSafeFileName(std::string_view fileName) {
    constexpr std::size_t longestName = 255;
    if (fileName.empty() || fileName == "." || fileName.size() > longestName ||
        fileName.find("..") != std::string_view::npos)
        return false;
    // Taking the bytes as unsigned lets UTF-8 bytes above 0x7f pass; as negative values they would
    // count as control characters.
    return std::ranges::none_of(fileName, [](unsigned char c) {
        return c < 0x20 || c == 0x7f || c == '/' || c == '\\' || c == '?' || c == '#' || c == ':';
    });
}

QUrl AppInfoListAddress::listUrl() const {
    // The dereference relies on the constant name passing isSafeFileName and on fileUrl accepting
    // the base.
    return *fileUrl({}, listFileName);
}

std::optional<QUrl> AppInfoListAddress::fileUrl(std::string_view folder, std::string_view fileName) const {
    if (!isSafeFileName(fileName))
        return std::nullopt;
    const QString folderInBase = folderPath(m_base, folder);
    // A percent sign is encoded too, so "a%2Fb" becomes "a%252Fb" and remains one segment.
    const QByteArray encodedName =
        QUrl::toPercentEncoding(QString::fromUtf8(fileName.data(), fileName.size()));
    QUrl url = m_base;
    url.setPath(folderInBase + QString::fromLatin1(encodedName), QUrl::StrictMode);
    // The name was checked and encoded, so this only fails if that reasoning is wrong; refuse rather than
    // send a request elsewhere.
    const bool staysInFolder =
        url.isValid() && url.scheme() == m_base.scheme() && url.host() == m_base.host() &&
        url.port() == m_base.port() &&
        url.path(QUrl::FullyEncoded) == folderInBase + QString::fromLatin1(encodedName);
    if (!staysInFolder)
        return std::nullopt;
    return url;
}
