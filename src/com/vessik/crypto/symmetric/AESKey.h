// AESKey: the AES block cipher on 16-byte blocks. Keys of 16, 24 and 32
// bytes give AES-128/192/256; the same key schedule serves any other length
// of 4 bytes or more (Nk whole words, Nk + 6 rounds), as the library always
// accepted.
#pragma once

#include <array>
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

private:
    void expandKey();
    void load(const rt::ByteArray& block, uint32_t index);
    void store(rt::ByteArray& block, uint32_t index);
    void wordsFromState(uint32_t* w) const;
    void stateFromWords(const uint32_t* w);

    std::vector<uint8_t> key_;
    // The round keys as words, and the decryption round keys of the
    // equivalent inverse cipher (InvMixColumns applied, in reverse order).
    std::vector<uint32_t> ek_;
    std::vector<uint32_t> dk_;
    uint32_t keyLength_ = 0;
    uint32_t Nr_ = 0;
    std::array<uint8_t, 16> state_{};
    bool disposed_ = false;
};

}  // namespace tw::vessik
