/*
 * Checks that rt::Value converts, compares and stores data as an ECMAScript value does. Objects
 * and arrays are held by reference: copying a Value shares its contents, and deepCopy() separates
 * them. The later tests build on that sharing, first writing through nested values and then making
 * values that contain themselves.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "rt/core/Error.h"
#include "rt/core/Handler.h"
#include "rt/core/Value.h"

using rt::Value;

namespace {

TEST(Value, Conversions) {
    EXPECT_FALSE(Value().toBoolean());
    EXPECT_FALSE(Value(nullptr).toBoolean());
    EXPECT_FALSE(Value(0.0).toBoolean());
    EXPECT_FALSE(Value(std::nan("")).toBoolean());
    EXPECT_FALSE(Value("").toBoolean());
    // A string is true unless it is empty, whatever it spells; objects and arrays are true even
    // when empty.
    EXPECT_TRUE(Value("0").toBoolean());
    EXPECT_TRUE(Value::object().toBoolean());
    EXPECT_TRUE(Value::array().toBoolean());

    EXPECT_TRUE(std::isnan(Value().toNumber()));
    EXPECT_EQ(Value(nullptr).toNumber(), 0);
    EXPECT_EQ(Value(true).toNumber(), 1);
    EXPECT_EQ(Value(" 42 ").toNumber(), 42);
    // An array converts through its text: [7] joins to "7", which reads as 7.
    EXPECT_EQ(Value(Value::array({Value(7)})).toNumber(), 7);
    // The number wraps modulo 2^32: 3000000000 - 4294967296 = -1294967296.
    EXPECT_EQ(Value("3000000000").toInt32(), -1294967296);

    EXPECT_EQ(Value().toString(), "undefined");
    EXPECT_EQ(Value(nullptr).toString(), "null");
    EXPECT_EQ(Value(1.5).toString(), "1.5");
    // Undefined and null join as empty text inside an array, though alone they print their names.
    EXPECT_EQ(Value::array({Value(1), Value(), Value(nullptr), Value("a")}).toString(), "1,,,a");
    EXPECT_EQ(Value::object().toString(), "[object Object]");
    EXPECT_EQ(Value(3).typeOf(), "number");
    EXPECT_EQ(Value(nullptr).typeOf(), "object");
}

TEST(Value, LooseAndStrictEquality) {
    // Loose equality converts first: true and "1" both become 1, and the array compares by its
    // text "1,2". Null equals undefined but not 0, and NaN does not equal itself.
    struct C {
        Value a, b;
        bool loose, strict;
    } cases[] = {
        {Value(), Value(nullptr), true, false},
        {Value(1), Value("1"), true, false},
        {Value(0), Value(""), true, false},
        {Value(true), Value(1), true, false},
        {Value(true), Value("1"), true, false},
        {Value(false), Value("0"), true, false},
        {Value(nullptr), Value(0), false, false},
        {Value(std::nan("")), Value(std::nan("")), false, false},
        {Value("a"), Value("a"), true, true},
        {Value(Value::array({Value(1), Value(2)})), Value("1,2"), true, false},
    };
    for (auto& c : cases) {
        EXPECT_EQ(c.a.looseEquals(c.b), c.loose) << c.a.toString() << " == " << c.b.toString();
        // Swapping the sides must not change the loose result.
        EXPECT_EQ(c.b.looseEquals(c.a), c.loose);
        EXPECT_EQ(c.a.strictEquals(c.b), c.strict);
    }
    // Objects compare by identity: o1b refers to the same object as o1, while o2 is a separate one
    // that is just as empty.
    Value o1 = Value::object(), o2 = Value::object();
    Value o1b = o1;
    EXPECT_TRUE(o1.strictEquals(o1b));
    EXPECT_FALSE(o1.looseEquals(o2));
}

TEST(Value, ObjectsKeepInsertionOrderAndAreShared) {
    Value o = Value::object({{"z", 1}, {"a", 2}});
    o.set("m", 3);
    // Setting an existing key replaces the value and keeps its place, so "z" stays first.
    o.set("z", 9);
    std::vector<std::string> keys;
    for (auto& e : o.asObject()->entries()) keys.push_back(e.first);
    EXPECT_EQ(keys, (std::vector<std::string>{"z", "a", "m"}));
    EXPECT_EQ(o["z"].toNumber(), 9);
    EXPECT_TRUE(o["missing"].isUndefined());
    o.asObject()->remove("a");
    EXPECT_EQ(o.asObject()->keys(), (std::vector<std::string>{"z", "m"}));
    // "m" moved from position 2 to 1 when "a" was removed, and lookup by name must still find it.
    EXPECT_EQ(o["m"].toNumber(), 3);

    Value alias = o;
    alias.set("new", "x");
    EXPECT_EQ(o["new"].toString(), "x");

    Value copy = o.deepCopy();
    copy.set("new", "y");
    EXPECT_EQ(o["new"].toString(), "x");
}

TEST(Value, ArraysAndErrors) {
    Value a = Value::array();
    a.push(1);
    // Writing at index 3 of a one-element array stretches it to length 4 and leaves 1 and 2
    // undefined; reading past the end also gives undefined.
    a.set(3, "x");
    EXPECT_EQ(a.length(), 4u);
    EXPECT_TRUE(a[1].isUndefined());
    EXPECT_TRUE(a[99].isUndefined());
    EXPECT_THROW(Value(1).set("x", 1), rt::TypeError);
    EXPECT_THROW(Value(1).call(), rt::TypeError);
}

TEST(Value, DeepCopyNested) {
    Value inner = Value::array({Value(1), Value::object({{"k", "v"}})});
    Value outer = Value::object({{"list", inner}});
    Value copy = outer.deepCopy();
    // The subscripts yield values that still refer to the copy's nested object, so the write lands
    // there. If the copy shared that object with outer, the next check would read "changed".
    copy["list"][1].set("k", "changed");
    EXPECT_EQ(outer["list"][1]["k"].toString(), "v");
    EXPECT_EQ(copy["list"][1]["k"].toString(), "changed");
}

// Conversions that walk a value stop where it contains itself.
TEST(Value, ConversionsStopAtCycles) {
    Value a = Value::array({Value(1)});
    a.push(a);
    a.push(Value(2));
    EXPECT_EQ(a.toString(), "1,,2");  // the recurring array joins as empty text
    Value o = Value::object({{"list", a}});
    o.set("self", o);
    // The copy gets null wherever a value recurs inside itself, so the list keeps its length of 3
    // and the 2 after the cycle is still copied.
    Value copy = o.deepCopy();
    EXPECT_TRUE(copy["self"].isNull());
    EXPECT_EQ(copy["list"].length(), 3u);
    EXPECT_TRUE(copy["list"][1].isNull());
    EXPECT_EQ(copy["list"][2].toNumber(), 2);
    // Break the cycles so the test does not leak.
    a.set(1, Value());
    o.set("self", Value());
}

}  // namespace
