/*
 * Expands a key into the Blowfish P-array and four S-boxes, then transforms 8-byte blocks in place
 * with those tables. The constructor runs setKey once, which fills the tables by running the
 * cipher on its own partly built state; encrypt and decrypt afterwards only read them. Both load
 * two big-endian words, run the word routine and store the words back. After dispose has wiped the
 * tables and the key buffer, further calls to these methods end in throwNullReference.
 */
#include "com/vessik/crypto/symmetric/BlowFishKey.h"

#include <algorithm>

#include "com/vessik/crypto/symmetric/BlowFishTables.h"
#include "com/vessik/util/Errors.h"
#include "com/vessik/util/Memory.h"

namespace tw::vessik {

namespace {

uint32_t bytesTo32bits(const rt::ByteArray& b, uint32_t i) {
    return (static_cast<uint32_t>(b[i]) << 24) | (static_cast<uint32_t>(b[static_cast<size_t>(i) + 1]) << 16) |
           (static_cast<uint32_t>(b[static_cast<size_t>(i) + 2]) << 8) | b[static_cast<size_t>(i) + 3];
}

void bits32ToBytes(uint32_t w, rt::ByteArray& b, uint32_t offset) {
    auto& v = b.mutableBytes();
    size_t end = static_cast<size_t>(offset) + 4;
    if (v.size() < end) v.resize(end, 0);
    v[offset] = static_cast<uint8_t>(w >> 24);
    v[offset + 1] = static_cast<uint8_t>(w >> 16);
    v[offset + 2] = static_cast<uint8_t>(w >> 8);
    v[offset + 3] = static_cast<uint8_t>(w);
}

}  // namespace

BlowFishKey::BlowFishKey(rt::ByteArrayPtr key) : key_(std::move(need(key))) { setKey(*key_); }

BlowFishKey::~BlowFishKey() { wipeTables(); }

void BlowFishKey::wipeTables() {
    Memory::wipe(S0_.data(), sizeof S0_);
    Memory::wipe(S1_.data(), sizeof S1_);
    Memory::wipe(S2_.data(), sizeof S2_);
    Memory::wipe(S3_.data(), sizeof S3_);
    Memory::wipe(P_.data(), sizeof P_);
}

// The bytes of x, top first, index S0_ to S3_, and the additions wrap modulo 2^32. For x =
// 0x01020304 the entries are S0_[1], S1_[2], S2_[3] and S3_[4].
uint32_t BlowFishKey::F(uint32_t x) const {
    return ((S0_[x >> 24] + S1_[(x >> 16) & 255]) ^ S2_[(x >> 8) & 255]) + S3_[x & 255];
}

void BlowFishKey::encryptWords(uint32_t& xl, uint32_t& xr) const {
    xl ^= P_[0];
    // Two rounds a pass: the halves trade roles instead of being swapped, so j = 1, 3 .. 15 uses
    // P_[1] to P_[16].
    for (uint32_t j = 1; j < ROUNDS; j += 2) {
        xr ^= F(xl) ^ P_[j];
        xl ^= F(xr) ^ P_[j + 1];
    }
    xr ^= P_[ROUNDS + 1];
    std::swap(xl, xr);
}

// The same network with the P-array read backwards, P_[17] down to P_[0], which undoes
// encryptWords.
void BlowFishKey::decryptWords(uint32_t& xl, uint32_t& xr) const {
    xl ^= P_[ROUNDS + 1];
    for (uint32_t j = ROUNDS; j > 0; j -= 2) {
        xr ^= F(xl) ^ P_[j];
        xl ^= F(xr) ^ P_[j - 1];
    }
    xr ^= P_[0];
    std::swap(xl, xr);
}

void BlowFishKey::processTable(uint32_t xl, uint32_t xr, uint32_t* table, uint32_t n) {
    for (uint32_t i = 0; i < n; i += 2) {
        // xl and xr carry over, so each stored pair is the encryption of the pair before.
        // encryptWords reads the very tables being filled, so the fill order is part of the
        // result. n must be even.
        encryptWords(xl, xr);
        table[i] = xl;
        table[i + 1] = xr;
    }
}

void BlowFishKey::setKey(const rt::ByteArray& key) {
    std::copy(std::begin(blowfish::KS0), std::end(blowfish::KS0), S0_.begin());
    std::copy(std::begin(blowfish::KS1), std::end(blowfish::KS1), S1_.begin());
    std::copy(std::begin(blowfish::KS2), std::end(blowfish::KS2), S2_.begin());
    std::copy(std::begin(blowfish::KS3), std::end(blowfish::KS3), S3_.begin());
    std::copy(std::begin(blowfish::KP), std::end(blowfish::KP), P_.begin());
    const uint32_t L = key.length();
    uint32_t j = 0;
    for (uint32_t i = 0; i < P_SZ; ++i) {
        uint32_t data = 0;
        for (int k = 0; k < 4; ++k) {
            data = (data << 8) | key[j];
            // The key wraps at its end: bytes AA BB CC give the words AABBCCAA, then BBCCAABB.
            if (++j >= L) j = 0;
        }
        P_[i] ^= data;
    }
    processTable(0, 0, P_.data(), P_SZ);
    // Each table starts from the last two words of the one before, keeping a single chain through
    // P_ and S0_ to S3_.
    processTable(P_[P_SZ - 2], P_[P_SZ - 1], S0_.data(), SBOX_SK);
    processTable(S0_[SBOX_SK - 2], S0_[SBOX_SK - 1], S1_.data(), SBOX_SK);
    processTable(S1_[SBOX_SK - 2], S1_[SBOX_SK - 1], S2_.data(), SBOX_SK);
    processTable(S2_[SBOX_SK - 2], S2_[SBOX_SK - 1], S3_.data(), SBOX_SK);
}

void BlowFishKey::encrypt(rt::ByteArray& block, uint32_t index) {
    if (disposed_) throwNullReference();
    uint32_t xl = bytesTo32bits(block, index), xr = bytesTo32bits(block, index + 4);
    encryptWords(xl, xr);
    bits32ToBytes(xl, block, index);
    bits32ToBytes(xr, block, index + 4);
}

void BlowFishKey::decrypt(rt::ByteArray& block, uint32_t index) {
    if (disposed_) throwNullReference();
    uint32_t xl = bytesTo32bits(block, index), xr = bytesTo32bits(block, index + 4);
    decryptWords(xl, xr);
    bits32ToBytes(xl, block, index);
    bits32ToBytes(xr, block, index + 4);
}

void BlowFishKey::dispose() {
    if (disposed_) throwNullReference();
    wipeTables();
    // The buffer has to be cleared while key_ still points to it.
    Memory::wipe(*key_);
    key_.reset();
    disposed_ = true;
    Memory::gc();
}

}  // namespace tw::vessik
