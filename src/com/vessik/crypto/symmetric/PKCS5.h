// PKCS5: the PKCS #5/#7 padding for any block size, the default padding of
// every mode. NullPad: a padding that does nothing.
#pragma once

#include <cstdint>

#include "com/vessik/crypto/symmetric/ICipher.h"

namespace tw::vessik {

class PKCS5 : public IPad {
public:
    explicit PKCS5(uint32_t blockSize = 0) : blockSize_(blockSize) {}
    // Appends n bytes of value n (1..blockSize) at the end; nothing for a
    // block size of 0.
    void pad(rt::ByteArray& a) override;
    // Removes the padding. Every failure is the one error kInvalidPadding,
    // which tells nothing of the bytes found, and leaves a unchanged. As the
    // library always did, a last byte of 0 removes nothing, and a count above
    // the block size is accepted when all the bytes it covers equal it.
    void unpad(rt::ByteArray& a) override;
    void setBlockSize(uint32_t bs) override { blockSize_ = bs; }
    uint32_t blockSize() const { return blockSize_; }

    static constexpr const char* kInvalidPadding = "PKCS#5:unpad: Invalid padding";

private:
    uint32_t blockSize_;
};

// Removes the padding from `work` (a decryption made on a copy of src) and
// only then puts the result into src; on failure src is left as it was and
// `work` is wiped. src's position ends at work's.
void unpadAndCommit(IPad& padding, rt::ByteArray& work, rt::ByteArray& src);

class NullPad : public IPad {
public:
    void pad(rt::ByteArray&) override {}
    void unpad(rt::ByteArray&) override {}
    void setBlockSize(uint32_t) override {}
};

}  // namespace tw::vessik
