/*
 * Writes and reads the typed fields of a frame's payload. The writers that can refuse a value test
 * it before the first byte goes out, so a refusal leaves the buffer as it was. The readers add the
 * bytes they take to read_size and must be called in the order in which the fields were written.
 * The two PHP writers only queue their text in _str_buf until flushWriteString appends it.
 */
#include "dragon/net/DgPack.h"

#include "rt/io/Json.h"

namespace tw {

namespace {

// Whole numbers in [lo, hi] only: anything else cannot be encoded.
bool dgPackInRange(double v, double lo, double hi) { return v >= lo && v <= hi && v == static_cast<double>(static_cast<int64_t>(v)); }

}  // namespace

void DgPack::writeUint24(double v) {
    // 0x123456 goes out as 12, 34, 56 in hexadecimal; higher bits are dropped.
    uint32_t u = rt::toUint32(v);
    writeByte(static_cast<int32_t>((u >> 16) & 0xFF));
    writeByte(static_cast<int32_t>((u >> 8) & 0xFF));
    writeByte(static_cast<int32_t>(u & 0xFF));
}

bool DgPack::writeUint816(double v) {
    if (!dgPackInRange(v, 0, 32767)) return false;
    auto u = static_cast<int32_t>(v);
    // 300 is sent as 0x812C; readUint816 sees the top bit, keeps the low seven bits of the first
    // byte and gets 1 * 256 + 44 = 300.
    if (u <= 127)
        writeByte(u);
    else
        writeShort(u + 0x8000);
    return true;
}

bool DgPack::writeUint1632(double v) {
    if (!dgPackInRange(v, 0, 2147483647.0)) return false;
    auto u = static_cast<uint32_t>(v);
    // The two-byte form needs bit 15 clear, because readUint1632 takes that bit as the mark of the
    // long form: 40000 (0x9C40) goes out as 0x80009C40.
    if ((u & 0xFFFF8000u) == 0)
        writeShort(static_cast<int32_t>(u));
    else
        writeUnsignedInt(u | 0x80000000u);
    return true;
}

bool DgPack::writeString(std::string_view s) {
    if (s.size() > 255) return false;
    writeByte(static_cast<int32_t>(s.size()));
    writeUTFBytes(s);
    return true;
}

bool DgPack::writeLongString(std::string_view s) {
    if (s.size() > 65535) return false;
    writeShort(static_cast<int32_t>(s.size()));
    writeUTFBytes(s);
    return true;
}

bool DgPack::writeStringPHP(std::string_view s) {
    if (s.size() > 255) return false;
    writeByte(static_cast<int32_t>(s.size()));
    // An empty text adds no bytes later, so its zero length is all it needs.
    if (!s.empty()) _str_buf.emplace_back(s);
    return true;
}

bool DgPack::writeLongStringPHP(std::string_view s) {
    if (s.size() > 65535) return false;
    writeShort(static_cast<int32_t>(s.size()));
    if (!s.empty()) _str_buf.emplace_back(s);
    return true;
}

bool DgPack::writeJson(const rt::Value& v) { return writeLongString(rt::json::stringify(v)); }

void DgPack::flushWriteString() {
    if (_str_buf.empty()) return;
    std::string all;
    for (const auto& s : _str_buf) all += s;
    _str_buf.clear();
    writeUTFBytes(all);
}

uint32_t DgPack::readUint8() {
    uint32_t v = readUnsignedByte();
    read_size += 1;
    return v;
}
uint32_t DgPack::readInt8() {
    // A negative byte wraps to the top of the unsigned range: -1 comes back as 4294967295.
    auto v = static_cast<uint32_t>(readByte());
    read_size += 1;
    return v;
}
uint32_t DgPack::readUint16() {
    uint32_t v = readUnsignedShort();
    read_size += 2;
    return v;
}
uint32_t DgPack::readInt16() {
    auto v = static_cast<uint32_t>(readShort());
    read_size += 2;
    return v;
}
uint32_t DgPack::readUint24() {
    // Two separate statements fix the order of the reads; inside one expression the compiler could
    // choose it.
    uint32_t x = readUnsignedShort();
    uint32_t y = readUnsignedByte();
    read_size += 3;
    return x * 256 + y;
}
uint32_t DgPack::readUint32() {
    uint32_t v = readUnsignedInt();
    read_size += 4;
    return v;
}
uint32_t DgPack::readInt32() {
    auto v = static_cast<uint32_t>(readInt());
    read_size += 4;
    return v;
}
uint32_t DgPack::readUint816() {
    uint32_t x = readUint8();
    if ((x & 0x80) == 0) return x;
    uint32_t y = readUint8();
    return (x & 0x7F) * 256 + y;
}
uint32_t DgPack::readUint1632() {
    uint32_t x = readUint16();
    if ((x & 0x8000) == 0) return x;
    uint32_t y = readUint16();
    return ((x & 0x7FFF) << 16) + y;
}

std::string DgPack::readString() {
    _str_len = static_cast<int32_t>(readUint8());
    if (_str_len == 0) return {};
    std::string s = readUTFBytes(static_cast<uint32_t>(_str_len));
    // Counts the text only; readUint8 has already counted the length byte.
    read_size += _str_len;
    return s;
}

std::string DgPack::readLongString() {
    _str_len = static_cast<int32_t>(readUint16());
    if (_str_len == 0) return {};
    std::string s = readUTFBytes(static_cast<uint32_t>(_str_len));
    read_size += _str_len;
    return s;
}

rt::Value DgPack::readJson() {
    std::string s = readLongString();
    if (s.empty()) return rt::Value(nullptr);
    return rt::json::parse(s);
}

}  // namespace tw
