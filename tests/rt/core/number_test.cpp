// Expected texts were produced by node for the same inputs.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

#include "Process.h"
#include "rt/core/Int32.h"
#include "rt/core/Number.h"

namespace {

// Cases are compared as text, which also covers NaN, unequal to itself as a double, and -0, which
// must lose its sign.
struct ToStringCase {
    double value;
    const char* expected;
};

// Digits are the fewest that read back to the same double. Plain notation runs from 1e-6 up to
// just below 1e21: 1e20 is written out in full while 1e21 becomes "1e+21", and 1e-6 gives
// "0.000001" while 1e-7 keeps its exponent.
TEST(NumberToString, MatchesEcmaScript) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const ToStringCase cases[] = {
        {0.1 + 0.2, "0.30000000000000004"},
        {1e21, "1e+21"},
        {1e20, "100000000000000000000"},
        {123456789012.0, "123456789012"},
        {1.0 / 3.0, "0.3333333333333333"},
        {-0.0, "0"},
        {nan, "NaN"},
        {2147483648.0, "2147483648"},
        {4294967297.0, "4294967297"},
        {-1.5, "-1.5"},
        {1e-6, "0.000001"},
        {1e-7, "1e-7"},
        {5e-324, "5e-324"},
        {1.7976931348623157e308, "1.7976931348623157e+308"},
        {-inf, "-Infinity"},
        {0.000001234, "0.000001234"},
        {123.456, "123.456"},
        {100, "100"},
        {1e100, "1e+100"},
        {9007199254740994.0, "9007199254740994"},
        {-123e-20, "-1.23e-18"},
    };
    for (const auto& c : cases) EXPECT_EQ(rt::numberToString(c.value), c.expected) << c.expected;
}

TEST(NumberToString, Radix) {
    EXPECT_EQ(rt::numberToString(255, 16), "ff");
    // The sign goes in front of the digits of the magnitude; this is not a two's complement
    // pattern. Fractions continue in the same radix: 3.75 is 3 + 12/16, hence "3.c".
    EXPECT_EQ(rt::numberToString(-255, 2), "-11111111");
    EXPECT_EQ(rt::numberToString(0.5, 2), "0.1");
    EXPECT_EQ(rt::numberToString(3.75, 16), "3.c");
}

// Fractions in another radix carry digits up to the double's own precision,
// so the text reads back to the same double and stops there; node is the
// oracle for the whole table.
TEST(NumberToString, RadixAgreesWithNode) {
    // Asserted rather than skipped: without node the table would go unchecked, so the test fails.
    ASSERT_TRUE(tw::peers::haveProgram("node")) << "node missing (scripts/setup.sh installs it)";
    const double values[] = {0.1,
                             0.2,
                             0.3,
                             1.0 / 3.0,
                             2.0 / 3.0,
                             0.5,
                             3.75,
                             255.5,
                             -0.1,
                             -2.5,
                             1e-7,
                             0.000123,
                             123.456,
                             1234567.891,
                             3.141592653589793,
                             2.718281828459045,
                             0.9999999999999999,
                             0.999999999999999,
                             4294967295.75,
                             5e-324,
                             2.2250738585072014e-308,
                             1e21,
                             1e300,
                             9007199254740994.0,
                             1.7976931348623157e308,
                             0.7,
                             1.1,
                             6.02214076e23,
                             -1234.5678};
    const int radixes[] = {2, 3, 5, 7, 8, 16, 36};
    // All 29 values in 7 radixes go to node as one input of 203 lines, so it is started only once.
    std::string input;
    char buf[64];
    for (double v : values)
        for (int r : radixes) {
            // 17 significant digits are enough for any double to be read back unchanged, so node
            // formats exactly the value tested here.
            std::snprintf(buf, sizeof buf, "%.17g %d\n", v, r);
            input += buf;
        }
    auto res = tw::peers::runProcess(
        {"node", "-e",
         "for(const l of require('fs').readFileSync(0,'utf8').split('\\n'))"
         "if(l){const[v,r]=l.split(' ');console.log(Number(v).toString(Number(r)));}"},
        input);
    ASSERT_EQ(res.exitCode, 0) << res.err;
    size_t pos = 0;
    // Must run in the same order as the loops that wrote the input: only its position ties a line
    // of output to its value and radix.
    for (double v : values)
        for (int r : radixes) {
            size_t nl = res.out.find('\n', pos);
            // Stops the test at once, because with fewer lines than expected nl + 1 would wrap to
            // 0 and the comparison would start over from the first line.
            ASSERT_NE(nl, std::string::npos);
            EXPECT_EQ(rt::numberToString(v, r), res.out.substr(pos, nl - pos)) << v << " in radix " << r;
            pos = nl + 1;
        }
    // The case that read back as 0.09999999999999987 before.
    EXPECT_EQ(rt::numberToString(0.1, 2), "0.0001100110011001100110011001100110011001100110011001101");
}

// Rounding goes by the exact binary value, and a true tie moves away from zero: 1.25 is stored
// exactly and gives "1.3", -1.25 gives "-1.3". 1.005 is stored slightly below the tie and gives
// "1.00", while 8.345 lies slightly above and gives "8.35". From 1e21 on the digit count is
// ignored, and a small negative number keeps its sign even when it rounds to zero.
TEST(NumberToFixed, ExactTiesRoundUp) {
    struct C {
        double v;
        int d;
        const char* expected;
    } cases[] = {
        {1.25, 1, "1.3"},      {2.5, 0, "3"},        {1.005, 2, "1.00"},    {-1.25, 1, "-1.3"},
        {0.5, 0, "1"},         {-0.5, 0, "-1"},      {1e21, 2, "1e+21"},    {123.456, 2, "123.46"},
        {0, 3, "0.000"},       {-0.0001, 2, "-0.00"}, {1.45, 1, "1.4"},     {8.345, 2, "8.35"},
        {99.995, 2, "100.00"}, {0.000001, 7, "0.0000010"},
    };
    for (const auto& c : cases) EXPECT_EQ(rt::toFixed(c.v, c.d), c.expected) << c.v << " " << c.d;
}

TEST(NumberToPrecision, MatchesEcmaScript) {
    EXPECT_EQ(rt::toPrecision(123.456, 4), "123.5");
    EXPECT_EQ(rt::toPrecision(0.00001234, 2), "0.000012");
    EXPECT_EQ(rt::toPrecision(1e21, 3), "1.00e+21");
    EXPECT_EQ(rt::toPrecision(1.25, 2), "1.3");
    // Rounding carries into a new leading digit, yet the result still has the three significant
    // digits asked for.
    EXPECT_EQ(rt::toPrecision(99.99, 3), "100");
}

// stringToNumber takes the whole text or gives NaN, with empty text as 0; the other two read the
// longest valid start and give NaN if there is none. "0x1F" shows the split: parseFloat stops at
// the x and returns 0. A signed hex text is refused by stringToNumber, yet parseInt reads it as
// -16.
TEST(NumberParse, NumberParseIntParseFloat) {
    struct C {
        const char* s;
        const char* number;
        const char* pInt;
        const char* pFloat;
    } cases[] = {
        {"", "0", "NaN", "NaN"},
        {" 12 ", "12", "12", "12"},
        {"0x1F", "31", "31", "0"},
        {"1e3", "1000", "1", "1000"},
        {"12px", "NaN", "12", "12"},
        {".5", "0.5", "NaN", "0.5"},
        {"5.", "5", "5", "5"},
        {"-", "NaN", "NaN", "NaN"},
        {"+3", "3", "3", "3"},
        {"Infinity", "Infinity", "NaN", "Infinity"},
        {"-Infinity", "-Infinity", "NaN", "-Infinity"},
        {"abc", "NaN", "NaN", "NaN"},
        {"1,000", "NaN", "1", "1"},
        {"\xE3\x80\x80" "1\xE3\x80\x80", "1", "1", "1"},
        {"  -0x10", "NaN", "-16", "0"},
        {"1e", "NaN", "1", "1"},
        {"00012", "12", "12", "12"},
        {"9007199254740993", "9007199254740992", "9007199254740992", "9007199254740992"},
        {"3.14abc", "NaN", "3", "3.14"},
    };
    for (const auto& c : cases) {
        // Compared through numberToString so that NaN results can match; a fault there would show
        // up in this table too.
        EXPECT_EQ(rt::numberToString(rt::stringToNumber(c.s)), c.number) << "Number(" << c.s << ")";
        EXPECT_EQ(rt::numberToString(rt::parseInt(c.s)), c.pInt) << "parseInt(" << c.s << ")";
        EXPECT_EQ(rt::numberToString(rt::parseFloat(c.s)), c.pFloat) << "parseFloat(" << c.s << ")";
    }
    EXPECT_EQ(rt::parseInt("ff", 16), 255);
    // With radix 16 the 0x prefix is skipped, not read as digits. Radixes beyond 36 have no digits
    // to use and give NaN.
    EXPECT_EQ(rt::parseInt("0x10", 16), 16);
    EXPECT_EQ(rt::parseInt("z", 36), 35);
    EXPECT_TRUE(std::isnan(rt::parseInt("1", 37)));
}

TEST(Int32, ToInt32AndWrapping) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(rt::toInt32(2147483648.0), INT32_MIN);
    EXPECT_EQ(rt::toInt32(4294967297.0), 1);
    EXPECT_EQ(rt::toInt32(-1.9), -1);
    EXPECT_EQ(rt::toInt32(nan), 0);
    EXPECT_EQ(rt::toInt32(std::numeric_limits<double>::infinity()), 0);
    // Truncated, then reduced modulo 2^32 into the signed range: 123456789012 - 28 * 4294967296 =
    // 3197704724, which is above INT32_MAX, so another 4294967296 comes off.
    EXPECT_EQ(rt::toInt32(123456789012.0), -1097262572);
    EXPECT_EQ(rt::toInt32(-4294967296.5), 0);
    EXPECT_EQ(rt::toUint32(-1), 4294967295u);
    EXPECT_EQ(rt::add32(INT32_MAX, 1), INT32_MIN);
    EXPECT_EQ(rt::sub32(INT32_MIN, 1), INT32_MAX);
    // The full product 6442450941 less 4294967296 leaves 2147483645.
    EXPECT_EQ(rt::imul32(0x7fffffff, 3), 2147483645);
    EXPECT_EQ(rt::mul32(65536, 65536), 0);
    // Only the low five bits of the shift count are used: 33 acts as 1, and -8 >> 1 is -4.
    EXPECT_EQ(rt::sar32(-8, 33), -4);
    EXPECT_EQ(rt::shr32(-1, 28), 15u);
    EXPECT_EQ(rt::shl32(1, 31), INT32_MIN);
    EXPECT_EQ(rt::mod32(-7, 3), -1);
    // This and the division by zero below are undefined for the plain C++ operator, so mod32 has
    // to answer 0 without performing them.
    EXPECT_EQ(rt::mod32(INT32_MIN, -1), 0);
    EXPECT_EQ(rt::mod32(5, 0), 0);
}

}  // namespace
