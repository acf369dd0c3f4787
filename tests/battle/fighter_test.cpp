// The fighter: fight copies, damage and healing, readying, upkeep, skill
// lists and the roll, triggers, buffs and their counts, guards.
#include "battle_support.h"
#include "mod/base/VBuffData.h"
#include "mod/base/VSkillBuffData.h"
#include "mod/skill/BAttr.h"
#include "mod/skill/CSkillCommon.h"

namespace tw::test {
namespace {

// The tests build fighters through the shared battle fixture, drive them by direct calls and check
// fields, return values, bound handlers and fight lines. Random draws are scripted with
// rt::scriptRandom, so a test must list them in the order in which the code under test takes them.
// Two helper types stand in for real skills and skill-buffs and record how they are called.
// Several checks rest on state left by earlier steps in the same test, so the order of statements
// matters. Buff effects show up in three places that are checked side by side: the buff list, the
// map by kind and the count by kind.
class FighterTest : public BattleTest {};

// A skill whose hooks are counted; its apply2 answer is chosen.
struct ProbeSkill : VSkillData {
    explicit ProbeSkill(const rt::Value& data) : VSkillData(data) {}
    ProbeSkill() = default;
    int apply2Calls = 0;
    int shutdowns = 0;
    int readies = 0;
    // Returned by apply2; false means that the skill did not act, and the fighter then takes no
    // mana for it.
    bool answer = true;
    // The base version is not called, so a probe has no effect of its own on the fight. The other
    // two hooks do pass on to the base, which keeps its ordinary handling in play.
    bool apply2(BaseRole*, BaseRole*, const RoleList*, const RoleList*, const RoleList*) override {
        ++apply2Calls;
        return answer;
    }
    void shutdown(BaseRole* r) override {
        ++shutdowns;
        VSkillData::shutdown(r);
    }
    void setReady(BaseRole* r, bool v) override {
        ++readies;
        VSkillData::setReady(r, v);
    }
};

// The level is fixed at 1, so a test that needs level 0 has to set it afterwards. The id goes into
// "type"; tests that hold several probes at once give each its own.
std::shared_ptr<ProbeSkill> probe(int32_t trigerType, int32_t rate, int32_t cost = 0, int32_t id = 900) {
    return std::make_shared<ProbeSkill>(rt::Value::object(
        {{"triger_type", trigerType}, {"triger_rate", rate}, {"lvl", 1}, {"cost", cost}, {"type", id}}));
}

// A skill-buff that records the hooks it is passed through.
struct HookBuff : VSkillBuffData {
    // The hook number under which walkBuffAft finds this buff; it can be changed per object.
    int32_t hook = 2;
    int32_t add = 0;
    std::vector<int32_t> seen;
    int32_t btriger_type() const override { return hook; }
    // Adds to the damage it is handed, so the result of a walk tells which buffs took part, while
    // seen keeps the incoming value.
    int32_t afterFight(BaseRole*, BaseRole*, const RoleList&, const RoleList&, int32_t hurt, int32_t) override {
        seen.push_back(hurt);
        return hurt + add;
    }
};

TEST_F(FighterTest, FreshFighterAndLevelSetter) {
    auto r = fighter({});
    EXPECT_EQ(r->lvl(), 2);
    EXPECT_EQ(r->f_crit_size.v(), 1);
    EXPECT_EQ(r->lvl_text(), "Lv. 2");
    EXPECT_NE(r->skill_common, nullptr);
    // With no skill added the total is already 100, which is the plain attack's own share of the
    // roll.
    EXPECT_EQ(r->skill_arr_max_rate(), 100);
    EXPECT_DOUBLE_EQ(r->f_hp_percent, 0.5);

    std::vector<std::string> seen;
    auto h1 = rt::Handler::fn([&](rt::Value v) { seen.push_back("lvl=" + v.toString()); });
    auto h2 = rt::Handler::fn([&](rt::Value v) { seen.push_back("text=" + v.toString()); });
    DgBindingUtils::bindSetter(h1, r.get(), "lvl");
    DgBindingUtils::bindSetter(h2, r.get(), "lvl_text");
    // Drops whatever binding itself may have reported, so that only the calls below are recorded.
    seen.clear();
    // 0, 141 and -5 are refused as out of range, and 2 is the present level; none of the four may
    // reach a handler.
    for (int32_t n : {0, 2, 141, -5}) r->lvl(n);
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(r->lvl(), 2);
    r->lvl(140);
    EXPECT_EQ(seen, (std::vector<std::string>{"lvl=140", "text=Lv. 140"}));
    // The handlers hold references to locals that are destroyed before r, so they are unbound
    // while those locals still exist.
    DgBindingUtils::unbindSetter(h1, r.get(), "lvl");
    DgBindingUtils::unbindSetter(h2, r.get(), "lvl_text");
}

TEST_F(FighterTest, DamageEqualToHpLeavesTheFighterAliveAtZero) {
    auto r = fighter({.hp = 100});
    int notices = 0;
    auto h = rt::Handler::fn([&](rt::Value) { ++notices; });
    DgBindingUtils::bindSetter(h, r.get(), "f_hp");
    notices = 0;
    // 100 - 100 leaves 0 hp without setting f_die: the damage must exceed the remaining hp to
    // kill, as the 1 point against 0 hp does further down.
    r->fHurtHp(100);
    EXPECT_EQ(r->f_hp(), 0);
    EXPECT_FALSE(r->f_die);
    r->fHurtHp(0);  // announced even without a change
    EXPECT_EQ(notices, 2);
    r->fHurtHp(1);
    EXPECT_TRUE(r->f_die);
    EXPECT_EQ(r->f_hp(), 0);
    DgBindingUtils::unbindSetter(h, r.get(), "f_hp");

    r->f_mp_max.v(10);
    r->f_mp(5);
    // 5 - 9 would be -4; mana stops at 0.
    r->fHurtMp(9);
    EXPECT_EQ(r->f_mp(), 0);
}

TEST_F(FighterTest, HealingRules) {
    auto r = fighter({.hp = 100});
    r->f_hp(99);
    r->changeBuffState(1, 1);  // poisoned
    EXPECT_EQ(r->cure(1), 0);  // 1 >> 1 = 0
    EXPECT_EQ(r->f_hp(), 99);
    // The return value is the amount really restored: poison halves 7 to 3, then the gap from 99
    // to 100 cuts that to 1.
    EXPECT_EQ(r->cure(7), 1);  // 3 asked, 1 missing
    r->f_hp(50);
    EXPECT_EQ(r->cure(7), 3);
    EXPECT_EQ(r->f_hp(), 53);
    r->changeBuffState(1, -1);
    // With the poison count back at 0 nothing is halved, and 100 - 53 = 47 is the whole gap.
    EXPECT_EQ(r->cure(1000), 47);
    EXPECT_EQ(r->cure(5), 0);  // already full
    r->f_hp(10);
    r->changeBuffState(401, 1);
    EXPECT_EQ(r->cure(50), 0);  // cure ban
    EXPECT_EQ(r->f_hp(), 10);

    r->f_mp_max.v(10);
    // Mana is put above its maximum on purpose: the cure must give 0 and must not trim the excess
    // either.
    r->f_mp(12);
    EXPECT_EQ(r->cureMP(5), 0);  // above max
    EXPECT_EQ(r->f_mp(), 12);
    r->f_mp(4);
    r->changeBuffState(1, 1);    // poison does not halve mana
    EXPECT_EQ(r->cureMP(3), 3);
    // Mana stands at 7 after the cure before, so only 3 of the 30 fit under the maximum of 10.
    EXPECT_EQ(r->cureMP(30), 3);
    r->changeBuffState(402, 1);
    // Emptying the mana makes room for a cure, so the 0 that follows can only come from state 402.
    r->f_mp(0);
    EXPECT_EQ(r->cureMP(3), 0);
}

TEST_F(FighterTest, AddFightAndAttributeCodes) {
    auto r = fighter({.hp = 100, .atk = 10, .def = 10, .dex = 10});
    // A null attribute record is accepted and changes nothing.
    r->addFight(nullptr, 1);
    EXPECT_EQ(r->f_hp(), 100);

    BaseAttr a;
    a.hp(50);
    a.mp(5);
    a.atk(7);
    a.def(-3);
    a.dex(2);
    a.crit_rate(4);
    a.crit_size(6);
    a.crit_def(8);
    a.hpr(3);
    a.mpr(1);
    r->f_hpr.v(1);
    // Health raises the current value and the maximum together, 100 + 50 = 150. The others add to
    // what is there: defence 10 - 3 = 7, crit size 1 + 6 = 7.
    r->addFight(&a, 1);
    EXPECT_EQ(r->f_hp(), 150);
    EXPECT_EQ(r->f_hp_max.v(), 150);
    EXPECT_EQ(r->f_mp(), 5);
    EXPECT_EQ(r->f_atk.v(), 17);
    EXPECT_EQ(r->f_def.v(), 7);
    EXPECT_EQ(r->f_crit_size.v(), 7);
    EXPECT_EQ(r->f_hpr.v(), 4);
    EXPECT_EQ(r->f_mpr.v(), 1);
    r->f_mpr.v(0);  // the taking away clamps at 0
    // A factor of -1 takes the same record away again. It is not an exact undo once a value has
    // been clamped: mana regeneration would be 0 - 1 and stays at 0.
    r->addFight(&a, -1);
    EXPECT_EQ(r->f_hp(), 100);
    EXPECT_EQ(r->f_atk.v(), 10);
    EXPECT_EQ(r->f_def.v(), 10);
    EXPECT_EQ(r->f_crit_def.v(), 0);
    EXPECT_EQ(r->f_hpr.v(), 1);
    EXPECT_EQ(r->f_mpr.v(), 0);

    r->addFightAttrByType(1, 20);
    EXPECT_EQ(r->f_hp(), 120);
    EXPECT_EQ(r->f_hp_max.v(), 120);
    r->addFightAttrByType(3, -50);  // floor 0
    EXPECT_EQ(r->f_atk.v(), 0);
    r->addFightAttrByType(6, 50);  // luck has no copy
    r->addFightAttrByType(12, 50);
    // These set the base attributes, not the fight copies, and prepare the percentage code 99
    // below.
    r->atk(200);
    r->def(100);
    r->dex(33);
    r->hp(1000);
    // Code 99 adds a percentage of the base attributes to the fight copies. Attack goes from 0 to
    // 0 + 200 x 10 / 100 = 20, defence from 10 to 20, and health from 120 to 120 + 100 = 220,
    // maximum included.
    r->addFightAttrByType(99, 10);
    EXPECT_EQ(r->f_atk.v(), 20);
    EXPECT_EQ(r->f_def.v(), 20);
    EXPECT_EQ(r->f_dex.v(), 13);  // int(10 x 33 / 100) = 3
    EXPECT_EQ(r->f_hp(), 220);
    EXPECT_EQ(r->f_hp_max.v(), 220);
}

TEST_F(FighterTest, SoulFields) {
    auto r = fighter({});
    // Three values are packed into one integer: 3 in the lowest bits, 5 from bit 10 and 7 from bit
    // 15. The second field is left empty and must read back as 0.
    r->soul0(3 + (7 << 15) + (5 << 10));
    EXPECT_EQ(r->soul(), (std::vector<int32_t>{3, 0, 5, 7}));
    EXPECT_EQ(r->soul_3(), 5);
    // The fight copy of the packed value is taken here, not when soul0 is set.
    r->readyFight();
    EXPECT_EQ(r->f_soul.v(), r->soul0());
}

TEST_F(FighterTest, ReadyFightResetsThePerFightStateButNotTheCounts) {
    auto r = fighter({.hp = 77});
    auto g = fighter({});
    r->f_die = true;
    r->f_disabled = r->f_round_disabled = r->f_state = r->f_chaos = r->f_sleep = r->f_silence = r->f_enmity = 3;
    r->f_anti_sleep.v(9);
    r->addBuff(VBuffData::getInst(2, 1));
    r->addPuppet(g.get());
    // Written straight into the count map, with no buff behind it, to show that readyFight does
    // not clear that map.
    r->buff_state_count[3001] = 1;
    r->readyFight();
    EXPECT_FALSE(r->f_die);
    EXPECT_TRUE(r->f_ground());
    EXPECT_TRUE(r->buffs.empty());
    EXPECT_TRUE(r->buffs_dic.empty());
    EXPECT_TRUE(r->f_puppets.empty());
    EXPECT_EQ(r->f_disabled + r->f_round_disabled + r->f_state + r->f_chaos + r->f_sleep + r->f_silence + r->f_enmity,
              0);
    EXPECT_EQ(r->f_anti_sleep.v(), 0);
    // Health still equals the fighter's 77 after the reset.
    EXPECT_EQ(r->f_hp(), 77);
    EXPECT_EQ(r->checkBuffType(3001), 1);
    EXPECT_EQ(r->checkBuffType(2), 1);  // readyFight leaves the counts to the preparation
}

TEST_F(FighterTest, UpkeepRemovesConsecutiveExpiredBuffsAndTheirKindEntries) {
    auto r = fighter({.hp = 1000});
    r->f_hpr.v(5);
    r->f_hp(900);
    auto p1 = VBuffData::getInst(1, 1);  // poison, 1 turn
    auto p2 = VBuffData::getInst(1, 2);
    auto chaos = VBuffData::getInst(2, 1);
    // Three turns let the chaos outlive both upkeeps, so that the test can tell expired buffs from
    // live ones.
    chaos->left_round(3);
    r->addBuff(p1);
    r->addBuff(p2);
    r->addBuff(chaos);
    EXPECT_EQ(r->checkBuffType(1), 2);
    r->preFight();  // both poisons tick (200 + 400), then regeneration (halved by poison)
    // Regeneration of 5 is halved to 2 while poison is counted, which gives 302.
    EXPECT_EQ(r->f_hp(), 900 - 600 + 2);
    EXPECT_EQ(p1->left_round(), 0);
    // The two poisons lie next to each other in the list; a removal that stepped over the
    // following entry would leave the second one behind.
    r->preFight();  // both expire in the same upkeep
    EXPECT_EQ(r->buffs.size(), 1u);
    EXPECT_EQ(r->checkBuffType(1), 0);
    // The expired kind leaves the kind map (a pooled poison may serve another
    // fighter already); the live chaos stays.
    EXPECT_EQ(r->buffs_dic.count(1), 0u);
    EXPECT_EQ(r->buffs_dic.at(2), chaos);
    // The poison count is already 0 when regeneration runs, so the full 5 is added, and expired
    // poisons do not tick again.
    EXPECT_EQ(r->f_hp(), 302 + 5);
}

TEST_F(FighterTest, SkillRollGivesTheFirstHundredToThePlainAttack) {
    auto r = fighter({.mp = 100});
    RoleList own{r.get()};
    EXPECT_EQ(r->getSkill(own, {}), &VSkillData::def());  // no rolled skills: no draw

    auto s = probe(2, 50, 20);
    r->addSkill(s);
    // 100 for the plain attack plus the skill's rate of 50.
    EXPECT_EQ(r->skill_arr_max_rate(), 150);
    // roll = int(r x 150): 99 -> plain, 100 and 149 -> the skill.
    rt::scriptRandom({99.5 / 150, 100.5 / 150, 149.5 / 150});
    EXPECT_EQ(r->getSkill(own, {}), &VSkillData::def());
    // The half added to each scripted roll keeps the truncated number clear of rounding errors at
    // the borders.
    EXPECT_EQ(r->getSkill(own, {}), s.get());
    EXPECT_EQ(r->getSkill(own, {}), s.get());
    // The skill costs 20, so a roll of 120, which lands on it, still ends in the plain attack.
    r->f_mp(10);  // too expensive: plain attack
    rt::scriptRandom({120.5 / 150});
    EXPECT_EQ(r->getSkill(own, {}), &VSkillData::def());
}

TEST_F(FighterTest, PausedSkillKeepsItsWeightUntilTheRateIsRecomputed) {
    auto r = fighter({.mp = 100});
    auto s1 = probe(2, 50, 0, 901);
    auto s2 = probe(2, 50, 0, 902);
    r->addSkill(s1);
    r->addSkill(s2);
    s1->pause(true);
    // Pausing does not touch the total: 100 + 50 + 50.
    EXPECT_EQ(r->skill_arr_max_rate(), 200);
    rt::scriptRandom({100.5 / 200, 149.5 / 200, 150.5 / 200, 199.5 / 200});
    // The walk passes over the paused s1, so s2 answers for 100 to 149. Rolls from 150 to 199 then
    // belong to no skill and fall back to the plain attack.
    EXPECT_EQ(r->getSkill({}, {}), s2.get());
    EXPECT_EQ(r->getSkill({}, {}), s2.get());
    EXPECT_EQ(r->getSkill({}, {}), &VSkillData::def());
    EXPECT_EQ(r->getSkill({}, {}), &VSkillData::def());
    r->flushSkillTrigerRate();
    EXPECT_EQ(r->skill_arr_max_rate(), 150);
    rt::scriptRandom({100.5 / 150, 149.5 / 150});
    EXPECT_EQ(r->getSkill({}, {}), s2.get());
    EXPECT_EQ(r->getSkill({}, {}), s2.get());
    // Removing with the scale set takes the scaled weight away.
    s2->triger_rate_scale = 2;
    // The scale counts only after this recomputation: 100 + 50 x 2 = 200. Removal then subtracts
    // the scaled 100 and puts the scale back to 1.
    r->flushSkillTrigerRate();
    EXPECT_EQ(r->skill_arr_max_rate(), 200);
    r->removeSkill(s2);
    EXPECT_EQ(r->skill_arr_max_rate(), 100);
    EXPECT_DOUBLE_EQ(s2->triger_rate_scale, 1.0);
}

TEST_F(FighterTest, CureSkillIsChosenOnlyForALowLivingAllyWhenAffordableAndNotBanned) {
    auto healer = fighter({.hp = 100, .mp = 10});
    auto ally = fighter({.hp = 100});
    // The rate is 0, so this kind of skill is not chosen by weight but by the state of the allies.
    auto cure = probe(4, 0, 10);
    healer->addSkill(cure);
    RoleList own{healer.get(), ally.get()};
    ally->f_hp(50);  // not below half
    EXPECT_EQ(healer->getSkill(own, {}), &VSkillData::def());
    ally->f_hp(49);
    EXPECT_EQ(healer->getSkill(own, {}), cure.get());
    // At 49 hp the ally would still qualify; being dead rules it out.
    ally->f_die = true;
    EXPECT_EQ(healer->getSkill(own, {}), &VSkillData::def());
    ally->f_die = false;
    // One point short of the cost of 10.
    healer->f_mp(9);
    EXPECT_EQ(healer->getSkill(own, {}), &VSkillData::def());
    healer->f_mp(10);
    healer->changeBuffState(401, 1);
    EXPECT_EQ(healer->getSkill(own, {}), &VSkillData::def());
    healer->changeBuffState(401, -1);
    healer->f_hp(10);  // the healer itself counts when it is in own
    ally->f_hp(100);
    EXPECT_EQ(healer->getSkill(own, {}), cure.get());
}

TEST_F(FighterTest, TriggeredSkillsFireByRateAndPayOnlyWhenTheyAct) {
    auto r = fighter({.mp = 50});
    auto always = probe(8, 100, 10, 903);
    auto never = probe(8, 0, 0, 904);
    auto other = probe(32, 100, 0, 905);
    r->addSkill(always);
    r->addSkill(never);
    r->addSkill(other);
    // The first draw goes to always, the second to never. The skill of type 32 does not match 8
    // and takes no draw, which leaves 0.0 for the next call.
    rt::scriptRandom({0.999999, 0.000001, 0.0});
    r->trigerLazySkill(nullptr, r->skill_lazy, nullptr, nullptr, nullptr, 8);
    EXPECT_EQ(always->apply2Calls, 1);
    EXPECT_EQ(never->apply2Calls, 0);
    EXPECT_EQ(other->apply2Calls, 0);
    EXPECT_EQ(r->f_mp(), 40);
    r->trigerLazySkill(nullptr, r->skill_lazy, nullptr, nullptr, nullptr, 32);  // draw 0.0
    EXPECT_EQ(other->apply2Calls, 1);
    always->answer = false;
    rt::scriptRandom({0.5, 0.0, 0.5});  // type 0: every skill
    r->trigerLazySkill(nullptr, r->skill_lazy, nullptr, nullptr, nullptr, 0);
    EXPECT_EQ(always->apply2Calls, 2);
    EXPECT_EQ(never->apply2Calls, 1);  // a draw of exactly 0 fires a 0 % skill
    EXPECT_EQ(r->f_mp(), 40);          // false: nothing paid
    // Only never and other draw now, hence two scripted values instead of three.
    r->f_mp(5);                        // cannot pay: skipped without a draw
    rt::scriptRandom({0.5, 0.5});
    r->trigerLazySkill(nullptr, r->skill_lazy, nullptr, nullptr, nullptr, 0);
    EXPECT_EQ(always->apply2Calls, 2);
}

TEST_F(FighterTest, AddSkillFilesByTriggerTypeAndPassivesRunOnEveryAdd) {
    auto r = fighter({});
    auto passive = probe(1, 0, 0, 906);
    auto quiet = probe(256, 0, 0, 907);
    auto rider = probe(64, 0, 0, 908);
    auto never = probe(128, 0, 0, 909);
    auto zero = probe(2, 30, 0, 910);
    // At level 0 the skill is not filed; otherwise its type 2 would put it in skill_arr.
    zero->lvl(0);
    r->addSkill(passive);
    r->addSkill(passive);
    r->addSkill(quiet);
    r->addSkill(rider);
    r->addSkill(never);
    r->addSkill(zero);
    r->addSkill(nullptr);
    // Adding the passive again runs it again but does not list it twice: a single removal takes it
    // out.
    EXPECT_EQ(passive->apply2Calls, 2);
    EXPECT_EQ(quiet->apply2Calls, 0);
    EXPECT_EQ(r->skills_nor.size(), 2u);
    EXPECT_EQ(r->skill_lazy.size(), 1u);
    EXPECT_TRUE(r->skill_arr.empty());
    // Types 0 and 128 are not handled: not shut down.
    r->removeSkill(never);
    EXPECT_EQ(never->shutdowns, 0);
    r->removeSkill(passive);
    EXPECT_EQ(passive->shutdowns, 1);
    EXPECT_EQ(r->skills_nor.size(), 1u);
    r->removeSkill(passive);  // not in the list any more: only shut down
    EXPECT_EQ(passive->shutdowns, 2);
}

TEST_F(FighterTest, RemovingASkillBuffClearsItsBuffEntryAndCount) {
    auto r = fighter({});
    auto sb = std::make_shared<HookBuff>();
    sb->triger_type = 16;
    sb->type = 911;
    sb->lvl(1);
    r->addSkill(sb);
    // The same object is now held both as a skill and as a buff, and removeSkill has to clear both
    // sides.
    r->addBuff(sb->asBuff());
    EXPECT_EQ(r->checkBuffType(911), 1);
    r->removeSkill(sb);
    EXPECT_TRUE(r->buffs.empty());
    EXPECT_TRUE(r->skill_lazy.empty());
    EXPECT_EQ(r->checkBuffType(911), 0);
    EXPECT_EQ(r->buffs_dic.count(911), 0u);
}

TEST_F(FighterTest, SingleBuffsReplaceAndStackingBuffsCount) {
    auto r = fighter({.hp = 1000});
    auto a1 = VBuffData::getInst(10, 1);
    auto a2 = VBuffData::getInst(10, 1);
    std::static_pointer_cast<BAttr>(a1)->setAttrType(3, 10);
    std::static_pointer_cast<BAttr>(a2)->setAttrType(3, 5);
    // A single buff first removes the one of its kind, effect included: attack goes to 10, back to
    // 0, then to 5.
    r->addBuffSingle(a1);
    r->addBuffSingle(a2);
    EXPECT_EQ(r->buffs.size(), 1u);
    EXPECT_EQ(r->checkBuffType(10), 1);
    EXPECT_EQ(r->f_atk.v(), 5);  // the first was removed before the second was added
    auto b1 = VBuffData::getInst(10, 1);
    auto b2 = VBuffData::getInst(10, 1);
    r->addBuff(b1);
    r->addBuff(b2);
    EXPECT_EQ(r->buffs.size(), 3u);
    EXPECT_EQ(r->checkBuffType(10), 3);
    // The kind map keeps one buff per kind, the last added, although three are in the list.
    EXPECT_EQ(r->buffs_dic.at(10), b2);
    // removeBuff takes it out only.
    r->removeBuff(b2.get());
    EXPECT_EQ(r->buffs.size(), 2u);
    // The count is not lowered by removeBuff, so a caller that wants it to match must change it
    // separately.
    EXPECT_EQ(r->checkBuffType(10), 3);

    // Answers whether the state was set before the call, and sets it if not; the second call
    // leaves the count at 1.
    EXPECT_FALSE(r->checkAndSetBuffState(5011));
    EXPECT_TRUE(r->checkAndSetBuffState(5011));
    EXPECT_EQ(r->checkBuffType(5011), 1);
    r->changeBuffState(7, -2);  // counts may go negative
    EXPECT_EQ(r->checkBuffType(7), -2);
}

TEST_F(FighterTest, HookWalksAndSilence) {
    auto r = fighter({});
    auto out = std::make_shared<HookBuff>();
    out->hook = 2;
    out->add = 10;
    auto in = std::make_shared<HookBuff>();
    in->hook = 3;
    in->add = 1;
    auto none = std::make_shared<HookBuff>();
    none->hook = 1;
    r->addBuff(out->asBuff());
    r->addBuff(in->asBuff());
    r->addBuff(none->asBuff());
    // Only the buff whose hook matches takes part: 5 + 10 = 15 for hook 2, and 5 + 1 = 6 for hook
    // 3.
    EXPECT_EQ(r->walkBuffAft(2, r.get(), r.get(), {}, {}, 5, 1), 15);
    EXPECT_EQ(r->walkBuffAft(3, r.get(), r.get(), {}, {}, 5, 1), 6);
    EXPECT_TRUE(none->seen.empty());
    // Under silence the walk calls no buff and hands the 5 back unchanged, so out has still seen
    // one value.
    r->f_silence = 1;
    EXPECT_EQ(r->walkBuffAft(2, r.get(), r.get(), {}, {}, 5, 1), 5);
    EXPECT_EQ(out->seen.size(), 1u);
}

TEST_F(FighterTest, BeingAttackedWakesASleeperAtItsNextTurn) {
    auto r = fighter({});
    auto s = VBuffData::getInst(3, 1);
    s->left_round(2);
    r->addBuff(s);
    r->prebeFighted();
    // The attack only sets the remaining turns to 0. The sleeper stays disabled until its own
    // upkeep removes the buff.
    EXPECT_EQ(s->left_round(), 0);
    EXPECT_EQ(r->f_disabled, 1);
    r->preFight();
    EXPECT_EQ(r->f_disabled, 0);
    EXPECT_EQ(r->f_sleep, 0);
}

TEST_F(FighterTest, GuardsTakeOneHitEachLastAddedFirst) {
    auto r = fighter({.name = "R"});
    auto g1 = fighter({.name = "G1"});
    auto g2 = fighter({.name = "G2"});
    r->addPuppet(g1.get());
    r->addPuppet(g2.get());
    // A null guard is ignored, so it neither takes a hit nor comes back from getRole.
    r->addPuppet(nullptr);
    EXPECT_EQ(r->getRole(), g2.get());
    // Each call uses up the guard it returns; with none left the fighter itself is returned and no
    // line is written.
    EXPECT_EQ(r->getRole(), g1.get());
    EXPECT_EQ(r->getRole(), r.get());
    EXPECT_EQ(fightLines(), (std::vector<std::string>{"G2 替 R 抵挡一次攻击", "G1 替 R 抵挡一次攻击"}));
    r->addPuppet(g1.get());
    r->removePuppet(g1.get());
    EXPECT_EQ(r->getRole(), r.get());
}

TEST_F(FighterTest, EnmityRoll) {
    auto r = fighter({});
    rt::scriptRandom({0.999});
    r->createEnmity();
    // A draw just under 1 gives 99, not 100.
    EXPECT_EQ(r->f_enmity, 99);
}

TEST_F(FighterTest, ShutDownReleasesBuffsSkillsAndTheRecord) {
    auto r = fighter({.hp = 100});
    auto a = VBuffData::getInst(10, 1);
    // Attribute code 4 is defence, so the buff's +30 must be gone after the shutdown.
    std::static_pointer_cast<BAttr>(a)->setAttrType(4, 30);
    r->addBuff(a);
    auto s = probe(2, 10, 0, 912);
    r->addSkill(s);
    r->soul0(99);
    r->shutDown();
    EXPECT_EQ(r->f_def.v(), 0);  // the buff's removal ran
    EXPECT_EQ(s->shutdowns, 1);
    EXPECT_TRUE(r->skill_arr.empty());
    EXPECT_TRUE(r->buffs.empty());
    EXPECT_EQ(r->skill_common, nullptr);
    EXPECT_EQ(r->soul0(), 0);
}

}  // namespace
}  // namespace tw::test
