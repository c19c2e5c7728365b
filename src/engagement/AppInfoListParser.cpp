/*
 * Reads the downloaded JSON in one pass and yields either a list with its icon names or a reason
 * text. Each entry is first filtered by bundle identifier, then checked for its required keys,
 * then for its file names, and only then converted. The order matters, because a failed key check
 * ends the whole parse while the other two checks skip just the one entry.
 */
#include "engagement/AppInfoListParser.h"

#include "engagement/AppInfoListAddress.h"
#include "platform/foundation/Log.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// Enough of a bad document to recognise it, not enough to flood the log.
constexpr qsizetype loggedJsonLength = 2048;

std::string text(const QJsonValue& value) {
    return value.toString().toStdString();
}

// Tells a missing key or a value of another type, which give nullopt, from an empty string, which
// is returned as such.
std::optional<std::string> optionalString(const QJsonObject& entry, const char* key) {
    const QJsonValue value = entry.value(QLatin1String(key));
    return value.isString() ? std::optional(text(value)) : std::nullopt;
}

// The first problem of a kept entry that makes the list unusable, or an empty text.
std::string malformation(const QJsonObject& entry) {
    for (const char* key : {"appNameString", "appURL", "appBundleID", "appImageFileName"}) {
        if (!entry.value(QLatin1String(key)).isString())
            return std::string("\"") + key + "\" is missing or no string";
    }
    if (!entry.value(QLatin1String("appIsFree")).isBool())
        return "\"appIsFree\" is missing or no boolean";
    // The description may be absent, but once the key is there it must hold a string; a JSON null
    // counts as a wrong type.
    if (entry.contains(QLatin1String("appDescriptionString")) &&
        !entry.value(QLatin1String("appDescriptionString")).isString())
        return "\"appDescriptionString\" is no string";
    // Strict parsing reports a badly written address instead of repairing it, and an address
    // without a scheme counts as relative.
    const QUrl url(entry.value(QLatin1String("appURL")).toString(), QUrl::StrictMode);
    if (!url.isValid() || url.isRelative())
        return "\"appURL\" is no absolute URL";
    return {};
}

// The first file name of the entry that is empty or would leave its folder; every name is looked at, so a
// harmless one cannot hide a hostile one after it.
std::optional<std::string> unsafeFileName(const QJsonObject& entry) {
    for (const char* key : {"appImageFileName", "appVideoFileName", "appAlbumFileName"}) {
        const auto name = optionalString(entry, key);
        if (name && !AppInfoListAddress::isSafeFileName(*name))
            return name;
    }
    return std::nullopt;
}

// Expects an entry that malformation has passed, as the address and the free flag are read without
// a further check. appImage stays empty here.
AppInfoItem itemFrom(const QJsonObject& entry) {
    AppInfoItem item;
    item.appNameString = optionalString(entry, "appNameString");
    item.appDescriptionString = optionalString(entry, "appDescriptionString");
    item.appURL = QUrl(entry.value(QLatin1String("appURL")).toString(), QUrl::StrictMode);
    item.appIsFree = entry.value(QLatin1String("appIsFree")).toBool();
    item.appBundleID = optionalString(entry, "appBundleID");
    item.appVideoFileName = optionalString(entry, "appVideoFileName");
    item.appAlbumFileName = optionalString(entry, "appAlbumFileName");
    return item;
}

AppInfoListParse failure(std::string reason) {
    return {std::nullopt, std::move(reason)};
}

} // namespace

AppInfoListParse parseAppInfoList(const QByteArray& json, const std::string& runningBundleID,
                                  const std::function<bool(const std::string&)>& filterOut) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError)
        return failure("Error: " + error.errorString().toStdString() + "!");
    // For a document that is no array this yields an empty one, on which all_of is true; without
    // the isArray test below, an object at the top would pass as an empty list.
    const QJsonArray entries = document.array();
    const bool allObjects =
        document.isArray() &&
        std::all_of(entries.begin(), entries.end(), [](const QJsonValue& v) { return v.isObject(); });
    if (!allObjects)
        return failure("Parsing JSON error!\n\tJSON=" + json.left(loggedJsonLength).toStdString());

    ParsedAppInfoList parsed;
    for (qsizetype index = 0; index < entries.size(); ++index) {
        const QJsonObject entry = entries.at(index).toObject();
        // Runs before the key check, so a filtered entry may be malformed without spoiling the
        // list. An entry without a bundle identifier goes on and fails that check. An empty
        // running identifier or an empty filterOut switches its own test off.
        const auto bundleID = optionalString(entry, "appBundleID");
        if (bundleID && ((!runningBundleID.empty() && *bundleID == runningBundleID) ||
                         (filterOut && filterOut(*bundleID))))
            continue;
        // The index counts positions in the downloaded array, dropped entries included, so it
        // finds the entry in the file.
        if (const std::string problem = malformation(entry); !problem.empty())
            return failure("entry " + std::to_string(index) + ": " + problem);
        if (const auto name = unsafeFileName(entry)) {
            foundation::logLine(
                "MoreAppListManager:: dropped entry " + std::to_string(index) +
                (name->empty() ? ", empty file name" : ", unsafe file name \"" + *name + "\""));
            continue;
        }
        // Both vectors grow together, which keeps an item and its icon name at the same position:
        // if the second of three entries is dropped, the third lands at position 1 in both.
        parsed.list.appsInfoItems.push_back(itemFrom(entry));
        parsed.iconFileNames.push_back(text(entry.value(QLatin1String("appImageFileName"))));
    }
    return {std::move(parsed), {}};
}
