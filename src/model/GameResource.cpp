/*
 * Looks up what the program shows for a colour number or a face-mark id. Colours and their names
 * come from one bounds-checked table, so both look-ups accept the same numbers. Mark labels come
 * from a list split out of a single string on first use. Results are returned by value.
 */
#include "model/GameResource.h"

#include <array>
#include <sstream>
#include <vector>

namespace {

struct StickerColor {
    foundation::Color color;
    const char* name;
};

// A row's position is its colour number, 0 for green up to 5 for yellow, so reordering rows
// renumbers the colours.
constexpr std::array<StickerColor, 6> stickerColors{{
    {{0.48, 0.84, 0.15, 1.0}, "green"},
    {{0.95, 0.27, 0.25, 1.0}, "red"},
    {{0.24, 0.72, 0.84, 1.0}, "blue"},
    {{0.80, 0.40, 0.20, 1.0}, "orange"},
    {{0.81, 0.80, 0.77, 1.0}, "white"},
    {{0.86, 0.87, 0.04, 1.0}, "yellow"},
}};

const StickerColor* stickerColor(int colorNumber) {
    // Checked while still signed, since the cast below would turn -1 into a huge index.
    if (colorNumber < 0 || colorNumber >= static_cast<int>(stickerColors.size())) {
        return nullptr;
    }
    return &stickerColors[static_cast<std::size_t>(colorNumber)];
}

// The 26 negative circled capital letters, one blank between each.
constexpr const char* faceMarkLetters = "🅐 🅑 🅒 🅓 🅔 🅕 🅖 🅗 🅘 🅙 🅚 🅛 🅜 🅝 🅞 🅟 🅠 🅡 🅢 🅣 🅤 🅥 🅦 🅧 🅨 🅩";

// Split at blanks because each letter takes four bytes in UTF-8, so a char index could not pick
// one out.
const std::vector<std::string>& faceMarkLabels() {
    static const std::vector<std::string> labels = [] {
        std::vector<std::string> split;
        std::istringstream words(faceMarkLetters);
        for (std::string word; words >> word;) {
            split.push_back(word);
        }
        return split;
    }();
    return labels;
}

} // namespace

std::optional<foundation::Color> GameResource::UIColorForFaceIndex(int colorNumber) {
    const StickerColor* entry = stickerColor(colorNumber);
    return entry ? std::optional(entry->color) : std::nullopt;
}

std::optional<std::string> GameResource::colorNameForFaceIndex(int colorNumber) {
    const StickerColor* entry = stickerColor(colorNumber);
    return entry ? std::optional<std::string>(entry->name) : std::nullopt;
}

foundation::Color GameResource::buttonTintColor() {
    return {0.9, 0.9, 0.9, 1.0};
}

foundation::Color GameResource::buttontTintColorDisabled() {
    return {0.5, 0.5, 0.5, 1.0};
}

std::string GameResource::NSStringFromFaceMarkId(unsigned long markId) {
    const auto& labels = faceMarkLabels();
    if (markId < labels.size()) {
        return labels[markId];
    }
    return "M" + std::to_string(markId);
}
