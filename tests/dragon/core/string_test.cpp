// String helpers and the sensitive-word filter.
#include <gtest/gtest.h>

#include <fstream>

#include "TempDir.h"
#include "dragon/core/DgString.h"
#include "rt/core/Clock.h"
#include "rt/io/File.h"
#include "rt/net/Net.h"
#include "rt/platform/Services.h"
#include "x2mod/SensitiveWordsFilter.h"

using tw::DgString;
using tw::SensitiveWordsFilter;

namespace {

TEST(DgString, RepeatIsIntAndTrims) {
    EXPECT_EQ(DgString::repeat("ab", 3), "ababab");
    EXPECT_EQ(DgString::repeat("ab", 0), "");
    EXPECT_EQ(DgString::repeat("ab", -2), "ab");
    const std::pair<const char*, bool> ints[] = {{"12", true},   {"-7", true},  {"007", true}, {"0x1F", true},
                                                 {"0", true},    {"0.0", true}, {"  5 ", true}, {"", false},
                                                 {"abc", false}, {"a1", false}, {"1.5", true}, {" 0", false}};
    for (auto& [s, want] : ints) EXPECT_EQ(DgString::isInt(s), want) << '"' << s << '"';
    EXPECT_EQ(DgString::trimAll("  a b\tc  d "), "ab\tcd");
    EXPECT_EQ(DgString::trim("  a b\tc  d \n"), "a b\tc  d");
    EXPECT_EQ(DgString::trim("\u3000全角空格\u3000"), "全角空格");
    EXPECT_EQ(DgString::trim(""), "");
    EXPECT_EQ(DgString::getStringSize("宠物蛋"), 9);
    EXPECT_EQ(DgString::getAmfSize(rt::Value(1)), 2);  // integer marker and one byte
}

TEST(DgString, Placeholders) {
    EXPECT_EQ(DgString::substitute("{0}+{0}={1}", {rt::Value(1), rt::Value("二")}), "1+1=二");
    EXPECT_EQ(DgString::substitute("{1}", {rt::Value("x")}), "{1}");
    EXPECT_EQ(DgString::strReplace("{a}-{b}-{a}", rt::Value::object({{"a", 1}, {"b", "x"}})), "1-x-1");
    // A value that holds its own placeholder is replaced once, no loop; keys
    // are plain text, not patterns.
    EXPECT_EQ(DgString::strReplace("{a}", rt::Value::object({{"a", "{a}{a}"}})), "{a}{a}");
    EXPECT_EQ(DgString::strReplace("{.}{x}", rt::Value::object({{".", "dot"}})), "dot{x}");

    int calls = 0;
    auto cb = [&](const std::string& a, const std::optional<std::string>& b) {
        ++calls;
        return "[" + a + "|" + (b ? *b : "-") + "]";
    };
    EXPECT_EQ(DgString::strReplace2("no braces", cb), "no braces");
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(DgString::strReplace2("x{item_12}y{word}{a_b_c}", cb), "x[item|12]y[word|-][a|b]");
    // "{" with no "}" on its line is left; the next "{" starts a new match.
    EXPECT_EQ(DgString::strReplace2("{a\n{b}", cb), "{a\n[b|-]");
    EXPECT_EQ(DgString::strReplace2("", cb), "");
    EXPECT_EQ(DgString::strReplace2("{a}", nullptr), "");
}

TEST(DgString, HashIsDjb2WithAWrappingShift) {
    EXPECT_EQ(DgString::hash(""), 5381);
    // For short ASCII text it is h * 33 + c.
    EXPECT_EQ(DgString::hash("a"), 5381.0 * 33 + 97);
    EXPECT_EQ(DgString::hash("ab"), (5381.0 * 33 + 97) * 33 + 98);
    // Longer text: h keeps growing as a double; only the shifted term wraps.
    double h = 5381;
    for (char c : std::string("the quick brown fox")) {
        int32_t hi = static_cast<int32_t>(static_cast<int64_t>(h));
        h = h + static_cast<int32_t>(static_cast<uint32_t>(hi) << 5) + c;
    }
    EXPECT_EQ(DgString::hash("the quick brown fox"), h);
}

TEST(SensitiveWordsFilter, WordsAreLiteralTrimmedAndAppliedInOrder) {
    SensitiveWordsFilter f("x");
    EXPECT_EQ(f.filter("abc"), "abc");  // nothing loaded yet
    f.addWords("ab\r\nb\n\n  \na.c\n");
    EXPECT_EQ(f.sensitiveWords(), (std::vector<std::string>{"ab", "b", "a.c"}));
    EXPECT_EQ(f.filter("abc"), "xc");
    EXPECT_EQ(f.filter("abcd"), "xcd");
    // A dot is a dot: "a.c" masks only itself.
    EXPECT_EQ(f.filter("a.c"), "x");
    EXPECT_EQ(f.filter("azc"), "azc");
    // Case matters; an empty line never masks between characters.
    EXPECT_EQ(f.filter("AB"), "AB");
    SensitiveWordsFilter g("x");
    g.addWords("坏蛋\nbc");
    EXPECT_EQ(g.filter("abcd大坏蛋"), "axd大x");
    // The mask itself is searched by later words.
    SensitiveWordsFilter h("x");
    h.addWords("a\nx");
    EXPECT_EQ(h.filter("a"), "x");
}

TEST(SensitiveWordsFilter, LoadsItsWordFileBesideTheProgram) {
    tw::peers::TempDir dir;
    {
        std::ofstream out(dir.file("sensitiveOut"));
        out << "坏人\r\n(\n.*\n\n";
    }
    rt::setApplicationDirectory(dir.path());
    SensitiveWordsFilter f("x", "sensitiveOut");
    EXPECT_EQ(f.filter("坏人(.*)"), "坏人(.*)");
    for (int i = 0; i < 200 && f.sensitiveWords().empty(); ++i) rt::pollServices();
    EXPECT_EQ(f.filter("好人坏人(.*)"), "好人xxx)");
    // A missing file leaves the filter empty.
    SensitiveWordsFilter g("x", "no-such-file");
    for (int i = 0; i < 20; ++i) rt::pollServices();
    EXPECT_TRUE(g.sensitiveWords().empty());
    rt::setApplicationDirectory("");
}

}  // namespace
