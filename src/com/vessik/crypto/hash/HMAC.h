// HMAC (RFC 2104) and the MAC of SSL 3.0, over any hash, with optional
// truncation of the result to a number of bits (rounded down to bytes).
#pragma once

#include <cstdint>

#include "com/vessik/crypto/hash/IHash.h"
#include "rt/io/ByteArray.h"

namespace tw::vessik {

class HMAC : public IHMAC {
public:
    explicit HMAC(IHashPtr hash, uint32_t bits = 0) : hash_(std::move(hash)), bits_(bits) {}
    // bits / 8 when bits is set (even beyond the digest length), else the
    // hash's size.
    uint32_t getHashSize() override;
    std::shared_ptr<rt::ByteArray> compute(rt::ByteArray& key, rt::ByteArray& data) override;
    void dispose() override;
    // "hmac-", then the bit count and "-" when set, then the hash's name.
    std::string toString() override;
    const IHashPtr& hash() const { return hash_; }
    uint32_t bits() const { return bits_; }

private:
    IHashPtr hash_;
    uint32_t bits_;
};

class MAC : public IHMAC {
public:
    explicit MAC(IHashPtr hash, uint32_t bits = 0);
    ~MAC() override;
    void setPadSize(int32_t) {}
    uint32_t getHashSize() override;
    // hash(key | pad_2 | hash(key | pad_1 | data)), the key used unchanged.
    std::shared_ptr<rt::ByteArray> compute(rt::ByteArray& key, rt::ByteArray& data) override;
    // Drops the hash and wipes the working buffers, which hold the key.
    void dispose() override;
    std::string toString() override;
    const IHashPtr& hash() const { return hash_; }
    uint32_t bits() const { return bits_; }
    // Pad length in use (0 until the pads exist).
    uint32_t padLength() const { return pad_1_ ? pad_1_->length() : 0; }

private:
    void makePads();

    IHashPtr hash_;
    uint32_t bits_;
    std::shared_ptr<rt::ByteArray> pad_1_, pad_2_;
    std::shared_ptr<rt::ByteArray> innerHash_, outerHash_;
    rt::ByteArray outerKey_, innerKey_;
};

}  // namespace tw::vessik
