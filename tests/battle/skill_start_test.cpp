// The fight-start skills: the order of the two sides, the mark and
// three-stack guards, the amounts of every class from the numbers of their
// rules, and the two suit skills of the poison land.
#include "mod/conf/CEquipForge.h"
#include "mod/conf/CItem.h"
#include "mod/conf/CSkill.h"
#include "mod/core/Global.h"
#include "mod/role/Pet.h"
#include "mod/role/Player.h"
#include "mod/skill/SPoisonLandSkills.h"
#include "mod/skill/base/SSuitSurvey.h"
#include "mod/skill/sr/SREnemySideSkills.h"
#include "mod/skill/sr/SROwnSideSkills.h"
#include "mod/skill/sr/SRSelfSkills.h"
#include "skill_families_support.h"

namespace tw::test {
namespace {

// Compared as whole strings, font tags included, so a change of colour or wording in the alert
// breaks the tests that expect it.
const std::string kNoStack = "<font color=\"#dd0505\">=====同种光环特效不叠加=====</font>";
const std::string kFull = "<font color=\"#dd0505\">=====光环特效叠加已满3次=====</font>";

// Builds an expected report line. The name comes from CSkill::getName, so the tests hold for
// whatever name the table gives. The text follows the closing tag directly, which is why the
// expectations for 512 and 10501 carry their own leading space.
std::string proLine(const std::string& who, int32_t id, const std::string& text) {
    return who + "触发<font color=\"#dd22ff\">" + CSkill::getName(id) + "</font>" + text;
}

// Fixture for firing start skills on hand-built fighters. The tests work with raw pointers, while
// made_ holds the owning references until tear-down.
class StartSkillTest : public SkillFamilyTest {
protected:
    void SetUp() override {
        SkillFamilyTest::SetUp();
        // The tables are filled after the base set-up and before a test builds a skill or asks for
        // a skill name.
        CItem::classInit();
        CEquipForge::classInit();
    }
    void TearDown() override {
        // Fighters are shut down while made_ still owns them, and before the global player and the
        // base fixture go.
        for (auto& r : made_) r->shutDown();
        Global::player.reset();
        // Drops the worn set installed by a suit test, so that the next test does not start with
        // equipment on.
        WornEquipment::source(nullptr);
        SkillFamilyTest::TearDown();
    }
    // A fighter with the given start skills; boss ids at negative levels.
    BaseRole* with(const FighterSpec& s, std::vector<std::pair<int32_t, int32_t>> kit) {
        auto r = plain(s);
        // The sign of the level picks the factory: {31002, -5} becomes the boss skill 31002 at
        // level 5, {313, 10} the ordinary skill at level 10. Skills are added in the order of the
        // kit, and the expected report lines follow that order.
        for (auto [id, lvl] : kit)
            r->addSkill(lvl < 0 ? VSkillData::getBossSkillInst(id, -lvl) : VSkillData::getInst(id, lvl));
        // Without this reference the fighter would lose the owner that the fixture keeps for it,
        // and the returned raw pointer could dangle.
        made_.push_back(r);
        return r.get();
    }
    // Does for ready-made objects what with() does for plain fighters, but returns the concrete
    // type, so a Pet stays a Pet* for the caller.
    template <class T>
    T* keep(std::shared_ptr<T> r) {
        made_.push_back(r);
        return r.get();
    }
    std::vector<std::shared_ptr<BaseRole>> made_;
};

// ---- common rules ------------------------------------------------------------

TEST_F(StartSkillTest, TeamBFiresBeforeTeamAAndMarksDoNotCrossSides) {
    // Both sides own 313, so a mark that leaked across would show as an alert when A fires after
    // B.
    BaseRole* a = with({.name = "A", .atk = 100, .mp = 100}, {{313, 10}});
    BaseRole* b = with({.name = "B", .team = -1, .hp = 1, .atk = 100, .mp = 100}, {{313, 10}, {51, 1}});
    Fight::start({a}, {b}, nullptr, {}, 100);
    EXPECT_EQ(fightLines(), (std::vector<std::string>{proLine("B", 313, "我方全体 +3000攻击"),
                                                       proLine("B", 51, "敌方全体 -1400攻击"),
                                                       proLine("A", 313, "我方全体 +3000攻击")}));
    // B's cut comes first and A's own bonus second: 100 - 1400 + 3000 = 1700. The attack passes
    // through -1300 on the way, so a clamp at zero in between would give 3000 instead.
    EXPECT_EQ(a->f_atk.v(), 100 - 1400 + 3000);
    EXPECT_EQ(b->f_atk.v(), 3100);
    EXPECT_EQ(a->f_mp(), 80);
    // 313 costs 20 and 51 costs 40, so B goes from 100 to 40 while A pays 20 once.
    EXPECT_EQ(b->f_mp(), 40);
}

TEST_F(StartSkillTest, SecondSkillOfAnIdStopsAtTheFirstMarkedFighter) {
    const FighterSpec f{.name = "O", .mp = 1000};
    BaseRole* o1 = with(f, {{313, 10}});
    BaseRole* o2 = with({.name = "P", .mp = 1000}, {{313, 10}, {314, 1}});
    BaseRole* o3 = with({.name = "Q"}, {});
    BaseRole* o4 = with({.name = "R"}, {});
    const RoleList own = {o1, o2, o3, o4};
    fire(o1, own, {});
    // Clears O's report, so that the lines compared below are P's alone.
    Log::resetAll();
    fire(o2, own, {});
    // O already gave everybody 3000. A second 313 that slipped through would leave 6000 on at
    // least one of the four.
    for (BaseRole* m : own) EXPECT_EQ(m->f_atk.v(), 3000);
    EXPECT_EQ(o1->f_mp_max.v(), 1036);
    EXPECT_EQ(o4->f_mp_max.v(), 36);
    // P pays 20 for the refused 313 and 20 for 314, and gains 36 from 314. A refusal by the mark
    // does not give the mana back.
    EXPECT_EQ(o2->f_mp(), 1000 + 36 - 40);
    // For 313 the report line is written before the alert, so a refused skill still announces its
    // bonus.
    EXPECT_EQ(fightLines(), (std::vector<std::string>{proLine("P", 313, "我方全体 +3000攻击"), kNoStack,
                                                       proLine("P", 314, "我方全体 +36气力")}));
}

TEST_F(StartSkillTest, ManaBelowTheCostSkipsAndExactlyTheCostFires) {
    BaseRole* poor = with({.name = "O", .mp = 19}, {{314, 1}});
    BaseRole* just = with({.name = "P", .mp = 20}, {{314, 1}});
    fire(poor, {poor}, {});
    fire(just, {just}, {});
    EXPECT_EQ(poor->f_mp_max.v(), 19);
    // 20 mana pays the cost of 20 exactly, and the bonus of 36 is then all that is left. With 19
    // the skill is skipped and the maximum stays as it was.
    EXPECT_EQ(just->f_mp(), 36);
}

TEST_F(StartSkillTest, FourStackingSkillsGiveThreeCutsThenTheAlerts) {
    BaseRole* x1 = with({.name = "X", .team = -1, .def = 10000}, {});
    BaseRole* x2 = with({.name = "Y", .team = -1, .def = 10000}, {});
    const RoleList foes = {x1, x2};
    std::vector<BaseRole*> own;
    for (int i = 0; i < 4; ++i) {
        BaseRole* o = with({.name = "O" + std::to_string(i), .atk = 1000, .mp = 100}, {{10102, 5}});
        // Sets the panel attack apart from the fighting attack of 1000. The 10% is taken from the
        // panel: 1000 + 200 = 1200, where 10% of the fighting value would give 1100.
        o->atk(2000);
        own.push_back(o);
    }
    struct Row {
        int32_t def;
        std::vector<std::string> lines;
    };
    // Defence falls by 1500 for the first three owners, 10000 to 5500, and then stays. The fourth
    // row has two kFull lines because there are two enemies, and they come before the report.
    const std::vector<Row> rows = {
        {8500, {proLine("O0", 10102, "+10%攻击, 敌方全体-防御1500")}},
        {7000, {proLine("O1", 10102, "+10%攻击, 敌方全体-防御1500")}},
        {5500, {proLine("O2", 10102, "+10%攻击, 敌方全体-防御1500")}},
        {5500, {kFull, kFull, proLine("O3", 10102, "+10%攻击, 敌方全体-防御1500")}},
    };
    for (size_t i = 0; i < 4; ++i) {
        Log::resetAll();
        fire(own[i], RoleList(own.begin(), own.end()), foes);
        EXPECT_EQ(x1->f_def.v(), rows[i].def) << i;
        EXPECT_EQ(x2->f_def.v(), rows[i].def) << i;
        EXPECT_EQ(fightLines(), rows[i].lines) << i;
        // The guard stops just the cut on the enemies. The fourth owner still gets the attack
        // bonus and still pays 90 of 100 mana.
        EXPECT_EQ(own[i]->f_atk.v(), 1200) << i;
        EXPECT_EQ(own[i]->f_mp(), 10) << i;
    }
}

TEST_F(StartSkillTest, DefenceCutStopsAtZeroAndTheSeaAddsHalf) {
    BaseRole* x = with({.name = "X", .team = -1, .def = 1000}, {});
    BaseRole* y = with({.name = "Y", .team = -1, .def = 100000}, {});
    // The sea mark sits on x alone, yet it raises the cut for y as well, because x stands first in
    // the enemy list: 1500 * 1.5 = 2250.
    x->buff_state_count[CSkill::MAP_BTAG_LANG05] = 1;
    BaseRole* o = with({.name = "O", .mp = 100}, {{10102, 5}});
    fire(o, {o}, {x, y});
    // A cut of 2250 on a defence of 1000 ends at 0 and not at -1250.
    EXPECT_EQ(x->f_def.v(), 0);
    EXPECT_EQ(y->f_def.v(), 100000 - 2250);
    // Only the first enemy is asked for the sea mark.
    BaseRole* p = with({.name = "P", .mp = 100}, {{10102, 5}});
    fire(p, {p}, {y, x});
    EXPECT_EQ(y->f_def.v(), 100000 - 2250 - 1500);
    // No enemy at all: nothing to ask, nothing changed.
    BaseRole* q = with({.name = "Q", .mp = 100}, {{10102, 5}, {10112, 1}});
    fire(q, {q}, {});
    // 10102 pays its 90 even without an enemy. The 10 left are below the 100 that 10112 costs, so
    // that one is skipped.
    EXPECT_EQ(q->f_mp(), 100 - 90);
}

// ---- own side --------------------------------------------------------------------

TEST_F(StartSkillTest, OwnSideAmounts) {
    BaseRole* boss = with({.name = "B", .mp = 100}, {{31002, -5}});
    // Set before the skills fire, since the amount checked below is worked out at that moment.
    boss->_lvl.v(60);
    BaseRole* mate = with({.name = "M"}, {});
    fire(boss, {boss, mate}, {});
    EXPECT_EQ(mate->f_hpr.v(), 18000);
    EXPECT_EQ(fightLines().back(), proLine("B", 31002, "全体 +18000生命恢复"));

    BaseRole* h = with({.name = "H"}, {{31001, -4}});
    BaseRole* foe = with({.name = "F", .team = -1}, {});
    fire(h, {h}, {foe});
    EXPECT_EQ(h->f_base_hit.v(), 4);
    // 31001 acts on both sides: level 4 gives the owner and the enemy the same +4.
    EXPECT_EQ(foe->f_base_hit.v(), 4);

    // Two 318 skills on one side both count.
    BaseRole* m1 = with({.name = "S", .mp = 100}, {{318, 7}});
    BaseRole* m2 = with({.name = "T", .mp = 100}, {{318, 7}});
    fire(m1, {m1, m2}, {});
    fire(m2, {m1, m2}, {});
    // Level 7 twice gives 14 on one fighter. Unlike 313, this id is not stopped when a second
    // owner on the side fires it.
    EXPECT_EQ(m1->f_eqp_skill_miss.v(), 14);
    // 317 has no effect: the report reads 0, nobody changes, 20 mana paid.
    BaseRole* z = with({.name = "Z", .atk = 5, .mp = 100}, {{317, 3}});
    Log::resetAll();
    fire(z, {z}, {});
    EXPECT_EQ(fightLines(), (std::vector<std::string>{proLine("Z", 317, "我方全体 +0")}));
    EXPECT_EQ(z->f_mp(), 80);
    EXPECT_EQ(z->f_atk.v(), 5);
}

TEST_F(StartSkillTest, PvpSkillsWorkOnlyOnPvpMapsAndOnlyForPets) {
    // The same line-up runs without and with the PVP mark, so the first pass shows that the skills
    // neither act, report nor take mana off such a map.
    for (bool pvp : {false, true}) {
        BaseRole* o = with({.name = "O", .hp = 100, .mp = 100}, {{712, 2}, {711, 3}});
        BaseRole* pet = with({.name = "P", .hp = 100}, {});
        // The bonus goes by rtype: the fighter of type 2 gains, while the owner of type 1 keeps
        // its 100 life in both passes.
        o->rtype = 1;
        pet->rtype = 2;
        if (pvp) o->buff_state_count[CSkill::MAP_BTAG_PVP] = 1;
        Log::resetAll();
        fire(o, {o, pet}, {});
        EXPECT_EQ(pet->f_hp(), pvp ? 12100 : 100);
        // Life and maximum life rise by the same 12000, so a pet that was full stays full.
        EXPECT_EQ(pet->f_hp_max.v(), pvp ? 12100 : 100);
        EXPECT_EQ(pet->f_base_hit.v(), pvp ? 6 : 0);
        EXPECT_EQ(o->f_hp(), 100);
        EXPECT_EQ(o->f_mp(), pvp ? 96 : 100);
        EXPECT_EQ(fightLines().size(), pvp ? 2u : 0u);
    }
}

TEST_F(StartSkillTest, PoisonDodgeBuffIsSingleAndBothPay) {
    BaseRole* o = with({.name = "O", .mp = 300}, {{10504, 1}, {10504, 5}});
    BaseRole* m = with({.name = "M"}, {});
    fire(o, {o, m}, {});
    // Both copies pay 100, although one buff remains on each fighter.
    EXPECT_EQ(o->f_mp(), 100);
    for (BaseRole* r : {o, m}) {
        EXPECT_EQ(r->buffs.size(), 1u);
        // The buff that remains is the one of level 5, not that of the level 1 skill that came
        // first in the kit. The chance reported below is 15%, against 12% in the text of level 2.
        EXPECT_EQ(r->buffs[0]->lvl(), 5);
        EXPECT_EQ(r->buffs[0]->left_round(), 8);
    }
    EXPECT_EQ(fightLines().back(), proLine("O", 10504, "敌方发动毒精灵有15%概率落空"));
}

// ---- enemy side ---------------------------------------------------------------------

TEST_F(StartSkillTest, EnemySideAmounts) {
    BaseRole* player = with({.name = "P", .mp = 1000}, {});
    BaseRole* pet1 = with({.name = "Q", .mp = 1000}, {});
    BaseRole* pet2 = with({.name = "R", .mp = 100}, {});
    // The drain of 52 is tripled for rtype 1: this fighter loses 900, the two others 300 each.
    player->rtype = 1;
    const RoleList foes = {player, pet1, pet2};
    BaseRole* o = with({.name = "O", .mp = 1000}, {{52, 10}, {54, 2}, {53, 3}, {31003, 2}, {40, 3}, {401, 1}});
    fire(o, {o}, foes);
    EXPECT_EQ(player->f_mp(), 100);
    EXPECT_EQ(pet1->f_mp(), 700);
    // The drain does not stop at zero: 100 - 300 leaves -200.
    EXPECT_EQ(pet2->f_mp(), -200);
    for (BaseRole* e : foes) {
        EXPECT_EQ(e->f_crit_rate.v(), -100);
        EXPECT_EQ(e->f_base_hit.v(), -5);
        EXPECT_EQ(e->f_dex.v(), -1200);
        EXPECT_EQ(e->f_eqp_skill_miss.v(), -8);
        EXPECT_EQ(e->f_silence, 1);
        EXPECT_EQ(e->buffs.back()->left_round(), 15);
        // 401 shows in the return value: a cure of 100 restores 0.
        EXPECT_EQ(e->cure(100), 0);
    }
    EXPECT_EQ(fightLines(), (std::vector<std::string>{
                                proLine("O", 52, "敌方全体 -300气力(对玩家效果+200%)"),
                                proLine("O", 54, "敌方全体 -100暴击率"),
                                proLine("O", 53, "敌方全体 命中-5, 敏捷-1200"),
                                proLine("O", 31003, "敌方全体 -8精灵闪避"),
                                proLine("O", 40, "敌方全体攻击沉默"),
                                proLine("O", 401, "敌方全体禁止回复生命"),
                            }));
    // A second frog skill on the same side: the alert only, and it still pays.
    BaseRole* o2 = with({.name = "O2", .mp = 1000}, {{53, 3}, {51, 1}});
    Log::resetAll();
    fire(o2, {o2}, foes);
    EXPECT_EQ(player->f_dex.v(), -1200);
    // The refused 53 still costs 30 and 51 costs 40, so 1000 becomes 930.
    EXPECT_EQ(o2->f_mp(), 930);
    // 53 writes the alert in place of its report line, whereas 313 writes the report and then the
    // alert.
    EXPECT_EQ(fightLines(), (std::vector<std::string>{kNoStack, proLine("O2", 51, "敌方全体 -1400攻击")}));
}

TEST_F(StartSkillTest, DexterityBuffStacksThreeTimesForSevenTurns) {
    BaseRole* x = with({.name = "X", .team = -1, .dex = 5000}, {});
    for (int i = 0; i < 4; ++i) {
        BaseRole* o = with({.name = "O", .mp = 100}, {{10112, 2}});
        Log::resetAll();
        fire(o, {o}, {x});
        EXPECT_EQ(fightLines().back(), proLine("O", 10112, "降低敌方全体敏捷-600"));
        // The first three casts write their report alone. The fourth adds the alert in front of
        // it, so the report is the last line in every round.
        EXPECT_EQ(fightLines().size(), i < 3 ? 1u : 2u);
    }
    // Level 2 takes 600 a time, and three stacks make 1800. The fourth cast adds no further buff.
    EXPECT_EQ(x->f_dex.v(), 5000 - 1800);
    EXPECT_EQ(x->buffs.size(), 3u);
    // The three buffs were put on before any turn passed, so they run out together: the cut still
    // holds after the seventh preFight and is gone after the eighth.
    for (int t = 0; t < 7; ++t) x->preFight();
    EXPECT_EQ(x->f_dex.v(), 5000 - 1800);
    x->preFight();
    EXPECT_EQ(x->f_dex.v(), 5000);
}

TEST_F(StartSkillTest, ManaBanStopsManaHealing) {
    BaseRole* x = with({.name = "X", .team = -1, .mp = 10}, {});
    // Makes room for a heal. With the maximum left at 10 the fighter would be full, and a result
    // of 0 would prove nothing about the ban.
    x->f_mp_max.v(1000);
    BaseRole* o = with({.name = "O"}, {{402, 1}});
    fire(o, {o}, {x});
    EXPECT_EQ(x->cureMP(100), 0);
    EXPECT_EQ(fightLines().back(), proLine("O", 402, "敌方全体禁止回复气力"));
}

// ---- self and land ---------------------------------------------------------------------

TEST_F(StartSkillTest, SelfBoostAmounts) {
    BaseRole* o = with({.name = "O", .atk = 5000, .mp = 1000}, {{319, 15}, {512, 4}, {308, 5}});
    // Panel values are set apart from the fighting attack of 5000, because 308 works from the
    // panel.
    o->atk(1000);
    o->dex(2000);
    fire(o, {o}, {});
    EXPECT_EQ(o->f_base_hit.v(), 10);
    EXPECT_EQ(o->f_anti_sleep.v(), 12);
    // 25% of the panel attack of 1000 is taken from the fighting attack: 5000 - 250.
    EXPECT_EQ(o->f_atk.v(), 4750);
    // 1000 flat plus 30% of the panel dexterity of 2000: 1000 + 600.
    EXPECT_EQ(o->f_atk2.v(), 1600);
    // Of the three skills just 512 takes mana, 100 in all.
    EXPECT_EQ(o->f_mp(), 900);
    EXPECT_EQ(fightLines(), (std::vector<std::string>{proLine("O", 319, "基础命中+10"),
                                                       proLine("O", 512, " 昏睡精灵闪避+12"),
                                                       proLine("O", 308, "自己-25%攻击力, 最终伤害+1600")}));
}

TEST_F(StartSkillTest, PoisonLandAttackByDefence) {
    for (bool land : {false, true}) {
        BaseRole* o = with({.name = "O", .atk = 100, .mp = 300}, {{10501, 2}, {10501, 2}});
        o->def(5000);
        if (land) o->buff_state_count[CSkill::MAP_BTAG_POISONLAND_1] = 1;
        Log::resetAll();
        fire(o, {o}, {});
        // 80 attack for each 100 points of panel defence: 5000 / 100 * 80 = 4000, added once
        // although the skill is there twice.
        EXPECT_EQ(o->f_atk.v(), land ? 4100 : 100);
        // On the land both copies pay 100, the refused one too. Off the land neither pays.
        EXPECT_EQ(o->f_mp(), land ? 100 : 300);
        if (land) {
            EXPECT_EQ(fightLines(), (std::vector<std::string>{proLine("O", 10501, " 攻击 +4000"),
                                                               proLine("O", 10501, " 攻击 +4000"), kNoStack}));
        }
    }
    // Comes last because the stored level raises the rate from 80 to 110 and would change the
    // amounts checked above.
    ExtGlobal::setLowData("poi268441612", 2);
    EXPECT_EQ(std::dynamic_pointer_cast<SR_PoisonLand_Atk>(VSkillData::getInst(10501, 2))->value(), 110);
}

TEST_F(StartSkillTest, StartSkillTexts) {
    struct Row {
        int32_t id, lvl;
        bool boss;
        std::string des;
    };
    for (const Row& r : std::vector<Row>{
             {313, 10, false, "战斗中令我方全体提高3000攻击\n开局消耗20气力"},
             {317, 1, false, "战斗中令我方全体提高0\n开局消耗20气力"},
             {31002, 2, true, "技能说明"},
             {31001, 3, true, "战斗开始时,双份所有角色基础命中+3"},
             {711, 3, false, "战斗开始的时候, 全体宠物保底命中 + 3"},
             {712, 2, false, "战斗开始的时候, 全体宠物当前防御 +4000"},
             {10504, 2, false, "我方全体获得毒克星状态( 12%概率完全闪避毒精灵的攻击, 在乌鲁鲁山谷概率+20% )(不可叠加), 状态持续8回合"},
             {52, 10, false, "战斗中令全体敌方分别降低300气力(对玩家效果+200%)(唯一技能不叠加)\n开局消耗40气力"},
             {31003, 2, false, "战斗中令全体敌方分别降低8精灵闪避(唯一技能不叠加)\n开局消耗40气力"},
             {53, 3, false, "开局降低所有敌人5点基础命中, 1200点敏捷(唯一效果不叠加)\n开局消耗30气"},
             {10102, 5, false, "战斗中提高自己10%面板攻击, 降低敌方全体1500防御效果(最多可叠加3次, 尼斯海域效果+50%)\n开局消耗90气力"},
             {10112, 1, false, "战斗中全体敌方-300敏捷, 持续7回合(最多可叠加3次,尼斯海域效果+50%)\n开局消耗100气力"},
             {40, 3, false, "令对方沉默15回合"},
             {401, 1, false, "敌方全体禁止回血"},
             {402, 1, false, "敌方全体禁止回气"},
             {319, 15, false, "基础命中+15"},
             {512, 2, false, "战斗中+6昏睡精灵抗性(降低被昏睡精灵命中几率), \n开局消耗100气力"},
             {308, 5, false, "自身降低25%攻击(面板), +30%敏捷(面板)+1000 最终伤害"},
             {10501, 2, false, "(限定在乌鲁鲁山谷中有效)战斗开始时, 提高攻击力(每100点面板防御提高80点攻击)"},
             {10521, 1, false, "(限乌鲁鲁)宠物攻击提升1w,每件套装部+300暴击率\n宠物获得部分套装属性加成\n+攻击650%\n+防御216%\n+敏捷216%"},
             {10522, 1, false, "(限乌鲁鲁)宠物攻击30%附加毒攻击(每件套装部位+5%几率)\n根据套装攻击防御敏捷属性削弱敌人\n敌人-870%攻击\n敌人-870%防御\n敌人-650%敏捷"},
         }) {
        // The flag matters here because rows list positive levels, so the sign cannot choose the
        // factory as it does in with().
        auto s = r.boss ? VSkillData::getBossSkillInst(r.id, r.lvl) : VSkillData::getInst(r.id, r.lvl);
        EXPECT_EQ(s->des(), r.des) << r.id;
        EXPECT_EQ(s->triger_type, CSkill::TRIGER_TYPE_STEADY) << r.id;
    }
}

// ---- the suit skills of the poison land ---------------------------------------------------

// Suits 10116 (its effect is 10521) and 10117 (10522) and 1 (another suit).
WornSet suitSet() {
    // The pieces of the two suits are mixed over the slots, so a survey that took its neighbour's
    // piece would give a wrong sum.
    WornSet w;
    w[0] = WornPiece{.sub_type = 10117, .atk = 7, .def = 7, .dex = 7};
    w[1] = WornPiece{.sub_type = 10116, .atk = 100, .def = 300, .dex = 600};
    w[2] = WornPiece{.sub_type = 10116, .atk = 200, .def = 300, .dex = 0};
    w[5] = WornPiece{.sub_type = 10116, .atk = 300, .def = 0, .dex = 0};
    w[6] = WornPiece{.sub_type = 10116, .atk = 400, .def = 0, .dex = 0};
    w[7] = WornPiece{.sub_type = 10117, .atk = 1000, .def = 500, .dex = 200};
    return w;
}

TEST_F(StartSkillTest, SuitSurveyCountsOnlyTheSkillsSuit) {
    const SuitSums s = surveySuit(suitSet(), 10521);
    EXPECT_EQ(s.count, 4);
    // 100 + 200 + 300 + 400 from the four pieces of 10116. The 7 and the 1000 of the other suit
    // stay out.
    EXPECT_EQ(s.atk, 1000);
    EXPECT_EQ(s.def, 600);
    EXPECT_EQ(s.dex, 600);
    const SuitSums t = surveySuit(suitSet(), 10522);
    EXPECT_EQ(t.count, 2);
    EXPECT_EQ(t.atk, 1007);
    EXPECT_EQ(surveySuit(WornSet{}, 10521).count, 0);
}

TEST_F(StartSkillTest, PetsShareThePlayersSuitOnThePoisonLand) {
    auto player = std::make_shared<Player>(rt::Value::object({}));
    // The suit skill works for the global player, so the Player object must be registered there
    // before it fires.
    Global::player = player;
    made_.push_back(player);
    player->nickname = "P";
    auto pet = keep(std::make_shared<Pet>());
    auto other = with({.name = "M"}, {});
    player->f_mp(100);
    // Zeroes what the new objects may bring along, so the checks below read the bonus itself.
    player->f_atk.v(0);
    pet->f_atk.v(0);
    pet->f_crit_rate.v(0);
    pet->f_dex.v(0);
    pet->f_def.v(0);
    player->addSkill(VSkillData::getInst(10521, 1));
    const RoleList own = {player.get(), pet, other};
    // Off the land: nothing, no mana.
    fire(player.get(), own, {});
    EXPECT_EQ(pet->f_atk.v(), 0);
    EXPECT_EQ(player->f_mp(), 100);
    player->buff_state_count[CSkill::MAP_BTAG_POISONLAND_1] = 1;
    // Nothing worn: still 10000 attack.
    fire(player.get(), own, {});
    EXPECT_EQ(pet->f_atk.v(), 10000);
    EXPECT_EQ(player->f_mp(), 80);
    // Marked now: the second time costs nothing and changes nothing.
    fire(player.get(), own, {});
    EXPECT_EQ(pet->f_atk.v(), 10000);
    EXPECT_EQ(player->f_mp(), 80);
    // Four pieces worn: 650 % of 1000 attack, 650/3 % of 600 dexterity and defence.
    WornEquipment::source([] { return suitSet(); });
    // The mark is kept under the skill id. Without the erase the next call would be refused like
    // the one before.
    player->buff_state_count.erase(10521);
    fire(player.get(), own, {});
    // 10000 are left from the earlier call. This one adds 10000 flat, 6500 as 650% of the suit's
    // 1000 attack, and 4000 more with the four pieces worn.
    EXPECT_EQ(pet->f_atk.v(), 10000 + 10000 + 4000 + 6500);
    // 600 * 650 / 3 / 100 = 1300. The skill text shows a rounded-down 216%, which would give 1296,
    // so the amount must not be computed from the shown figure.
    EXPECT_EQ(pet->f_dex.v(), 1300);
    EXPECT_EQ(pet->f_def.v(), 1300);
    // 300 for each of the four pieces.
    EXPECT_EQ(pet->f_crit_rate.v(), 1200);
    EXPECT_EQ(player->f_atk.v(), 0);
    EXPECT_EQ(other->f_atk.v(), 0);
    // Owned by a pet: false, no mana.
    pet->buff_state_count[CSkill::MAP_BTAG_POISONLAND_1] = 1;
    pet->f_mp(100);
    pet->addSkill(VSkillData::getInst(10521, 1));
    fire(pet, own, {});
    EXPECT_EQ(pet->f_mp(), 100);
    // Age-effect levels.
    ExtGlobal::setLowData("poi268441614", 3);
    EXPECT_EQ(std::dynamic_pointer_cast<SR_Poi_Dmg>(VSkillData::getInst(10521, 1))->value(), 800);
}

TEST_F(StartSkillTest, PoisonSuitWeakensTheEnemiesAndPoisonsOnHits) {
    auto player = std::make_shared<Player>(rt::Value::object({}));
    Global::player = player;
    made_.push_back(player);
    player->nickname = "P";
    BaseRole* mate = with({.name = "M"}, {});
    BaseRole* x = with({.name = "X", .team = -1, .hp = 100000, .atk = 100, .def = 100000, .dex = 100}, {});
    BaseRole* y = with({.name = "Y", .team = -1, .hp = 100000, .atk = 100000, .def = 100, .dex = 100000}, {});
    player->f_mp(300);
    player->addSkill(VSkillData::getInst(10522, 1));
    player->addSkill(VSkillData::getInst(10522, 1));
    player->buff_state_count[CSkill::MAP_BTAG_POISONLAND_1] = 1;
    WornEquipment::source([] {
        WornSet w;
        w[3] = WornPiece{.sub_type = 10117, .atk = 1000, .def = 500, .dex = 200};
        return w;
    });
    Log::resetAll();
    fire(player.get(), {player.get(), mate}, {x, y});
    EXPECT_EQ(player->f_mp(), 200);  // the second is refused and pays nothing
    EXPECT_EQ(fightLines(), (std::vector<std::string>{kNoStack}));
    // One piece is worn: 870% of its 1000 attack is 8700. Attack may go below zero here, and so
    // may dexterity two lines on, while defence may not.
    EXPECT_EQ(x->f_atk.v(), 100 - 8700);
    // 870% of the suit's 500 defence is 4350. Dexterity uses its own rate: 650% of 200 is 1300.
    EXPECT_EQ(x->f_def.v(), 100000 - 4350);
    EXPECT_EQ(x->f_dex.v(), 100 - 1300);
    EXPECT_EQ(y->f_def.v(), 0);  // defence stops at 0
    EXPECT_EQ(y->f_dex.v(), 100000 - 1300);
    EXPECT_EQ(mate->buffs.size(), 1u);
    auto s = std::dynamic_pointer_cast<SBD_Passive_POi>(player->skill_lazy[0]);
    ASSERT_NE(s, nullptr);
    // One worn piece adds 5 to the base chance of 30%, which gives the limit of 35 used below.
    EXPECT_EQ(s->_rate_add.v(), 5);
    // A hit of a mate: poisoned when 100 r <= 35.
    struct Row {
        double draw;
        int32_t flags;
        bool poisoned;
    };
    // The limit itself counts as a hit: 0.35 poisons and 0.3501 does not. The third row has flag 1
    // unset, so no poison follows, whatever its draw.
    for (Row r : {Row{0.35, 1, true}, Row{0.3501, 1, false}, Row{0.0, 0, false}}) {
        // The buff list and the count by type are both emptied, so poison from the row before
        // cannot pass for a result of this one.
        x->buffs.clear();
        x->buff_state_count.erase(CSkill::TYPE_POISON);
        if (r.flags & 1) rt::scriptRandom({r.draw});
        // The damage of 500 comes back unchanged: the buff adds poison and leaves the hit as it
        // is. The attacker is the mate, which shows that the buff works for others than the
        // player.
        EXPECT_EQ(mate->walkBuffAft(CSkill::BUFF_TRIGER_FROM, mate, x, {mate}, {x}, 500, r.flags), 500);
        EXPECT_EQ(x->checkBuffType(CSkill::TYPE_POISON) > 0, r.poisoned) << r.draw;
        if (r.poisoned) {
            EXPECT_EQ(x->buffs[0]->lvl(), 5);
            EXPECT_EQ(x->buffs[0]->left_round(), 3);
        }
    }
    // Not the player: refused.
    auto m2 = with({.name = "N", .mp = 300}, {{10522, 1}});
    // Land mark and mana are both given, so the refusal comes from the owner not being the player.
    m2->buff_state_count[CSkill::MAP_BTAG_POISONLAND_1] = 1;
    fire(m2, {m2}, {x});
    EXPECT_EQ(m2->f_mp(), 300);
}

}  // namespace
}  // namespace tw::test
