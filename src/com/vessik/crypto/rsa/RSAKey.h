// RSAKey: an RSA public or private key on big integers, with PKCS#1 v1.5
// blocks (type 2 for encryption, 1 for signatures) or raw blocks, key
// generation and a text dump.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "com/vessik/math/BigInteger.h"
#include "rt/io/ByteArray.h"

namespace tw::vessik {

class Random;

class RSAKey {
public:
    // An encoding function: the next bl bytes of the returned buffer, from
    // its position, are the block; the source's position must end after the
    // bytes the block carries.
    using PadFn = std::function<rt::ByteArrayPtr(rt::ByteArray& src, int64_t end, uint32_t n, uint32_t type)>;
    // A decoding function: the data of one block, or null when the block is
    // not acceptable.
    using UnpadFn = std::function<rt::ByteArrayPtr(const BigInteger& value, uint32_t n, uint32_t type)>;
    using Part = std::optional<BigInteger>;

    // The public exponent must lie in 0 .. 2^31 - 1 (0: no public key).
    RSAKey(Part N, int32_t E, Part D = std::nullopt, Part P = std::nullopt, Part Q = std::nullopt, Part DP = std::nullopt,
           Part DQ = std::nullopt, Part C = std::nullopt);
    ~RSAKey();
    RSAKey(const RSAKey&) = delete;
    RSAKey& operator=(const RSAKey&) = delete;

    // N and the other parts are hexadecimal; E is read as a base-16 integer
    // and refused when it does not fit in 31 bits.
    static std::shared_ptr<RSAKey> parsePublicKey(std::string_view N, std::string_view E);
    static std::shared_ptr<RSAKey> parsePrivateKey(std::string_view N, std::string_view E, std::string_view D,
                                                   std::optional<std::string_view> P = std::nullopt,
                                                   std::optional<std::string_view> Q = std::nullopt,
                                                   std::optional<std::string_view> DMP1 = std::nullopt,
                                                   std::optional<std::string_view> DMQ1 = std::nullopt,
                                                   std::optional<std::string_view> IQMP = std::nullopt);
    // A key whose modulus has B - 1 or B bits; E must be odd and at least 3,
    // B at least 4.
    static std::shared_ptr<RSAKey> generate(uint32_t B, std::string_view E);
    static BigInteger bigRandom(int32_t bits, Random& rnd);

    // `length` source bytes from src's position (from 0 when the position is
    // at the end); the result goes to dst's position. A failed decryption or
    // verification writes nothing to dst.
    void encrypt(rt::ByteArray& src, rt::ByteArray& dst, uint32_t length, PadFn pad = nullptr);
    void decrypt(rt::ByteArray& src, rt::ByteArray& dst, uint32_t length, UnpadFn pad = nullptr);
    void sign(rt::ByteArray& src, rt::ByteArray& dst, uint32_t length, PadFn pad = nullptr);
    void verify(rt::ByteArray& src, rt::ByteArray& dst, uint32_t length, UnpadFn pad = nullptr);

    rt::ByteArrayPtr pkcs1pad(rt::ByteArray& src, int64_t end, uint32_t n, uint32_t type = 2);
    // The data of a well-formed block: 00, type, at least 8 filler bytes
    // (all FF for type 1, all non-zero for type 2), 00, data. Anything else is
    // the one failure, null.
    rt::ByteArrayPtr pkcs1unpad(const BigInteger& src, uint32_t n, uint32_t type = 2);
    rt::ByteArrayPtr rawpad(rt::ByteArray& src, int64_t end, uint32_t n, uint32_t type = 0);
    rt::ByteArrayPtr rawunpad(const BigInteger& src, uint32_t n, uint32_t type = 0);
    PadFn pkcs1padFn() { return [this](rt::ByteArray& s, int64_t e, uint32_t n, uint32_t t) { return pkcs1pad(s, e, n, t); }; }
    PadFn rawpadFn() { return [this](rt::ByteArray& s, int64_t e, uint32_t n, uint32_t t) { return rawpad(s, e, n, t); }; }
    UnpadFn pkcs1unpadFn() { return [this](const BigInteger& v, uint32_t n, uint32_t t) { return pkcs1unpad(v, n, t); }; }
    UnpadFn rawunpadFn() { return [this](const BigInteger& v, uint32_t n, uint32_t t) { return rawunpad(v, n, t); }; }

    BigInteger doPublic(const BigInteger& x);
    BigInteger doPrivate2(const BigInteger& x);
    BigInteger doPrivate(const BigInteger& x);

    uint32_t getBlockSize() const;
    std::string dump() const;
    // Wipes every part of the key, the private ones included.
    void dispose();
    std::string toString() const { return "rsa"; }

    // Diagnostic lines of pkcs1unpad's rejections: off unless a sink is set.
    static void setTrace(std::function<void(const std::string&)> sink);

    int32_t e = 0;
    Part n, d, p, q, dmp1, dmq1, coeff;
    bool canDecrypt = false;
    bool canEncrypt = false;

private:
    using Op = BigInteger (RSAKey::*)(const BigInteger&);
    void encryptLoop(Op op, rt::ByteArray& src, rt::ByteArray& dst, uint32_t length, PadFn pad, uint32_t padType);
    void decryptLoop(Op op, rt::ByteArray& src, rt::ByteArray& dst, uint32_t length, UnpadFn pad, uint32_t padType);
    BigInteger crt(const BigInteger& x);
};

}  // namespace tw::vessik
