// The byte buffer of the game-server protocol: a big-endian byte array with
// typed writers and readers (fixed-width and variable-length integers,
// length-prefixed UTF-8 texts, deferred texts, JSON). The connection writes
// the 5-byte frame header (command u16, total length u16, flag u8) around
// the buffer's contents.
//
// Writers return false and write nothing when a value or text does not fit
// its field (a variable-length integer out of range, a text longer than its
// length prefix can say): a frame the reader cannot take back is never
// built. Fixed-width integers keep their low bits, as on the wire.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "rt/core/Value.h"
#include "rt/core/Int32.h"
#include "rt/io/ByteArray.h"

namespace tw {

class DgPack : public rt::ByteArray {
public:
    // Payload bytes a frame can carry (its 16-bit length counts the header).
    static constexpr uint32_t kMaxPayload = 65535 - 5;

    DgPack() { setBigEndian(true); }
    std::string className() const override { return "DgPack"; }

    int32_t read_size = 0;
    int32_t _str_len = 0;
    std::vector<std::string> _str_buf;

    void writeUint8(double v) { writeByte(rt::toInt32(v)); }
    void writeInt8(double v) { writeByte(rt::toInt32(v)); }
    void writeUint16(double v) { writeShort(rt::toInt32(v)); }
    void writeInt16(double v) { writeShort(rt::toInt32(v)); }
    void writeUint24(double v);
    void writeUint32(double v) { writeUnsignedInt(rt::toUint32(v)); }
    void writeInt32(double v) { writeInt(rt::toInt32(v)); }
    // 0..127 in one byte, 128..32767 in two with the top bit set.
    bool writeUint816(double v);
    // 0..32767 in two bytes, up to 2147483647 in four with the top bit set.
    bool writeUint1632(double v);
    // UTF-8 byte length in one byte (at most 255), then the bytes.
    bool writeString(std::string_view s);
    // UTF-8 byte length in two bytes (at most 65535), then the bytes.
    bool writeLongString(std::string_view s);
    // The length now; the bytes with the next flushWriteString.
    bool writeStringPHP(std::string_view s);
    bool writeLongStringPHP(std::string_view s);
    // Compact JSON text as a long string.
    bool writeJson(const rt::Value& v);
    // The deferred texts, in queue order; the queue is emptied.
    void flushWriteString();

    uint32_t readUint8();
    uint32_t readInt8();
    uint32_t readUint16();
    uint32_t readInt16();
    uint32_t readUint24();
    uint32_t readUint32();
    uint32_t readInt32();
    uint32_t readUint816();
    uint32_t readUint1632();
    std::string readString();
    std::string readLongString();
    // Null for an empty text; otherwise the parsed JSON (rt::JSONError when
    // it is not JSON).
    rt::Value readJson();
};

}  // namespace tw
