// MD2 (RFC 1319) and MD5 (RFC 1321). Both read the whole content of the
// source whatever its position, leave its length, content and byte order as
// they were, and its position at its end. The MD5 length field is the full
// 64-bit bit count, so inputs of 2^29 bytes and more are hashed correctly.
#pragma once

#include <cstdint>

#include "com/vessik/crypto/hash/IHash.h"

namespace tw::vessik {

class MD2 : public IHash {
public:
    static constexpr int32_t HASH_SIZE = 16;
    int32_t pad_size = 48;

    uint32_t getInputSize() override { return 16; }
    int32_t getPadSize() override { return pad_size; }
    uint32_t getHashSize() override { return HASH_SIZE; }
    // 16 bytes, big-endian buffer at position 0.
    std::shared_ptr<rt::ByteArray> hash(rt::ByteArray& src) override;
    std::string toString() override { return "md2"; }
};

class MD5 : public IHash {
public:
    static constexpr int32_t HASH_SIZE = 16;
    int32_t pad_size = 48;

    uint32_t getInputSize() override { return 64; }
    uint32_t getHashSize() override { return HASH_SIZE; }
    int32_t getPadSize() override { return pad_size; }
    // 16 bytes (A, B, C, D, least significant byte first), little-endian
    // buffer at position 16.
    std::shared_ptr<rt::ByteArray> hash(rt::ByteArray& src) override;
    std::string toString() override { return "md5"; }
};

}  // namespace tw::vessik
