// Hash and keyed-digest interfaces.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace rt {
class ByteArray;
}

namespace tw::vessik {

class IHash {
public:
    virtual ~IHash() = default;
    // Input block size in bytes (HMAC sizes its pads by it).
    virtual uint32_t getInputSize() = 0;
    virtual uint32_t getHashSize() = 0;
    // A new buffer with the digest of the whole content of src; src keeps its
    // length, content and byte order, and its position ends at its length.
    virtual std::shared_ptr<rt::ByteArray> hash(rt::ByteArray& src) = 0;
    virtual std::string toString() = 0;
    // Pad length of the SSL 3.0 MAC over this hash.
    virtual int32_t getPadSize() = 0;
};

class IHMAC {
public:
    virtual ~IHMAC() = default;
    virtual uint32_t getHashSize() = 0;
    virtual std::shared_ptr<rt::ByteArray> compute(rt::ByteArray& key, rt::ByteArray& data) = 0;
    virtual void dispose() = 0;
    virtual std::string toString() = 0;
};

using IHashPtr = std::shared_ptr<IHash>;
using IHMACPtr = std::shared_ptr<IHMAC>;

}  // namespace tw::vessik
