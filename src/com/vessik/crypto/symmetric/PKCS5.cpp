#include "com/vessik/crypto/symmetric/PKCS5.h"

#include <algorithm>

#include "com/vessik/util/Errors.h"
#include "com/vessik/util/Memory.h"
#include "rt/io/ByteArray.h"

namespace tw::vessik {

void PKCS5::pad(rt::ByteArray& a) {
    if (blockSize_ == 0) return;
    uint32_t n = blockSize_ - a.length() % blockSize_;
    auto& v = a.mutableBytes();
    v.insert(v.end(), n, static_cast<uint8_t>(n));
}

void PKCS5::unpad(rt::ByteArray& a) {
    const auto& v = a.bytes();
    size_t len = v.size();
    // Every check runs to its end and they share one outcome, so neither the
    // message nor the place of failure tells which byte was wrong.
    bool bad = len == 0;
    if (blockSize_ != 0 && len % blockSize_ != 0) bad = true;
    uint32_t n = len ? v[len - 1] : 0;
    if (n > len) bad = true;
    if (!bad) {
        uint8_t diff = 0;
        for (size_t k = len - n; k < len; ++k) diff |= static_cast<uint8_t>(v[k] ^ n);
        if (diff) bad = true;
    }
    if (bad) throwError(kInvalidPadding);
    a.setLength(static_cast<uint32_t>(len - n));
}

void unpadAndCommit(IPad& padding, rt::ByteArray& work, rt::ByteArray& src) {
    try {
        padding.unpad(work);
    } catch (...) {
        Memory::wipe(work);
        throw;
    }
    src.mutableBytes().swap(work.mutableBytes());
    src.setPosition(std::min(work.position(), src.length()));
    Memory::wipe(work);
}

}  // namespace tw::vessik
