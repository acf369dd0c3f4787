// Crypto: builds ciphers, modes, paddings, hashes and keyed digests from
// algorithm names, the names that the objects' toString gives back. Names
// are cut at "-" into tokens compared exactly, letter case included.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "com/vessik/crypto/hash/IHash.h"
#include "com/vessik/crypto/symmetric/ICipher.h"
#include "rt/io/ByteArray.h"

namespace tw::vessik {

class HMAC;
class MAC;
class RSAKey;

class Crypto {
public:
    // The cipher that name describes over the caller's key buffer itself,
    // with pad as its mode's padding; null for a cipher, or a mode token,
    // that it does not know. A name without a mode token is in CBC (ECB for
    // des-ede and des-ede3). A null key is refused with an error.
    static ICipherPtr getCipher(std::string_view name, rt::ByteArrayPtr key, IPadPtr pad = nullptr);
    // The key length in bytes that name implies; 0 when unknown.
    static uint32_t getKeySize(std::string_view name);
    // A new hash, or null for an unknown name.
    static IHashPtr getHash(std::string_view name);
    // [hmac-]hash[-bits]; null when the hash name is unknown.
    static std::shared_ptr<HMAC> getHMAC(std::string_view name);
    // [mac-]hash[-bits]; null when the hash name is unknown.
    static std::shared_ptr<MAC> getMAC(std::string_view name);
    // NullPad for "null", PKCS5 (block size 0, set by its mode) otherwise.
    static IPadPtr getPad(std::string_view name);
    // The public key with exponent E and modulus M, both hexadecimal text
    // (note the order).
    static std::shared_ptr<RSAKey> getRSA(std::string_view E, std::string_view M);

private:
    static IModePtr getMode(std::string_view name, ISymmetricKeyPtr alg, IPadPtr padding, bool named);
};

}  // namespace tw::vessik
