// Save-value codec: every generation round-trips every 32-bit value, zero is
// null, anything that is not a code reads as 0, and the array, pair and
// packed forms keep their shapes.
#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

#include "rt/core/Value.h"
#include "rt/core/Random.h"
#include "utl/DBValueHelp.h"
#include "utl/X2DBValueHelp.h"
#include "utl/XDBValueHelp.h"

namespace {

using tw::DBValueHelp;
using tw::X2DBValueHelp;
using tw::XDBValueHelp;
using rt::Value;

// A minimal object around one integer, used as the type argument of the templated array and pair
// forms. The tests build it from a number and read the number back through v().
struct Holder : rt::NativeObject {
    explicit Holder(int32_t x) : x_(x) {}
    int32_t v() const { return x_; }
    int32_t x_;
};

// Returns 12 fixed edge values followed by 2000 drawn ones. It reseeds the shared generator on
// each call, so a failure can be repeated and separate calls give the same list.
std::vector<int32_t> sampleValues() {
    // Zero is left out because it encodes to null, and the loops using this list require a string
    // for each value.
    std::vector<int32_t> v = {1, -1, INT_MIN, INT_MAX, INT_MIN + 1, INT_MAX - 1, 2, 85, 84, 86, 100000, -100000};
    rt::seedRandom(20261216);
    for (int i = 0; i < 2000; ++i) {
        // Scales a fraction to the unsigned 32-bit range: 0.75 becomes 3221225472.
        double r = rt::random() * 4294967296.0;
        // The cast goes through uint32_t because converting a double above INT_MAX straight to
        // int32_t is undefined. 3221225472 then becomes -1073741824, so negative values are
        // covered too.
        v.push_back(static_cast<int32_t>(static_cast<uint32_t>(r)));
    }
    return v;
}

// Checks shared by the two generations whose encodeInt takes a salt. A failed ASSERT returns from
// this helper only, so the caller still goes on to the next generation.
template <class C>
void checkSaltedGeneration(const char* name) {
    // Adds the generation's name to each failure, since both instantiations report the same source
    // lines.
    SCOPED_TRACE(name);
    EXPECT_FALSE(!C::encodeInt(0, 17).isNull());
    EXPECT_EQ(C::decodeInt(Value(), 17), 0);
    EXPECT_EQ(C::decodeInt(""), 0);
    EXPECT_EQ(C::decodeInt(Value(nullptr)), 0);
    // Collects the codes of one salt, to show afterwards that no two values share a code.
    std::set<std::string> seen;
    for (int32_t x : sampleValues()) {
        Value cv = C::encodeInt(x, 12345);
        // Fatal, because the following lines read the value as a string.
        ASSERT_TRUE(cv.isString()) << x;
        // Points into `cv`, so it is valid only within this pass of the loop.
        const std::string* c = &cv.asString();
        ASSERT_EQ(c->size(), 5u) << x;
        EXPECT_EQ(C::decodeInt(*c, 12345), x) << *c;
        // The salt does not change what a code means.
        EXPECT_EQ(C::decodeInt(*c, -9), x);
        EXPECT_EQ(C::decodeInt(c->substr(0, 4)), 0) << "four characters are no code";
        EXPECT_EQ(C::decodeInt(*c + "0"), 0) << "longer texts are no code";
        // Quotes, backslash and space are the characters that would need escaping or care if a
        // code were placed in quoted text.
        for (char ch : *c) EXPECT_TRUE(ch != '\'' && ch != '"' && ch != '\\' && ch != ' ') << *c;
        seen.insert(*c);
    }
    // Relies on the sample list itself holding no duplicates: adding a value already in it would
    // fail here even with a correct codec.
    EXPECT_EQ(seen.size(), sampleValues().size() - 0) << "distinct values give distinct codes";
    // Texts outside the alphabet or above 2^32 - 1 are no code.
    EXPECT_EQ(C::decodeInt("ab'de"), 0);
    EXPECT_EQ(C::decodeInt("#####"), 0);
}

TEST(Codec, SaltedGenerationsRoundTrip) {
    checkSaltedGeneration<DBValueHelp>("current");
    checkSaltedGeneration<X2DBValueHelp>("second");
}

TEST(Codec, GenerationsDiffer) {
    // Each generation reads only its own codes back as the value.
    EXPECT_NE(DBValueHelp::encodeInt(7).asString(), X2DBValueHelp::encodeInt(7).asString());
    // Only rules out getting 7 back; the foreign code may read as 0 or as another number.
    EXPECT_NE(X2DBValueHelp::decodeInt(DBValueHelp::encodeInt(7)), 7);
}

// The first generation takes no salt here, so each value has exactly one accepted text. That is
// why repeated calls must agree and a padded form must be refused.
TEST(Codec, FirstGenerationIsFixedAndCanonical) {
    EXPECT_FALSE(!XDBValueHelp::encodeInt(0).isNull());
    EXPECT_EQ(XDBValueHelp::decodeInt(Value()), 0);
    EXPECT_EQ(XDBValueHelp::decodeInt(""), 0);
    for (int32_t x : sampleValues()) {
        Value cv = XDBValueHelp::encodeInt(x);
        ASSERT_TRUE(cv.isString());
        const std::string* c = &cv.asString();
        EXPECT_EQ(XDBValueHelp::encodeInt(x).asString(), *c) << "same text on every call";
        EXPECT_EQ(XDBValueHelp::decodeInt(*c), x) << *c;
        EXPECT_EQ(XDBValueHelp::decodeInt("0" + *c), 0) << "leading zero is not a code";
    }
    // 4294967296 is 2^32, one past the largest unsigned 32-bit value, so it must be refused rather
    // than wrapped around.
    for (const char* bad : {"-5", "12a", "99999999999", "4294967296", " 1"}) EXPECT_EQ(XDBValueHelp::decodeInt(bad), 0) << bad;
}

TEST(Codec, ArrayForms) {
    EXPECT_TRUE(DBValueHelp::encodeArray(Value(nullptr)).isNull());
    EXPECT_TRUE(DBValueHelp::decodeArray(Value()).isNull());
    Value empty = Value::array();
    Value e2 = DBValueHelp::encodeArray(empty);
    ASSERT_TRUE(e2.isArray());
    EXPECT_EQ(e2.length(), 0u);
    // Compares the addresses of the underlying arrays: returning the input itself would let a
    // later change to the result alter the caller's array.
    EXPECT_NE(e2.asArray().get(), empty.asArray().get()) << "a new array";

    // Mixes a zero, a negative, a text and a fraction, so one array exercises each conversion.
    Value in = Value::array({5, 0, -3, "x", 2.9});
    Value codes = DBValueHelp::encodeArray(in, 4);
    ASSERT_EQ(codes.length(), 5u);
    EXPECT_TRUE(codes[1].isNull());
    EXPECT_TRUE(codes[3].isNull()) << "non-numeric counts as 0";
    EXPECT_EQ(in[3].asString(), "x") << "input unchanged";
    Value back = DBValueHelp::decodeArray(codes, 4);
    // The trip loses information by design: "x" comes back as 0, and 2.9 as 2 because the fraction
    // is cut off, not rounded.
    std::vector<double> want = {5, 0, -3, 0, 2};
    for (size_t i = 0; i < want.size(); ++i) EXPECT_EQ(back[i].asNumber(), want[i]);

    // The call goes through a function pointer, where default arguments do not apply, so this
    // encodeArray must take exactly one parameter.
    for (auto fn : {&XDBValueHelp::encodeArray}) {
        Value x = fn(Value::array({9, 0}));
        EXPECT_EQ(XDBValueHelp::decodeArray(x)[0].asNumber(), 9);
        EXPECT_TRUE(x[1].isNull());
    }
    // INT_MIN has no positive counterpart in 32 bits, so a codec that negated negative values
    // would break on it.
    Value x2 = X2DBValueHelp::encodeArray(Value::array({INT_MIN}));
    EXPECT_EQ(X2DBValueHelp::decodeArrayVBFromOld(x2)[0].asNumber(), INT_MIN);
}

TEST(Codec, HolderAndPairForms) {
    Value holders = Value::array({Value(std::make_shared<Holder>(8)), Value(std::make_shared<Holder>(0))});
    Value codes = DBValueHelp::encodeArrayVB<Holder>(holders);
    EXPECT_TRUE(codes[1].isNull());
    // The null code becomes a holder of 0 rather than a null element, so the result can be
    // dereferenced at each index.
    Value hs = DBValueHelp::decodeArrayVB<Holder>(codes);
    EXPECT_EQ(hs[0].native<Holder>()->v(), 8);
    EXPECT_EQ(hs[1].native<Holder>()->v(), 0);
    EXPECT_NE(hs[0].native<Holder>().get(), holders[0].native<Holder>().get()) << "new holders";

    // decodeArray0103 of [3, code of 7, 5, null] is [3, holder 7, 5, holder 0].
    Value pairs = Value::array({3, DBValueHelp::encodeInt(7), 5, nullptr});
    Value dec = DBValueHelp::decodeArray0103<Holder>(pairs);
    ASSERT_EQ(dec.length(), 4u);
    EXPECT_EQ(dec[0].asNumber(), 3);
    EXPECT_EQ(dec[1].native<Holder>()->v(), 7);
    EXPECT_EQ(dec[2].asNumber(), 5);
    EXPECT_EQ(dec[3].native<Holder>()->v(), 0);
    // An odd-length decode ends with its last key and a holder of 0.
    Value odd = DBValueHelp::decodeArray0103<Holder>(Value::array({3, pairs[1], 9}));
    ASSERT_EQ(odd.length(), 4u);
    EXPECT_EQ(odd[3].native<Holder>()->v(), 0);

    // Encodes the decoded pairs again: the even positions stay plain keys, the odd ones become
    // codes, and the holder of 0 made from null turns back into null.
    Value enc = DBValueHelp::encodeArray0103<Holder>(dec);
    EXPECT_EQ(enc[0].asNumber(), 3);
    EXPECT_EQ(DBValueHelp::decodeInt(enc[1]), 7);
    EXPECT_TRUE(enc[3].isNull());

    Value s = DBValueHelp::encodeArrays1s3<Holder>(Value::array({"atk", Value(std::make_shared<Holder>(-40))}));
    EXPECT_EQ(s[0].asString(), "atk");
    EXPECT_EQ(DBValueHelp::decodeArrays1s3<Holder>(s)[1].native<Holder>()->v(), -40);

    // Both keys and values arrive as text. "250" is read as a number before it is encoded, and "0"
    // ends as null just as a numeric zero does.
    Value fromText = DBValueHelp::encodeArray0103FromDbString(Value::array({"101", "250", "7", "0"}));
    EXPECT_EQ(fromText[0].asString(), "101") << "keys unchanged";
    EXPECT_EQ(DBValueHelp::decodeInt(fromText[1]), 250);
    EXPECT_TRUE(fromText[3].isNull());

    Value x1 = XDBValueHelp::encodeArray0103<Holder>(Value::array({4, Value(std::make_shared<Holder>(6))}));
    EXPECT_EQ(XDBValueHelp::decodeArray0103<Holder>(x1)[1].native<Holder>()->v(), 6);
    EXPECT_TRUE(DBValueHelp::encodeArray0103<Holder>(Value(nullptr)).isNull());
}

TEST(Codec, PackedText) {
    EXPECT_EQ(DBValueHelp::encodeArr2Str(Value(nullptr)), "");
    EXPECT_EQ(DBValueHelp::encodeArr2Str(Value::array()), "");
    EXPECT_TRUE(DBValueHelp::decodeStr2Arr(Value("")).isNull());
    EXPECT_TRUE(DBValueHelp::decodeStr2Arr(Value(nullptr)).isNull());
    EXPECT_TRUE(DBValueHelp::decodeStr2Arr(Value("abcd")).isNull());

    // Inside packed text a zero must still fill five characters, giving 3 x 5 = 15. If it were
    // left out as null, the 9 would move into the second place.
    std::string packed = DBValueHelp::encodeArr2Str(Value::array({5, 0, 9}));
    ASSERT_EQ(packed.size(), 15u);
    Value back = DBValueHelp::decodeStr2Arr(Value(packed));
    ASSERT_EQ(back.length(), 3u);
    EXPECT_EQ(back[0].asNumber(), 5);
    EXPECT_EQ(back[1].asNumber(), 0);
    EXPECT_EQ(back[2].asNumber(), 9);

    // Twelve characters: three pieces, the short last one reads as 0.
    Value twelve = DBValueHelp::decodeStr2Arr(Value(packed.substr(0, 12)));
    ASSERT_EQ(twelve.length(), 3u);
    EXPECT_EQ(twelve[0].asNumber(), 5);
    EXPECT_EQ(twelve[2].asNumber(), 0);

    std::vector<int32_t> vals = sampleValues();
    Value arr = Value::array();
    // Takes the 12 edge values and the first 38 drawn ones, so 50 x 5 = 250 characters are
    // expected.
    for (size_t i = 0; i < 50; ++i) arr.push(Value(vals[i]));
    std::string p = DBValueHelp::encodeArr2Str(arr);
    EXPECT_EQ(p.size(), 250u);
    Value round = DBValueHelp::decodeStr2Arr(Value(p));
    for (size_t i = 0; i < 50; ++i) EXPECT_EQ(round[i].asNumber(), vals[i]);
}

}  // namespace
