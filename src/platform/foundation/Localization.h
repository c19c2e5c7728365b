#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace foundation {

// The user-facing text for `english` in the user's language; an untranslated key comes back unchanged.
std::string localized(std::string_view english);

// The localised format with each "%d" replaced by the next number, in order; a "%d" beyond the numbers
// stays as it is. Translations are text, never a format the program runs.
std::string localizedFormat(std::string_view english, std::initializer_list<long long> numbers);

} // namespace foundation
