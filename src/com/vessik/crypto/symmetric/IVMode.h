// IVMode: the base of the block modes that need an initialisation vector,
// and its five modes. No chaining state carries over from one call to the
// next: each call starts from the set IV, or from a fresh random one when
// none is set.
#pragma once

#include <memory>

#include "com/vessik/crypto/symmetric/ICipher.h"
#include "rt/io/ByteArray.h"

namespace tw::vessik {

class Random;

class IVMode : public IMode {
public:
    ~IVMode() override;
    uint32_t getBlockSize() override;
    // Wipes the IV buffers (the caller's own IV buffer is left empty),
    // disposes the key and the generator.
    void dispose() override;

    // The IV last set or last used by an encryption (the mode's own buffer,
    // not a copy).
    rt::ByteArrayPtr IV() const { return lastIV_; }
    // Uses the caller's buffer itself, so later changes to it change later
    // calls.
    void setIV(rt::ByteArrayPtr value);

    const ISymmetricKeyPtr& key() const { return key_; }
    const IPadPtr& padding() const { return padding_; }

protected:
    IVMode(ISymmetricKeyPtr key, IPadPtr padding);
    // Working copy of the IV for one encryption: the set IV, or bs fresh
    // random bytes; recorded in lastIV.
    rt::ByteArray getIV4e();
    // Working copy of the set IV for one decryption; fails when none is set.
    rt::ByteArray getIV4d();
    ISymmetricKey& k();
    IPad& pad();

    ISymmetricKeyPtr key_;
    IPadPtr padding_;
    std::unique_ptr<Random> prng_;
    rt::ByteArrayPtr iv_;
    rt::ByteArrayPtr lastIV_;
    uint32_t blockSize_ = 0;
};

using IVModePtr = std::shared_ptr<IVMode>;

// CBC; pads (PKCS5 unless given), a final partial block is completed with
// zero bytes.
class CBCMode : public IVMode {
public:
    explicit CBCMode(ISymmetricKeyPtr key, IPadPtr padding = nullptr) : IVMode(std::move(key), std::move(padding)) {}
    void encrypt(rt::ByteArray& src) override;
    void decrypt(rt::ByteArray& src) override;
    std::string toString() override;
};

// CFB with a whole-block segment; no padding, a final partial segment uses
// the first bytes of its keystream block.
class CFBMode : public IVMode {
public:
    explicit CFBMode(ISymmetricKeyPtr key, IPadPtr = nullptr) : IVMode(std::move(key), nullptr) {}
    void encrypt(rt::ByteArray& src) override;
    void decrypt(rt::ByteArray& src) override;
    std::string toString() override;
};

// CFB with an 8-bit segment.
class CFB8Mode : public IVMode {
public:
    explicit CFB8Mode(ISymmetricKeyPtr key, IPadPtr = nullptr) : IVMode(std::move(key), nullptr) {}
    void encrypt(rt::ByteArray& src) override;
    void decrypt(rt::ByteArray& src) override;
    std::string toString() override;
};

// OFB; no padding, length kept.
class OFBMode : public IVMode {
public:
    explicit OFBMode(ISymmetricKeyPtr key, IPadPtr = nullptr) : IVMode(std::move(key), nullptr) {}
    void encrypt(rt::ByteArray& src) override;
    void decrypt(rt::ByteArray& src) override;
    // The keystream step; iv is changed in place.
    void core(rt::ByteArray& src, rt::ByteArray& iv);
    std::string toString() override;
};

// CTR with a counter over the whole block; pads (PKCS5 unless given) and
// always applies whole keystream blocks.
class CTRMode : public IVMode {
public:
    explicit CTRMode(ISymmetricKeyPtr key, IPadPtr padding = nullptr) : IVMode(std::move(key), std::move(padding)) {}
    void encrypt(rt::ByteArray& src) override;
    void decrypt(rt::ByteArray& src) override;
    // The keystream step; iv is not changed.
    void core(rt::ByteArray& src, const rt::ByteArray& iv);
    std::string toString() override;
};

// SimpleIVMode: carries the IV in front of the ciphertext.
class SimpleIVMode : public IMode {
public:
    explicit SimpleIVMode(IVModePtr mode);
    uint32_t getBlockSize() override;
    void dispose() override;
    void encrypt(rt::ByteArray& src) override;
    void decrypt(rt::ByteArray& src) override;
    std::string toString() override;
    const IVModePtr& mode() const { return mode_; }

private:
    IVModePtr mode_;
};

}  // namespace tw::vessik
