#include <gtest/gtest.h>

#include "rt/core/Str.h"

namespace {

TEST(Str, Utf16Units) {
    // "a中😀" : 1 + 1 + 2 UTF-16 units
    std::string s = "a\xE4\xB8\xAD\xF0\x9F\x98\x80";
    EXPECT_EQ(rt::utf16Length(s), 4u);
    EXPECT_EQ(rt::charCodeAt(s, 1), 0x4E2D);
    EXPECT_EQ(rt::charCodeAt(s, 2), 0xD83D);
    EXPECT_EQ(rt::charCodeAt(s, 9), -1);
    EXPECT_EQ(rt::substr(s, 0, 2), "a\xE4\xB8\xAD");
    EXPECT_EQ(rt::substr(s, -2), "\xF0\x9F\x98\x80");
    EXPECT_EQ(rt::substring(s, 2, 0), "a\xE4\xB8\xAD");
    EXPECT_EQ(rt::slice(s, 1, -2), "\xE4\xB8\xAD");
    EXPECT_EQ(rt::indexOf(s, "\xF0\x9F\x98\x80"), 2);
    EXPECT_EQ(rt::fromUtf16(rt::toUtf16(s)), s);
    EXPECT_EQ(rt::fromCharCode(0x4E2D), "\xE4\xB8\xAD");
}

TEST(Str, SplitJoinReplace) {
    EXPECT_EQ(rt::split("a,b,,c", ","), (std::vector<std::string>{"a", "b", "", "c"}));
    EXPECT_EQ(rt::split("", ","), (std::vector<std::string>{""}));
    EXPECT_EQ(rt::split("ab", ""), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(rt::join({"a", "b"}, "-"), "a-b");
    EXPECT_EQ(rt::replaceFirst("aXbX", "X", "_"), "a_bX");
    EXPECT_EQ(rt::replaceAll("aXbX", "X", "_"), "a_b_");
    EXPECT_EQ(rt::escapeMarkup("<b>&\"'"), "&lt;b&gt;&amp;&quot;&apos;");
}

TEST(Str, CompareAsUtf16) {
    EXPECT_LT(rt::compareUtf16("10", "9"), 0);
    EXPECT_LT(rt::compareUtf16("B", "a"), 0);
    // A supplementary character sorts before U+FFFD in UTF-16 order.
    EXPECT_LT(rt::compareUtf16("\xF0\x9F\x98\x80", "\xEF\xBF\xBD"), 0);
}

// Text quoted in a message is cut on a character's start, never inside one.
TEST(Str, ClipForMessageCutsWholeCharacters) {
    EXPECT_EQ(rt::clipForMessage("abc", 3), "abc");
    EXPECT_EQ(rt::clipForMessage("abcd", 3), "abc... (4 bytes)");
    // "中" is three bytes: four bytes of "中中" keep one character.
    EXPECT_EQ(rt::clipForMessage("中中", 4), "中... (6 bytes)");
    EXPECT_EQ(rt::clipForMessage("中中", 2), "... (6 bytes)");
}

}  // namespace
