#include "com/vessik/crypto/symmetric/AESKey.h"

#include <algorithm>
#include <cstring>

#include "com/vessik/crypto/symmetric/AESTables.h"
#include "com/vessik/util/Errors.h"
#include "com/vessik/util/Memory.h"
#include "rt/io/ByteArray.h"

namespace tw::vessik {

using namespace aes;

namespace {

// One output column of the fused forward round, with fixed indices so the
// bytes stay in registers.
template <int c>
inline void mixColumn(const uint8_t* o, uint8_t* t) {
    const uint8_t a0 = o[0 + 4 * c], a1 = o[1 + 4 * ((c + 1) & 3)], a2 = o[2 + 4 * ((c + 2) & 3)], a3 = o[3 + 4 * ((c + 3) & 3)];
    t[4 * c + 0] = static_cast<uint8_t>(Xtime2Sbox[a0] ^ Xtime3Sbox[a1] ^ Sbox[a2] ^ Sbox[a3]);
    t[4 * c + 1] = static_cast<uint8_t>(Sbox[a0] ^ Xtime2Sbox[a1] ^ Xtime3Sbox[a2] ^ Sbox[a3]);
    t[4 * c + 2] = static_cast<uint8_t>(Sbox[a0] ^ Sbox[a1] ^ Xtime2Sbox[a2] ^ Xtime3Sbox[a3]);
    t[4 * c + 3] = static_cast<uint8_t>(Xtime3Sbox[a0] ^ Sbox[a1] ^ Sbox[a2] ^ Xtime2Sbox[a3]);
}

template <int c>
inline void invMixColumn(const uint8_t* o, uint8_t* t) {
    const uint8_t a0 = o[4 * c], a1 = o[4 * c + 1], a2 = o[4 * c + 2], a3 = o[4 * c + 3];
    t[0 + 4 * c] = static_cast<uint8_t>(XtimeE[a0] ^ XtimeB[a1] ^ XtimeD[a2] ^ Xtime9[a3]);
    t[1 + 4 * ((c + 1) & 3)] = static_cast<uint8_t>(Xtime9[a0] ^ XtimeE[a1] ^ XtimeB[a2] ^ XtimeD[a3]);
    t[2 + 4 * ((c + 2) & 3)] = static_cast<uint8_t>(XtimeD[a0] ^ Xtime9[a1] ^ XtimeE[a2] ^ XtimeB[a3]);
    t[3 + 4 * ((c + 3) & 3)] = static_cast<uint8_t>(XtimeB[a0] ^ XtimeD[a1] ^ Xtime9[a2] ^ XtimeE[a3]);
}

}  // namespace

AESKey::AESKey(const rt::ByteArray& key) : key_(key.bytes()), keyLength_(key.length()) {
    if (key_.size() < 4) {
        Memory::wipe(key_);
        throwError("AES key must be at least 4 bytes long");
    }
    expandKey();
}

AESKey::~AESKey() {
    Memory::wipe(key_);
    Memory::wipe(state_.data(), state_.size());
    Memory::wipe(tmp_.data(), tmp_.size());
}

void AESKey::expandKey() {
    const uint32_t Nk = static_cast<uint32_t>(key_.size() / 4);
    Nr_ = Nk + 6;
    const uint32_t words = Nb * (Nr_ + 1);
    key_.resize(static_cast<size_t>(words) * 4, 0);
    for (uint32_t i = Nk; i < words; ++i) {
        uint8_t t0 = key_[4 * i - 4], t1 = key_[4 * i - 3], t2 = key_[4 * i - 2], t3 = key_[4 * i - 1];
        if (i % Nk == 0) {
            uint32_t r = i / Nk;
            uint8_t rc = r < Rcon.size() ? Rcon[r] : 0;
            uint8_t n0 = static_cast<uint8_t>(Sbox[t1] ^ rc), n1 = Sbox[t2], n2 = Sbox[t3], n3 = Sbox[t0];
            t0 = n0;
            t1 = n1;
            t2 = n2;
            t3 = n3;
        } else if (Nk > 6 && i % Nk == 4) {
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
}

void AESKey::load(const rt::ByteArray& block, uint32_t index) {
    const auto& b = block.bytes();
    if (static_cast<size_t>(index) + 16 <= b.size()) {
        std::memcpy(state_.data(), b.data() + index, 16);
        return;
    }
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

void AESKey::addRoundKey(uint32_t offset) {
    const uint8_t* k = key_.data() + offset;
    for (uint32_t i = 0; i < 16; ++i) state_[i] ^= k[i];
}

// state[r + 4c] takes old[r + 4((c + r) mod 4)]: SubBytes and ShiftRows.
void AESKey::shiftRows() {
    const std::array<uint8_t, 16> o = state_;
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) state_[r + 4 * c] = Sbox[o[r + 4 * ((c + r) & 3)]];
}

// state[r + 4c] takes old[r + 4((c - r) mod 4)]: InvShiftRows and InvSubBytes.
void AESKey::invShiftRows() {
    const std::array<uint8_t, 16> o = state_;
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) state_[r + 4 * c] = InvSbox[o[r + 4 * ((c - r + 4) & 3)]];
}

// SubBytes, ShiftRows and MixColumns in one pass of table look-ups. Local
// copies keep the compiler from reloading bytes that the stores could alias.
void AESKey::mixSubColumns() {
    uint8_t o[16], t[16];
    std::memcpy(o, state_.data(), 16);
    mixColumn<0>(o, t);
    mixColumn<1>(o, t);
    mixColumn<2>(o, t);
    mixColumn<3>(o, t);
    std::memcpy(tmp_.data(), t, 16);
    std::memcpy(state_.data(), t, 16);
}

// InvMixColumns, then InvShiftRows and InvSubBytes of the next round.
void AESKey::invMixSubColumns() {
    uint8_t o[16], t[16];
    std::memcpy(o, state_.data(), 16);
    invMixColumn<0>(o, t);
    invMixColumn<1>(o, t);
    invMixColumn<2>(o, t);
    invMixColumn<3>(o, t);
    std::memcpy(tmp_.data(), t, 16);
    for (int i = 0; i < 16; ++i) state_[i] = InvSbox[t[i]];
}

void AESKey::encrypt(rt::ByteArray& block, uint32_t index) {
    if (disposed_) throwNullReference();
    load(block, index);
    addRoundKey(0);
    for (uint32_t round = 1; round < Nr_; ++round) {
        mixSubColumns();
        addRoundKey(round * 16);
    }
    shiftRows();
    addRoundKey(Nr_ * 16);
    store(block, index);
}

void AESKey::decrypt(rt::ByteArray& block, uint32_t index) {
    if (disposed_) throwNullReference();
    load(block, index);
    addRoundKey(Nr_ * 16);
    invShiftRows();
    for (uint32_t round = Nr_; round-- > 0;) {
        addRoundKey(round * 16);
        if (round > 0) invMixSubColumns();
    }
    store(block, index);
}

void AESKey::dispose() {
    Memory::wipe(key_);
    Memory::wipe(state_.data(), state_.size());
    Memory::wipe(tmp_.data(), tmp_.size());
    keyLength_ = 0;
    Nr_ = 0;
    disposed_ = true;
    Memory::gc();
}

std::string AESKey::toString() { return "aes" + std::to_string(keyLength_ * 8); }

}  // namespace tw::vessik
