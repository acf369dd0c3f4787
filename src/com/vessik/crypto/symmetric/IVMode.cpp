/*
 * Chains a one-block cipher key over a whole message in five ways, and wraps such a mode so that
 * the IV travels with the ciphertext. A call takes a working copy of the IV from getIV4e or
 * getIV4d, and the chaining loop then overwrites that copy or steps a counter made from it,
 * leaving the set IV alone. CBC and CTR pad before encrypting; they decrypt into a copy, which
 * unpadAndCommit moves into src once the padding has been accepted. CFB, CFB8 and OFB change src
 * directly and run the key's encrypt in both directions. For decryption setIV must come first,
 * which SimpleIVMode does itself with the bytes it splits off.
 */
#include "com/vessik/crypto/symmetric/IVMode.h"

#include <algorithm>

#include "com/vessik/crypto/prng/Random.h"
#include "com/vessik/crypto/symmetric/AESKey.h"
#include "com/vessik/crypto/symmetric/PKCS5.h"
#include "com/vessik/util/Errors.h"
#include "com/vessik/util/Memory.h"

namespace tw::vessik {

namespace {

// Writes n bytes over the start of b, lengthening it when needed and never
// shortening it.
void putAtStart(rt::ByteArray& b, const uint8_t* p, size_t n) {
    // p must not point into b, because the resize may move b's storage. Bytes of b past n keep
    // their old values.
    auto& v = b.mutableBytes();
    if (v.size() < n) v.resize(n, 0);
    std::copy(p, p + n, v.begin());
}

inline uint8_t at(const std::vector<uint8_t>& v, size_t i) { return i < v.size() ? v[i] : 0; }

// An AES key and a buffer of whole blocks: CBC runs over the whole buffer
// at once. Anything else (another cipher, a partial last block) takes the
// general path.
AESKey* ivModeWholeAes(ISymmetricKey& key, size_t bytes) {
    // An empty buffer counts as whole blocks and gives a run of 0 blocks.
    auto* aes = dynamic_cast<AESKey*>(&key);
    return aes && !aes->disposed() && bytes % 16 == 0 ? aes : nullptr;
}

// The IV as the first block's 16 bytes (missing bytes read as 0).
void ivModeBlock(const std::vector<uint8_t>& iv, uint8_t* b) {
    for (size_t i = 0; i < 16; ++i) b[i] = at(iv, i);
}

// src[i..i+k) ^= ks[0..k), lengthening src when it is shorter.
void xorInto(std::vector<uint8_t>& src, size_t i, const std::vector<uint8_t>& ks, size_t k) {
    // The growth completes a short last block: with 8-byte blocks and 13 bytes, the call for i = 8
    // lengthens src to 16. Callers that pass a count cut to the remaining bytes never trigger it.
    if (src.size() < i + k) src.resize(i + k, 0);
    for (size_t x = 0; x < k; ++x) src[i + x] ^= at(ks, x);
}

}  // namespace

IVMode::IVMode(ISymmetricKeyPtr key, IPadPtr padding) : key_(std::move(need(key))) {
    // The chaining loops use this stored size, while getBlockSize asks the key again. A given
    // padding object is changed here, so one PKCS5 shared by modes of different block sizes keeps
    // the size set last.
    blockSize_ = key_->getBlockSize();
    if (padding) {
        padding->setBlockSize(blockSize_);
        padding_ = std::move(padding);
    } else {
        padding_ = std::make_shared<PKCS5>(blockSize_);
    }
    prng_ = std::make_unique<Random>();
    lastIV_ = std::make_shared<rt::ByteArray>();
}

IVMode::~IVMode() = default;

uint32_t IVMode::getBlockSize() { return need(key_)->getBlockSize(); }

ISymmetricKey& IVMode::k() { return *need(key_); }

IPad& IVMode::pad() { return *need(padding_); }

void IVMode::setIV(rt::ByteArrayPtr value) {
    // Stored ahead of the null check, so a null value also removes the IV set before.
    iv_ = value;
    need(lastIV_)->setLength(0);
    if (!value) throwNullArgument();
    // The value may be lastIV itself, which is now empty.
    std::vector<uint8_t> copy = value->bytes();
    // lastIV_ gets its own bytes; a later change to the caller's buffer shows in IV() only after
    // the next encryption.
    lastIV_->mutableBytes() = std::move(copy);
}

rt::ByteArray IVMode::getIV4e() {
    need(lastIV_);
    rt::ByteArray v;
    if (iv_) {
        v.mutableBytes() = iv_->bytes();
    } else {
        // A random IV is recorded in lastIV_ but not in iv_, so the next encryption draws another
        // one, and decrypting with this mode still needs setIV.
        need(prng_)->nextBytes(v, static_cast<int32_t>(blockSize_));
    }
    lastIV_->mutableBytes() = v.bytes();
    lastIV_->setPosition(0);
    v.setPosition(0);
    return v;
}

rt::ByteArray IVMode::getIV4d() {
    if (!iv_) throwError("an IV must be set before calling decrypt()");
    rt::ByteArray v;
    v.mutableBytes() = iv_->bytes();
    return v;
}

void IVMode::dispose() {
    if (iv_) {
        Memory::wipe(*iv_);
        iv_.reset();
    }
    if (lastIV_) {
        Memory::wipe(*lastIV_);
        lastIV_.reset();
    }
    // The key is shared, so other holders of it find it disposed too.
    need(key_)->dispose();
    key_.reset();
    padding_.reset();
    if (prng_) prng_->dispose();
    prng_.reset();
    Memory::gc();
}

// ---- CBC

void CBCMode::encrypt(rt::ByteArray& src) {
    // Key and padding are looked up before pad changes src.
    ISymmetricKey& key = k();
    pad().pad(src);
    rt::ByteArray v = getIV4e();
    const size_t bs = blockSize_;
    auto& s = src.mutableBytes();
    if (AESKey* aes = ivModeWholeAes(key, s.size())) {
        uint8_t iv[16];
        ivModeBlock(v.bytes(), iv);
        aes->cbcEncrypt(iv, s.data(), s.size() / 16);
        Memory::wipe(iv, sizeof iv);
        if (!s.empty()) src.setPosition(static_cast<uint32_t>(s.size()));
        Memory::wipe(v);
        return;
    }
    // PKCS5 leaves only whole blocks here. With NullPad a short last block is filled with zeros by
    // xorInto before the key runs, and the added bytes stay in the ciphertext.
    for (size_t i = 0; i < s.size(); i += bs) {
        xorInto(s, i, v.bytes(), bs);
        key.encrypt(src, static_cast<uint32_t>(i));
        putAtStart(v, s.data() + i, bs);
    }
    Memory::wipe(v);
}

void CBCMode::decrypt(rt::ByteArray& src) {
    ISymmetricKey& key = k();
    IPad& padding = pad();
    rt::ByteArray v = getIV4d();
    rt::ByteArray w = src;
    rt::ByteArray t;
    const size_t bs = blockSize_;
    auto& s = w.mutableBytes();
    if (AESKey* aes = ivModeWholeAes(k(), s.size())) {
        uint8_t iv[16];
        ivModeBlock(v.bytes(), iv);
        aes->cbcDecrypt(iv, s.data(), s.size() / 16);
        Memory::wipe(iv, sizeof iv);
        if (!s.empty()) w.setPosition(static_cast<uint32_t>(s.size()));
        Memory::wipe(v);
        unpadAndCommit(padding, w, src);
        return;
    }
    for (size_t i = 0; i < s.size(); i += bs) {
        size_t have = std::min(bs, s.size() - i);
        // key.decrypt overwrites the ciphertext block that the next block must be XORed with, so
        // it is saved first. A short last block has fewer bytes to read: 5 at i = 8 when 13 bytes
        // meet 8-byte blocks.
        putAtStart(t, s.data() + i, have);
        key.decrypt(w, static_cast<uint32_t>(i));
        xorInto(s, i, v.bytes(), bs);
        putAtStart(v, t.bytes().data(), std::min(bs, static_cast<size_t>(t.length())));
    }
    Memory::wipe(v);
    Memory::wipe(t);
    unpadAndCommit(padding, w, src);
}

std::string CBCMode::toString() { return k().toString() + "-cbc"; }

// ---- CFB

void CFBMode::encrypt(rt::ByteArray& src) {
    ISymmetricKey& key = k();
    rt::ByteArray v = getIV4e();
    const size_t bs = blockSize_;
    auto& s = src.mutableBytes();
    const size_t n = s.size();
    for (size_t i = 0; i < n; i += bs) {
        // v turns from feedback into keystream in place; after the XOR the new ciphertext is
        // written over it as the next feedback.
        key.encrypt(v, 0);
        // With 16-byte blocks, 20 bytes are handled as 16 and then 4, so the length is kept.
        size_t kk = i + bs < n ? bs : n - i;
        xorInto(s, i, v.bytes(), kk);
        putAtStart(v, s.data() + i, kk);
    }
    Memory::wipe(v);
}

void CFBMode::decrypt(rt::ByteArray& src) {
    ISymmetricKey& key = k();
    rt::ByteArray v = getIV4d();
    rt::ByteArray t;
    const size_t bs = blockSize_;
    auto& s = src.mutableBytes();
    const size_t n = s.size();
    for (size_t i = 0; i < n; i += bs) {
        key.encrypt(v, 0);
        size_t kk = i + bs < n ? bs : n - i;
        // Decryption feeds back the ciphertext too, which the XOR below destroys, hence the copy.
        putAtStart(t, s.data() + i, kk);
        xorInto(s, i, v.bytes(), kk);
        putAtStart(v, t.bytes().data(), t.length());
    }
    Memory::wipe(v);
    Memory::wipe(t);
}

std::string CFBMode::toString() { return k().toString() + "-cfb"; }

// ---- CFB8

namespace {

// CFB with an 8-bit segment over a shift register of bs bytes; the byte
// shifted in is the ciphertext byte, which decryption keeps before it
// changes it.
void cfb8(ISymmetricKey& key, rt::ByteArray& src, rt::ByteArray& v, size_t bs, bool decrypting) {
    rt::ByteArray t;
    auto& s = src.mutableBytes();
    for (size_t i = 0; i < s.size(); ++i) {
        uint8_t c = s[i];
        // Encrypting v replaces the register with keystream, so the old register is kept in t for
        // the shift. With 8-byte blocks, t[1..7] move to v[0..6] and the ciphertext byte enters at
        // v[7]. Each message byte costs one block encryption.
        putAtStart(t, v.bytes().data(), v.length());
        key.encrypt(v, 0);
        s[i] ^= v[0];
        for (size_t j = 0; j + 1 < bs; ++j) v.setByteAt(j, t[j + 1]);
        // When encrypting, s[i] is already ciphertext at this point; when decrypting it is
        // plaintext, so the byte read before the XOR is used.
        v.setByteAt(bs - 1, decrypting ? c : s[i]);
    }
    Memory::wipe(v);
    Memory::wipe(t);
}

}  // namespace

void CFB8Mode::encrypt(rt::ByteArray& src) {
    ISymmetricKey& key = k();
    rt::ByteArray v = getIV4e();
    cfb8(key, src, v, blockSize_, false);
}

void CFB8Mode::decrypt(rt::ByteArray& src) {
    ISymmetricKey& key = k();
    rt::ByteArray v = getIV4d();
    cfb8(key, src, v, blockSize_, true);
}

std::string CFB8Mode::toString() { return k().toString() + "-cfb8"; }

// ---- OFB

void OFBMode::encrypt(rt::ByteArray& src) {
    rt::ByteArray v = getIV4e();
    core(src, v);
    Memory::wipe(v);
}

void OFBMode::decrypt(rt::ByteArray& src) {
    rt::ByteArray v = getIV4d();
    core(src, v);
    Memory::wipe(v);
}

void OFBMode::core(rt::ByteArray& src, rt::ByteArray& iv) {
    ISymmetricKey& key = k();
    const size_t bs = blockSize_;
    auto& s = src.mutableBytes();
    const size_t n = s.size();
    for (size_t i = 0; i < n; i += bs) {
        // Each keystream block is the encryption of the one before and never depends on the data,
        // so running core again from the same starting IV restores the input.
        key.encrypt(iv, 0);
        size_t kk = i + bs < n ? bs : n - i;
        xorInto(s, i, iv.bytes(), kk);
    }
}

std::string OFBMode::toString() { return k().toString() + "-ofb"; }

// ---- CTR

void CTRMode::encrypt(rt::ByteArray& src) {
    // Called only for its check, ahead of the padding; core fetches the key itself.
    k();
    pad().pad(src);
    rt::ByteArray v = getIV4e();
    core(src, v);
    Memory::wipe(v);
}

void CTRMode::decrypt(rt::ByteArray& src) {
    k();
    IPad& padding = pad();
    rt::ByteArray v = getIV4d();
    rt::ByteArray w = src;
    core(w, v);
    Memory::wipe(v);
    unpadAndCommit(padding, w, src);
}

void CTRMode::core(rt::ByteArray& src, const rt::ByteArray& iv) {
    ISymmetricKey& key = k();
    const size_t bs = blockSize_;
    rt::ByteArray X;
    X.mutableBytes() = iv.bytes();
    rt::ByteArray Y;
    auto& s = src.mutableBytes();
    for (size_t i = 0; i < s.size(); i += bs) {
        // The counter is encrypted in a copy, since X must survive to be incremented.
        putAtStart(Y, X.bytes().data(), X.length());
        key.encrypt(Y, 0);
        xorInto(s, i, Y.bytes(), bs);
        // Big-endian increment of the counter block; a byte that does not
        // exist yet is created as 0 and counts as having wrapped.
        for (size_t j = bs; j-- > 0;) {
            if (j >= X.length()) {
                X.setByteAt(j, 0);
                continue;
            }
            // The cast drops the carry, so 0 means it moves on to the byte before: a counter
            // ending 01 FF becomes 02 00. A block of all FF wraps to all 00.
            uint8_t b = static_cast<uint8_t>(X[j] + 1);
            X.setByteAt(j, b);
            if (b != 0) break;
        }
    }
    Memory::wipe(X);
    Memory::wipe(Y);
}

std::string CTRMode::toString() { return k().toString() + "-ctr"; }

// ---- SimpleIVMode

SimpleIVMode::SimpleIVMode(IVModePtr mode) : mode_(std::move(need(mode))) {}

uint32_t SimpleIVMode::getBlockSize() { return need(mode_)->getBlockSize(); }

void SimpleIVMode::dispose() {
    need(mode_)->dispose();
    mode_.reset();
    Memory::gc();
}

void SimpleIVMode::encrypt(rt::ByteArray& src) {
    // Encryption must run before IV() is read, because a random IV is chosen during it. With
    // 16-byte blocks and PKCS5, CBC turns 20 bytes into 32, and the IV in front makes 48.
    need(mode_)->encrypt(src);
    rt::ByteArray t;
    t.mutableBytes() = mode_->IV()->bytes();
    const auto& s = src.bytes();
    t.mutableBytes().insert(t.mutableBytes().end(), s.begin(), s.end());
    src.mutableBytes().swap(t.mutableBytes());
    src.setPosition(src.length());
}

void SimpleIVMode::decrypt(rt::ByteArray& src) {
    uint32_t bs = getBlockSize();
    const auto& s = src.bytes();
    // The split is at the block size, so an IV set on the inner mode for encryption must have
    // exactly that length. Input shorter than a block is taken wholly as IV, leaving an empty
    // ciphertext, which PKCS5 rejects.
    size_t ivLen = std::min<size_t>(bs, s.size());
    auto t = std::make_shared<rt::ByteArray>(std::vector<uint8_t>(s.begin(), s.begin() + static_cast<long>(ivLen)));
    mode_->setIV(t);
    rt::ByteArray d(std::vector<uint8_t>(s.begin() + static_cast<long>(ivLen), s.end()));
    mode_->decrypt(d);
    // Reached only when the inner decryption succeeds; until then src keeps both IV and
    // ciphertext.
    src.mutableBytes().swap(d.mutableBytes());
    src.setPosition(src.length());
}

// Names nest from the outside in: a DES key in CBC gives simple-des-cbc.
std::string SimpleIVMode::toString() { return "simple-" + need(mode_)->toString(); }

}  // namespace tw::vessik
