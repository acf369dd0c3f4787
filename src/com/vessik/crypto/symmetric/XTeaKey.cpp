#include "com/vessik/crypto/symmetric/XTeaKey.h"

#include "com/vessik/util/Errors.h"
#include "com/vessik/util/Memory.h"
#include "rt/core/Str.h"
#include "rt/io/ByteArray.h"

namespace tw::vessik {

namespace {

constexpr uint32_t kDelta = 0x9E3779B9u;

// Arithmetic right shift by 5 of the word taken as signed.
inline uint32_t sar5(uint32_t x) { return (x >> 5) | ((x & 0x80000000u) ? 0xF8000000u : 0u); }

// Reads a piece of up to 8 UTF-16 units as hexadecimal up to its first
// non-digit; no digit gives 0. A unit outside ASCII is never a digit.
uint32_t hexPiece(std::u16string_view piece) {
    uint32_t v = 0;
    for (char16_t c : piece) {
        int d;
        if (c >= u'0' && c <= u'9') d = c - u'0';
        else if (c >= u'a' && c <= u'f') d = c - u'a' + 10;
        else if (c >= u'A' && c <= u'F') d = c - u'A' + 10;
        else break;
        v = (v << 4) | static_cast<uint32_t>(d);
    }
    return v;
}

}  // namespace

XTeaKey::XTeaKey(rt::ByteArray& a) {
    a.setPosition(0);
    for (auto& w : k_) w = a.readUnsignedInt();
}

XTeaKey::~XTeaKey() { Memory::wipe(k_.data(), sizeof k_); }

void XTeaKey::encrypt(rt::ByteArray& block, uint32_t index) {
    if (disposed_) throwNullReference();
    block.setPosition(index);
    uint32_t y = block.readUnsignedInt();
    uint32_t z = block.readUnsignedInt();
    uint32_t sum = 0;
    for (uint32_t i = 0; i < NUM_ROUNDS; ++i) {
        y += (((z << 4) ^ sar5(z)) + z) ^ (sum + k_[sum & 3]);
        sum += kDelta;
        z += (((y << 4) ^ sar5(y)) + y) ^ (sum + k_[(sum >> 11) & 3]);
    }
    block.setPosition(index);
    block.writeUnsignedInt(y);
    block.writeUnsignedInt(z);
}

void XTeaKey::decrypt(rt::ByteArray& block, uint32_t index) {
    if (disposed_) throwNullReference();
    block.setPosition(index);
    uint32_t y = block.readUnsignedInt();
    uint32_t z = block.readUnsignedInt();
    uint32_t sum = NUM_ROUNDS * kDelta;
    for (uint32_t i = 0; i < NUM_ROUNDS; ++i) {
        z -= (((y << 4) ^ sar5(y)) + y) ^ (sum + k_[(sum >> 11) & 3]);
        sum -= kDelta;
        y -= (((z << 4) ^ sar5(z)) + z) ^ (sum + k_[sum & 3]);
    }
    block.setPosition(index);
    block.writeUnsignedInt(y);
    block.writeUnsignedInt(z);
}

void XTeaKey::dispose() {
    if (disposed_) throwNullReference();
    Memory::wipe(k_.data(), sizeof k_);
    disposed_ = true;
    Memory::gc();
}

std::shared_ptr<XTeaKey> XTeaKey::parseKey(std::string_view K) {
    // The pieces are cut at UTF-16 units, as the script language's substr
    // cuts them, not at UTF-8 bytes: a character outside ASCII takes one unit (two for a
    // surrogate pair) of its piece.
    std::u16string units = rt::toUtf16(K);
    const std::u16string_view u = units;
    rt::ByteArray b;
    for (size_t off = 0; off < 32; off += 8) {
        std::u16string_view piece = off < u.size() ? u.substr(off, 8) : std::u16string_view();
        b.writeUnsignedInt(hexPiece(piece));
    }
    Memory::wipe(units.data(), units.size() * sizeof(char16_t));
    b.setPosition(0);
    auto key = std::make_shared<XTeaKey>(b);
    Memory::wipe(b);
    return key;
}

}  // namespace tw::vessik
