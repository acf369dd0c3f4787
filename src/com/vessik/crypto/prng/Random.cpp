/*
 * Fills a pool with seed bytes, mixes the clock into it, and on the first request for a byte uses
 * the pool as the key of an owned IPRNG. The pool is wiped right after that, so seeding affects
 * the output only before the first nextByte. The seed source is one setting for the whole process,
 * read when a Random is built. After dispose, drawing bytes or seeding throws.
 */
#include "com/vessik/crypto/prng/Random.h"

#include <sys/random.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>

#include "com/vessik/crypto/prng/ARC4.h"
#include "com/vessik/util/Errors.h"
#include "com/vessik/util/Memory.h"
#include "rt/core/Clock.h"
#include "rt/io/ByteArray.h"

namespace tw::vessik {

namespace {

Random::SeedSource& seedSource() {
    static Random::SeedSource source;
    return source;
}

int32_t nowAsInt() {
    // Converting a double that does not fit in int32_t is undefined, so the value goes through 64
    // bits and keeps the low 32: 4294967301.7 gives 5.
    double ms = std::floor(rt::dateNow());
    uint64_t u = static_cast<uint64_t>(static_cast<int64_t>(ms));
    return static_cast<int32_t>(static_cast<uint32_t>(u));
}

std::string capabilityText() {
    struct utsname u {};
    std::string s = "OS=";
    if (uname(&u) == 0) {
        s += u.sysname;
        s += "&R=";
        s += u.release;
        s += "&M=";
        s += u.machine;
        s += "&N=";
        s += u.nodename;
    }
    s += "&PID=" + std::to_string(static_cast<long>(getpid()));
    return s;
}

}  // namespace

void Random::setSeedSource(SeedSource source) { seedSource() = std::move(source); }

void Random::secureBytes(uint8_t* out, size_t n) {
    size_t got = 0;
    while (got < n) {
        // getrandom may return fewer bytes than asked, so got tracks the progress. An interrupting
        // signal restarts the call; another error leaves the remaining bytes to /dev/urandom.
        ssize_t r = getrandom(out + got, n - got, 0);
        if (r < 0) {
            if (errno == EINTR) continue;
            break;
        }
        got += static_cast<size_t>(r);
    }
    if (got == n) return;
    FILE* f = std::fopen("/dev/urandom", "rb");
    if (f) {
        got += std::fread(out + got, 1, n - got, f);
        std::fclose(f);
    }
    if (got != n) throwError("Random: no secure source of seed material");
}

Random::Random() : Random(std::make_unique<ARC4>()) {}

Random::Random(std::unique_ptr<IPRNG> prng) : state_(std::move(prng)) {
    if (!state_) throwNullReference();
    psize_ = static_cast<int32_t>(state_->getPoolSize());
    pool_ = std::make_unique<rt::ByteArray>();
    pool_->setLength(static_cast<uint32_t>(psize_));
    auto& bytes = pool_->mutableBytes();
    if (seedSource()) seedSource()(bytes.data(), bytes.size());
    else secureBytes(bytes.data(), bytes.size());
    pptr_ = 0;
    seed();
}

Random::~Random() {
    if (pool_) Memory::wipe(*pool_);
}

void Random::seed(int32_t x) {
    if (!pool_) throwNullReference();
    if (x == 0) x = nowAsInt();
    uint32_t u = static_cast<uint32_t>(x);
    for (int k = 0; k < 4; ++k) {
        uint32_t at = static_cast<uint32_t>(pptr_);
        pool_->setByteAt(at, static_cast<uint8_t>((*pool_)[at] ^ ((u >> (8 * k)) & 0xFF)));
        ++pptr_;
    }
    // The wrap comes after all four bytes, so the pool size must be a multiple of 4: from 252 in a
    // 256-byte pool, bytes 252 to 255 change and the pointer returns to 0.
    if (psize_ > 0) pptr_ %= psize_;
    seeded_ = true;
}

// The collected values reach seed as 4-byte words; up to three last bytes are dropped, and a word
// of 0 mixes in the time instead.
void Random::autoSeed() {
    if (!pool_) throwNullReference();
    rt::ByteArray b;
    b.writeUnsignedInt(Memory::used());
    b.writeUTF(capabilityText());
    b.writeUnsignedInt(static_cast<uint32_t>(static_cast<uint64_t>(rt::getTimer())));
    b.writeUnsignedInt(static_cast<uint32_t>(nowAsInt()));
    // No font list on this platform: nothing follows.
    b.setPosition(0);
    while (b.bytesAvailable() >= 4) seed(static_cast<int32_t>(b.readUnsignedInt()));
    Memory::wipe(b);
}

void Random::nextBytes(rt::ByteArray& buffer, int32_t length) {
    for (int32_t k = 0; k < length; ++k) buffer.writeByte(static_cast<int32_t>(nextByte()));
}

uint32_t Random::nextByte() {
    if (!state_ || !pool_) throwNullReference();
    if (!ready_) {
        if (!seeded_) autoSeed();
        // The generator must read the pool before the wipe, while it still holds the seed.
        state_->init(*pool_);
        Memory::wipe(*pool_);
        pptr_ = 0;
        ready_ = true;
    }
    return state_->next();
}

void Random::dispose() {
    if (!state_ || !pool_) throwNullReference();
    Memory::wipe(*pool_);
    pool_.reset();
    state_->dispose();
    state_.reset();
    psize_ = 0;
    pptr_ = 0;
    Memory::gc();
}

std::string Random::toString() {
    if (!state_) throwNullReference();
    return "random-" + state_->toString();
}

size_t Random::poolLength() const { return pool_ ? pool_->length() : 0; }

}  // namespace tw::vessik
