// AESKey: the AES block cipher on 16-byte blocks. Keys of 16, 24 and 32
// bytes give AES-128/192/256; the same key schedule serves any other length
// of 4 bytes or more (Nk whole words, Nk + 6 rounds), as the library always
// accepted.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "com/vessik/crypto/symmetric/ICipher.h"

namespace tw::vessik {

class AESKey : public ISymmetricKey {
public:
    // Copies the key; the caller's buffer is neither kept nor changed.
    explicit AESKey(const rt::ByteArray& key);
    ~AESKey() override;

    uint32_t getBlockSize() override { return 16; }
    // The 16 bytes at index (missing ones read as 0) are replaced in place;
    // the block's position is left at index + 16.
    void encrypt(rt::ByteArray& block, uint32_t index = 0) override;
    void decrypt(rt::ByteArray& block, uint32_t index = 0) override;
    void dispose() override;
    std::string toString() override;

    uint32_t rounds() const { return Nr_; }

    bool disposed() const { return disposed_; }
    // One block as four big-endian column words, in place: the modes work on
    // words without going through a buffer. Not for a disposed key.
    void encryptWords(uint32_t* s) const;
    void decryptWords(uint32_t* s) const;
    // The expanded key (round keys back to back).
    const std::vector<uint8_t>& expandedKey() const { return key_; }

    // n whole blocks at p, in place, on the processor's AES instructions
    // where it has them (cpu::aesNi()), else on the tables; the same bytes
    // either way. Not for a disposed key.
    void encryptBlocks(uint8_t* p, size_t n) const;
    void decryptBlocks(uint8_t* p, size_t n) const;
    // CBC over n whole blocks at p from a 16-byte IV, in place.
    void cbcEncrypt(const uint8_t* iv, uint8_t* p, size_t n) const;
    void cbcDecrypt(const uint8_t* iv, uint8_t* p, size_t n) const;
    // The instructions the blocks run on now: "AES-NI" or "tables" (tests
    // and benchmarks name it).
    static const char* path();

private:
    void expandKey();
    void load(const rt::ByteArray& block, uint32_t index);
    void store(rt::ByteArray& block, uint32_t index);

    std::vector<uint8_t> key_;
    // The round keys as words, and the decryption round keys of the
    // equivalent inverse cipher (InvMixColumns applied, in reverse order).
    std::vector<uint32_t> ek_;
    std::vector<uint32_t> dk_;
    // dk_ as bytes, the round keys of the AES instructions' decryption.
    std::vector<uint8_t> dkBytes_;
    uint32_t keyLength_ = 0;
    uint32_t Nr_ = 0;
    std::array<uint8_t, 16> state_{};
    bool disposed_ = false;
};

}  // namespace tw::vessik
