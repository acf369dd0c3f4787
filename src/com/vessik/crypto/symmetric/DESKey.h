// DESKey: DES of FIPS 46-3 on 8-byte blocks. TripleDESKey: Triple DES in
// the encrypt-decrypt-encrypt form with two or three keys. Both hold the
// caller's key buffer by reference; dispose clears it.
#pragma once

#include <array>
#include <cstdint>

#include "com/vessik/crypto/symmetric/ICipher.h"
#include "rt/io/ByteArray.h"

namespace tw::vessik {

class DESKey : public ISymmetricKey {
public:
    using WorkingKey = std::array<uint32_t, 32>;

    // Uses key bytes 0-7; missing bytes count as 0, further bytes are
    // ignored. A null key is refused.
    explicit DESKey(rt::ByteArrayPtr key);
    ~DESKey() override;

    uint32_t getBlockSize() override { return 8; }
    // The 8 bytes at index are replaced in place (missing ones read as 0;
    // the buffer grows to index + 8 when shorter).
    void encrypt(rt::ByteArray& block, uint32_t index = 0) override;
    void decrypt(rt::ByteArray& block, uint32_t index = 0) override;
    void dispose() override;
    std::string toString() override { return "des"; }

    // 32 words, two per round in the order desFunc applies them.
    static WorkingKey generateWorkingKey(bool encrypting, const rt::ByteArray& key, uint32_t off);
    static void desFunc(const WorkingKey& wKey, const rt::ByteArray& inp, uint32_t inOff, rt::ByteArray& out, uint32_t outOff);
    // Three 8-byte keys that nothing reads; kept all zero so that no key
    // material is built into the program.
    static const std::array<uint8_t, 24> Df_Key;

protected:
    static void desBlock(const WorkingKey& wKey, uint8_t* block);
    void checkUsable() const;

    rt::ByteArrayPtr key_;
    WorkingKey encKey_{};
    WorkingKey decKey_{};
    bool disposed_ = false;
};

class TripleDESKey : public DESKey {
public:
    // 24 bytes or more: keys from bytes 0-7, 8-15, 16-23. Up to 16 bytes:
    // the third key is the first (missing bytes of the second count as 0).
    explicit TripleDESKey(rt::ByteArrayPtr key);
    ~TripleDESKey() override;

    void encrypt(rt::ByteArray& block, uint32_t index = 0) override;
    void decrypt(rt::ByteArray& block, uint32_t index = 0) override;
    void dispose() override;
    std::string toString() override { return "3des"; }

private:
    WorkingKey encKey2_{};
    WorkingKey encKey3_{};
    WorkingKey decKey2_{};
    WorkingKey decKey3_{};
};

}  // namespace tw::vessik
