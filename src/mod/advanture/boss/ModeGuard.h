// The challenge modes run inside the adventure's timer callbacks, where an
// error would reach the uncaught-error path and stop saving. Each of their
// steps runs through this guard instead: the error is recorded (one line in
// the crash log naming the mode, the error's kind and its message), the
// challenge ends with a toast and the adventure goes back to the map.
#pragma once

#include <exception>
#include <string>
#include <utility>

namespace tw {

class ModeGuard {
public:
    ModeGuard() = delete;
    static constexpr const char* TEXT_FAILED = "挑战出现错误,已返回地图";

    // Records the error of `mode`, shows the toast and asks for the map.
    static void refuse(const char* mode, std::exception_ptr error);

    template <class R, class F>
    static R run(const char* mode, F&& f, R fallback) {
        try {
            return std::forward<F>(f)();
        } catch (const std::exception&) {
            refuse(mode, std::current_exception());
            return fallback;
        }
    }
    template <class F>
    static void run(const char* mode, F&& f) {
        try {
            std::forward<F>(f)();
        } catch (const std::exception&) {
            refuse(mode, std::current_exception());
        }
    }
};

}  // namespace tw
