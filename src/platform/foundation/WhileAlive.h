#pragma once

#include <memory>
#include <type_traits>
#include <utility>

// The one guard for callbacks that may arrive after their owner is gone (animation completions, timers,
// replies from other threads): whileAlive(owner, fn) is a callable that calls fn(owner, args...) with the
// owner held for the call, and does nothing once the owner is gone, giving back a default value where fn
// returns one. whileAlive(owner, part, fn) does the same for a part that the owner owns, calling
// fn(part, args...). A callback that starts a further asynchronous step guards that step's callback the
// same way, so guards follow one another instead of nesting.
namespace foundation {

template <typename Owner, typename Part, typename Fn>
auto whileAlive(std::weak_ptr<Owner> owner, Part& part, Fn fn) {
    return [owner = std::move(owner), part = &part, fn = std::move(fn)](auto&&... args) mutable {
        using Result = std::invoke_result_t<Fn&, Part&, decltype(args)...>;
        if (const auto held = owner.lock()) {
            return fn(*part, std::forward<decltype(args)>(args)...);
        }
        if constexpr (!std::is_void_v<Result>) {
            return Result{};
        }
    };
}

template <typename Owner, typename Fn> auto whileAlive(std::weak_ptr<Owner> owner, Fn fn) {
    return [owner = std::move(owner), fn = std::move(fn)](auto&&... args) mutable {
        using Result = std::invoke_result_t<Fn&, Owner&, decltype(args)...>;
        if (const auto held = owner.lock()) {
            return fn(*held, std::forward<decltype(args)>(args)...);
        }
        if constexpr (!std::is_void_v<Result>) {
            return Result{};
        }
    };
}

} // namespace foundation
