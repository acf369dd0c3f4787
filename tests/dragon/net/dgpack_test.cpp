// The packet buffer: its integer and text encodings byte for byte, and that
// every encoding reads back; values that do not fit are refused.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dragon/net/DgPack.h"
#include "rt/core/Error.h"

using namespace tw;

namespace {

// Each test writes values into a DgPack, compares the raw bytes, then reads a rewound copy back in
// the order of writing. Reads must mirror writes, since each one starts where the last stopped;
// read_size adds up the bytes consumed.
std::vector<uint8_t> bytesOf(const DgPack& p) { return p.bytes(); }

// Takes the pack by value, so rewinding moves the copy's position and leaves the caller's pack as
// it was.
DgPack rewound(DgPack p) {
    p.setPosition(0);
    return p;
}

}  // namespace

TEST(DgPack, VariableLengthIntegersByteForByteAndBack) {
    struct Case {
        double v;
        bool wide;  // 16/32 form
        std::vector<uint8_t> bytes;
    };
    // The top bit of the first byte marks the longer form: 128 no longer fits seven bits, so it
    // becomes 0x8000 | 128, the bytes 80 80. The wide form does the same at 32768, going from two
    // bytes to four.
    const std::vector<Case> cases = {
        {0, false, {0x00}},          {127, false, {0x7F}},         {128, false, {0x80, 0x80}},
        {32767, false, {0xFF, 0xFF}}, {32767, true, {0x7F, 0xFF}}, {32768, true, {0x80, 0x00, 0x80, 0x00}},
        {2147483647.0, true, {0xFF, 0xFF, 0xFF, 0xFF}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.v);
        DgPack p;
        ASSERT_TRUE(c.wide ? p.writeUint1632(c.v) : p.writeUint816(c.v));
        EXPECT_EQ(bytesOf(p), c.bytes);
        DgPack r = rewound(p);
        EXPECT_EQ(c.wide ? r.readUint1632() : r.readUint816(), static_cast<uint32_t>(c.v));
        EXPECT_EQ(r.read_size, static_cast<int32_t>(c.bytes.size()));
    }
}

TEST(DgPack, ValuesThatDoNotFitAreRefusedAndWriteNothing) {
    DgPack p;
    EXPECT_FALSE(p.writeUint816(32768));
    EXPECT_FALSE(p.writeUint816(-1));
    EXPECT_FALSE(p.writeUint816(1.5));
    EXPECT_FALSE(p.writeUint1632(2147483648.0));
    EXPECT_FALSE(p.writeString(std::string(256, 'a')));
    EXPECT_FALSE(p.writeStringPHP(std::string(256, 'a')));
    EXPECT_FALSE(p.writeLongString(std::string(65536, 'a')));
    EXPECT_EQ(p.length(), 0u);
    // A refused writeStringPHP must not queue its text either, or a later flush would emit text
    // with no length before it.
    EXPECT_TRUE(p._str_buf.empty());
    EXPECT_TRUE(p.writeString(std::string(255, 'a')));
    // One length byte plus 255 characters; 255 is the largest length that byte can hold.
    EXPECT_EQ(p.length(), 256u);
}

TEST(DgPack, FixedWidthIntegersKeepTheirLowBitsAndReadSigned) {
    DgPack p;
    p.writeUint24(0x123456);
    p.writeUint8(0x1FF);
    p.writeInt8(-1);
    p.writeInt16(-2);
    p.writeUint32(4294967295.0);
    p.writeInt32(-3);
    EXPECT_EQ(bytesOf(p), (std::vector<uint8_t>{0x12, 0x34, 0x56, 0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF,
                                                0xFF, 0xFF, 0xFF, 0xFD}));
    DgPack r = rewound(p);
    EXPECT_EQ(r.readUint24(), 0x123456u);
    EXPECT_EQ(r.readUint8(), 255u);
    // Signed reads come back sign-extended in an unsigned 32-bit value, so -1 stored as FF
    // compares equal to 4294967295.
    EXPECT_EQ(r.readInt8(), 4294967295u);
    EXPECT_EQ(r.readInt16(), 4294967294u);
    EXPECT_EQ(r.readUint32(), 4294967295u);
    EXPECT_EQ(r.readInt32(), 4294967293u);
    EXPECT_EQ(r.read_size, 15);
}

TEST(DgPack, TextsCountUtf8BytesAndDeferredTextsFollowInQueueOrder) {
    DgPack p;
    ASSERT_TRUE(p.writeLongString("你好"));
    EXPECT_EQ(p[0], 0x00);
    EXPECT_EQ(p[1], 6);  // two 3-byte sequences
    DgPack e;
    e.writeString("");
    EXPECT_EQ(bytesOf(e), std::vector<uint8_t>{0x00});

    DgPack d;
    d.writeStringPHP("ab");
    d.writeStringPHP("c");
    d.flushWriteString();
    // Both length bytes are written at once, while the texts wait for the flush.
    EXPECT_EQ(bytesOf(d), (std::vector<uint8_t>{0x02, 0x01, 'a', 'b', 'c'}));
    d.flushWriteString();
    EXPECT_EQ(d.length(), 5u);

    DgPack r = rewound(p);
    EXPECT_EQ(r.readLongString(), "你好");
    EXPECT_EQ(r._str_len, 6);
    DgPack z;
    // Two zero bytes serve as an empty JSON text's length and the third as an empty string's,
    // hence three bytes read.
    z.writeShort(0);
    z.writeByte(0);
    z.setPosition(0);
    EXPECT_TRUE(z.readJson().isNull());
    EXPECT_EQ(z.readString(), "");
    EXPECT_EQ(z.read_size, 3);
}

TEST(DgPack, JsonGoesOutCompactAndComesBackParsed) {
    DgPack p;
    ASSERT_TRUE(p.writeJson(rt::Value::object({{"id", rt::Value(7)}})));
    // The explicit size 10 is needed because the literal begins with a zero byte, which would
    // otherwise end the string at once.
    EXPECT_EQ(p.toRawString(), std::string("\x00\x08{\"id\":7}", 10));
    DgPack r = rewound(p);
    EXPECT_EQ(r.readJson()["id"].toNumber(), 7);
    DgPack bad;
    bad.writeLongString("{nope");
    bad.setPosition(0);
    EXPECT_THROW(bad.readJson(), rt::Error);
}
