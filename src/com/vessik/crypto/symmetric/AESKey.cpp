/*
 * Runs AES on 16-byte blocks, either through the processor's AES instructions or through look-up
 * tables on big-endian column words. The constructor expands the key once, and the routines then
 * read the round keys as bytes or as words. encrypt and decrypt work through the shared buffer
 * state_, so two threads must not call them on one object at the same time. The block and CBC
 * routines change the caller's memory in place.
 */
#include "com/vessik/crypto/symmetric/AESKey.h"

#include <algorithm>
#include <cstring>

#include "com/vessik/crypto/symmetric/AESNi.h"
#include "com/vessik/crypto/symmetric/AESTables.h"
#include "com/vessik/util/Cpu.h"
#include "com/vessik/util/Errors.h"
#include "com/vessik/util/Memory.h"
#include "rt/io/ByteArray.h"

namespace tw::vessik {

using namespace aes;

namespace {

inline uint32_t aesKeyBe32(const uint8_t* p) {
    return (static_cast<uint32_t>(p[0]) << 24) | (static_cast<uint32_t>(p[1]) << 16) | (static_cast<uint32_t>(p[2]) << 8) |
           static_cast<uint32_t>(p[3]);
}

inline void aesKeyPutBe32(uint8_t* p, uint32_t v) {
    p[0] = static_cast<uint8_t>(v >> 24);
    p[1] = static_cast<uint8_t>(v >> 16);
    p[2] = static_cast<uint8_t>(v >> 8);
    p[3] = static_cast<uint8_t>(v);
}

inline uint32_t b0(uint32_t x) { return x >> 24; }
inline uint32_t b1(uint32_t x) { return (x >> 16) & 0xff; }
inline uint32_t b2(uint32_t x) { return (x >> 8) & 0xff; }
inline uint32_t b3(uint32_t x) { return x & 0xff; }

}  // namespace

AESKey::AESKey(const rt::ByteArray& key) : key_(key.bytes()), keyLength_(key.length()) {
    if (key_.size() < 4) {
        // The destructor does not run for an object whose constructor throws, so the key copy is
        // wiped here.
        Memory::wipe(key_);
        throwError("AES key must be at least 4 bytes long");
    }
    expandKey();
}

AESKey::~AESKey() {
    Memory::wipe(key_);
    Memory::wipe(ek_.data(), ek_.size() * sizeof(uint32_t));
    Memory::wipe(dk_.data(), dk_.size() * sizeof(uint32_t));
    Memory::wipe(dkBytes_);
    Memory::wipe(state_.data(), state_.size());
}

void AESKey::expandKey() {
    // The rounds follow from the key length: 16 bytes give Nk = 4, Nr_ = 10 and 44 words (176
    // bytes), 32 bytes give Nk = 8, Nr_ = 14 and 60 words (240 bytes).
    const uint32_t Nk = static_cast<uint32_t>(key_.size() / 4);
    Nr_ = Nk + 6;
    const uint32_t words = Nb * (Nr_ + 1);
    key_.resize(static_cast<size_t>(words) * 4, 0);
    for (uint32_t i = Nk; i < words; ++i) {
        uint8_t t0 = key_[4 * i - 4], t1 = key_[4 * i - 3], t2 = key_[4 * i - 2], t3 = key_[4 * i - 1];
        if (i % Nk == 0) {
            uint32_t r = i / Nk;
            // A short key runs r past the 10 that a 16-byte key reaches: 4 bytes give Nk = 1, 32
            // words and r up to 31. Beyond the table the constant is 0.
            uint8_t rc = r < Rcon.size() ? Rcon[r] : 0;
            // The previous word is rotated by one byte, hence Sbox[t1] comes first. n0 to n3 hold
            // the result so that t0 is still the old byte when n3 reads it.
            uint8_t n0 = static_cast<uint8_t>(Sbox[t1] ^ rc), n1 = Sbox[t2], n2 = Sbox[t3], n3 = Sbox[t0];
            t0 = n0;
            t1 = n1;
            t2 = n2;
            t3 = n3;
        } else if (Nk > 6 && i % Nk == 4) {
            // Keys of 28 bytes or more substitute one extra word in each group; for Nk = 8 that is
            // i = 12, 20, 28 and so on.
            t0 = Sbox[t0];
            t1 = Sbox[t1];
            t2 = Sbox[t2];
            t3 = Sbox[t3];
        }
        key_[4 * i + 0] = static_cast<uint8_t>(key_[4 * (i - Nk) + 0] ^ t0);
        key_[4 * i + 1] = static_cast<uint8_t>(key_[4 * (i - Nk) + 1] ^ t1);
        key_[4 * i + 2] = static_cast<uint8_t>(key_[4 * (i - Nk) + 2] ^ t2);
        key_[4 * i + 3] = static_cast<uint8_t>(key_[4 * (i - Nk) + 3] ^ t3);
    }
    ek_.resize(words);
    for (uint32_t i = 0; i < words; ++i) ek_[i] = aesKeyBe32(key_.data() + 4 * i);
    dk_.resize(words);
    for (uint32_t r = 0; r <= Nr_; ++r) {
        for (uint32_t j = 0; j < 4; ++j) {
            // Round keys go in reverse order: with Nr_ = 10, round 1 of dk_ comes from round 9 of
            // ek_. The inner ones also pass through InvMixColumns, because decryptWords applies
            // that step before it adds the key. The Td tables include the inverse S-box, which
            // Sbox cancels here.
            const uint32_t w = ek_[4 * (Nr_ - r) + j];
            dk_[4 * r + j] = r == 0 || r == Nr_ ? w
                                                : Td0[Sbox[b0(w)]] ^ Td1[Sbox[b1(w)]] ^ Td2[Sbox[b2(w)]] ^ Td3[Sbox[b3(w)]];
        }
    }
    dkBytes_.resize(static_cast<size_t>(words) * 4);
    for (uint32_t i = 0; i < words; ++i) aesKeyPutBe32(dkBytes_.data() + 4 * i, dk_[i]);
}

void AESKey::load(const rt::ByteArray& block, uint32_t index) {
    const auto& b = block.bytes();
    if (static_cast<size_t>(index) + 16 <= b.size()) {
        std::memcpy(state_.data(), b.data() + index, 16);
        return;
    }
    // Bytes past the end count as 0: index 16 in a 20-byte block takes 4 bytes and 12 zeros, and
    // store then grows the block to 32.
    for (uint32_t i = 0; i < 16; ++i) {
        size_t at = static_cast<size_t>(index) + i;
        state_[i] = at < b.size() ? b[at] : 0;
    }
}

void AESKey::store(rt::ByteArray& block, uint32_t index) {
    auto& b = block.mutableBytes();
    size_t end = static_cast<size_t>(index) + 16;
    if (b.size() < end) b.resize(end, 0);
    std::memcpy(b.data() + index, state_.data(), 16);
    block.setPosition(static_cast<uint32_t>(end));
}

// SubBytes, ShiftRows, MixColumns and AddRoundKey of a round as four table
// look-ups per column.
void AESKey::encryptWords(uint32_t* st) const {
    const uint32_t* rk = ek_.data();
    uint32_t s0 = st[0] ^ rk[0], s1 = st[1] ^ rk[1], s2 = st[2] ^ rk[2], s3 = st[3] ^ rk[3];
    for (uint32_t round = 1; round < Nr_; ++round) {
        rk += 4;
        // Column 0 takes its four bytes from columns 0, 1, 2 and 3, which does the work of
        // ShiftRows. All new columns are computed before s0 to s3 change, because each one reads
        // every old column.
        const uint32_t t0 = Te0[b0(s0)] ^ Te1[b1(s1)] ^ Te2[b2(s2)] ^ Te3[b3(s3)] ^ rk[0];
        const uint32_t t1 = Te0[b0(s1)] ^ Te1[b1(s2)] ^ Te2[b2(s3)] ^ Te3[b3(s0)] ^ rk[1];
        const uint32_t t2 = Te0[b0(s2)] ^ Te1[b1(s3)] ^ Te2[b2(s0)] ^ Te3[b3(s1)] ^ rk[2];
        const uint32_t t3 = Te0[b0(s3)] ^ Te1[b1(s0)] ^ Te2[b2(s1)] ^ Te3[b3(s2)] ^ rk[3];
        s0 = t0;
        s1 = t1;
        s2 = t2;
        s3 = t3;
    }
    rk += 4;
    // The last round has no MixColumns, so it takes plain S-box bytes instead of the Te tables.
    auto last = [](uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
        return (static_cast<uint32_t>(Sbox[b0(a)]) << 24) | (static_cast<uint32_t>(Sbox[b1(b)]) << 16) |
               (static_cast<uint32_t>(Sbox[b2(c)]) << 8) | static_cast<uint32_t>(Sbox[b3(d)]);
    };
    st[0] = last(s0, s1, s2, s3) ^ rk[0];
    st[1] = last(s1, s2, s3, s0) ^ rk[1];
    st[2] = last(s2, s3, s0, s1) ^ rk[2];
    st[3] = last(s3, s0, s1, s2) ^ rk[3];
}

void AESKey::decryptWords(uint32_t* st) const {
    const uint32_t* rk = dk_.data();
    uint32_t s0 = st[0] ^ rk[0], s1 = st[1] ^ rk[1], s2 = st[2] ^ rk[2], s3 = st[3] ^ rk[3];
    for (uint32_t round = 1; round < Nr_; ++round) {
        rk += 4;
        // InvShiftRows turns the other way, so column 0 reads columns 0, 3, 2 and 1.
        const uint32_t t0 = Td0[b0(s0)] ^ Td1[b1(s3)] ^ Td2[b2(s2)] ^ Td3[b3(s1)] ^ rk[0];
        const uint32_t t1 = Td0[b0(s1)] ^ Td1[b1(s0)] ^ Td2[b2(s3)] ^ Td3[b3(s2)] ^ rk[1];
        const uint32_t t2 = Td0[b0(s2)] ^ Td1[b1(s1)] ^ Td2[b2(s0)] ^ Td3[b3(s3)] ^ rk[2];
        const uint32_t t3 = Td0[b0(s3)] ^ Td1[b1(s2)] ^ Td2[b2(s1)] ^ Td3[b3(s0)] ^ rk[3];
        s0 = t0;
        s1 = t1;
        s2 = t2;
        s3 = t3;
    }
    rk += 4;
    auto last = [](uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
        return (static_cast<uint32_t>(InvSbox[b0(a)]) << 24) | (static_cast<uint32_t>(InvSbox[b1(b)]) << 16) |
               (static_cast<uint32_t>(InvSbox[b2(c)]) << 8) | static_cast<uint32_t>(InvSbox[b3(d)]);
    };
    st[0] = last(s0, s3, s2, s1) ^ rk[0];
    st[1] = last(s1, s0, s3, s2) ^ rk[1];
    st[2] = last(s2, s1, s0, s3) ^ rk[2];
    st[3] = last(s3, s2, s1, s0) ^ rk[3];
}

void AESKey::encrypt(rt::ByteArray& block, uint32_t index) {
    if (disposed_) throwNullReference();
    load(block, index);
    encryptBlocks(state_.data(), 1);
    store(block, index);
}

void AESKey::decrypt(rt::ByteArray& block, uint32_t index) {
    if (disposed_) throwNullReference();
    load(block, index);
    decryptBlocks(state_.data(), 1);
    store(block, index);
}

void AESKey::encryptBlocks(uint8_t* p, size_t n) const {
#if defined(TW_VESSIK_AESNI)
    if (cpu::aesNi()) {
        aesni::encryptBlocks(key_.data(), Nr_, p, n);
        return;
    }
#endif
    uint32_t w[4];
    for (size_t i = 0; i < n; ++i, p += 16) {
        for (int j = 0; j < 4; ++j) w[j] = aesKeyBe32(p + 4 * j);
        encryptWords(w);
        for (int j = 0; j < 4; ++j) aesKeyPutBe32(p + 4 * j, w[j]);
    }
    Memory::wipe(w, sizeof w);
}

void AESKey::decryptBlocks(uint8_t* p, size_t n) const {
#if defined(TW_VESSIK_AESNI)
    if (cpu::aesNi()) {
        // dkBytes_ holds the round keys of dk_ in byte form, already reversed and transformed.
        aesni::decryptBlocks(dkBytes_.data(), Nr_, p, n);
        return;
    }
#endif
    uint32_t w[4];
    for (size_t i = 0; i < n; ++i, p += 16) {
        for (int j = 0; j < 4; ++j) w[j] = aesKeyBe32(p + 4 * j);
        decryptWords(w);
        for (int j = 0; j < 4; ++j) aesKeyPutBe32(p + 4 * j, w[j]);
    }
    // After the loop w still holds the last block of plaintext.
    Memory::wipe(w, sizeof w);
}

// The tables chain words rather than going through the bytes a block at a
// time.
void AESKey::cbcEncrypt(const uint8_t* iv, uint8_t* p, size_t n) const {
#if defined(TW_VESSIK_AESNI)
    if (cpu::aesNi()) {
        aesni::cbcEncrypt(key_.data(), Nr_, iv, p, n);
        return;
    }
#endif
    uint32_t c[4];
    for (int j = 0; j < 4; ++j) c[j] = aesKeyBe32(iv + 4 * j);
    for (size_t i = 0; i < n; ++i, p += 16) {
        // c holds the previous ciphertext block, at first the IV, so blocks must be processed in
        // order. iv itself is not updated: a caller that continues a message passes the last
        // ciphertext block as the next iv.
        for (int j = 0; j < 4; ++j) c[j] ^= aesKeyBe32(p + 4 * j);
        encryptWords(c);
        for (int j = 0; j < 4; ++j) aesKeyPutBe32(p + 4 * j, c[j]);
    }
    Memory::wipe(c, sizeof c);
}

void AESKey::cbcDecrypt(const uint8_t* iv, uint8_t* p, size_t n) const {
#if defined(TW_VESSIK_AESNI)
    if (cpu::aesNi()) {
        aesni::cbcDecrypt(dkBytes_.data(), Nr_, iv, p, n);
        return;
    }
#endif
    uint32_t prev[4], c[4], x[4];
    for (int j = 0; j < 4; ++j) prev[j] = aesKeyBe32(iv + 4 * j);
    for (size_t i = 0; i < n; ++i, p += 16) {
        // p is overwritten in place, so the ciphertext is kept in c to become prev for the next
        // block, while x is decrypted.
        for (int j = 0; j < 4; ++j) x[j] = c[j] = aesKeyBe32(p + 4 * j);
        decryptWords(x);
        for (int j = 0; j < 4; ++j) {
            aesKeyPutBe32(p + 4 * j, x[j] ^ prev[j]);
            prev[j] = c[j];
        }
    }
    Memory::wipe(prev, sizeof prev);
    Memory::wipe(c, sizeof c);
    Memory::wipe(x, sizeof x);
}

const char* AESKey::path() { return cpu::aesNi() ? "AES-NI" : "tables"; }

// Afterwards encrypt and decrypt throw, and toString gives aes0.
void AESKey::dispose() {
    Memory::wipe(key_);
    Memory::wipe(ek_.data(), ek_.size() * sizeof(uint32_t));
    Memory::wipe(dk_.data(), dk_.size() * sizeof(uint32_t));
    ek_.clear();
    dk_.clear();
    Memory::wipe(dkBytes_);
    Memory::wipe(state_.data(), state_.size());
    keyLength_ = 0;
    Nr_ = 0;
    disposed_ = true;
    Memory::gc();
}

// keyLength_ keeps the length given to the constructor, since key_ grows to the whole schedule: 16
// bytes give aes128 although key_ then has 176.
std::string AESKey::toString() { return "aes" + std::to_string(keyLength_ * 8); }

}  // namespace tw::vessik
