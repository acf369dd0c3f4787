// ECBMode: pads the message, then encrypts each block on its own.
#pragma once

#include "com/vessik/crypto/symmetric/ICipher.h"

namespace tw::vessik {

class ECBMode : public IMode {
public:
    // Without a padding, a PKCS5 for the key's block size is made; a given
    // padding is told the key's block size.
    explicit ECBMode(ISymmetricKeyPtr key, IPadPtr padding = nullptr);

    uint32_t getBlockSize() override;
    void encrypt(rt::ByteArray& src) override;
    // On any failure src keeps its ciphertext.
    void decrypt(rt::ByteArray& src) override;
    // Disposes the key; the padding is dropped, not wiped.
    void dispose() override;
    std::string toString() override;

    const ISymmetricKeyPtr& key() const { return key_; }
    const IPadPtr& padding() const { return padding_; }

private:
    ISymmetricKeyPtr key_;
    IPadPtr padding_;
};

}  // namespace tw::vessik
