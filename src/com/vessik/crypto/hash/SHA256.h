// SHA-1, SHA-224 and SHA-256 of FIPS 180-4 on a common base that handles the
// buffers. The source is read whole whatever its position and left with its
// length, content and byte order, its position at its end. The length field
// is the full 64-bit bit count.
#pragma once

#include <array>
#include <cstdint>

#include "com/vessik/crypto/hash/IHash.h"

namespace tw::vessik {

class SHABase : public IHash {
public:
    int32_t pad_size = 40;

    uint32_t getInputSize() override { return 64; }
    uint32_t getHashSize() override { return 0; }
    int32_t getPadSize() override { return pad_size; }
    // A new big-endian buffer with the first getHashSize() / 4 state words,
    // its position at its end; empty for the bare base.
    std::shared_ptr<rt::ByteArray> hash(rt::ByteArray& src) override;
    std::string toString() override { return "sha"; }

protected:
    // The compression over 64-byte blocks; the bare base has none.
    virtual bool hasCore() const { return false; }
    virtual void initState(uint32_t*) const {}
    virtual void compress(uint32_t*, const uint8_t*) const {}
    virtual int stateWords() const { return 0; }
    // Consecutive blocks; by default one compress per block.
    virtual void compressBlocks(uint32_t* s, const uint8_t* blocks, size_t count) const {
        for (size_t i = 0; i < count; ++i) compress(s, blocks + 64 * i);
    }
};

class SHA1 : public SHABase {
public:
    static constexpr int32_t HASH_SIZE = 20;
    uint32_t getHashSize() override { return HASH_SIZE; }
    std::string toString() override { return "sha1"; }

protected:
    bool hasCore() const override { return true; }
    void initState(uint32_t* s) const override;
    void compress(uint32_t* s, const uint8_t* block) const override;
    int stateWords() const override { return 5; }
};

class SHA256 : public SHABase {
public:
    SHA256();
    uint32_t getHashSize() override { return 32; }
    std::string toString() override { return "sha256"; }
    // The instructions SHA-224 and SHA-256 run on now: "SHA-NI",
    // "AVX-512VL", "AVX2", "SSE2" or "portable" (tests and benchmarks name
    // it).
    static const char* path();

protected:
    bool hasCore() const override { return true; }
    void initState(uint32_t* s) const override;
    void compress(uint32_t* s, const uint8_t* block) const override;
    void compressBlocks(uint32_t* s, const uint8_t* blocks, size_t count) const override;
    int stateWords() const override { return 8; }

    // The initial hash value every call starts from.
    std::array<uint32_t, 8> h;
};

class SHA224 : public SHA256 {
public:
    SHA224();
    uint32_t getHashSize() override { return 28; }
    std::string toString() override { return "sha224"; }
};

}  // namespace tw::vessik
