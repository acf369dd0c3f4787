/*
 * Checks the two logs of Log: msg, a capped list of lines, and the battle log, which gathers lines
 * into groups of 16 and drops old groups. The fixture binds a counter to each property, so tests
 * can see how often a change is announced as well as what was stored. The rest covers the exact
 * markup of reports, the escaping of names, the settings that silence logging, and the level line
 * driven by the player's own announcements.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PlayerRow.h"
#include "dragon/binding/DgBindingUtils.h"
#include "dragon/binding/DgStaticSide.h"
#include "dragon/binding/DgVo.h"
#include "mod/conf/PlayerSet.h"
#include "mod/core/Global.h"
#include "mod/log/Log.h"
#include "mod/role/Player.h"
#include "rt/core/SaveState.h"
#include "rt/display/TextField.h"

using namespace tw;

namespace {
struct LogTest : ::testing::Test {
    int msgAnnouncements = 0;
    int fightAnnouncements = 0;
    rt::Handler onMsg = rt::Handler::fn([this](rt::Value) { ++msgAnnouncements; });
    rt::Handler onFight = rt::Handler::fn([this](rt::Value) { ++fightAnnouncements; });
    void SetUp() override {
        Log::resetAll();
        PlayerSet::resetAll();
        PlayerSet::ENABLE_LOG_FIGHT = true;
        DgBindingUtils::bindSetter(onMsg, &Log::statics(), "msg");
        DgBindingUtils::bindSetter(onFight, &Log::statics(), "fight_msg_log");
        // Zeroed after the binding, so that calls made while binding do not count.
        msgAnnouncements = fightAnnouncements = 0;
    }
    void TearDown() override {
        // The handlers capture this fixture, so they must be unbound before it is destroyed.
        DgBindingUtils::unbindSetter(onMsg, &Log::statics(), "msg");
        DgBindingUtils::unbindSetter(onFight, &Log::statics(), "fight_msg_log");
        Log::resetAll();
        PlayerSet::resetAll();
        rt::SaveState::drop();
    }
};

// Joins numbered lines with no break in front: lines(1, 3) gives l1<br>l2<br>l3.
std::string lines(int from, int to, const char* prefix = "l") {
    std::string s;
    for (int i = from; i <= to; ++i) {
        if (i > from) s += "<br>";
        s += prefix + std::to_string(i);
    }
    return s;
}
}  // namespace

TEST_F(LogTest, MessageLogKeepsAtMost51Lines) {
    for (int i = 1; i <= 50; ++i) Log::addLog("l" + std::to_string(i));
    Log::addLog("l51");
    EXPECT_EQ(Log::msg.size(), 51u);
    Log::addLog("l52");
    // The 52nd line goes over the limit and the five oldest go at once: 52 - 5 = 47, leaving l6 to
    // l52.
    ASSERT_EQ(Log::msg.size(), 47u);
    EXPECT_EQ(Log::msg.front(), "l6");
    EXPECT_EQ(Log::msg.back(), "l52");
    // One announcement per added line, also for the one that trimmed the list.
    EXPECT_EQ(msgAnnouncements, 52);
    // The bound value is the list of lines.
    EXPECT_EQ(Log::statics().getProperty("msg").length(), 47u);
}

TEST_F(LogTest, BattleLogGroupsOf16) {
    for (int i = 1; i <= 16; ++i) Log::addFightLog("l" + std::to_string(i));
    // The open group carries a break before every line, including its first.
    EXPECT_EQ(Log::fight_msg_log(), "<br>" + lines(1, 16));
    Log::addFightLog("l17");
    EXPECT_EQ(Log::fight_msg_log(), lines(1, 16) + "<br>l17");
    EXPECT_EQ(Log::fight_msg.size(), 1u);
    EXPECT_EQ(fightAnnouncements, 17);
}

TEST_F(LogTest, TwelfthClosedGroupDropsTheOldest) {
    // 11 closed groups need 11 * 16 lines plus one to close the 11th.
    int n = 0;
    // Each line is named by group and place, so n = 16 gives g1_0. The counter runs on into the
    // second loop.
    for (; n < 11 * 16 + 1; ++n) Log::addFightLog("g" + std::to_string(n / 16) + "_" + std::to_string(n % 16));
    ASSERT_EQ(Log::fight_msg.size(), 11u);
    for (; n < 12 * 16 + 1; ++n) Log::addFightLog("g" + std::to_string(n / 16) + "_" + std::to_string(n % 16));
    ASSERT_EQ(Log::fight_msg.size(), 11u);
    // After 193 lines a twelfth group has closed, so group 0 is dropped and the list begins with
    // group 1.
    EXPECT_EQ(Log::fight_msg.front().substr(0, 5), "g1_0<");
}

TEST_F(LogTest, FightReportLines) {
    struct Case {
        int is_skill, flag;
        std::string expect;
    };
    // With flag 0 the target comes first, as the one who dodged. Flag 3 adds a critical mark to
    // the line of flag 1, and flag 13 adds two other marks but not that one. The effect text
    // appears in the skill line.
    const Case cases[] = {
        {1, 0,
         "<font color=\"#33ccff\">B</font><font color=\"#66ff88\"> 闪避了 </font><font color=\"#33ccff\">A</font>的攻击"},
        {0, 1,
         "<font color=\"#33ccff\">A</font> 攻击对 <font color='#33ccff'>B</font> 造成 <font color='#ff0000'>12</font>伤害"},
        {0, 3,
         "<font color=\"#33ccff\">A</font> 攻击对 <font color='#33ccff'>B</font> 造成 <font "
         "color='#ff0000'>12</font>伤害<font color='#ff0000'> 暴击</font>"},
        {1, 13,
         "<font color=\"#33ccff\">A</font> 发动<font color=\"#dd22ff\">火球</font>,对 <font "
         "color=\"#33ccff\">B</font> 造成伤害<font color=\"#ff0000\">12</font>EFT<font color='#ff0000'> 克制</font><font "
         "color='#cccccc'> 削弱</font>"},
    };
    for (const auto& c : cases) {
        // Starts every case with an empty log, so that its line is the first of a group and has
        // just one break before it.
        Log::resetAll();
        Log::addFightReport(c.is_skill, "A", "B", c.flag, 12, "火球", "EFT");
        EXPECT_EQ(Log::fight_msg_log(), "<br>" + c.expect) << c.flag;
    }
}

TEST_F(LogTest, NamesAreEscapedAndPlaceholdersFilledOnce) {
    Log::addFightReport(1, "<b>{1}</b>", "x&y", 1, 3, "s", "");
    // The name contains {1} itself. It must stay as typed: filling the placeholders again over
    // inserted text would put another value there.
    EXPECT_NE(Log::fight_msg_log().find("&lt;b&gt;{1}&lt;/b&gt;"), std::string::npos);
    EXPECT_NE(Log::fight_msg_log().find("x&amp;y"), std::string::npos);
    EXPECT_EQ(Log::fight_msg_log().find("<b>"), std::string::npos);
    // A plain name from elsewhere is escaped, tags and all.
    Log::addPetExpLog("<font color='#f00'>pet</font>", 5, 10);
    EXPECT_EQ(Log::msg.back(), "【&lt;font color=&apos;#f00&apos;&gt;pet&lt;/font&gt;】获得经验：5, 剩余：10");
    // A pet's coloured name is markup already (its own text escaped when it
    // was coloured): it stays a colour span and is not escaped a second time.
    Log::addPetExpLog(Log::Markup("<font color='#0081ff'>a&amp;&lt;b&gt;</font>"), 5, 10, 7);
    EXPECT_EQ(Log::msg.back(), "【<font color='#0081ff'>a&amp;&lt;b&gt;</font>】获得经验：5+7 , 剩余：10");
    // On a screen: the coloured span shows the name's characters; a hostile
    // plain name shows as the text it is, in the line's own format.
    Log::addPetExpLog("<b>x</b>&amp;", 1, 2);
    // Parses the last two lines as a text field would; the <br> between them becomes the newline
    // in the expected text.
    auto spans = rt::parseHtmlText(Log::msg[Log::msg.size() - 2] + "<br>" + Log::msg.back(), rt::defaultFieldFormat());
    std::string shown;
    for (const auto& sp : spans) shown += sp.text;
    EXPECT_EQ(shown, "【a&<b>】获得经验：5+7 , 剩余：10\n【<b>x</b>&amp;】获得经验：1, 剩余：2");
    bool coloured = false;
    for (const auto& sp : spans) {
        if (sp.text == "a&<b>") {
            coloured = true;
            EXPECT_EQ(sp.format.color, 0x0081ffu);
        } else {
            // Outside the coloured name the default colour must hold, which shows that a plain
            // name cannot bring formatting of its own.
            EXPECT_EQ(sp.format.color, rt::defaultFieldFormat().color) << sp.text;
        }
        EXPECT_FALSE(*sp.format.bold) << sp.text;
    }
    EXPECT_TRUE(coloured);
    // The player's line takes the same two forms.
    Log::addPlayerExpLog("<i>me</i>", 3, 4);
    EXPECT_EQ(Log::msg.back(), "【&lt;i&gt;me&lt;/i&gt;】获得经验：3, 剩余：4");
    Log::addPlayerExpLog(Log::Markup("<font color='#ff0000'>me</font>"), 3, 4);
    EXPECT_EQ(Log::msg.back(), "【<font color='#ff0000'>me</font>】获得经验：3, 剩余：4");
}

TEST_F(LogTest, ExperienceLines) {
    Log::addPetExpLog("p", 5, 10);
    Log::addPetExpLog("p", 5, 10, 7);
    Log::addPlayerExpLog("me", 3, 4);
    Log::addProfessionExp(9);
    // The optional fourth argument is shown as a bonus, 5+7, and is not added up.
    EXPECT_EQ(Log::msg, (std::vector<std::string>{"【p】获得经验：5, 剩余：10", "【p】获得经验：5+7 , 剩余：10",
                                                  "【me】获得经验：3, 剩余：4", "职业成长经验：9"}));
}

TEST_F(LogTest, HiddenOfflineReplayChangesNothing) {
    PlayerSet::HIDE_OFFLINE_LOG2 = true;
    Log::addLog("x");
    Log::addFightLog("x");
    Log::addFightReport(0, "a", "b", 1, 1, "", "");
    Log::addPetExpLog("p", 1, 1);
    EXPECT_TRUE(Log::msg.empty());
    EXPECT_EQ(Log::fight_msg_log(), "");
    // Hidden lines are not announced either, so bound views are not refreshed for nothing.
    EXPECT_EQ(msgAnnouncements + fightAnnouncements, 0);
    PlayerSet::HIDE_OFFLINE_LOG2 = false;
    PlayerSet::ENABLE_LOG_FIGHT = false;
    // With hiding off again, the battle log still stays empty, because its own switch is now off.
    Log::addFightLog("x");
    EXPECT_EQ(Log::fight_msg_log(), "");
}

TEST_F(LogTest, PlayerLevelLineRegisteredOnce) {
    auto player = std::make_shared<Player>(test::playerRow(7));
    Global::player = player;
    Log::addPlayerLog();
    Log::addPlayerLog();
    // Each call writes the current level at once, hence two lines.
    EXPECT_EQ(Log::msg.size(), 2u);
    EXPECT_EQ(Log::msg.back(), "<font color='#ff0000'>玩家升级！当前等级：7级</font>");
    // Cleared so that only lines caused by the level change remain. Had the second call registered
    // another handler, two would appear.
    Log::msg.clear();
    player->lvl(8);  // announces "lvl"
    EXPECT_EQ(Log::msg, (std::vector<std::string>{"<font color='#ff0000'>玩家升级！当前等级：8级</font>"}));
}
