// ARC4: the RC4 stream cipher, also the byte generator behind Random.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "com/vessik/crypto/prng/IPRNG.h"
#include "com/vessik/crypto/symmetric/ICipher.h"

namespace tw::vessik {

class ARC4 : public IPRNG, public IStreamCipher {
public:
    // An unkeyed generator, for Random to key with its pool.
    ARC4();
    explicit ARC4(const rt::ByteArray& key);

    uint32_t getPoolSize() override { return kPoolSize; }
    // Rebuilds the permutation from scratch; an empty key is refused.
    void init(const rt::ByteArray& key) override;
    uint32_t next() override;
    uint32_t getBlockSize() override { return 1; }
    // XORs the whole content with the keystream; the keystream runs on
    // across calls.
    void encrypt(rt::ByteArray& block) override;
    void decrypt(rt::ByteArray& block) override { encrypt(block); }
    void dispose() override;
    std::string toString() override { return "rc4"; }

    static constexpr uint32_t kPoolSize = 256;

private:
    void checkUsable() const;

    uint8_t i_ = 0;
    uint8_t j_ = 0;
    std::array<uint8_t, 256> S_{};
    bool keyed_ = false;
    bool disposed_ = false;
};

}  // namespace tw::vessik
