// The challenge modes run inside the adventure's timer callbacks, where an
// error would reach the uncaught-error path and stop saving. Each of their
// steps runs through this guard instead: the error ends the challenge with a
// toast and the adventure goes back to the map.
#pragma once

#include <exception>
#include <utility>

namespace tw {

class ModeGuard {
public:
    ModeGuard() = delete;
    static constexpr const char* TEXT_FAILED = "挑战出现错误,已返回地图";

    // Shows the toast and asks for the map.
    static void refuse();

    template <class R, class F>
    static R run(F&& f, R fallback) {
        try {
            return std::forward<F>(f)();
        } catch (const std::exception&) {
            refuse();
            return fallback;
        }
    }
    template <class F>
    static void run(F&& f) {
        try {
            std::forward<F>(f)();
        } catch (const std::exception&) {
            refuse();
        }
    }
};

}  // namespace tw
