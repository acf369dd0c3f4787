/*
 * Turns byte buffers into RSA blocks and back. encrypt and sign share encryptLoop, decrypt and
 * verify share decryptLoop; within a pair the key operation and the block type differ, 2 for
 * encryption and 1 for signatures. The loops gather their output in a local buffer and write to
 * dst only once every block has succeeded. Private operations go through crt when the primes are
 * present and through d when there are none. Parts are optional, and a missing one throws when an
 * operation needs it.
 */
#include "com/vessik/crypto/rsa/RSAKey.h"

#include <algorithm>

#include "com/vessik/crypto/prng/Random.h"
#include "com/vessik/crypto/tls/TLSError.h"
#include "com/vessik/math/ModPowIfma.h"
#include "com/vessik/util/Errors.h"
#include "com/vessik/util/Memory.h"
#include "rt/core/Number.h"

namespace tw::vessik {

namespace {

std::function<void(const std::string&)>& traceSink() {
    static std::function<void(const std::string&)> sink;
    return sink;
}

void trace(const std::string& line) {
    if (traceSink()) traceSink()(line);
}

std::string hexByte(uint8_t b) { return rt::numberToString(b, 16); }

// An optional sign, then the longest run of hexadecimal digits (none: 0).
// An exponent beyond 31 bits would turn negative and make every block
// encrypt to 1, so it is refused.
int32_t parseExponent(std::string_view E) {
    size_t i = 0;
    bool neg = false;
    if (i < E.size() && (E[i] == '+' || E[i] == '-')) neg = E[i++] == '-';
    uint64_t v = 0;
    bool tooBig = false;
    for (; i < E.size(); ++i) {
        char c = E[i];
        int d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
        if (d < 0) break;
        v = v * 16 + static_cast<uint64_t>(d);
        // The flag stays set because v can wrap modulo 2^64 and look small again: a 1, fifteen
        // zeros and a 5 end with v equal to 5.
        if (v > 0x7fffffffULL) tooBig = true;
    }
    if (tooBig || (neg && v != 0)) throwError("RSA public exponent must lie between 0 and 2^31 - 1");
    return static_cast<int32_t>(v);
}

RSAKey::Part hexPart(std::optional<std::string_view> text) {
    if (!text) return std::nullopt;
    return BigInteger(*text, 16, true);
}

BigInteger& needPart(RSAKey::Part& p) {
    if (!p) throwNullReference();
    return *p;
}

}  // namespace

void RSAKey::setTrace(std::function<void(const std::string&)> sink) { traceSink() = std::move(sink); }

RSAKey::RSAKey(Part N, int32_t E, Part D, Part P, Part Q, Part DP, Part DQ, Part C)
    : e(E), n(std::move(N)), d(std::move(D)), p(std::move(P)), q(std::move(Q)), dmp1(std::move(DP)), dmq1(std::move(DQ)), coeff(std::move(C)) {
    if (E < 0) throwError("RSA public exponent must lie between 0 and 2^31 - 1");
    // A zero exponent or a missing modulus turns off both flags, even when d is given. generate
    // starts from an empty key and sets them itself.
    canEncrypt = n.has_value() && e != 0;
    canDecrypt = canEncrypt && d.has_value();
}

RSAKey::~RSAKey() {
    for (Part* part : {&n, &d, &p, &q, &dmp1, &dmq1, &coeff})
        if (*part) (*part)->dispose();
}

std::shared_ptr<RSAKey> RSAKey::parsePublicKey(std::string_view N, std::string_view E) {
    return std::make_shared<RSAKey>(BigInteger(N, 16, true), parseExponent(E));
}

std::shared_ptr<RSAKey> RSAKey::parsePrivateKey(std::string_view N, std::string_view E, std::string_view D,
                                                std::optional<std::string_view> P, std::optional<std::string_view> Q,
                                                std::optional<std::string_view> DMP1, std::optional<std::string_view> DMQ1,
                                                std::optional<std::string_view> IQMP) {
    int32_t e = parseExponent(E);
    // Without P the remaining CRT arguments are ignored and the key works through d alone.
    if (!P) return std::make_shared<RSAKey>(BigInteger(N, 16, true), e, BigInteger(D, 16, true));
    return std::make_shared<RSAKey>(BigInteger(N, 16, true), e, BigInteger(D, 16, true), hexPart(P), hexPart(Q), hexPart(DMP1),
                                    hexPart(DMQ1), hexPart(IQMP));
}

BigInteger RSAKey::bigRandom(int32_t bits, Random& rnd) {
    if (bits < 2) return BigInteger::nbv(1);
    rt::ByteArray x;
    // Only whole bytes are drawn: 512 bits take 64 bytes, 100 bits take 12. The position then goes
    // back to 0 because writing left it at the end.
    rnd.nextBytes(x, bits >> 3);
    x.setPosition(0);
    BigInteger b(x, 0, true);
    Memory::wipe(x);
    b.primify(bits, 1);
    return b;
}

std::shared_ptr<RSAKey> RSAKey::generate(uint32_t B, std::string_view E) {
    // Below 16 bits the primes would come from fewer than one random byte
    // each and the search could repeat the same prime for ever.
    if (B < 16 || B > 0x7fffffffu) throwError("RSA key generation needs at least 16 bits");
    const int32_t e = parseExponent(E);
    // An even exponent has no inverse modulo the even phi: the search for
    // primes would never end.
    if (e < 3 || (e & 1) == 0) throwError("RSA key generation needs an odd public exponent of at least 3");
    Random rng;
    auto key = std::make_shared<RSAKey>(std::nullopt, 0);
    key->e = e;
    const BigInteger ee = BigInteger::nbv(e);
    const BigInteger& one = BigInteger::ONE();
    const int32_t bits = static_cast<int32_t>(B);
    const int32_t qs = bits >> 1;
    BigInteger P, Q, phi;
    for (;;) {
        for (;;) {
            P = bigRandom(bits - qs, rng);
            // P - 1 must share no factor with e, or e has no inverse modulo phi. The gcd filters
            // candidates before the primality test runs.
            if (P.subtract(one).gcd(ee).compareTo(one) == 0 && P.isProbablePrime(10)) break;
        }
        for (;;) {
            Q = bigRandom(qs, rng);
            if (Q.subtract(one).gcd(ee).compareTo(one) == 0 && Q.isProbablePrime(10)) break;
        }
        // P is kept as the larger prime, so crt adds P at most once to lift xp to xq, since xq < Q
        // < P. The swap must precede coeff, which is the inverse of Q modulo P and not the other
        // way round.
        if (P.compareTo(Q) <= 0) std::swap(P, Q);
        // The same prime twice gives no working key.
        if (P.compareTo(Q) == 0) continue;
        phi = P.subtract(one).multiply(Q.subtract(one));
        if (phi.gcd(ee).compareTo(one) == 0) break;
    }
    // With P = 11, Q = 3 and e = 3: n = 33, phi = 20, d = 7, dmp1 = 7 mod 10 = 7, dmq1 = 7 mod 2 =
    // 1, and coeff = 4 because 3 * 4 = 12 leaves 1 modulo 11. P and Q are moved into the key only
    // after their last use here.
    key->n = P.multiply(Q);
    key->d = ee.modInverse(phi);
    key->dmp1 = key->d->mod(P.subtract(one));
    key->dmq1 = key->d->mod(Q.subtract(one));
    key->coeff = Q.modInverse(P);
    key->p = std::move(P);
    key->q = std::move(Q);
    phi.dispose();
    // The parts were filled after construction: the key can work both ways.
    key->canEncrypt = true;
    key->canDecrypt = true;
    rng.dispose();
    return key;
}

uint32_t RSAKey::getBlockSize() const {
    if (!n) throwNullReference();
    // Rounds the bits up to whole bytes: 1024 bits give 128, 1025 give 129.
    return static_cast<uint32_t>((n->bitLength() + 7) / 8);
}

void RSAKey::encrypt(rt::ByteArray& src, rt::ByteArray& dst, uint32_t length, PadFn pad) {
    encryptLoop(&RSAKey::doPublic, src, dst, length, std::move(pad), 2);
}

void RSAKey::decrypt(rt::ByteArray& src, rt::ByteArray& dst, uint32_t length, UnpadFn pad) {
    decryptLoop(&RSAKey::doPrivate2, src, dst, length, std::move(pad), 2);
}

void RSAKey::sign(rt::ByteArray& src, rt::ByteArray& dst, uint32_t length, PadFn pad) {
    encryptLoop(&RSAKey::doPrivate2, src, dst, length, std::move(pad), 1);
}

void RSAKey::verify(rt::ByteArray& src, rt::ByteArray& dst, uint32_t length, UnpadFn pad) {
    decryptLoop(&RSAKey::doPublic, src, dst, length, std::move(pad), 1);
}

void RSAKey::encryptLoop(Op op, rt::ByteArray& src, rt::ByteArray& dst, uint32_t length, PadFn pad, uint32_t padType) {
    if (!pad) pad = pkcs1padFn();
    if (src.position() >= src.length()) src.setPosition(0);
    const uint32_t bl = getBlockSize();
    // Computed in 64 bits so that position plus length cannot wrap at 2^32 and pass the check
    // below.
    const int64_t end = static_cast<int64_t>(src.position()) + length;
    if (end > static_cast<int64_t>(src.length())) throwError("RSA: the length runs past the end of the source");
    rt::ByteArray out;
    while (static_cast<int64_t>(src.position()) < end) {
        const uint32_t before = src.position();
        rt::ByteArrayPtr block = pad(src, end, bl, padType);
        if (!block) throwNullReference();
        BigInteger value(*block, static_cast<int32_t>(bl), true);
        // Checked after value is built, because rawpad hands back src itself and its position
        // moves only when BigInteger reads the block. Without progress the loop would never end.
        if (src.position() <= before) throwError("RSA: the padding makes no progress through the source");
        BigInteger result = (this->*op)(value);
        value.dispose();
        rt::ByteArray bytes;
        uint32_t count = result.toArray(bytes);
        result.dispose();
        // Leading zeros bring each block to exactly bl bytes, the size decryptLoop reads: a
        // 126-byte result under a 128-byte modulus gets two.
        for (uint32_t k = count; k < bl; ++k) out.writeByte(0);
        out.writeBytes(bytes);
        Memory::wipe(bytes);
    }
    dst.writeBytes(out);
    Memory::wipe(out);
}

void RSAKey::decryptLoop(Op op, rt::ByteArray& src, rt::ByteArray& dst, uint32_t length, UnpadFn pad, uint32_t padType) {
    if (!pad) pad = pkcs1unpadFn();
    if (src.position() >= src.length()) src.setPosition(0);
    const uint32_t bl = getBlockSize();
    if (bl == 0) throwError("RSA: the modulus is empty");
    const int64_t end = static_cast<int64_t>(src.position()) + length;
    if (end > static_cast<int64_t>(src.length())) throwError("RSA: the length runs past the end of the source");
    // Collected first: a block that fails leaves dst as it was.
    rt::ByteArray out;
    while (static_cast<int64_t>(src.position()) < end) {
        BigInteger value(src, static_cast<int32_t>(bl), true);
        BigInteger result = (this->*op)(value);
        rt::ByteArrayPtr data = pad(result, bl, padType);
        result.dispose();
        if (!data) {
            // Blocks decoded so far are wiped as well, so one bad block discards the whole result.
            Memory::wipe(out);
            throw TLSError("Decrypt error - padding function returned null!", TLSError::decode_error);
        }
        out.writeBytes(*data);
        Memory::wipe(*data);
    }
    dst.writeBytes(out);
    Memory::wipe(out);
}

rt::ByteArrayPtr RSAKey::pkcs1pad(rt::ByteArray& src, int64_t end, uint32_t n, uint32_t type) {
    // Room for the 11 bytes of framing and at least one byte of data;
    // anything smaller would never move through the source.
    if (n < 12) throwError("RSA: the key is too small for PKCS#1 padding");
    const int64_t p = src.position();
    // One block carries at most n - 11 bytes and the caller's loop takes the rest: with n = 128,
    // 200 bytes split into 117 and 83.
    const int64_t stop = std::min({end, static_cast<int64_t>(src.length()), p + static_cast<int64_t>(n) - 11});
    src.setPosition(static_cast<uint32_t>(stop));
    auto out = std::make_shared<rt::ByteArray>();
    auto& o = out->mutableBytes();
    o.assign(n, 0);
    int64_t i = static_cast<int64_t>(n) - 1;
    // The block is filled from its end. With n = 128 and 5 data bytes, the data takes 123 to 127,
    // the separator 122 and the filler 2 to 121; a full 117 bytes leave the minimum filler of 8.
    for (int64_t k = stop - 1; k >= p; --k) o[static_cast<size_t>(i--)] = src[static_cast<size_t>(k)];
    o[static_cast<size_t>(i--)] = 0;
    if (type == 2) {
        Random rng;
        while (i > 1) {
            uint32_t x;
            // A zero in the filler would be taken for the separator when unpadding.
            do x = rng.nextByte();
            while (x == 0);
            o[static_cast<size_t>(i--)] = static_cast<uint8_t>(x);
        }
        rng.dispose();
    } else {
        while (i > 1) o[static_cast<size_t>(i--)] = 0xFF;
    }
    o[1] = static_cast<uint8_t>(type);
    o[0] = 0;
    out->setPosition(0);
    return out;
}

rt::ByteArrayPtr RSAKey::pkcs1unpad(const BigInteger& src, uint32_t n, uint32_t type) {
    std::vector<uint8_t> b = src.toByteArray();
    const size_t len = b.size();
    // i passes the leading zeros. A block starts with 00 and the type, so exactly n - 1 bytes must
    // remain from the type on, 127 for n = 128.
    size_t i = 0;
    while (i < len && b[i] == 0) ++i;
    // Every check runs and they end in one outcome.
    bool ok = n >= 11 && i < len && len - i == static_cast<size_t>(n) - 1 && b[i] == type;
    bool headerOk = ok;
    size_t sep = 0;
    bool found = false, fillerOk = true;
    for (size_t k = i + 1; k < len; ++k) {
        if (found) continue;
        if (b[k] == 0) {
            found = true;
            sep = k;
        } else if (type == 1 && b[k] != 0xFF) {
            fillerOk = false;
        }
    }
    // With the type at index 1, the separator must stand at index 10 or later. A separator in the
    // last byte is accepted and gives an empty buffer, which is not the null of a failure.
    ok = ok && found && fillerOk && sep - (i + 1) >= 8;
    if (!ok) {
        if (traceSink()) {
            if (!headerOk)
                trace("PKCS#1 unpad: i=" + std::to_string(i) + ", expected b[i]==" + std::to_string(type) + ", got b[i]=" +
                      (i < len ? hexByte(b[i]) : std::string("none")));
            else if (!found)
                trace("PKCS#1 unpad: i=" + std::to_string(len) + ", b[i-1]!=0 (=" + hexByte(b[len - 1]) + ")");
            else
                trace("PKCS#1 unpad: bad filler");
        }
        Memory::wipe(b);
        return nullptr;
    }
    auto out = std::make_shared<rt::ByteArray>(std::vector<uint8_t>(b.begin() + static_cast<long>(sep) + 1, b.end()));
    Memory::wipe(b);
    return out;
}

// The returned pointer has no owner and never deletes src, so src must outlive it. The position is
// not moved here; it moves when the caller reads the block.
rt::ByteArrayPtr RSAKey::rawpad(rt::ByteArray& src, int64_t, uint32_t, uint32_t) {
    // The source itself, not owned: each block is read straight from it.
    return rt::ByteArrayPtr(rt::ByteArrayPtr(), &src);
}

rt::ByteArrayPtr RSAKey::rawunpad(const BigInteger& src, uint32_t, uint32_t) {
    return std::make_shared<rt::ByteArray>(src.toByteArray());
}

BigInteger RSAKey::doPublic(const BigInteger& x) {
    // Without an exponent every block would come out as 1.
    if (e == 0) throwError("RSA: the key has no public exponent");
    return x.modPowInt(e, needPart(n));
}

// Works modulo each prime and joins the halves. For P = 11, Q = 3, dmp1 = 7, dmq1 = 1, coeff = 4
// and x = 26: bp = 4 and bq = 2, xp = 4^7 mod 11 = 5 and xq = 2, then (5 - 2) * 4 mod 11 = 1 and 1
// * 3 + 2 = 5. Cubing 5 gives 125, which is 26 modulo 33 again.
BigInteger RSAKey::crt(const BigInteger& x) {
    BigInteger& P = needPart(p);
    BigInteger& Q = needPart(q);
    const BigInteger& DP = needPart(dmp1);
    const BigInteger& DQ = needPart(dmq1);
    const BigInteger bp = x.mod(P), bq = x.mod(Q);
    BigInteger xp, xq;
    // Both halves side by side where the fast powers take them; the same
    // values as modPow's.
    auto pairable = [](const BigInteger& e, const BigInteger& m) {
        return e.bitLength() >= 8 && e.s == 0 && m.sigNum() > 0 && !m.isEven();
    };
    // If either half does not qualify, or modPowPair returns false, both halves are computed by
    // modPow.
    if (!(pairable(DP, P) && pairable(DQ, Q) && ifma52::modPowPair(bp, DP, P, bq, DQ, Q, xp, xq))) {
        xp = bp.modPow(DP, P);
        xq = bq.modPow(DQ, Q);
    }
    while (xp.compareTo(xq) < 0) xp = xp.add(P);
    // xp was raised to at least xq so that the difference is not negative. The result is at most
    // (P - 1) * Q + Q - 1, so it stays below P * Q.
    BigInteger r = xp.subtract(xq).multiply(needPart(coeff)).mod(P).multiply(Q).add(xq);
    xp.dispose();
    xq.dispose();
    return r;
}

BigInteger RSAKey::doPrivate2(const BigInteger& x) {
    if (!p && !q) return x.modPow(needPart(d), needPart(n));
    return crt(x);
}

BigInteger RSAKey::doPrivate(const BigInteger& x) {
    if (!p || !q) return x.modPow(needPart(d), needPart(n));
    return crt(x);
}

std::string RSAKey::dump() const {
    if (!n) throwNullReference();
    std::string s = "N=" + n->toString(16) + "\nE=" + rt::numberToString(e, 16) + "\n";
    // With canDecrypt set the text contains the private parts in the clear, so it needs the same
    // secrecy as the key.
    if (canDecrypt) {
        if (!d) throwNullReference();
        s += "D=" + d->toString(16) + "\n";
        if (p && q) {
            if (!dmp1 || !dmq1 || !coeff) throwNullReference();
            s += "P=" + p->toString(16) + "\nQ=" + q->toString(16) + "\nDMP1=" + dmp1->toString(16) + "\nDMQ1=" + dmq1->toString(16) +
                 "\nIQMP=" + coeff->toString(16) + "\n";
        }
    }
    return s;
}

void RSAKey::dispose() {
    e = 0;
    for (Part* part : {&n, &d, &p, &q, &dmp1, &dmq1, &coeff}) {
        if (*part) (*part)->dispose();
        // Resetting the part makes later use throw instead of calculating with a disposed number,
        // and leaves the destructor nothing to do.
        part->reset();
    }
    Memory::gc();
}

}  // namespace tw::vessik
