/*
 * Drives rt::ByteArray as a byte buffer whose reads and writes share one position: a test fills it
 * by writes or fromString, rewinds with setPosition(0) where it wrote the bytes itself, then reads
 * back or looks at single bytes by index. The refusal tests also check what a failed call leaves
 * behind. Compression is checked against python's zlib in both directions, through files in a
 * temporary folder.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "rt/core/Error.h"
#include "rt/io/ByteArray.h"
#include "Process.h"
#include "TempDir.h"

namespace {

TEST(ByteArray, BigAndLittleEndianRoundTrip) {
    for (bool big : {true, false}) {
        rt::ByteArray b;
        b.setBigEndian(big);
        b.writeByte(-2);
        b.writeShort(-12345);
        b.writeInt(INT32_MIN);
        b.writeUnsignedInt(0xDEADBEEF);
        // 1.5 has an exact single-precision form, so the exact comparison after reading holds; a
        // value like 0.1 would come back changed.
        b.writeFloat(1.5);
        b.writeDouble(-0.1);
        b.writeBoolean(true);
        // writeUTF stores a length that readUTF picks up by itself, while writeUTFBytes stores
        // bare bytes, so its reader has to be told the count, 2.
        b.writeUTF("\xE4\xB8\xAD\xE6\x96\x87");
        b.writeUTFBytes("ab");
        EXPECT_EQ(b.position(), b.length());
        b.setPosition(0);
        EXPECT_EQ(b.readByte(), -2);
        EXPECT_EQ(b.readShort(), -12345);
        EXPECT_EQ(b.readInt(), INT32_MIN);
        EXPECT_EQ(b.readUnsignedInt(), 0xDEADBEEFu);
        EXPECT_EQ(b.readFloat(), 1.5);
        EXPECT_EQ(b.readDouble(), -0.1);
        EXPECT_TRUE(b.readBoolean());
        EXPECT_EQ(b.readUTF(), "\xE4\xB8\xAD\xE6\x96\x87");
        EXPECT_EQ(b.readUTFBytes(2), "ab");
        EXPECT_EQ(b.bytesAvailable(), 0u);
    }
    // The round trip above would pass even if the byte order were ignored on both sides. Here the
    // bytes are pinned: 0x01020304 is written with 1 first by default, and the same four bytes
    // read as little-endian give 0x04030201.
    rt::ByteArray b;
    b.writeInt(0x01020304);
    EXPECT_EQ(b[0], 1);
    EXPECT_EQ(b[3], 4);
    b.setEndian(rt::kLittleEndian);
    b.setPosition(0);
    EXPECT_EQ(b.readInt(), 0x04030201);
    EXPECT_THROW(b.setEndian("middle"), rt::ArgumentError);
}

TEST(ByteArray, ReadingPastTheEndRaisesEof) {
    rt::ByteArray b;
    b.writeShort(1);
    b.setPosition(0);
    EXPECT_THROW(b.readInt(), rt::EOFError);
    // A failed read does not move the position.
    EXPECT_EQ(b.position(), 0u);
    // The two bytes are still unread after the failed four-byte read; taking them leaves the
    // position at the end, so even one more byte is refused.
    EXPECT_EQ(b.readShort(), 1);
    EXPECT_THROW(b.readByte(), rt::EOFError);
    try {
        b.readByte();
    } catch (const rt::EOFError& e) {
        EXPECT_EQ(e.errorID(), 2030);
    }
    rt::ByteArray s;
    s.writeShort(10);  // claims 10 bytes of text that are not there
    s.setPosition(0);
    EXPECT_THROW(s.readUTF(), rt::EOFError);
}

TEST(ByteArray, LengthAndBytes) {
    rt::ByteArray b;
    b.writeUTFBytes("hello");
    // Shortening from 5 bytes to 2 pulls the position back from 5 to the new end; growing again
    // below fills with zeros, giving 'h', 'e', 0, 0.
    b.setLength(2);
    EXPECT_EQ(b.position(), 2u);
    EXPECT_EQ(b.toString(), "he");
    b.setLength(4);
    EXPECT_EQ(b[3], 0);
    rt::ByteArray dst;
    b.setPosition(0);
    // The offset 1 applies to the destination: the empty dst grows to 3 bytes, with 'h' and 'e'
    // from index 1.
    b.readBytes(dst, 1, 2);
    EXPECT_EQ(dst.length(), 3u);
    EXPECT_EQ(dst[1], 'h');
    rt::ByteArray w;
    // For writeBytes the offset counts in the source instead, so 1, 1 picks the 'e' of b. Offset 3
    // with 5 bytes would run past its 4 and is refused, leaving w as it was.
    w.writeBytes(b, 1, 1);
    EXPECT_EQ(w.toRawString(), "e");
    EXPECT_THROW(w.writeBytes(b, 3, 5), rt::RangeError);
    w.writeBytes(w);  // self-append copies first
    EXPECT_EQ(w.toRawString(), "ee");
}

TEST(ByteArray, MultiByteGbk) {
    rt::ByteArray b;
    b.writeMultiByte("\xE4\xB8\xAD", "gb2312");  // 中 in GBK is D6 D0
    ASSERT_EQ(b.length(), 2u);
    EXPECT_EQ(b[0], 0xD6);
    EXPECT_EQ(b[1], 0xD0);
    b.setPosition(0);
    EXPECT_EQ(b.readMultiByte(2, "gbk"), "\xE4\xB8\xAD");
}

TEST(ByteArray, CompressInteroperatesWithPythonZlib) {
    if (!tw::peers::haveProgram("python3")) GTEST_SKIP() << "python3 is needed as zlib's reference";
    std::string text;
    for (int i = 0; i < 500; ++i) text += "\xE5\xAE\xA0\xE7\x89\xA9 pet " + std::to_string(i) + "\n";
    rt::ByteArray b = rt::ByteArray::fromString(text);
    b.compress();
    EXPECT_LT(b.length(), text.size());
    // A folder of this test's own (mkdtemp, 0700, removed after): fixed names
    // in the shared temporary folder raced with a second run and, owned by
    // another user, were read instead of the ones this run could not write.
    tw::peers::TempDir dir;
    ASSERT_FALSE(dir.path().empty());
    const std::string ours = dir.file("ours.z"), plain = dir.file("plain.txt"), theirs = dir.file("theirs.z");
    {
        // The block closes both streams, and so flushes them, before python opens the files.
        std::ofstream f(ours, std::ios::binary);
        f.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.length()));
        std::ofstream t(plain, std::ios::binary);
        t.write(text.data(), static_cast<std::streamsize>(text.size()));
        ASSERT_TRUE(f && t);
    }
    // Python inflates ours, compares with the plain text, and writes its own
    // deflate of the text for us to inflate.
    tw::peers::ProcessResult r = tw::peers::runProcess(
        {"python3", "-B", "-c",
         "import sys, zlib\n"
         "d = zlib.decompress(open(sys.argv[1], 'rb').read())\n"
         "t = open(sys.argv[2], 'rb').read()\n"
         "print(d == t)\n"
         "open(sys.argv[3], 'wb').write(zlib.compress(t, 9))\n",
         ours, plain, theirs});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "True\n");

    std::ifstream f(theirs, std::ios::binary);
    ASSERT_TRUE(f) << "python wrote no " << theirs;
    std::stringstream ss;
    ss << f.rdbuf();
    rt::ByteArray c = rt::ByteArray::fromString(ss.str());
    // Inflating replaces the contents and leaves the position at 0, ready for reading.
    c.uncompress();
    EXPECT_EQ(c.toRawString(), text);
    EXPECT_EQ(c.position(), 0u);
}

TEST(ByteArray, DamagedCompressedDataIsRefusedAndKept) {
    rt::ByteArray b = rt::ByteArray::fromString("not zlib at all");
    EXPECT_THROW(b.uncompress(), rt::IOError);
    EXPECT_EQ(b.toRawString(), "not zlib at all");
    rt::ByteArray good = rt::ByteArray::fromString(std::string(1000, 'x'));
    good.compress();
    // Half a stream still starts with a valid zlib header, so the refusal has to come from the
    // missing end, unlike the plain text above.
    good.setLength(good.length() / 2);  // truncated stream
    EXPECT_THROW(good.uncompress(), rt::IOError);
    rt::ByteArray raw = rt::ByteArray::fromString("deflate me");
    raw.compress("deflate");
    raw.uncompress("deflate");
    EXPECT_EQ(raw.toRawString(), "deflate me");
}

}  // namespace
