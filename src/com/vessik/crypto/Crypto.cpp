/*
 * Turns dash-separated algorithm names into the objects that do the work. getCipher splits the
 * name, picks the cipher family, finds which token holds the mode, builds the key object and hands
 * it to getMode, which wraps it. getKeySize reads the same names without building anything, and
 * keyedParts serves both getHMAC and getMAC. No state is kept between calls, and an unknown
 * cipher, mode or hash name comes back as null, so callers have to test the result.
 */
#include "com/vessik/crypto/Crypto.h"

#include <cmath>
#include <string>
#include <vector>

#include "com/vessik/crypto/hash/HMAC.h"
#include "com/vessik/crypto/hash/MD5.h"
#include "com/vessik/crypto/hash/SHA256.h"
#include "com/vessik/crypto/prng/ARC4.h"
#include "com/vessik/crypto/rsa/RSAKey.h"
#include "com/vessik/crypto/symmetric/AESKey.h"
#include "com/vessik/crypto/symmetric/BlowFishKey.h"
#include "com/vessik/crypto/symmetric/DESKey.h"
#include "com/vessik/crypto/symmetric/ECBMode.h"
#include "com/vessik/crypto/symmetric/IVMode.h"
#include "com/vessik/crypto/symmetric/PKCS5.h"
#include "com/vessik/crypto/symmetric/XTeaKey.h"
#include "com/vessik/util/Errors.h"
#include "rt/core/Int32.h"
#include "rt/core/Number.h"

namespace tw::vessik {

namespace {

// Returns at least one token even for an empty name, which is why callers read t[0] unchecked.
// Empty pieces are kept: "des-" gives "des" and "", and getCipher then rejects the empty mode
// token. The views point into name's characters, so they must not outlive it.
std::vector<std::string_view> tokens(std::string_view name) {
    std::vector<std::string_view> t;
    size_t start = 0;
    while (true) {
        size_t dash = name.find('-', start);
        if (dash == std::string_view::npos) {
            t.push_back(name.substr(start));
            return t;
        }
        t.push_back(name.substr(start, dash - start));
        start = dash + 1;
    }
}

// Undoes tokens() from index from onwards; an index past the end gives an empty string.
std::string joinFrom(const std::vector<std::string_view>& t, size_t from) {
    std::string s;
    for (size_t i = from; i < t.size(); ++i) {
        if (i > from) s += '-';
        s += t[i];
    }
    return s;
}

// The number that the token's leading decimal digits form; none when it
// does not begin with one.
bool leadingInt(std::string_view t, double& out) {
    double v = rt::parseInt(t, 10);
    if (std::isnan(v)) return false;
    out = v;
    return true;
}

}  // namespace

// With named false the name is ignored and CBC is chosen, so an absent mode differs from an empty
// or misspelt one.
IModePtr Crypto::getMode(std::string_view name, ISymmetricKeyPtr alg, IPadPtr padding, bool named) {
    if (!named || name == "cbc") return std::make_shared<CBCMode>(std::move(alg), std::move(padding));
    if (name == "ecb") return std::make_shared<ECBMode>(std::move(alg), std::move(padding));
    if (name == "cfb") return std::make_shared<CFBMode>(std::move(alg), std::move(padding));
    if (name == "cfb8") return std::make_shared<CFB8Mode>(std::move(alg), std::move(padding));
    if (name == "ofb") return std::make_shared<OFBMode>(std::move(alg), std::move(padding));
    if (name == "ctr") return std::make_shared<CTRMode>(std::move(alg), std::move(padding));
    // An unknown mode would silently become another one.
    return nullptr;
}

namespace {

// Must list the same names as getMode: a mode added there but not here is still refused by
// getCipher.
bool knownMode(std::string_view m) {
    return m == "cbc" || m == "ecb" || m == "cfb" || m == "cfb8" || m == "ofb" || m == "ctr";
}

}  // namespace

ICipherPtr Crypto::getCipher(std::string_view name, rt::ByteArrayPtr key, IPadPtr pad) {
    // A missing key would give a cipher that cannot work (or, for RC4, one
    // that leaves data unchanged).
    if (!key) throwError("Crypto.getCipher: the key must not be null");
    auto t = tokens(name);
    const std::string_view first = t[0];
    if (first == "simple") {
        // The rest of the name is resolved as a cipher of its own: "simple-aes128-cbc" builds
        // "aes128-cbc" first. An inner cipher that is not an IVMode is returned unwrapped, and a
        // null from an unknown inner name passes through the same way.
        auto inner = getCipher(joinFrom(t, 1), key, pad);
        if (auto iv = std::dynamic_pointer_cast<IVMode>(inner)) return std::make_shared<SimpleIVMode>(iv);
        return inner;
    }
    // The stream cipher takes no mode or padding, so pad and later tokens, such as the 128 of
    // "rc4-128", have no effect here.
    if (first == "rc4") return std::make_shared<ARC4>(*key);

    size_t modeAt = 1;
    bool ede = false;
    if (first == "aes" || first == "aes128" || first == "aes192" || first == "aes256") {
        // A size token is skipped only when it agrees with the real key. With a 16-byte key,
        // "aes-128-cbc" matches 16 * 8 and the mode is read from token 2. With a 32-byte key,
        // "128" stays in the mode position, is no known mode, and the result is null.
        if (t.size() > 1 && rt::stringToNumber(t[1]) == static_cast<double>(key->length()) * 8.0) modeAt = 2;
    } else if (first == "des" && t.size() > 1 && (t[1] == "ede" || t[1] == "ede3")) {
        ede = true;
        modeAt = 2;
    } else if (first != "bf" && first != "blowfish" && first != "des" && first != "3des" && first != "des3" &&
               first != "xtea") {
        return nullptr;
    }
    bool named = modeAt < t.size();
    std::string_view modeName = named ? t[modeAt] : std::string_view();
    // Setting named as well as the name matters, since getMode would otherwise fall back to CBC.
    if (ede && !named) {
        modeName = "ecb";
        named = true;
    }
    // Checked before the key object exists, so an unknown mode builds nothing.
    if (named && !knownMode(modeName)) return nullptr;

    ISymmetricKeyPtr alg;
    // The name check above has let through no names starting with "a" except the AES ones, so the
    // first letter is enough. A new cipher with that initial would need a fuller test.
    if (first[0] == 'a') alg = std::make_shared<AESKey>(*key);
    else if (first == "bf" || first == "blowfish") alg = std::make_shared<BlowFishKey>(key);
    else if (ede || first == "3des" || first == "des3") alg = std::make_shared<TripleDESKey>(key);
    else if (first == "des") alg = std::make_shared<DESKey>(key);
    else alg = std::make_shared<XTeaKey>(*key);
    return getMode(modeName, std::move(alg), std::move(pad), named);
}

uint32_t Crypto::getKeySize(std::string_view name) {
    auto t = tokens(name);
    const std::string_view first = t[0];
    double v = 0;
    if (first == "simple") return getKeySize(joinFrom(t, 1));
    if (first == "aes128") return 16;
    if (first == "aes192") return 24;
    if (first == "aes256") return 32;
    if (first == "aes") {
        // "aes-192-cbc" gives 192 / 8 = 24, with fractions dropped. Without a leading number, as
        // in "aes-cbc", the size is unknown and 0 is returned.
        if (t.size() > 1 && leadingInt(t[1], v)) return static_cast<uint32_t>(rt::toUint32(std::trunc(v / 8)));
        return 0;
    }
    if (first == "bf" || first == "blowfish") return 16;
    if (first == "des") {
        if (t.size() > 1 && t[1] == "ede") return 16;
        if (t.size() > 1 && t[1] == "ede3") return 24;
        return 8;
    }
    if (first == "3des" || first == "des3") return 24;
    if (first == "xtea") return 8;
    if (first == "rc4") {
        // "rc4-40" gives 5 bytes; a missing, non-numeric or zero count falls through to the
        // default of 16.
        if (t.size() > 1 && leadingInt(t[1], v) && v > 0) return static_cast<uint32_t>(rt::toUint32(std::trunc(v / 8)));
        return 16;
    }
    return 0;
}

IPadPtr Crypto::getPad(std::string_view name) {
    if (name == "null") return std::make_shared<NullPad>();
    return std::make_shared<PKCS5>(0);
}

IHashPtr Crypto::getHash(std::string_view name) {
    if (name == "md2") return std::make_shared<MD2>();
    if (name == "md5") return std::make_shared<MD5>();
    if (name == "sha" || name == "sha1") return std::make_shared<SHA1>();
    if (name == "sha224") return std::make_shared<SHA224>();
    if (name == "sha256") return std::make_shared<SHA256>();
    return nullptr;
}

namespace {

// [prefix-]hash[-bits]: the hash and the bit count.
IHashPtr keyedParts(std::string_view name, std::string_view prefix, uint32_t& bits) {
    auto t = tokens(name);
    // The prefix is optional, so "hmac-sha1-96" and "sha1-96" both leave "sha1" and "96", giving
    // SHA1 and 96 bits. A name that is just the prefix leaves no tokens, hence the empty test
    // before t[0] is read again. Without a number bits stays 0, which means no truncation.
    if (t[0] == prefix) t.erase(t.begin());
    bits = 0;
    double v = 0;
    if (t.size() >= 2 && leadingInt(t[1], v)) bits = rt::toUint32(v);
    return t.empty() ? nullptr : Crypto::getHash(t[0]);
}

}  // namespace

std::shared_ptr<HMAC> Crypto::getHMAC(std::string_view name) {
    uint32_t bits = 0;
    auto h = keyedParts(name, "hmac", bits);
    if (!h) return nullptr;
    return std::make_shared<HMAC>(h, bits);
}

std::shared_ptr<MAC> Crypto::getMAC(std::string_view name) {
    uint32_t bits = 0;
    auto h = keyedParts(name, "mac", bits);
    if (!h) return nullptr;
    return std::make_shared<MAC>(h, bits);
}

// The arguments change places here: parsePublicKey takes the modulus first.
std::shared_ptr<RSAKey> Crypto::getRSA(std::string_view E, std::string_view M) { return RSAKey::parsePublicKey(M, E); }

}  // namespace tw::vessik
