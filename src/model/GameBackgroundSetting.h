#pragma once

#include <compare>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// Names one choice of the picture behind the cube: a preset gradient, a preset picture or the player's own
// picture (only index 0 exists), each by its index in its own table. Values compare and hash by case and
// index. Whether a value can be produced (its index in range, the custom file present) is for
// GameBackgroundSettingHelper to say.
class GameBackgroundSetting {
public:
    enum class Case { presetGradient, presetImage, customImage };

    static constexpr GameBackgroundSetting presetGradient(int64_t index) {
        return {Case::presetGradient, index};
    }
    static constexpr GameBackgroundSetting presetImage(int64_t index) { return {Case::presetImage, index}; }
    static constexpr GameBackgroundSetting customImage(int64_t index) { return {Case::customImage, index}; }
    // The choice whenever nothing valid is stored.
    static constexpr GameBackgroundSetting defaultSetting() { return presetGradient(0); }

    constexpr Case kind() const { return m_case; }
    constexpr int64_t index() const { return m_index; }

    // The stored form: a dictionary with exactly one key, the case name, whose value is {"index": i},
    // written as compact JSON ({"presetImage":{"index":3}}).
    std::vector<uint8_t> encoded() const;
    // None when the bytes are not that form: not JSON, not one key, an unknown case, no whole index.
    static std::optional<GameBackgroundSetting> decode(const std::vector<uint8_t>& bytes);

    std::string description() const;

    friend constexpr auto operator<=>(const GameBackgroundSetting&, const GameBackgroundSetting&) = default;

private:
    constexpr GameBackgroundSetting(Case kind, int64_t index) : m_case(kind), m_index(index) {}

    Case m_case;
    int64_t m_index;
};

template <> struct std::hash<GameBackgroundSetting> {
    std::size_t operator()(const GameBackgroundSetting& s) const noexcept {
        return std::hash<int64_t>()(s.index()) * 3 + static_cast<std::size_t>(s.kind());
    }
};
