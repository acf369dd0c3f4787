/*
 * Implements DES and Triple DES on 8-byte blocks with one block routine, desBlock, whose direction
 * depends only on the order of the round keys it is given. The constructors expand the key bytes
 * into separate encryption and decryption schedules, and the block methods copy 8 bytes out,
 * transform them and write them back. TripleDESKey takes its first schedule pair from the DESKey
 * constructor and adds two more, chaining three passes per block. dispose wipes the schedules and
 * the shared key buffer, and checkUsable turns away later calls.
 */
#include "com/vessik/crypto/symmetric/DESKey.h"

#include <cstring>

#include "com/vessik/util/Errors.h"
#include "com/vessik/util/Memory.h"

namespace tw::vessik {

namespace {

// FIPS 46-3 tables.
constexpr uint8_t kDesSBox[8][64] = {
    {14, 4, 13, 1, 2, 15, 11, 8, 3, 10, 6, 12, 5, 9, 0, 7, 0, 15, 7, 4, 14, 2, 13, 1, 10, 6, 12, 11, 9, 5, 3, 8,
     4, 1, 14, 8, 13, 6, 2, 11, 15, 12, 9, 7, 3, 10, 5, 0, 15, 12, 8, 2, 4, 9, 1, 7, 5, 11, 3, 14, 10, 0, 6, 13},
    {15, 1, 8, 14, 6, 11, 3, 4, 9, 7, 2, 13, 12, 0, 5, 10, 3, 13, 4, 7, 15, 2, 8, 14, 12, 0, 1, 10, 6, 9, 11, 5,
     0, 14, 7, 11, 10, 4, 13, 1, 5, 8, 12, 6, 9, 3, 2, 15, 13, 8, 10, 1, 3, 15, 4, 2, 11, 6, 7, 12, 0, 5, 14, 9},
    {10, 0, 9, 14, 6, 3, 15, 5, 1, 13, 12, 7, 11, 4, 2, 8, 13, 7, 0, 9, 3, 4, 6, 10, 2, 8, 5, 14, 12, 11, 15, 1,
     13, 6, 4, 9, 8, 15, 3, 0, 11, 1, 2, 12, 5, 10, 14, 7, 1, 10, 13, 0, 6, 9, 8, 7, 4, 15, 14, 3, 11, 5, 2, 12},
    {7, 13, 14, 3, 0, 6, 9, 10, 1, 2, 8, 5, 11, 12, 4, 15, 13, 8, 11, 5, 6, 15, 0, 3, 4, 7, 2, 12, 1, 10, 14, 9,
     10, 6, 9, 0, 12, 11, 7, 13, 15, 1, 3, 14, 5, 2, 8, 4, 3, 15, 0, 6, 10, 1, 13, 8, 9, 4, 5, 11, 12, 7, 2, 14},
    {2, 12, 4, 1, 7, 10, 11, 6, 8, 5, 3, 15, 13, 0, 14, 9, 14, 11, 2, 12, 4, 7, 13, 1, 5, 0, 15, 10, 3, 9, 8, 6,
     4, 2, 1, 11, 10, 13, 7, 8, 15, 9, 12, 5, 6, 3, 0, 14, 11, 8, 12, 7, 1, 14, 2, 13, 6, 15, 0, 9, 10, 4, 5, 3},
    {12, 1, 10, 15, 9, 2, 6, 8, 0, 13, 3, 4, 14, 7, 5, 11, 10, 15, 4, 2, 7, 12, 9, 5, 6, 1, 13, 14, 0, 11, 3, 8,
     9, 14, 15, 5, 2, 8, 12, 3, 7, 0, 4, 10, 1, 13, 11, 6, 4, 3, 2, 12, 9, 5, 15, 10, 11, 14, 1, 7, 6, 0, 8, 13},
    {4, 11, 2, 14, 15, 0, 8, 13, 3, 12, 9, 7, 5, 10, 6, 1, 13, 0, 11, 7, 4, 9, 1, 10, 14, 3, 5, 12, 2, 15, 8, 6,
     1, 4, 11, 13, 12, 3, 7, 14, 10, 15, 6, 8, 0, 5, 9, 2, 6, 11, 13, 8, 1, 4, 10, 7, 9, 5, 0, 15, 14, 2, 3, 12},
    {13, 2, 8, 4, 6, 15, 11, 1, 10, 9, 3, 14, 5, 0, 12, 7, 1, 15, 13, 8, 10, 3, 7, 4, 12, 5, 6, 11, 0, 14, 9, 2,
     7, 11, 4, 1, 9, 12, 14, 2, 0, 6, 10, 13, 15, 3, 5, 8, 2, 1, 14, 7, 4, 10, 8, 13, 15, 12, 9, 0, 3, 5, 6, 11},
};
// Entries count bits from 1 at the top: output bit b comes from input bit P[b], hence the "- 1" in
// makeSP.
constexpr uint8_t P[32] = {16, 7, 20, 21, 29, 12, 28, 17, 1, 15, 23, 26, 5, 18, 31, 10,
                           2, 8, 24, 14, 32, 27, 3, 9, 19, 13, 30, 6, 22, 11, 4, 25};
// Permuted Choices 1 and 2 with every entry less one (bits numbered from 0).
constexpr uint8_t pc1[56] = {56, 48, 40, 32, 24, 16, 8,  0,  57, 49, 41, 33, 25, 17, 9,  1,  58, 50, 42,
                             34, 26, 18, 10, 2,  59, 51, 43, 35, 62, 54, 46, 38, 30, 22, 14, 6,  61, 53,
                             45, 37, 29, 21, 13, 5,  60, 52, 44, 36, 28, 20, 12, 4,  27, 19, 11, 3};
// Indexes into the rotated 56 bits. The first 24 entries stay below 28 and the last 24 are 28 or
// more, so each half of the key fills one 24-bit word of a round key.
constexpr uint8_t pc2[48] = {13, 16, 10, 23, 0,  4,  2,  27, 14, 5,  20, 9,  22, 18, 11, 3,
                             25, 7,  15, 6,  26, 19, 12, 1,  40, 51, 30, 36, 46, 54, 29, 39,
                             50, 44, 32, 47, 43, 48, 38, 55, 33, 52, 45, 41, 49, 35, 28, 31};
// Total left rotation of the key halves by each round, not the step from the round before, so a
// round key is taken straight from the unrotated bits.
constexpr uint8_t totrot[16] = {1, 2, 4, 6, 8, 10, 12, 14, 15, 17, 19, 21, 23, 25, 27, 28};
constexpr uint8_t bytebit[8] = {128, 64, 32, 16, 8, 4, 2, 1};

// kDesSBox-box k at entry i, P applied, rotated left by one bit.
constexpr std::array<uint32_t, 64> makeSP(int k) {
    std::array<uint32_t, 64> t{};
    for (int i = 0; i < 64; ++i) {
        // The outer two of the six index bits choose the row, the middle four the column: i = 33
        // (100001) is row 3, column 0.
        int row = ((i >> 4) & 2) | (i & 1);
        int col = (i >> 1) & 15;
        // Box 0 lands in the top four bits and box 7 in the lowest. For k = 0, i = 0 the value 14
        // gives 0xe0000000, P spreads it to 0x00808200, and the rotation below makes it
        // 0x01010400.
        uint32_t w = static_cast<uint32_t>(kDesSBox[k][row * 16 + col]) << (28 - 4 * k);
        uint32_t p = 0;
        for (int b = 0; b < 32; ++b)
            if (w & (0x80000000u >> (P[b] - 1))) p |= 0x80000000u >> b;
        // desBlock keeps both halves rotated left by one bit during the rounds, so the table
        // outputs must be rotated too.
        t[i] = (p << 1) | (p >> 31);
    }
    return t;
}

constexpr std::array<uint32_t, 64> SP1 = makeSP(0), SP2 = makeSP(1), SP3 = makeSP(2), SP4 = makeSP(3),
                                       SP5 = makeSP(4), SP6 = makeSP(5), SP7 = makeSP(6), SP8 = makeSP(7);
static_assert(SP1[0] == 0x01010400u && SP2[0] == 0x80108020u);

inline uint32_t rd32(const uint8_t* p) {
    return (static_cast<uint32_t>(p[0]) << 24) | (static_cast<uint32_t>(p[1]) << 16) | (static_cast<uint32_t>(p[2]) << 8) | p[3];
}

inline void wr32(uint8_t* p, uint32_t v) {
    p[0] = static_cast<uint8_t>(v >> 24);
    p[1] = static_cast<uint8_t>(v >> 16);
    p[2] = static_cast<uint8_t>(v >> 8);
    p[3] = static_cast<uint8_t>(v);
}

// Copies the 8 bytes at index into b (missing ones as 0).
void load8(const rt::ByteArray& block, uint32_t index, uint8_t* b) {
    const auto& v = block.bytes();
    for (uint32_t i = 0; i < 8; ++i) {
        // Widened before adding, so an index near the top of the 32-bit range cannot wrap round to
        // the start of the buffer.
        size_t at = static_cast<size_t>(index) + i;
        b[i] = at < v.size() ? v[at] : 0;
    }
}

void store8(rt::ByteArray& block, uint32_t index, const uint8_t* b) {
    auto& v = block.mutableBytes();
    size_t end = static_cast<size_t>(index) + 8;
    // A short buffer grows to hold the whole block; any gap before index is filled with zeros.
    if (v.size() < end) v.resize(end, 0);
    std::memcpy(v.data() + index, b, 8);
}

}  // namespace

const std::array<uint8_t, 24> DESKey::Df_Key{};

// Both schedules are made here from the first 8 key bytes, so later changes to the shared buffer
// do not alter the cipher.
DESKey::DESKey(rt::ByteArrayPtr key) : key_(std::move(need(key))) {
    encKey_ = generateWorkingKey(true, *key_, 0);
    decKey_ = generateWorkingKey(false, *key_, 0);
}

DESKey::~DESKey() {
    Memory::wipe(encKey_.data(), sizeof encKey_);
    Memory::wipe(decKey_.data(), sizeof decKey_);
}

// Builds 16 round keys of two words each from the 8 key bytes at off. pc1 leaves out the lowest
// bit of each byte, so keys differing only in those bits give the same schedule.
DESKey::WorkingKey DESKey::generateWorkingKey(bool encrypting, const rt::ByteArray& key, uint32_t off) {
    WorkingKey newKey{};
    bool pc1m[56], pcr[56];
    for (int j = 0; j < 56; ++j) {
        int l = pc1[j];
        // l >> 3 is the byte and l & 7 the bit from the top: l = 57 tests 0x40 in byte 7.
        pc1m[j] = (key[static_cast<size_t>(off) + (l >> 3)] & bytebit[l & 7]) != 0;
    }
    for (int i = 0; i < 16; ++i) {
        // For decryption the round keys are stored last round first (round 0 goes to words 30 and
        // 31), which is all desBlock needs to run backwards.
        int m = encrypting ? i << 1 : (15 - i) << 1;
        int n = m + 1;
        newKey[m] = newKey[n] = 0;
        for (int j = 0; j < 28; ++j) {
            // The two 28-bit halves rotate separately. With a rotation of 1, position 27 takes bit
            // 0 and, in the loop below, position 55 takes bit 28.
            int l = j + totrot[i];
            pcr[j] = l < 28 ? pc1m[l] : pc1m[l - 28];
        }
        for (int j = 28; j < 56; ++j) {
            int l = j + totrot[i];
            pcr[j] = l < 56 ? pc1m[l] : pc1m[l - 28];
        }
        for (int j = 0; j < 24; ++j) {
            if (pcr[pc2[j]]) newKey[m] |= 0x800000u >> j;
            if (pcr[pc2[j + 24]]) newKey[n] |= 0x800000u >> j;
        }
    }
    // Regroups the eight 6-bit pieces to suit the table lookups: the first word gets pieces 1, 3,
    // 5 and 7, the second 2, 4, 6 and 8, one per byte in the low six bits.
    for (int i = 0; i != 32; i += 2) {
        uint32_t i1 = newKey[i], i2 = newKey[i + 1];
        newKey[i] = ((i1 & 0x00fc0000u) << 6) | ((i1 & 0x00000fc0u) << 10) | ((i2 & 0x00fc0000u) >> 10) | ((i2 & 0x00000fc0u) >> 6);
        newKey[i + 1] = ((i1 & 0x0003f000u) << 12) | ((i1 & 0x0000003fu) << 16) | ((i2 & 0x0003f000u) >> 4) | (i2 & 0x0000003fu);
    }
    // These arrays hold the key bits in plain form, so they are cleared before the stack space is
    // given up.
    Memory::wipe(pc1m, sizeof pc1m);
    Memory::wipe(pcr, sizeof pcr);
    return newKey;
}

void DESKey::desBlock(const WorkingKey& wKey, uint8_t* block) {
    uint32_t left = rd32(block), right = rd32(block + 4), work;
    // The initial permutation, done as exchanges of masked bit groups between the halves. The xor
    // finds the bits that differ, and applying it to both sides swaps them.
    work = ((left >> 4) ^ right) & 0x0f0f0f0fu;
    right ^= work;
    left ^= work << 4;
    work = ((left >> 16) ^ right) & 0x0000ffffu;
    right ^= work;
    left ^= work << 16;
    work = ((right >> 2) ^ left) & 0x33333333u;
    left ^= work;
    right ^= work << 2;
    work = ((right >> 8) ^ left) & 0x00ff00ffu;
    left ^= work;
    right ^= work << 8;
    // The last exchange is merged with the one-bit left rotation that the SP tables expect.
    right = (right << 1) | (right >> 31);
    work = (left ^ right) & 0xaaaaaaaau;
    left ^= work;
    right ^= work;
    left = (left << 1) | (left >> 31);
    // Two rounds a pass, using four key words; left and right alternate as the target, so no swap
    // is needed between rounds.
    for (int t = 0; t < 8; ++t) {
        // Rotating by four lines up the inputs of boxes 1, 3, 5 and 7; the unrotated half serves
        // 2, 4, 6 and 8. The one-bit rotation lets the expansion's wrapped-round bits fall into
        // place.
        work = (right << 28) | (right >> 4);
        work ^= wKey[t * 4 + 0];
        // OR is enough to combine the lookups, because P sends each box's four output bits to
        // positions no other box uses.
        uint32_t f = SP7[work & 0x3f] | SP5[(work >> 8) & 0x3f] | SP3[(work >> 16) & 0x3f] | SP1[(work >> 24) & 0x3f];
        work = right ^ wKey[t * 4 + 1];
        f |= SP8[work & 0x3f] | SP6[(work >> 8) & 0x3f] | SP4[(work >> 16) & 0x3f] | SP2[(work >> 24) & 0x3f];
        left ^= f;
        work = (left << 28) | (left >> 4);
        work ^= wKey[t * 4 + 2];
        f = SP7[work & 0x3f] | SP5[(work >> 8) & 0x3f] | SP3[(work >> 16) & 0x3f] | SP1[(work >> 24) & 0x3f];
        work = left ^ wKey[t * 4 + 3];
        f |= SP8[work & 0x3f] | SP6[(work >> 8) & 0x3f] | SP4[(work >> 16) & 0x3f] | SP2[(work >> 24) & 0x3f];
        right ^= f;
    }
    // Undoes the rotation, then repeats the opening exchanges in reverse order as the final
    // permutation.
    right = (right << 31) | (right >> 1);
    work = (left ^ right) & 0xaaaaaaaau;
    left ^= work;
    right ^= work;
    left = (left << 31) | (left >> 1);
    work = ((left >> 8) ^ right) & 0x00ff00ffu;
    right ^= work;
    left ^= work << 8;
    work = ((left >> 2) ^ right) & 0x33333333u;
    right ^= work;
    left ^= work << 2;
    work = ((right >> 16) ^ left) & 0x0000ffffu;
    left ^= work;
    right ^= work << 16;
    work = ((right >> 4) ^ left) & 0x0f0f0f0fu;
    left ^= work;
    right ^= work << 4;
    // right goes out first: this is the closing swap of halves, without which the reversed
    // schedule would not undo an encryption.
    wr32(block, right);
    wr32(block + 4, left);
}

// The block passes through a local copy, so inp and out may be the same buffer, as they are in
// encrypt and decrypt.
void DESKey::desFunc(const WorkingKey& wKey, const rt::ByteArray& inp, uint32_t inOff, rt::ByteArray& out, uint32_t outOff) {
    uint8_t b[8];
    load8(inp, inOff, b);
    desBlock(wKey, b);
    store8(out, outOff, b);
}

void DESKey::checkUsable() const {
    if (disposed_) throwNullReference();
}

void DESKey::encrypt(rt::ByteArray& block, uint32_t index) {
    checkUsable();
    desFunc(encKey_, block, index, block, index);
}

void DESKey::decrypt(rt::ByteArray& block, uint32_t index) {
    checkUsable();
    desFunc(decKey_, block, index, block, index);
}

void DESKey::dispose() {
    // Must come first: after one dispose key_ is empty, and the wipe below dereferences it.
    checkUsable();
    Memory::wipe(encKey_.data(), sizeof encKey_);
    Memory::wipe(decKey_.data(), sizeof decKey_);
    // The caller's key buffer is held by reference; it is left empty.
    Memory::wipe(*key_);
    key_.reset();
    disposed_ = true;
    Memory::gc();
}

TripleDESKey::TripleDESKey(rt::ByteArrayPtr key) : DESKey(std::move(key)) {
    // The middle pass runs in the opposite direction, so encKey2_ is a decryption schedule and
    // decKey2_ an encryption one. If the second 8 key bytes equal the first, it cancels the first
    // pass and leaves single DES.
    encKey2_ = generateWorkingKey(false, *key_, 8);
    decKey2_ = generateWorkingKey(true, *key_, 8);
    // Without bytes beyond the 16th the first key serves again as the third; a 24-byte key
    // supplies its own from bytes 16 to 23.
    if (key_->length() > 16) {
        encKey3_ = generateWorkingKey(true, *key_, 16);
        decKey3_ = generateWorkingKey(false, *key_, 16);
    } else {
        encKey3_ = encKey_;
        decKey3_ = decKey_;
    }
}

// Only the added schedules are wiped here; the DESKey destructor runs next and clears the first
// pair.
TripleDESKey::~TripleDESKey() {
    Memory::wipe(encKey2_.data(), sizeof encKey2_);
    Memory::wipe(encKey3_.data(), sizeof encKey3_);
    Memory::wipe(decKey2_.data(), sizeof decKey2_);
    Memory::wipe(decKey3_.data(), sizeof decKey3_);
}

void TripleDESKey::encrypt(rt::ByteArray& block, uint32_t index) {
    checkUsable();
    uint8_t b[8];
    load8(block, index, b);
    desBlock(encKey_, b);
    desBlock(encKey2_, b);
    desBlock(encKey3_, b);
    store8(block, index, b);
}

void TripleDESKey::decrypt(rt::ByteArray& block, uint32_t index) {
    checkUsable();
    uint8_t b[8];
    load8(block, index, b);
    // The passes are undone last first, so the third key leads here while the first leads in
    // encrypt.
    desBlock(decKey3_, b);
    desBlock(decKey2_, b);
    desBlock(decKey_, b);
    store8(block, index, b);
}

void TripleDESKey::dispose() {
    // The base call goes first so that a repeated dispose is stopped by its check before anything
    // here runs.
    DESKey::dispose();
    Memory::wipe(encKey2_.data(), sizeof encKey2_);
    Memory::wipe(encKey3_.data(), sizeof encKey3_);
    Memory::wipe(decKey2_.data(), sizeof decKey2_);
    Memory::wipe(decKey3_.data(), sizeof decKey3_);
    Memory::gc();
}

}  // namespace tw::vessik
