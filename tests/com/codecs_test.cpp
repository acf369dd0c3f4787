// Hexadecimal and Base64 text.
#include <gtest/gtest.h>

#include "com/vessik/util/Hex.h"
#include "crypto_test_util.h"

using namespace tw::vessik;
using namespace cryptotest;

TEST(Hex, ToArrayIsLenient) {
    struct Row {
        const char* in;
        const char* out;
    } rows[] = {{"0A:1b 2C", "0a1b2c"}, {"abc", "0abc"}, {"", ""}, {":: ", ""}, {"zz", "00"}, {"7f", "7f"},
                {"7g", "07"},           {"g7", "00"},    {"-1", "ff"}, {"0a\t1b\n2c\r3d", "0a1b2c3d"}, {"+f", "0f"},
                // Text outside ASCII: the count and the pairs are of UTF-16
                // units, so a character is one unit (a surrogate pair two),
                // not its two to four UTF-8 bytes, and no unit of it is a
                // digit or a sign.
                {"é1", "00"},        // é|1: no digit where the number begins
                {"1é", "01"},        // 1|é: the digits stop at é
                {"aé", "0a"},
                {"ab中cd", "0a0bcd"},  // 5 units: "0" in front, 0a|b中|cd
                {"-é", "00"},        // a sign and no digit
                {"é-1", "00ff"},     // 3 units: 0é|-1
                {"f中", "0f"},
                {"１２", "00"},       // full-width digits are not digits
                {"😀", "00"},        // U+1F600 is the two units D83D DE00
                {"7😀f", "0700"},     // 7 D83D|DE00 f
                {"ab 😀:c", "0a0b00"},  // a b D83D DE00 c: 0a|b D83D|DE00 c
                {"0a\u00a01b\u30002c", "0a1b2c"}};  // no-break and ideographic spaces are white space
    for (const auto& r : rows) {
        auto b = Hex::toArray(r.in);
        EXPECT_EQ(hex(*b), r.out) << r.in;
        EXPECT_EQ(b->position(), 0u);
    }
}

TEST(Hex, FromArrayAndStrings) {
    rt::ByteArray b = bah("000aff");
    b.setPosition(2);
    EXPECT_EQ(Hex::fromArray(b), "000aff");
    EXPECT_EQ(Hex::fromArray(b, true), "00:0a:ff");
    EXPECT_EQ(b.position(), 2u);
    EXPECT_EQ(Hex::fromArray(bah("7f"), true), "7f");
    EXPECT_EQ(Hex::fromArray(rt::ByteArray()), "");
    EXPECT_EQ(Hex::fromString("abc"), "616263");
    EXPECT_EQ(Hex::toString("616263"), "abc");
    EXPECT_EQ(Hex::fromString("\xe4\xb8\xad"), "e4b8ad");
    EXPECT_EQ(Hex::toString(Hex::fromString("宠物")), "宠物");
}

TEST(Base64, Rfc4648Section10) {
    struct Row {
        const char *in, *out;
    } rows[] = {{"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},        {"foo", "Zm9v"},
                {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"}};
    for (const auto& r : rows) {
        EXPECT_EQ(Base64::encodeByteArray(text(r.in)), r.out);
        EXPECT_EQ(Base64::encode(r.in), r.out);
        EXPECT_EQ(Base64::decodeToByteArray(r.out)->toRawString(), r.in);
        EXPECT_EQ(Base64::decode(r.out), r.in);
    }
    std::mt19937 g(61);
    for (int n = 0; n < 40; ++n) {
        Bytes b = randomBytes(g, static_cast<size_t>(n));
        std::string e = Base64::encodeByteArray(ba(b));
        EXPECT_EQ(e.size(), (b.size() + 2) / 3 * 4);
        EXPECT_EQ(Base64::decodeToByteArray(e)->bytes(), b);
    }
}

TEST(Base64, DecodingSkipsForeignCharactersAndStopsAtPadding) {
    struct Row {
        const char *in, *out;
    } rows[] = {{"Zm9v\r\nYmFy", "foobar"}, {"Zm9vYg", "foob"}, {"Zg==Zm9v", "f"}, {"Zm9vY", "foo"},
                {"!!!!", ""},              {"=Zg==", "f"},     {"Z=g==", "f"},   {" Z m 9 v ", "foo"}};
    for (const auto& r : rows) {
        auto b = Base64::decodeToByteArray(r.in);
        EXPECT_EQ(b->toRawString(), r.out) << r.in;
        EXPECT_EQ(b->position(), 0u);
    }
    EXPECT_EQ(Base64::decode(Base64::encode("宠物蛋")), "宠物蛋");
    EXPECT_EQ(Base64::encode("\xc3\xa9"), "w6k=");
}
