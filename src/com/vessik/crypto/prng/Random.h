// Random: the library's source of unpredictable bytes. A pool of seed
// material from the operating system's secure source keys a generator (RC4
// unless told otherwise) on first use; from then on the generator's bytes
// are handed out. Every user makes its own Random.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "com/vessik/crypto/prng/IPRNG.h"

namespace rt {
class ByteArray;
}

namespace tw::vessik {

class Random {
public:
    // Fills n bytes of seed material.
    using SeedSource = std::function<void(uint8_t* out, size_t n)>;
    // Tests install a fixed source; an empty function restores getrandom.
    static void setSeedSource(SeedSource source);
    // The default source: getrandom(2), /dev/urandom where it is missing.
    static void secureBytes(uint8_t* out, size_t n);

    // Over RC4.
    Random();
    // Over the given generator, made without a key.
    explicit Random(std::unique_ptr<IPRNG> prng);
    ~Random();
    Random(const Random&) = delete;
    Random& operator=(const Random&) = delete;

    // Mixes the four bytes of x into the pool (0: the current time).
    void seed(int32_t x = 0);
    // Mixes values of the machine into the pool.
    void autoSeed();
    // Writes length bytes at the buffer's position, advancing it; a count of
    // 0 or less writes nothing.
    void nextBytes(rt::ByteArray& buffer, int32_t length);
    // The next byte, keying the generator with the pool first if needed.
    uint32_t nextByte();
    void dispose();
    std::string toString();

    // What the pool holds before the generator is keyed (for tests).
    size_t poolLength() const;
    bool ready() const { return ready_; }
    bool seeded() const { return seeded_; }

private:
    std::unique_ptr<IPRNG> state_;
    bool ready_ = false;
    std::unique_ptr<rt::ByteArray> pool_;
    int32_t psize_ = 0;
    int32_t pptr_ = 0;
    bool seeded_ = false;
};

}  // namespace tw::vessik
