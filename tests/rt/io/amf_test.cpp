#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rt/core/Error.h"
#include "rt/io/Amf.h"
#include "rt/io/ByteArray.h"
#include "rt/io/Date.h"

namespace {

std::vector<uint8_t> encode(const rt::Value& v) {
    rt::ByteArray b;
    b.writeObject(v);
    return b.bytes();
}

rt::Value decode(std::vector<uint8_t> bytes) {
    rt::ByteArray b(std::move(bytes));
    rt::Value v = b.readObject();
    EXPECT_EQ(b.bytesAvailable(), 0u);
    return v;
}

// Encodings given as examples by the AMF 3 format description.
TEST(Amf3, PublishedEncodings) {
    struct Case {
        rt::Value v;
        std::vector<uint8_t> bytes;
    };
    std::vector<Case> cases = {
        {rt::Value(), {0x00}},
        {nullptr, {0x01}},
        {false, {0x02}},
        {true, {0x03}},
        {0, {0x04, 0x00}},
        {127, {0x04, 0x7F}},
        {128, {0x04, 0x81, 0x00}},
        {16383, {0x04, 0xFF, 0x7F}},
        {16384, {0x04, 0x81, 0x80, 0x00}},
        {268435455, {0x04, 0xBF, 0xFF, 0xFF, 0xFF}},
        {-1, {0x04, 0xFF, 0xFF, 0xFF, 0xFF}},
        {-268435456, {0x04, 0xC0, 0x80, 0x80, 0x00}},
        {268435456, {0x05, 0x41, 0xB0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}},
        {0.5, {0x05, 0x3F, 0xE0, 0, 0, 0, 0, 0, 0}},
        {"", {0x06, 0x01}},
        {"hello", {0x06, 0x0B, 'h', 'e', 'l', 'l', 'o'}},
        {rt::Value::array({1, 2}), {0x09, 0x05, 0x01, 0x04, 0x01, 0x04, 0x02}},
        // The second "x" is a string reference.
        {rt::Value::array({"x", "x"}), {0x09, 0x05, 0x01, 0x06, 0x03, 'x', 0x06, 0x00}},
        // Anonymous dynamic object {a: 1}.
        {rt::Value::object({{"a", 1}}), {0x0A, 0x0B, 0x01, 0x03, 'a', 0x04, 0x01, 0x01}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.v.toString());
        EXPECT_EQ(encode(c.v), c.bytes);
        rt::Value back = decode(c.bytes);
        EXPECT_EQ(back.type(), c.v.type());
        EXPECT_EQ(back.toString(), c.v.toString());
    }
    // -0 keeps its sign, so it goes out as a double.
    EXPECT_EQ(encode(-0.0)[0], 0x05);
}

TEST(Amf3, NestedValuesRoundTrip) {
    auto bytes = rt::ByteArray::make();
    bytes->writeInt(0x01020304);
    rt::Value shared = rt::Value::object({{"k", "共享"}});
    rt::Value v = rt::Value::object({
        {"z", 1},
        {"a", rt::Value::array({1.25, "二", nullptr, rt::Value(), true})},
        {"date", rt::Value(rt::Date::make(1767225600123.0))},
        {"bytes", rt::Value(bytes)},
        {"one", shared},
        {"two", shared},
        {"nested", rt::Value::object({{"b", rt::Value::object({{"c", -7}})}})},
    });
    rt::Value back = decode(encode(v));
    EXPECT_EQ(back.asObject()->keys(), v.asObject()->keys());
    EXPECT_EQ(back["a"][0].toNumber(), 1.25);
    EXPECT_EQ(back["a"][1].toString(), "二");
    EXPECT_TRUE(back["a"][2].isNull());
    EXPECT_TRUE(back["a"][3].isUndefined());
    EXPECT_EQ(back["date"].native<rt::Date>()->time, 1767225600123.0);
    EXPECT_EQ(back["bytes"].native<rt::ByteArray>()->bytes(), bytes->bytes());
    EXPECT_EQ(back["nested"]["b"]["c"].toNumber(), -7);
    // One object written twice reads back as one object.
    EXPECT_TRUE(back["one"].strictEquals(back["two"]));
    EXPECT_EQ(back["one"]["k"].toString(), "共享");
}

TEST(Amf3, CyclesAreWrittenAsReferencesButNotReadBack) {
    rt::Value a = rt::Value::object();
    a.set("self", a);
    // Object, inline anonymous dynamic traits, "self" = reference to object 0.
    std::vector<uint8_t> bytes = encode(a);
    EXPECT_EQ(bytes, (std::vector<uint8_t>{0x0A, 0x0B, 0x01, 0x09, 's', 'e', 'l', 'f', 0x0A, 0x00, 0x01}));
    a.set("self", nullptr);  // break the cycle so the test does not leak
    // A value that contains itself could be walked by no conversion and
    // never freed: reading one is refused.
    rt::ByteArray b(bytes);
    EXPECT_THROW(b.readObject(), rt::IOError);
    EXPECT_EQ(b.position(), 0u);
}

// Shared references nest: level k is [level k-1, level k-1], so 40 levels
// written in a few hundred bytes stand for 2^40 values.
std::vector<uint8_t> amfTestBlowUp(int levels) {
    std::vector<uint8_t> out = {0x09, static_cast<uint8_t>(((levels + 1) << 1) | 1), 0x01};
    out.insert(out.end(), {0x09, 0x05, 0x01, 0x04, 0x01, 0x04, 0x01});  // level 0 (object 1) = [1, 1]
    for (int k = 1; k <= levels; ++k) {
        uint8_t ref = static_cast<uint8_t>(k << 1);  // level k-1 is object k
        out.insert(out.end(), {0x09, 0x05, 0x01, 0x09, ref, 0x09, ref});
    }
    return out;
}

TEST(Amf3, SelfAndSharedReferencesAreBounded) {
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    std::vector<Case> refused = {
        {"array containing itself", {0x09, 0x03, 0x01, 0x09, 0x00}},
        {"object containing itself", {0x0A, 0x0B, 0x01, 0x03, 'a', 0x0A, 0x00, 0x01}},
        {"dictionary keyed by itself", {0x11, 0x03, 0x00, 0x11, 0x00, 0x04, 0x01}},
        {"vector containing itself", {0x10, 0x03, 0x00, 0x01, 0x10, 0x00}},
        {"associative array containing itself", {0x09, 0x01, 0x03, 'k', 0x09, 0x00, 0x01}},
        {"nested shared references (2^40 values)", amfTestBlowUp(40)},
        {"shared references deeper than the nesting bound", [] {
             // [200 nested arrays, 100 nested arrays around a reference to
             // the first 200]: the value nests more than 300 deep.
             std::vector<uint8_t> v = {0x09, 0x05, 0x01};
             for (int i = 0; i < 200; ++i) v.insert(v.end(), {0x09, 0x03, 0x01});
             v.push_back(0x01);
             for (int i = 0; i < 100; ++i) v.insert(v.end(), {0x09, 0x03, 0x01});
             v.insert(v.end(), {0x09, 0x02});
             return v;
         }()},
    };
    for (const auto& c : refused) {
        rt::ByteArray b(c.bytes);
        EXPECT_THROW(b.readObject(), rt::IOError) << c.what;
        EXPECT_EQ(b.position(), 0u) << c.what;
    }
    // Moderate sharing stays readable: 2^10 values through references.
    rt::Value v = decode(amfTestBlowUp(10));
    ASSERT_EQ(v.length(), 11u);
    EXPECT_TRUE(v[10][0].strictEquals(v[9]));
    EXPECT_EQ(v[3].toString(), "1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1");
}

TEST(Amf3, ForeignFormsAreRead) {
    // A typed object with two sealed members (class "P", members x and y),
    // then an array with an associative part, then a vector of ints.
    std::vector<uint8_t> typed = {0x0A, 0x23, 0x03, 'P', 0x03, 'x', 0x03, 'y', 0x04, 0x01, 0x06, 0x03, 'q'};
    rt::Value t = decode(typed);
    EXPECT_EQ(t["x"].toNumber(), 1);
    EXPECT_EQ(t["y"].toString(), "q");
    std::vector<uint8_t> assoc = {0x09, 0x03, 0x03, 'k', 0x04, 0x05, 0x01, 0x04, 0x09};
    rt::Value o = decode(assoc);
    EXPECT_EQ(o["k"].toNumber(), 5);
    EXPECT_EQ(o["0"].toNumber(), 9);
    std::vector<uint8_t> vec = {0x0D, 0x05, 0x00, 0, 0, 0, 1, 0xFF, 0xFF, 0xFF, 0xFE};
    rt::Value a = decode(vec);
    ASSERT_EQ(a.length(), 2u);
    EXPECT_EQ(a[1].toNumber(), -2);
}

TEST(Amf3, MalformedInputIsRefusedWithoutMovingThePosition) {
    std::vector<uint8_t> deep;
    for (int i = 0; i < 1000; ++i) {
        deep.push_back(0x09);
        deep.push_back(0x03);
        deep.push_back(0x01);
    }
    deep.push_back(0x01);
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    std::vector<Case> cases = {
        {"empty", {}},
        {"truncated integer", {0x04, 0x81}},
        {"truncated double", {0x05, 0x3F, 0xE0}},
        {"string longer than the data", {0x06, 0x0B, 'h'}},
        {"huge array count", {0x09, 0xBF, 0xFF, 0xFF, 0xFF, 0x01}},
        {"huge byte array", {0x0C, 0xBF, 0xFF, 0xFF, 0xFF}},
        {"string reference out of range", {0x06, 0x02}},
        {"object reference out of range", {0x0A, 0x04}},
        {"traits reference out of range", {0x0A, 0x05}},
        {"unknown marker", {0x42}},
        {"externalizable object", {0x0A, 0x07, 0x03, 'E'}},
        {"unterminated object", {0x0A, 0x0B, 0x01, 0x03, 'a', 0x04, 0x01}},
        {"nesting too deep", deep},
    };
    for (const auto& c : cases) {
        rt::ByteArray b(c.bytes);
        EXPECT_THROW(b.readObject(), rt::Error) << c.what;
        EXPECT_EQ(b.position(), 0u) << c.what;
    }
}

}  // namespace
