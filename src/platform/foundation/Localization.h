#pragma once

#include <string>
#include <string_view>

namespace foundation {

// The user-facing text for `english` in the user's language; an untranslated key comes back unchanged.
std::string localized(std::string_view english);

} // namespace foundation
