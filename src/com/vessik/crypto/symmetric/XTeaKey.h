// XTeaKey: the library's XTEA variant on 8-byte blocks with a 128-bit key.
// It runs 64 cycles (128 Feistel rounds) and its right shift by 5 is
// arithmetic, so its ciphertexts differ from the published XTEA (32 cycles,
// logical shift); both are kept because existing ciphertexts depend on them.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

#include "com/vessik/crypto/symmetric/ICipher.h"

namespace tw::vessik {

class XTeaKey : public ISymmetricKey {
public:
    // Reads four words with readUnsignedInt from position 0, in the buffer's
    // byte order, leaving its position at 16. Fewer than 16 bytes is the
    // end-of-data error.
    explicit XTeaKey(rt::ByteArray& a);
    ~XTeaKey() override;

    uint32_t getBlockSize() override { return 8; }
    // Reads and writes the two words in the block buffer's byte order; the
    // position is left at index + 8. Fewer than 8 bytes from index is the
    // end-of-data error, with the bytes unchanged.
    void encrypt(rt::ByteArray& block, uint32_t index = 0) override;
    void decrypt(rt::ByteArray& block, uint32_t index = 0) override;
    void dispose() override;
    std::string toString() override { return "xtea"; }

    // The first 8 hexadecimal digits give k[0], the next 8 k[1], and so on:
    // the text is cut every 8 UTF-16 units (not UTF-8 bytes) and each piece
    // read up to its first non-digit.
    static std::shared_ptr<XTeaKey> parseKey(std::string_view K);

    static constexpr uint32_t NUM_ROUNDS = 64;
    const std::array<uint32_t, 4>& words() const { return k_; }

private:
    std::array<uint32_t, 4> k_{};
    bool disposed_ = false;
};

}  // namespace tw::vessik
