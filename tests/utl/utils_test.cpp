// Attribute ids, critical ratings and the name and amount texts.
#include <gtest/gtest.h>

#include "mod/base/BaseAttr.h"
#include "utl/CAttrHelp.h"
#include "utl/StringUtlMine.h"
#include "x2mod/SensitiveWordsFilter.h"

using namespace tw;

namespace {

// Two numberings meet here: the attribute id and its database index. The index is the id minus one
// (1 gives 0, 8 gives 7), except that 7 and 9 trade places, giving 8 and 6. Nothing limits the
// range, so 99 gives 98.
TEST(CAttrHelp, Ids) {
    EXPECT_EQ(CAttrHelp::attrTypeToBaseAttrDbIndex(7), 8);
    EXPECT_EQ(CAttrHelp::attrTypeToBaseAttrDbIndex(9), 6);
    EXPECT_EQ(CAttrHelp::attrTypeToBaseAttrDbIndex(8), 7);
    EXPECT_EQ(CAttrHelp::attrTypeToBaseAttrDbIndex(1), 0);
    EXPECT_EQ(CAttrHelp::attrTypeToBaseAttrDbIndex(99), 98);
    // An unknown id gives the placeholder "?" as a display name, but no value at all as an
    // attribute key.
    EXPECT_EQ(CAttrHelp::trans_attrname_from_int(12), "?");
    EXPECT_EQ(CAttrHelp::trans_attrname_from_int(7), "暴击倍率");
    EXPECT_EQ(CAttrHelp::trans_attr_from_int(99), "attr_all");
    EXPECT_EQ(CAttrHelp::trans_attr_from_int(12), std::nullopt);
    EXPECT_EQ(CAttrHelp::ARRT_2_NUM().at("crit_def"), 9);
    BaseAttr role;
    role.atk(77);
    role.crit_def(5);
    EXPECT_EQ(CAttrHelp::getRoleAttrByInt(&role, 3), 77);
    EXPECT_EQ(CAttrHelp::getRoleAttrByInt(&role, 9), 5);
    // An id without an attribute and a null role both read as 0, so a caller can't tell either
    // from a real zero.
    EXPECT_EQ(CAttrHelp::getRoleAttrByInt(&role, 42), 0);
    EXPECT_EQ(CAttrHelp::getRoleAttrByInt(nullptr, 3), 0);
}

TEST(CAttrHelp, CriticalRatings) {
    EXPECT_DOUBLE_EQ(CAttrHelp::Ntrans_crit_rate(0), 1 - 1170.0 / 1200);  // 0.025
    EXPECT_EQ(CAttrHelp::Ntrans_crit_rate(-1), 0);
    // The text is a rounded percentage: the 0.025 above is 2.5%, shown as "3".
    EXPECT_EQ(CAttrHelp::trans_crit_rate(0), "3");
    EXPECT_EQ(CAttrHelp::trans_crit_size(0), "152");
    EXPECT_EQ(CAttrHelp::trans_crit_def(0), "0.0");
    EXPECT_EQ(CAttrHelp::trans_crit_def(1000), "40.0");
    // Negative ratings: e = -2, 1.5 - 200 / 154.
    EXPECT_EQ(CAttrHelp::trans_crit_def(-250), "0");
}

TEST(StringUtlMine, NamesAndTrimming) {
    // The limit is 16 UTF-16 units, inclusive. Fifteen characters plus an emoji make 17 units and
    // fail, though they are 16 code points.
    EXPECT_TRUE(StringUtlMine::checkNameLen("一二三四五六七八九十一二三四五六"));
    EXPECT_FALSE(StringUtlMine::checkNameLen("一二三四五六七八九十一二三四五六七"));
    EXPECT_FALSE(StringUtlMine::checkNameLen(""));
    // An emoji counts two units.
    EXPECT_FALSE(StringUtlMine::checkNameLen("一二三四五六七八九十一二三四五\U0001F600"));
    EXPECT_FALSE(StringUtlMine::checkBadString("谁?"));
    EXPECT_FALSE(StringUtlMine::checkBadString("a\"b"));
    EXPECT_TRUE(StringUtlMine::checkBadString("好名字"));
    // Just the first "=" becomes "x"; the second one stays.
    EXPECT_EQ(StringUtlMine::replace("a=b=c?'"), "axb=cxx");
    EXPECT_EQ(StringUtlMine::trimStrLen("一二三四五六七八九十一二三四五六"), "一二三四五六七八九十一二三四五六");
    // A text over the limit is cut to 15 characters, not to the 16 that pass untouched.
    EXPECT_EQ(StringUtlMine::trimStrLen("一二三四五六七八九十一二三四五六七"), "一二三四五六七八九十一二三四五");
}

// Emoji become "o" per UTF-16 unit; Hangul (U+D000..U+D7FF) stays.
TEST(StringUtlMine, EmojiAreReplacedHangulStays) {
    EXPECT_EQ(StringUtlMine::replaceAstral("a\U0001F600b"), "aoob");
    EXPECT_EQ(StringUtlMine::replaceAstral("한글\uD7A3\uD000"), "한글\uD7A3\uD000");
    EXPECT_EQ(StringUtlMine::replaceAstral("名字"), "名字");
    // Being outside the 16-bit range decides, not being an emoji: this ideograph also takes two
    // units.
    EXPECT_EQ(StringUtlMine::replaceAstral("\U00020000"), "oo");
}

TEST(StringUtlMine, AmountsAndDurations) {
    EXPECT_EQ(StringUtlMine::money(100000000), "1Y");
    // Amounts are cut, not rounded: 9999.9999 W stays "9999W" instead of turning into "1Y".
    EXPECT_EQ(StringUtlMine::money(99999999), "9999W");
    EXPECT_EQ(StringUtlMine::money(150000), "15W");
    EXPECT_EQ(StringUtlMine::money(9999), "9999");
    // 5500 / 3600 is about 1.53, rounded to 2.
    EXPECT_EQ(StringUtlMine::hourText(5500), "2");
    EXPECT_EQ(StringUtlMine::dayText(0), "0");
    EXPECT_EQ(StringUtlMine::minText(90), "2");  // 1.5 rounds up
    EXPECT_EQ(StringUtlMine::dayText(86400 * 3), "3");
    std::vector<int> v{1, 2};
    std::function<std::string(const int&)> cb = [](const int& x) { return std::to_string(x * 2); };
    EXPECT_EQ(StringUtlMine::joinArr(&v, cb), "2, 4");
    std::vector<int> none;
    // An empty list gives no value rather than an empty string.
    EXPECT_EQ(StringUtlMine::joinArr(&none, cb), std::nullopt);
}

}  // namespace

namespace {

TEST(StringUtlMine, ClearEmojiFiltersThenReplaces) {
    // The filter is static and outlives a test, so it is cleared before and after; without one,
    // emoji are still replaced.
    StringUtlMine::sensitive_plug.reset();
    EXPECT_EQ(StringUtlMine::clearEmoji("宠物\U0001F436名"), "宠物oo名");
    StringUtlMine::sensitive_plug = std::make_shared<SensitiveWordsFilter>("x", "sensitiveOut");
    EXPECT_EQ(StringUtlMine::clearEmoji("한국어\U0001F436"), "한국어oo");
    StringUtlMine::sensitive_plug.reset();
}

}  // namespace
