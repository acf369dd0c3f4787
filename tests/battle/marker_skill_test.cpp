// The marker skills (TSNor) and the third pet's stand-by skill (SDontFight,
// id 403): registry entries, filing, texts, and the stand-by in battle.
#include <optional>

#include "App.h"
#include "battle_support.h"
#include "kit/core/managers/LangManager.h"
#include "mod/conf/CSkill.h"
#include "mod/skill/SDontFight.h"
#include "mod/skill/TSNor.h"

namespace tw::test {
namespace {

class MarkerSkillTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        VSkillData::init();
    }
};

const std::vector<int32_t> kMarkerIds = {2001,  6102,  6105,  6106,  6107,  6108,  6109,  6110, 6111,
                                         6112,  10101, 10111, 10113, 10114, 10115, 10116, 11011};

// The attacks a fighter made in the battle log.
size_t attacksBy(const std::string& name) {
    size_t n = 0;
    const std::string hit = "<font color=\"#33ccff\">" + name + "</font> 攻击对 ";
    const std::string dodged = "<font color=\"#33ccff\">" + name + "</font>的攻击";
    for (const std::string& l : fightLines())
        if (l.rfind(hit, 0) == 0 || l.find(dodged) != std::string::npos) ++n;
    return n;
}

TEST_F(MarkerSkillTest, RegistryMakesThemWithTheirTriggerTypes) {
    for (int32_t id : kMarkerIds) {
        SCOPED_TRACE(id);
        EXPECT_EQ(VSkillData::classState(id), VSkillData::ClassState::Built);
        auto s = VSkillData::getInst(id, 2);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->className(), "TSNor");
        EXPECT_NE(dynamic_cast<TSNor*>(s.get()), nullptr);
        EXPECT_EQ(s->type, id);
        EXPECT_EQ(s->lvl(), 2);
        EXPECT_EQ(s->triger_type, CSkill::TRIGER_TYPE_NO);
        EXPECT_EQ(s->name(), CSkill::getName(id));
        s->shutdown(nullptr);
    }
    EXPECT_EQ(VSkillData::classState(403), VSkillData::ClassState::Built);
    auto d = VSkillData::getInst(403, 1);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->className(), "SDontFight");
    EXPECT_EQ(d->triger_type, CSkill::TRIGER_TYPE_STEADY);
    EXPECT_EQ(d->cost(), 0);
    EXPECT_EQ(d->triger_rate, 100);
    EXPECT_EQ(d->name(), "禁止攻击");
    // Marker skills are not limited by the trigger-type cap (256 AND 254 is 0);
    // the stand-by skill is (16).
    EXPECT_EQ(VSkillData::getRoleSkill(10114, 60, 60)->lvl(), 60);
    EXPECT_EQ(VSkillData::getRoleSkill(403, 60, 60)->lvl(), 45);
    // A class not built yet keeps raising the error.
    VSkillData::registerUnbuilt(99401, "SPlanted");
    EXPECT_EQ(VSkillData::classState(99401), VSkillData::ClassState::NotBuilt);
    EXPECT_THROW(VSkillData::getInst(99401, 1), SkillClassNotBuilt);
    VSkillData::init();
}

TEST_F(MarkerSkillTest, AFreshInstanceAfterThePool) {
    // A released instance comes back with the class's defaults.
    auto d = VSkillData::getInst(403, 1);
    SDontFight* first = static_cast<SDontFight*>(d.get());
    d->triger_rate = 5;
    d->cost(7);
    d->shutdown(nullptr);
    d.reset();
    auto again = VSkillData::getInst(403, 2);
    EXPECT_EQ(again.get(), first);
    EXPECT_EQ(again->triger_rate, 100);
    EXPECT_EQ(again->cost(), 0);
    EXPECT_EQ(again->lvl(), 2);
}

TEST_F(MarkerSkillTest, AddSkillFilesMarkersAsPassiveAndTheStandByAsTriggered) {
    auto r = fighter({});
    auto m = VSkillData::getInst(10101, 1);
    auto d = VSkillData::getInst(403, 1);
    r->addSkill(m);
    r->addSkill(d);
    ASSERT_EQ(r->skills_nor.size(), 1u);
    EXPECT_EQ(r->skills_nor[0].get(), m.get());
    ASSERT_EQ(r->skill_lazy.size(), 1u);
    EXPECT_EQ(r->skill_lazy[0].get(), d.get());
    EXPECT_TRUE(r->skill_arr.empty());
    EXPECT_EQ(r->skill_arr_max_rate(), 100);
    // Adding runs no apply2: the owner is not disabled outside a fight.
    EXPECT_EQ(r->f_disabled, 0);
    r->removeSkill(m);
    r->removeSkill(d);
    EXPECT_TRUE(r->skills_nor.empty());
    EXPECT_TRUE(r->skill_lazy.empty());
}

TEST_F(MarkerSkillTest, GetDesTable) {
    struct Case {
        int32_t id;
        int32_t lvl;
        std::optional<std::string> text;
    };
    const std::string stone = "格雷顿图腾祭献这个格雷顿石, ";
    const std::vector<Case> cases = {
        {2001, 1, " 材料幻化石图纸, 可以找图纸商人兑换其他幻化石图纸"},
        {6102, 1, stone + "制作木珠子可返还部分材料木2"},
        {6105, 1, stone + "格雷顿秘境战斗获得攻击加成"},
        {6106, 1, stone + "格雷顿秘境战斗获得保底命中加成"},
        {6107, 1, stone + "格雷顿秘境挂机额外概率掉落格雷顿石"},
        {6108, 1, stone + "格雷顿秘境战斗获得暴击概率加成"},
        {6109, 1, stone + "格雷顿秘境战斗获得生命恢复(每回合)加成"},
        {6110, 1, stone + "角色获得幸运加成"},
        {6111, 1, stone + "全体出战宠物获得防御加成"},
        {6112, 5, stone + "全体出战宠物获得生命恢复(每回合)加成"},
        {10101, 1, "凯瑟琳庄园宠物训练师教导的基础技巧, 是后续其他高级技能的必要条件"},
        {10111, 1, "威尼克斯基础吟唱技巧, 是后续其他高级技能的必要条件"},
        {10113, 1, "宠物伐木时, 忠诚消耗降低3% (多个技能不叠加)"},
        {10113, 4, "宠物伐木时, 忠诚消耗降低12% (多个技能不叠加)"},
        {10114, 3, "宠物伐木产量增加30% (多个技能不叠加)"},
        {10114, 0, "宠物伐木产量增加0% (多个技能不叠加)"},
        {10114, -2, "宠物伐木产量增加-20% (多个技能不叠加)"},
        {10114, 2147483647, "宠物伐木产量增加21474836470% (多个技能不叠加)"},
        {11011, 1,
         "布满符纹力量的指环, 镶嵌到精灵图腾上, 可以获得装备附加属性加成, 少数额外带有套装效果 (请勿回炉)"},
        {10115, 1, std::nullopt},
        {10116, 9, std::nullopt},
        {403, 1, std::nullopt},
        {6101, 1, std::nullopt},
        {0, 0, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.id) + " at " + std::to_string(c.lvl));
        EXPECT_EQ(TSNor::getDes(c.id, c.lvl), c.text);
    }
}

TEST_F(MarkerSkillTest, DesShowsTheTextOrTheName) {
    EXPECT_EQ(VSkillData::getInst(10115, 1)->des(), "采集耐力");
    EXPECT_EQ(VSkillData::getInst(10116, 4)->des(), "采集强化");
    EXPECT_EQ(VSkillData::getInst(10114, 3)->des(), "宠物伐木产量增加30% (多个技能不叠加)");
    EXPECT_EQ(VSkillData::getInst(10113, 2)->des(), "宠物伐木时, 忠诚消耗降低6% (多个技能不叠加)");
    EXPECT_EQ(VSkillData::getInst(2001, 1)->des(), " 材料幻化石图纸, 可以找图纸商人兑换其他幻化石图纸");
    // The level is read when the text is asked for.
    auto s = VSkillData::getInst(10114, 1);
    s->lvl(5);
    EXPECT_EQ(s->des(), "宠物伐木产量增加50% (多个技能不叠加)");
    // Readable by name too.
    EXPECT_EQ(s->getProperty("des").toString(), "宠物伐木产量增加50% (多个技能不叠加)");
}

TEST_F(MarkerSkillTest, StandByDesGoesThroughTheLanguageManager) {
    auto d = VSkillData::getInst(403, 1);
    const std::shared_ptr<LangManager> saved = App::lang;
    App::lang = nullptr;
    EXPECT_EQ(d->des(), "不攻击");
    App::lang = std::make_shared<LangManager>();
    EXPECT_EQ(d->des(), "不攻击");  // an empty table shows the key
    App::lang->setData(rt::Value::object({{"不攻击", "待命 (不攻击)"}}));
    EXPECT_EQ(d->des(), "待命 (不攻击)");
    App::lang = saved;
}

TEST_F(MarkerSkillTest, StandByApply2CountsTheOwnersSide) {
    auto owner = fighter({.name = "Q"});
    auto other = fighter({.name = "O"});
    auto third = fighter({.name = "T"});
    auto d = VSkillData::getInst(403, 1);
    const RoleList none;
    const RoleList alone{owner.get()};
    const RoleList pair{owner.get(), other.get()};
    const RoleList three{owner.get(), other.get(), third.get()};
    EXPECT_TRUE(d->apply2(owner.get(), nullptr, nullptr, nullptr, nullptr));
    EXPECT_TRUE(d->apply2(owner.get(), nullptr, &none, &three, &three));
    EXPECT_TRUE(d->apply2(owner.get(), nullptr, &alone, &three, &three));
    EXPECT_EQ(owner->f_disabled, 0);  // the other lists do not count
    EXPECT_TRUE(d->apply2(owner.get(), nullptr, &pair, &alone, &alone));
    EXPECT_EQ(owner->f_disabled, 1);
    EXPECT_TRUE(d->apply2(owner.get(), nullptr, &three, nullptr, nullptr));
    EXPECT_EQ(owner->f_disabled, 2);
}

// The pet with skill 403 (Q, the fastest) beside the player (P): Q never
// acts in the whole fight; alone on its side (against two enemies) it acts.
// readyFight clears f_disabled, so each fight decides afresh: a second fight
// beside P leaves it at 1 (not 2), a fight alone after that at 0.
TEST_F(MarkerSkillTest, StandByPetSitsOutEveryFightBesideOthersAndFightsAlone) {
    auto p = fighter({.name = "P", .team = 1, .hp = 1000000, .atk = 300, .dex = 100});
    auto q = fighter({.name = "Q", .team = 1, .hp = 1000000, .atk = 300, .dex = 1000});
    auto standBy = VSkillData::getInst(403, 1);
    q->addSkill(standBy);
    ASSERT_EQ(q->skill_lazy.size(), 1u);

    struct Result {
        int32_t disabled;
        size_t byQ;
        size_t byP;
        int32_t flag;
    };
    auto fight = [&](const RoleList& teamA) {
        Log::resetAll();
        auto b1 = fighter({.name = "B1", .team = -1, .hp = 1000000, .dex = 10});
        auto b2 = fighter({.name = "B2", .team = -1, .hp = 1000000, .dex = 20});
        std::optional<int32_t> flag;
        Fight::start(teamA, {b1.get(), b2.get()},
                     [&](int32_t f, const IValue&, int32_t, int32_t, const std::vector<int32_t>&, int32_t) {
                         flag = f;
                     },
                     {}, 3);
        const int32_t disabledAtStart = q->f_disabled;
        int steps = 0;
        while (!flag && steps < 100) {
            Fight::update();
            ++steps;
            EXPECT_EQ(q->f_disabled, disabledAtStart);
        }
        return Result{disabledAtStart, attacksBy("Q"), attacksBy("P"), flag.value_or(0)};
    };

    Result beside = fight({p.get(), q.get()});
    EXPECT_EQ(beside.disabled, 1);
    EXPECT_EQ(beside.byQ, 0u);
    // Three full rounds and the first action of round 4 (Q's turn, lost):
    // P attacks once a round.
    EXPECT_EQ(beside.byP, 3u);
    EXPECT_EQ(beside.flag, -1);  // the round limit

    Result again = fight({q.get(), p.get()});
    EXPECT_EQ(again.disabled, 1);
    EXPECT_EQ(again.byQ, 0u);

    Result alone = fight({q.get()});
    EXPECT_EQ(alone.disabled, 0);
    EXPECT_EQ(alone.byQ, 4u);  // rounds 1 to 3 and the first action of round 4
    EXPECT_EQ(q->f_disabled, 0);

    Result besideAgain = fight({p.get(), q.get()});
    EXPECT_EQ(besideAgain.disabled, 1);
    EXPECT_EQ(besideAgain.byQ, 0u);
}

// On team B the same rule holds: the monster with 403 beside another one never
// attacks, and its upkeep still runs.
TEST_F(MarkerSkillTest, StandByOnTheEnemySide) {
    auto p = fighter({.name = "P", .team = 1, .hp = 1000000, .dex = 10});
    auto e1 = fighter({.name = "E1", .team = -1, .hp = 1000000, .atk = 300, .dex = 1000});
    auto e2 = fighter({.name = "E2", .team = -1, .hp = 1000000, .atk = 300, .dex = 100});
    e1->addSkill(VSkillData::getInst(403, 1));
    e1->f_hpr.v(5);
    std::optional<int32_t> flag;
    Fight::start({p.get()}, {e1.get(), e2.get()},
                 [&](int32_t f, const IValue&, int32_t, int32_t, const std::vector<int32_t>&, int32_t) { flag = f; },
                 {}, 2);
    EXPECT_EQ(e1->f_disabled, 1);
    e1->f_hp(999000);
    Fight::update();  // E1 first by dexterity: upkeep only
    EXPECT_EQ(e1->f_hp(), 999005);
    while (!flag) Fight::update();
    EXPECT_EQ(attacksBy("E1"), 0u);
    EXPECT_EQ(attacksBy("E2"), 2u);
}

// The same fight with the stand-by pet from the same seed is the same battle.
TEST_F(MarkerSkillTest, FightsWithTheStandByPetAreDeterministicForASeed) {
    auto run = [](uint64_t seed) {
        Log::resetAll();
        auto p = fighter({.name = "P", .team = 1, .hp = 5000, .atk = 800, .def = 100, .dex = 300});
        auto q = fighter({.name = "Q", .team = 1, .hp = 5000, .atk = 800, .def = 100, .dex = 400});
        auto m = fighter({.name = "M", .team = 1, .hp = 5000, .atk = 800, .def = 100, .dex = 200});
        q->addSkill(VSkillData::getInst(403, 1));
        m->addSkill(VSkillData::getInst(10114, 3));
        auto b1 = fighter({.name = "B1", .team = -1, .hp = 6000, .atk = 900, .def = 100, .dex = 350});
        auto b2 = fighter({.name = "B2", .team = -1, .hp = 6000, .atk = 900, .def = 100, .dex = 250});
        rt::seedRandom(seed);
        std::optional<int32_t> flag;
        int32_t tick = 0;
        Fight::start({p.get(), q.get(), m.get()}, {b1.get(), b2.get()},
                     [&](int32_t f, const IValue&, int32_t, int32_t t, const std::vector<int32_t>&, int32_t) {
                         flag = f;
                         tick = t;
                     },
                     {}, 100);
        while (!flag) Fight::update();
        EXPECT_EQ(attacksBy("Q"), 0u);
        std::vector<std::string> out = fightLines();
        out.push_back(std::to_string(*flag) + "/" + std::to_string(tick) + "/" +
                      std::to_string(rt::randomDrawCount()));
        return out;
    };
    auto first = run(4242);
    EXPECT_EQ(run(4242), first);
    EXPECT_GT(first.size(), 1u);
}

}  // namespace
}  // namespace tw::test
