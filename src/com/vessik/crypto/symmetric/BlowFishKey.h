// BlowFishKey: the Blowfish block cipher on 8-byte blocks. Every key length
// is accepted: a key cycles byte by byte through the 72 bytes of the
// P-array, bytes after the 72nd never reach the schedule, and an empty key
// schedules the initial tables with nothing mixed in. Holds the caller's key
// buffer by reference; dispose clears it.
#pragma once

#include <array>
#include <cstdint>

#include "com/vessik/crypto/symmetric/ICipher.h"
#include "rt/io/ByteArray.h"

namespace tw::vessik {

class BlowFishKey : public ISymmetricKey {
public:
    explicit BlowFishKey(rt::ByteArrayPtr key);
    ~BlowFishKey() override;

    uint32_t getBlockSize() override { return BLOCK_SIZE; }
    // Blocks are two big-endian words; missing bytes read as 0 and the
    // buffer grows to index + 8 when shorter. Any index is accepted.
    void encrypt(rt::ByteArray& block, uint32_t index = 0) override;
    void decrypt(rt::ByteArray& block, uint32_t index = 0) override;
    void dispose() override;
    std::string toString() override { return "blowfish"; }

    static constexpr uint32_t ROUNDS = 16;
    static constexpr uint32_t BLOCK_SIZE = 8;
    static constexpr uint32_t SBOX_SK = 256;
    static constexpr uint32_t P_SZ = ROUNDS + 2;

private:
    uint32_t F(uint32_t x) const;
    void setKey(const rt::ByteArray& key);
    void processTable(uint32_t xl, uint32_t xr, uint32_t* table, uint32_t n);
    void encryptWords(uint32_t& xl, uint32_t& xr) const;
    void decryptWords(uint32_t& xl, uint32_t& xr) const;
    void wipeTables();

    std::array<uint32_t, 256> S0_{}, S1_{}, S2_{}, S3_{};
    std::array<uint32_t, P_SZ> P_{};
    rt::ByteArrayPtr key_;
    bool disposed_ = false;
};

}  // namespace tw::vessik
