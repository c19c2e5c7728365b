/*
 * Works out whether ads run for this launch, with the command-line switch taking precedence over
 * the stored value, and checks the form of ad identifiers.
 */
#include "ads/AdSettings.h"

#include "ads/StrictNumbers.h"

#include <algorithm>
#include <cctype>

AdSettings AdSettings::forLaunch(const std::vector<std::string>& arguments,
                                 const foundation::DefaultsStore& store) {
    AdSettings settings;
    const bool noAdsOnCommandLine = std::ranges::find(arguments, noAdsArgument) != arguments.end();
    settings.adsEnabled = !noAdsOnCommandLine && storedBool(store, adsEnabledKey).value_or(true);
    return settings;
}

bool isAdIdentifier(std::string_view identifier, char separator) {
    constexpr std::size_t prefixLength = 11;
    constexpr std::size_t publisherFigures = 16;
    constexpr std::size_t unitFigures = 10;
    // The exact length, 11 + 16 + 1 + 10 = 38, is tested first, so the substr calls and the
    // separator index below stay in range for short or empty input.
    if (identifier.size() != prefixLength + publisherFigures + 1 + unitFigures)
        return false;
    const auto allFigures = [](std::string_view text) {
        return std::ranges::all_of(text, [](unsigned char c) { return std::isdigit(c) != 0; });
    };
    return allFigures(identifier.substr(prefixLength, publisherFigures)) &&
           identifier[prefixLength + publisherFigures] == separator &&
           allFigures(identifier.substr(prefixLength + publisherFigures + 1));
}
