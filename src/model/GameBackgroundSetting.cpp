/*
 * Converts a setting to its stored JSON bytes and back, using one table of case names for both
 * directions. Decoding checks only the form, so an index outside its table still decodes.
 */
#include "model/GameBackgroundSetting.h"

#include "model/JsonValue.h"

#include <array>
#include <stdexcept>
#include <string_view>

namespace {

// These names are part of the stored form: after renaming one, settings saved under the old name
// no longer decode. A new case needs a row here, or nameOf() gives an empty name that decode()
// refuses.
constexpr std::array<std::pair<GameBackgroundSetting::Case, std::string_view>, 3> caseNames{{
    {GameBackgroundSetting::Case::presetGradient, "presetGradient"},
    {GameBackgroundSetting::Case::presetImage, "presetImage"},
    {GameBackgroundSetting::Case::customImage, "customImage"},
}};

std::string_view nameOf(GameBackgroundSetting::Case kind) {
    for (const auto& [c, name] : caseNames) {
        if (c == kind) {
            return name;
        }
    }
    return {};
}

std::optional<GameBackgroundSetting::Case> caseNamed(std::string_view name) {
    for (const auto& [c, caseName] : caseNames) {
        if (caseName == name) {
            return c;
        }
    }
    return std::nullopt;
}

} // namespace

std::vector<uint8_t> GameBackgroundSetting::encoded() const {
    const JsonValue inner(JsonValue::Object{{"index", JsonValue::integer(m_index)}});
    const std::string text = JsonValue(JsonValue::Object{{std::string(nameOf(m_case)), inner}}).write();
    return {text.begin(), text.end()};
}

// Malformed input gives an empty result instead of an exception, as the parser's
// std::invalid_argument is caught here.
std::optional<GameBackgroundSetting> GameBackgroundSetting::decode(const std::vector<uint8_t>& bytes) {
    JsonValue document;
    try {
        document =
            JsonValue::parse(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    } catch (const std::invalid_argument&) {
        return std::nullopt;
    }
    const JsonValue::Object* outer = document.asObject();
    // Exactly one key is required, which also makes front() below valid; {} and an object with two
    // cases are both refused.
    if (!outer || outer->size() != 1) {
        return std::nullopt;
    }
    const auto& [name, value] = outer->front();
    const auto kind = caseNamed(name);
    const JsonValue* index = value.find("index");
    const auto number = index ? index->asInt64() : std::nullopt;
    if (!kind || !number) {
        return std::nullopt;
    }
    return GameBackgroundSetting(*kind, *number);
}

std::string GameBackgroundSetting::description() const {
    return std::string(nameOf(m_case)) + "(index: " + std::to_string(m_index) + ")";
}
