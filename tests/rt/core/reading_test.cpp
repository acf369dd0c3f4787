// The reader of outside values against node: int() is `v | 0`, Number() is
// `Number(v)`, the loose test is `v == n`; whether a reading wraps or lies
// below zero is worked out by node from Math.trunc(Number(v)).
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "Process.h"
#include "rt/core/Number.h"
#include "rt/core/Reading.h"

namespace {

struct ReadingCase {
    const char* js;  // the same value as node writes it
    rt::Value value;
};

std::vector<ReadingCase> readingCases() {
    const double inf = std::numeric_limits<double>::infinity();
    return {
        {"55.5", 55.5},
        {"55.7", 55.7},
        {"-0.5", -0.5},
        {"-5", -5},
        {"-5.9", -5.9},
        {"'66'", "66"},
        {"' 300 '", " 300 "},
        {"'55.7'", "55.7"},
        {"'-1'", "-1"},
        {"'0x1F'", "0x1F"},
        {"''", ""},
        {"'abc'", "abc"},
        {"'1e400'", "1e400"},
        {"undefined", rt::Value()},
        {"null", rt::Value(nullptr)},
        {"true", true},
        {"false", false},
        {"2147483647", 2147483647.0},
        {"2147483647.9", 2147483647.9},
        {"2147483648", 2147483648.0},
        {"-2147483648", -2147483648.0},
        {"-2147483648.5", -2147483648.5},
        {"-2147483649", -2147483649.0},
        {"4294967295", 4294967295.0},
        {"4294967296", 4294967296.0},
        {"4294967301", 4294967301.0},
        {"'4294967301'", "4294967301"},
        {"1e300", 1e300},
        {"-1e300", -1e300},
        {"Infinity", inf},
        {"-Infinity", -inf},
        {"NaN", std::numeric_limits<double>::quiet_NaN()},
        {"[7]", rt::Value::array({7})},
        {"[]", rt::Value::array()},
        {"[1,2]", rt::Value::array({1, 2})},
        {"({})", rt::Value::object()},
    };
}

TEST(Reading, AgreesWithNode) {
    ASSERT_TRUE(tw::peers::haveProgram("node")) << "node missing (scripts/setup.sh installs it)";
    const auto cases = readingCases();
    std::string input;
    for (const auto& c : cases) input += std::string(c.js) + "\n";
    // One line per value: int(), Number(), whether int() wraps, whether it
    // is below zero, uint(), whether that wraps, and == 0, == 1, == 66.
    const std::string script =
        "for(const l of require('fs').readFileSync(0,'utf8').split('\\n')){if(!l)continue;"
        "const v=eval(l);const n=Number(v);const w=Number.isFinite(n)?Math.trunc(n):0;"
        "console.log([v|0,String(n),w<-2147483648||w>2147483647,w<0,v>>>0,w<0||w>4294967295,"
        "v==0,v==1,v==66].join(' '));}";
    const auto node = tw::peers::nodeLines(script, input);
    ASSERT_TRUE(node.ok) << node.lines[0];
    ASSERT_EQ(node.lines.size(), cases.size());
    for (size_t k = 0; k < cases.size(); ++k) {
        const auto& c = cases[k];
        const std::string& expected = node.lines[k];
        const rt::IntReading i = rt::readInt(c.value);
        const rt::NumberReading n = rt::readNumber(c.value);
        auto b = [](bool x) { return std::string(x ? "true" : "false"); };
        const std::string got = std::to_string(i.value) + " " + rt::numberToString(n.value) + " " + b(i.wraps()) +
                                " " + b(i.negative()) + " " + std::to_string(i.uvalue()) + " " +
                                b(i.wrapsUnsigned()) + " " + b(rt::readIs(c.value, 0)) + " " +
                                b(rt::readIs(c.value, 1)) + " " + b(rt::readIs(c.value, 66));
        EXPECT_EQ(got, expected) << c.js;
    }
}

// What a field refused for harm is: a wrap, or a whole number below zero;
// the Number reading wraps where its whole part would when stored as int.
TEST(Reading, HarmIsAWrapOrAWholeNumberBelowZero) {
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_FALSE(rt::readInt(rt::Value(-0.9)).harmful()) << "reads 0";
    EXPECT_TRUE(rt::readInt(rt::Value(-1)).harmful());
    EXPECT_TRUE(rt::readInt(rt::Value(2147483648.0)).harmful());
    EXPECT_FALSE(rt::readInt(rt::Value(2147483647.5)).harmful());
    EXPECT_FALSE(rt::readInt(rt::Value(inf)).harmful()) << "reads 0";
    EXPECT_FALSE(rt::readInt(rt::Value(-inf)).harmful()) << "reads 0";
    EXPECT_EQ(rt::readInt(rt::Value(-inf)).whole, 0);
    EXPECT_TRUE(rt::readNumber(rt::Value(1e300)).wraps());
    EXPECT_FALSE(rt::readNumber(rt::Value(inf)).wraps());
    EXPECT_FALSE(rt::readNumber(rt::Value(-2147483648.5)).wraps());
    EXPECT_TRUE(rt::readNumber(rt::Value(-inf)).negative());
    EXPECT_FALSE(rt::readNumber(rt::Value()).negative()) << "NaN";
}

}  // namespace
