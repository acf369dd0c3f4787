// Memory: the collection prompt that every dispose ends with, the memory in
// use, and the wiping of secret bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace rt {
class ByteArray;
}

namespace tw::vessik {

class Memory {
public:
    // Nothing is garbage-collected here, so there is nothing to prompt; kept
    // so that every dispose ends the same way. Never throws.
    static void gc() noexcept {}
    // Resident memory of the process in bytes (0 when it cannot be read).
    static uint32_t used();

    // Overwrites the bytes so the compiler cannot drop the stores.
    static void wipe(void* p, size_t n) noexcept;
    // Overwrites every byte of the buffer, then empties it.
    static void wipe(rt::ByteArray& b) noexcept;
    template <class T>
    static void wipe(std::vector<T>& v) noexcept {
        wipe(v.data(), v.size() * sizeof(T));
        v.clear();
    }
};

}  // namespace tw::vessik
