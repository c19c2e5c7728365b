#pragma once

#include <string_view>

// Checks of programming errors that stay on in release builds: a broken call is a bug to stop at, not a
// state to carry on from.
namespace foundation::detail {

[[noreturn]] void failCheck(std::string_view message);

inline void check(bool condition, std::string_view message) {
    if (!condition) {
        failCheck(message);
    }
}

} // namespace foundation::detail
