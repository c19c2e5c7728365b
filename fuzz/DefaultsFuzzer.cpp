// The settings file as found on disk: what decodes must encode to a file that decodes to the same values,
// every string must be one the store can keep, and a merge of one change must stay a readable file.
#include "platform/foundation/DefaultsCodec.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <cstdint>
#include <cstdlib>

using namespace foundation;

namespace {

bool storable(const DefaultsValue& value) {
    if (const auto* text = std::get_if<std::string>(&value.value)) {
        return detail::isStorableText(*text);
    }
    if (const auto* array = std::get_if<DefaultsArray>(&value.value)) {
        for (const DefaultsValue& element : *array) {
            if (!storable(element)) {
                return false;
            }
        }
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const detail::DecodedDefaults decoded = detail::decodeDefaults(bytes);
    if (!decoded.error.empty()) {
        return 0;
    }
    for (const auto& [key, value] : decoded.values) {
        if (!detail::isStorableText(key) || !storable(value)) {
            std::abort();
        }
    }
    const QByteArray written = detail::encodeDefaults(decoded.values);
    const detail::DecodedDefaults again = detail::decodeDefaults(written);
    if (!again.error.empty() || !again.dropped.empty() || detail::encodeDefaults(again.values) != written) {
        std::abort();
    }
    // Setting one key and removing another keeps every other entry, readable or not.
    detail::DefaultsMap changed = decoded.values;
    std::set<std::string> keys{"fuzz.added"};
    changed["fuzz.added"] = DefaultsValue{-0.0};
    if (!decoded.values.empty()) {
        keys.insert(decoded.values.begin()->first);
        changed.erase(decoded.values.begin()->first);
    }
    const detail::MergedDefaults merged = detail::mergeDefaults(bytes, changed, keys);
    if (!merged.error.empty() || detail::decodeDefaults(merged.bytes).values != changed) {
        std::abort();
    }
    const QJsonObject before = QJsonDocument::fromJson(bytes).object();
    const QJsonObject after = QJsonDocument::fromJson(merged.bytes).object();
    for (auto it = before.begin(); it != before.end(); ++it) {
        if (!keys.contains(it.key().toStdString()) && after.value(it.key()) != it.value()) {
            std::abort();
        }
    }
    return 0;
}
