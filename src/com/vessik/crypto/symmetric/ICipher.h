// The cipher-side interfaces of the library. Whole content of a buffer means
// its bytes from index 0 to its length, whatever its position.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace rt {
class ByteArray;
}

namespace tw::vessik {

// A cipher over a whole message, transforming the caller's buffer in place.
class ICipher {
public:
    virtual ~ICipher() = default;
    virtual uint32_t getBlockSize() = 0;
    virtual void encrypt(rt::ByteArray& src) = 0;
    virtual void decrypt(rt::ByteArray& src) = 0;
    virtual void dispose() = 0;
    virtual std::string toString() = 0;
};

// Marks a stream cipher.
class IStreamCipher : public virtual ICipher {};

// Marks a block mode.
class IMode : public virtual ICipher {};

// A block cipher key working on one block at an index of a buffer.
class ISymmetricKey {
public:
    virtual ~ISymmetricKey() = default;
    virtual uint32_t getBlockSize() = 0;
    virtual void encrypt(rt::ByteArray& block, uint32_t index = 0) = 0;
    virtual void decrypt(rt::ByteArray& block, uint32_t index = 0) = 0;
    virtual void dispose() = 0;
    virtual std::string toString() = 0;
};

// A padding that a mode applies before encrypting and removes after
// decrypting.
class IPad {
public:
    virtual ~IPad() = default;
    virtual void pad(rt::ByteArray& a) = 0;
    virtual void unpad(rt::ByteArray& a) = 0;
    virtual void setBlockSize(uint32_t bs) = 0;
};

using ICipherPtr = std::shared_ptr<ICipher>;
using IModePtr = std::shared_ptr<IMode>;
using ISymmetricKeyPtr = std::shared_ptr<ISymmetricKey>;
using IPadPtr = std::shared_ptr<IPad>;

}  // namespace tw::vessik
