/*
 * Produces the RC4 keystream from a 256-byte permutation and two running indices, and XORs it into
 * buffers. init must run first; next and encrypt then draw on the same state, so keystream bytes
 * taken by one are gone for the other. After dispose the object cannot be keyed again.
 */
#include "com/vessik/crypto/prng/ARC4.h"

#include "com/vessik/util/Errors.h"
#include "com/vessik/util/Memory.h"
#include "rt/io/ByteArray.h"

namespace tw::vessik {

ARC4::ARC4() = default;

ARC4::ARC4(const rt::ByteArray& key) { init(key); }

void ARC4::init(const rt::ByteArray& key) {
    if (disposed_) throwNullReference();
    uint32_t n = key.length();
    // There is no key byte to read; keying with nothing would leave a
    // cipher whose output equals its input.
    if (n == 0) throwError("ARC4 key must not be empty");
    const uint8_t* k = key.data();
    for (int x = 0; x < 256; ++x) S_[x] = static_cast<uint8_t>(x);
    uint8_t j = 0;
    // The key repeats when it is shorter than 256 bytes, and bytes past the 256th are not read. j
    // wraps modulo 256: with the one-byte key 5 it becomes 5, then 5 + 1 + 5 = 11.
    for (int x = 0; x < 256; ++x) {
        j = static_cast<uint8_t>(j + S_[x] + k[static_cast<uint32_t>(x) % n]);
        std::swap(S_[x], S_[j]);
    }
    i_ = 0;
    j_ = 0;
    keyed_ = true;
}

void ARC4::checkUsable() const {
    if (disposed_) throwNullReference();
    // An unkeyed RC4 would hand out zeros and leave data unchanged.
    if (!keyed_) throwError("ARC4 is used before it was keyed");
}

uint32_t ARC4::next() {
    checkUsable();
    i_ = static_cast<uint8_t>(i_ + 1);
    j_ = static_cast<uint8_t>(j_ + S_[i_]);
    std::swap(S_[i_], S_[j_]);
    return S_[static_cast<uint8_t>(S_[i_] + S_[j_])];
}

void ARC4::encrypt(rt::ByteArray& block) {
    checkUsable();
    auto& v = block.mutableBytes();
    uint8_t i = i_, j = j_;
    for (auto& b : v) {
        i = static_cast<uint8_t>(i + 1);
        j = static_cast<uint8_t>(j + S_[i]);
        std::swap(S_[i], S_[j]);
        b ^= S_[static_cast<uint8_t>(S_[i] + S_[j])];
    }
    i_ = i;
    j_ = j;
}

void ARC4::dispose() {
    if (!disposed_) Memory::wipe(S_.data(), S_.size());
    disposed_ = true;
    keyed_ = false;
    i_ = 0;
    j_ = 0;
    Memory::gc();
}

}  // namespace tw::vessik
