#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "rt/core/Error.h"
#include "rt/io/ByteArray.h"

namespace {

TEST(ByteArray, BigAndLittleEndianRoundTrip) {
    for (bool big : {true, false}) {
        rt::ByteArray b;
        b.setBigEndian(big);
        b.writeByte(-2);
        b.writeShort(-12345);
        b.writeInt(INT32_MIN);
        b.writeUnsignedInt(0xDEADBEEF);
        b.writeFloat(1.5);
        b.writeDouble(-0.1);
        b.writeBoolean(true);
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
    b.setLength(2);
    EXPECT_EQ(b.position(), 2u);
    EXPECT_EQ(b.toString(), "he");
    b.setLength(4);
    EXPECT_EQ(b[3], 0);
    rt::ByteArray dst;
    b.setPosition(0);
    b.readBytes(dst, 1, 2);
    EXPECT_EQ(dst.length(), 3u);
    EXPECT_EQ(dst[1], 'h');
    rt::ByteArray w;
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

std::string runPython(const std::string& script) {
    FILE* p = popen(("python3 -c '" + script + "'").c_str(), "r");
    if (!p) return "";
    std::string out;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    pclose(p);
    return out;
}

TEST(ByteArray, CompressInteroperatesWithPythonZlib) {
    std::string text;
    for (int i = 0; i < 500; ++i) text += "\xE5\xAE\xA0\xE7\x89\xA9 pet " + std::to_string(i) + "\n";
    rt::ByteArray b = rt::ByteArray::fromString(text);
    b.compress();
    EXPECT_LT(b.length(), text.size());
    std::string path = ::testing::TempDir() + "/tw_z.bin";
    {
        std::ofstream f(path, std::ios::binary);
        f.write(reinterpret_cast<const char*>(b.data()), b.length());
        std::ofstream t(path + ".txt", std::ios::binary);
        t.write(text.data(), static_cast<long>(text.size()));
    }
    // Python inflates ours, compares with the plain text, and writes its own
    // deflate of the text for us to inflate.
    std::string out = runPython("import zlib; d=zlib.decompress(open(\"" + path + "\",\"rb\").read()); "
                                "t=open(\"" + path + ".txt\",\"rb\").read(); print(d==t); "
                                "open(\"" + path + ".py\",\"wb\").write(zlib.compress(t, 9))");
    ASSERT_FALSE(out.empty()) << "python3 not available";
    EXPECT_EQ(out, "True\n");

    std::ifstream f(path + ".py", std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    rt::ByteArray c = rt::ByteArray::fromString(ss.str());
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
    good.setLength(good.length() / 2);  // truncated stream
    EXPECT_THROW(good.uncompress(), rt::IOError);
    rt::ByteArray raw = rt::ByteArray::fromString("deflate me");
    raw.compress("deflate");
    raw.uncompress("deflate");
    EXPECT_EQ(raw.toRawString(), "deflate me");
}

}  // namespace
