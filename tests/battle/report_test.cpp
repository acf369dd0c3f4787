// The fight report: records published on fighters and battle-log lines.
#include <limits>

#include "battle_support.h"
#include "mod/base/VBuffData.h"
#include "mod/conf/CSkill.h"

namespace tw::test {
namespace {

// Calls the report functions directly and compares both of their outputs: the records published on
// a fighter and the lines of the battle log. A tap attached to a fighter collects the records as
// text in the form name, value, kind. The tests show that the two outputs differ in places, as one
// call may write a line without a record. They also cover the setting that silences both and the
// escaping of names.
class ReportTest : public BattleTest {};

TEST_F(ReportTest, AttackResultTagsAndFlags) {
    auto a = fighter({.name = "A"});
    auto t = fighter({.name = "T"});
    ReportTap onA(a.get());
    VSkillData s(rt::Value::object({{"type", 23}, {"lvl", 1}}));
    // 3 is hit (1) plus critical (2), and the factor 1.2 earns the advantage mark. The record and
    // the log line carry both marks.
    VFightReport::sk(a.get(), t.get(), &s, 120, 3, 1.2);
    // Looked up in the skill table, so the expected text follows the table if the skill is renamed
    // there.
    const std::string name = CSkill::getName(23);
    EXPECT_EQ(onA.seen.back(),
              name + "<font color='#ff0000'>·暴</font><font color='#ff0000'>·克</font>|120|1");
    // Flags 1 + 2 + 4 reach the log: the skill line with both markers.
    EXPECT_EQ(fightLines().back(),
              "<font color=\"#33ccff\">A</font> 发动<font color=\"#dd22ff\">" + name +
                  "<font color='#ff0000'>·暴</font><font color='#ff0000'>·克</font></font>,对 <font "
                  "color=\"#33ccff\">T</font> 造成伤害<font color=\"#ff0000\">120</font>"
                  "<font color='#ff0000'> 暴击</font><font color='#ff0000'> 克制</font>");
    // The factor 0.5 earns the weak mark; without a critical flag it stands alone.
    VFightReport::sk(a.get(), t.get(), &VSkillData::def(), 5, 1, 0.5);
    EXPECT_EQ(onA.seen.back(), "普通攻击<font color='#aaaaaa'>·弱</font>|5|1");
    EXPECT_EQ(fightLines().back(), hitLine("A", "T", 5) + "<font color='#cccccc'> 削弱</font>");
    // Factors near 1 leave the name bare, 1.05 and 0.95 included, and so does NaN, for which each
    // ordered comparison is false.
    for (double f : {1.05, 0.95, 1.0, std::numeric_limits<double>::quiet_NaN()}) {
        VFightReport::sk(a.get(), t.get(), &VSkillData::def(), 5, 1, f);
        EXPECT_EQ(onA.seen.back(), "普通攻击|5|1") << f;
    }
    // No record stays behind on the fighter after it was published.
    EXPECT_EQ(a->last_fight_report, nullptr);
}

TEST_F(ReportTest, MissShowsTheDodgeAndMiss) {
    auto a = fighter({.name = "A"});
    auto t = fighter({.name = "T"});
    ReportTap onA(a.get());
    ReportTap onT(t.get());
    // Result 0 is a miss. The attacker's record still shows the damage of 1, the target gets the
    // Miss record, and the log has the dodge line in place of a hit line.
    VFightReport::sk(a.get(), t.get(), &VSkillData::def(), 1, 0, std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(onA.seen, (std::vector<std::string>{"普通攻击|1|1"}));
    EXPECT_EQ(onT.seen, (std::vector<std::string>{"Miss|0|1"}));
    EXPECT_EQ(fightLines(), (std::vector<std::string>{dodgeLine("T", "A")}));
}

TEST_F(ReportTest, StateSkillBuffCureAndGuardTexts) {
    auto a = fighter({.name = "A"});
    auto t = fighter({.name = "T"});
    ReportTap onA(a.get());
    ReportTap onT(t.get());
    VFightReport::st(a.get(), "处于 无法战斗 状态");
    VSkillData s(rt::Value::object({{"type", 23}, {"lvl", 1}}));
    const std::string name = CSkill::getName(23);
    VFightReport::sz(a.get(), &s, "!");
    auto poison = VBuffData::getInst(1, 1);
    // With a buff given, its own name is shown and the text argument is dropped.
    VFightReport::sb(a.get(), t.get(), poison.get(), 200, "ignored");
    // Without a buff the text is used. An amount of 0 leaves out the part about damage, while 9 in
    // the next call names the one who is hurt.
    VFightReport::sb(a.get(), t.get(), nullptr, 0, "护盾破裂");
    VFightReport::sb(a.get(), t.get(), nullptr, 9, "护盾破裂");
    VFightReport::cure(a.get(), t.get(), &s, 44);
    // The protected fighter comes first and the guard second; the record goes to the guard.
    VFightReport::usePuppet(t.get(), a.get());
    // Seven calls, six records: the cure writes its line but publishes nothing.
    EXPECT_EQ(onA.seen, (std::vector<std::string>{"处于 无法战斗 状态|0|2", name + "|0|1", "中毒|200|2",
                                                  "护盾破裂|0|2", "护盾破裂|9|2", "护卫|0|2"}));
    EXPECT_TRUE(onT.seen.empty());
    EXPECT_EQ(fightLines(), (std::vector<std::string>{
                                "A处于 无法战斗 状态",
                                "A触发<font color=\"#dd22ff\">" + name + "</font>!",
                                "A受【中毒】<font color=\"#dd0000\">200</font>伤害",
                                "A触发【护盾破裂】",
                                "A触发【护盾破裂】,令【T】受到9伤害",
                                "A触发【" + name + "】给 T 恢复了<font color='#66FF66'>44</font>生命",
                                "A 替 T 抵挡一次攻击",
                            }));
}

TEST_F(ReportTest, EmptyNameShowsAttackAndNullRolePublishesNothing) {
    auto a = fighter({.name = "A"});
    ReportTap onA(a.get());
    // An empty name falls back to a general word for attack, and the null fighter in the next call
    // is accepted without effect.
    VFightReport::getInst(a.get(), "", 3, 2);
    VFightReport::getInst(nullptr, "x", 3, 2);
    EXPECT_EQ(onA.seen, (std::vector<std::string>{"攻击|3|2"}));
    EXPECT_EQ(a->last_fight_report, nullptr);
}

TEST_F(ReportTest, HiddenLogProducesNothingButTheBattleIsUnchanged) {
    PlayerSet::HIDE_OFFLINE_LOG2 = true;
    auto a = fighter({.name = "A", .atk = 500, .dex = 1000});
    auto t = fighter({.name = "T", .team = -1, .hp = 1000, .dex = 1});
    ReportTap onA(a.get());
    rt::scriptRandom({0.9, 0.3});
    VSkillData::def().apply(a.get(), t.get(), {a.get()}, {t.get()}, true);
    // The strike is fully worked out with the log hidden: the target drops from 1000 to 470.
    EXPECT_EQ(t->f_hp(), 1000 - 530);
    VFightReport::st(a.get(), "x");
    VFightReport::usePuppet(a.get(), t.get());
    EXPECT_TRUE(onA.seen.empty());
    EXPECT_TRUE(fightLines().empty());
}

TEST_F(ReportTest, NamesAreEscapedBeforeTheyEnterMarkup) {
    auto a = fighter({.name = "<b>x</b>"});
    VFightReport::st(a.get(), "!");
    // Without escaping, a name with tags would change the markup of the line it stands in.
    EXPECT_EQ(fightLines().back(), "&lt;b&gt;x&lt;/b&gt;!");
}

}  // namespace
}  // namespace tw::test
