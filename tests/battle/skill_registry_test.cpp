// The skill base, the registry and the common skill record.
#include <set>

#include "battle_support.h"
#include "mod/conf/CSkill.h"
#include "mod/skill/CSkillCommon.h"
#include "mod/skill/SBuffChaos.h"
#include "mod/skill/SBuffSleep.h"
#include "mod/skill/SBuffState.h"
#include "mod/skill/SBuffStone.h"

namespace tw::test {
namespace {

class SkillRegistryTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        VSkillData::init();
    }
};

// Ids offset by this tag are separate keys in the same map: 6135 stands in the table only as X +
// 6135.
constexpr int32_t X = CSkill::XSKILL_TAG;

// Every registration of the main map: (class, ids in registration order).
const std::vector<std::pair<std::string, std::vector<int32_t>>> kMain = {
    {"SPoison", {1}},
    {"SBuffChaos", {2}},
    {"SBuffSleep", {3}},
    {"SBuffStone", {5}},
    {"SCure", {4}},
    {"SAttrAtkDex", {21}},
    {"SAttr", {22}},
    {"SAttrSolid", {23, 24, 25, 27, 26}},
    {"SAttr2", {41, 42}},
    {"SBD_FightBack", {34}},
    {"SAttackMult", {61}},
    {"SBD_HPBack", {101}},
    {"SAttackCure", {66}},
    {"SAttackCure2", {69}},
    {"SAttackMp", {65}},
    {"S_Passive_Hp_Team", {102}},
    {"SBD_Dog", {103}},
    {"SBD_GROUND_DEF", {104}},
    {"SStun", {68}},
    {"SBD_Atk3", {105}},
    {"SBD_HP2_ATK", {106}},
    {"SBD_FIRE_ATK", {131}},
    {"SBD_FIRE_DAMAGE", {132}},
    {"SBD_FIRE_SRROUND", {133}},
    {"SRiderLayz", {201, 202, 203, 204, 205, 206}},
    {"SAtkJB", {71}},
    {"SSoulStr", {81, 82, 83, 84}},
    {"SR_Attr2", {51, 52, 54}},
    {"SR_DexDamage", {308}},
    {"SBD_Black_Cure", {6}},
    {"SNorPlayerAttrCenter", {91}},
    {"SR_Silence", {40}},
    {"SR_BanCure", {401, 402}},
    {"SPetAdv", {4001, 4011}},
    {"SDontFight", {403}},
    {"SBD_Poison_HpMax", {311}},
    {"SBD_Poison_Dex", {312}},
    {"SR_Attr", {313, 314, 317, 318}},
    {"SBD_JumpFight", {315}},
    {"SBD_ATKED_ATK", {316}},
    {"SFighterStun", {92}},
    {"SNorEqpPetAttr", {5001}},
    {"SNorEqpPetAttr2", {5006}},
    {"SR_FrogPoison", {53}},
    {"SCureFromAttacked", {508}},
    {"SCure2", {509}},
    {"SNorNewManExp", {5002}},
    {"SNorNewManExp2", {5003}},
    {"TSNor",
     {10101, 10111, 11011, 10113, 10114, 10115, 10116, 2001, 6102, 6105, 6106, 6107, 6108, 6109, 6110, 6111, 6112,
      6107}},
    {"SLand5Attr", {1011, 1012, 1013, 1014}},
    {"SR_1Attr", {10102}},
    {"SR_Attr3", {10112}},
    {"SNorPetExp", {5004}},
    {"SNorExpDropItem", {5005, 5007}},
    {"SPoisonN1", {93}},
    {"SPassiveHpTeamLand5", {1015}},
    {"SBuffState", {5011}},
    {"SNorRingTotem1", {603, 601, 621}},
    {"SNorRingTotem2", {602}},
    {"SNorRingTotem3", {623, 624}},
    {"SBD_FFight_R3", {510}},
    {"SBD_FFight_R6", {514}},
    {"SR_Attr_Mst", {31003}},
    {"SBD_Passive_Sleep", {511}},
    {"SR_Attr_Sleep_Miss", {512}},
    {"SR_Role_Hit", {319}},
    {"SMapIncidentKey", {12104, 12105, 12106, 12107, 12108, 12109, 12110, 12111, 12112, 12113, 12114}},
    {"SPAE_POI_EXTVAL",
     {X + 6131, X + 6132, X + 6133, X + 6134, X + 6140, X + 6141, X + 6145, X + 6149, X + 6146, X + 6135, X + 6150,
      X + 6151, X + 6157, X + 6156, X + 6158, X + 6159}},
    {"SPAE_TOWN_EXTVAL",
     {X + 6137, X + 6138, X + 6139, X + 6142, X + 6143, X + 6144, X + 6147, X + 6148, X + 6136, X + 6135}},
    {"SR_PoisonLand_Atk", {10501}},
    {"SBDPoisonLand_PassiveCure", {10502, 10511}},
    {"SBD_POI_Poinson_DEF", {10503}},
    {"SR_PoinsonX_FAIL", {10504}},
    {"SPS_MapKey", {12101, 12102, 12103}},
    {"SPS_PetTalentExp", {320}},
    {"SNorEqpDefPet", {10506, 10507}},
    {"S_Passive_PetHp_Player", {10508}},
    {"SR_Pvp", {711, 712}},
    {"SPS_PetCatchLow", {207}},
    {"SPS_PlayerAttr", {209, 210}},
    {"SDropPetAdv", {10509, 10510}},
    {"SR_Poi_Dmg", {10521}},
    {"SBD_Passive_POi", {10522}},
};

TEST_F(SkillRegistryTest, MainMapHoldsEveryIdWithItsClass) {
    size_t registrations = 0;
    std::map<int32_t, std::string> expected;
    // Two ids are registered twice, 6107 within one class and X + 6135 by two classes, so 168
    // registrations leave 166 ids. Overwriting in table order copies the rule that the last one
    // wins, which gives X + 6135 to SPAE_TOWN_EXTVAL.
    for (auto& [cls, ids] : kMain) {
        registrations += ids.size();
        for (int32_t id : ids) expected[id] = cls;  // later registrations win
    }
    EXPECT_EQ(registrations, 168u);
    EXPECT_EQ(expected.size(), 166u);
    // Together with the loop below this rules out extra ids: the sizes are equal and each expected
    // id is found.
    EXPECT_EQ(VSkillData::registeredIds().size(), 166u);
    for (auto& [id, cls] : expected) {
        EXPECT_TRUE(VSkillData::checkSkillId(id)) << id;
        EXPECT_EQ(VSkillData::registeredClassName(id), cls) << id;
    }
    EXPECT_EQ(VSkillData::registeredClassName(6107), "TSNor");
    EXPECT_EQ(VSkillData::registeredClassName(X + 6135), "SPAE_TOWN_EXTVAL");
}

TEST_F(SkillRegistryTest, BossMapAndItsFallback) {
    // The comparison is with a list, so the order of the ids counts too, not only which ones there
    // are.
    EXPECT_EQ(VSkillData::registeredIds(true), (std::vector<int32_t>{31001, 31002, 67, 31006}));
    EXPECT_EQ(VSkillData::registeredClassName(31001, true), "SR_All_Hit");
    EXPECT_EQ(VSkillData::registeredClassName(31002, true), "SR_Mst_Attr");
    EXPECT_EQ(VSkillData::registeredClassName(67, true), "SAttackNor");
    EXPECT_EQ(VSkillData::registeredClassName(31006, true), "SPoisonMst1");
    // 67 is in the boss map only.
    EXPECT_FALSE(VSkillData::checkSkillId(67));
    EXPECT_EQ(VSkillData::getInst(67, 5), nullptr);
    EXPECT_EQ(VSkillData::classState(67), VSkillData::ClassState::Unknown);
    EXPECT_EQ(VSkillData::classState(67, true), VSkillData::ClassState::Built);
    EXPECT_EQ(VSkillData::getBossSkillInst(67, 5)->className(), "SAttackNor");
    EXPECT_EQ(VSkillData::classState(31001, true), VSkillData::ClassState::Built);
    EXPECT_EQ(VSkillData::getBossSkillInst(31001, 2)->className(), "SR_All_Hit");
    // The monster operations find main-map ids too, with their level caps.
    auto m = VSkillData::getMstSkill(2, 150);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->lvl(), 100);
    auto b = VSkillData::getBossMstSkill(3, 600);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->lvl(), 500);
    EXPECT_EQ(VSkillData::getBossSkillInst(2, 0), nullptr);
    // An id in neither map gives null after the fallback as well, not an error.
    EXPECT_EQ(VSkillData::getBossSkillInst(999999, 3), nullptr);
}

TEST_F(SkillRegistryTest, UnknownIdsAndLevelsBelowOneGiveNull) {
    // Null covers both a bad level and an unknown id, so callers cannot tell the two apart from
    // the result; checkSkillId() and classState() answer for the id alone.
    EXPECT_EQ(VSkillData::getInst(1, 0), nullptr);
    EXPECT_EQ(VSkillData::getInst(2, -1), nullptr);
    EXPECT_EQ(VSkillData::getInst(999999, 5), nullptr);
    EXPECT_FALSE(VSkillData::checkSkillId(999999));
    EXPECT_EQ(VSkillData::classState(999999), VSkillData::ClassState::Unknown);
    EXPECT_EQ(VSkillData::getRoleSkill(999999, 5, 50), nullptr);
}

TEST_F(SkillRegistryTest, AnIdWhoseClassIsNotBuiltIsAnErrorNotAPlainAttack) {
    // Every class of the table is built now: plant registrations without a
    // maker, as the registry keeps them for classes still to come.
    constexpr int32_t kPlanted = 99201;
    constexpr int32_t kPlantedAge = X + 99;
    // A registration without a maker keeps the id known, which is why asking for it throws instead
    // of giving null as for an unknown id.
    VSkillData::registerUnbuilt(kPlanted, "SPlanted");
    VSkillData::registerUnbuilt(kPlantedAge, "SPlantedAge");
    EXPECT_EQ(VSkillData::classState(kPlanted), VSkillData::ClassState::NotBuilt);
    // Caught by hand because the fields of the error are read. FAIL() makes a call that returns
    // normally fail the test, which would otherwise pass unnoticed.
    try {
        VSkillData::getInst(kPlanted, 3);
        FAIL() << "no error";
    } catch (const SkillClassNotBuilt& e) {
        EXPECT_EQ(e.skillId(), kPlanted);
        EXPECT_EQ(e.skillClass(), "SPlanted");
        EXPECT_NE(std::string(e.what()).find("SPlanted"), std::string::npos);
    }
    // The monster operations fall back to the main map, errors included.
    EXPECT_THROW(VSkillData::getMstSkill(kPlanted, 3), SkillClassNotBuilt);
    EXPECT_THROW(VSkillData::getRoleSkill(kPlantedAge, 3, 1), SkillClassNotBuilt);
    // Level 0 is refused before the class is looked at.
    EXPECT_EQ(VSkillData::getInst(kPlanted, 0), nullptr);
    // init() builds the table again without them.
    VSkillData::init();
    EXPECT_EQ(VSkillData::classState(kPlanted), VSkillData::ClassState::Unknown);
}

TEST_F(SkillRegistryTest, BuiltClassesAreMadeWithIdLevelAndName) {
    struct Case {
        int32_t id;
        const char* cls;
    };
    for (auto c : {Case{2, "SBuffChaos"}, Case{3, "SBuffSleep"}, Case{5, "SBuffStone"}, Case{5011, "SBuffState"}}) {
        EXPECT_EQ(VSkillData::classState(c.id), VSkillData::ClassState::Built);
        auto s = VSkillData::getInst(c.id, 7);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->className(), c.cls);
        EXPECT_EQ(s->type, c.id);
        EXPECT_EQ(s->lvl(), 7);
        EXPECT_EQ(s->name(), CSkill::getName(c.id));
        // A skill from the registry carries its class here, while the plain attack, which never
        // goes to the pool, has null.
        EXPECT_NE(s->obj_cls, nullptr);
    }
}

TEST_F(SkillRegistryTest, RoleSkillLevelCaps) {
    // Rolled skill (trigger type 2): capped by cap, then at 45.
    EXPECT_EQ(VSkillData::getRoleSkill(2, 60, 50)->lvl(), 45);
    EXPECT_EQ(VSkillData::getRoleSkill(2, 60, 60)->lvl(), 45);
    EXPECT_EQ(VSkillData::getRoleSkill(2, 40, 30)->lvl(), 30);
    EXPECT_EQ(VSkillData::getRoleSkill(2, 20, 30)->lvl(), 20);
    // Start-of-fight skill (16 AND 254 is not 0): 45 as well.
    EXPECT_EQ(VSkillData::getRoleSkill(5011, 60, 100)->lvl(), 45);
}

TEST_F(SkillRegistryTest, PooledSkillsComeBackResetAndThePlainAttackIsNeverPooled) {
    auto s = VSkillData::getInst(2, 4);
    SBuffChaos* raw = static_cast<SBuffChaos*>(s.get());
    // Each value set here differs from the one a fresh skill has, so anything the reset forgets
    // shows up below. The raw pointer is kept for the comparison of addresses after s has been let
    // go.
    s->tar_type = -1;
    s->tar_num = 9;
    s->triger_rate_scale = 3;
    s->pause(true);
    s->cost(99);
    s->shutdown(nullptr);
    EXPECT_EQ(DgObjectPool::idleCount<SBuffChaos>(), 1u);
    // Drops the test's own reference, so that the object is kept alive by the pool and by nothing
    // here.
    s.reset();
    auto again = VSkillData::getInst(2, 6);
    EXPECT_EQ(again.get(), raw);  // the pooled object is reused...
    EXPECT_EQ(again->tar_type, 1);  // ...as a fresh one
    EXPECT_EQ(again->tar_num, 2);
    EXPECT_DOUBLE_EQ(again->triger_rate_scale, 1.0);
    EXPECT_FALSE(again->pause());
    EXPECT_EQ(again->cost(), 20);
    EXPECT_EQ(again->lvl(), 6);
    EXPECT_NE(again->obj_cls, nullptr);

    // def() gives a reference and not a skill of the caller's own. Shutdown must leave it as it
    // is, since later attacks go on using it: its values are checked after the call for that
    // reason.
    VSkillData& d = VSkillData::def();
    EXPECT_EQ(d.obj_cls, nullptr);
    d.shutdown(nullptr);
    EXPECT_EQ(DgObjectPool::idleCount<VSkillData>(), 0u);
    EXPECT_EQ(d.triger_type, 1);
    EXPECT_EQ(d.triger_rate, 100);
    EXPECT_EQ(d.type, 0);
    EXPECT_EQ(d.lvl(), 1);
    EXPECT_EQ(d.tar_num, 1);
    EXPECT_EQ(d.cost(), 0);
    EXPECT_EQ(d.name(), "普通攻击");
}

// Counts the calls that reach the virtual setReady(), which shows whether pause() goes through it
// or changes the field directly.
struct ReadyProbe : VSkillData {
    int readies = 0;
    void setReady(BaseRole* r, bool v) override {
        ++readies;
        VSkillData::setReady(r, v);
    }
};

TEST_F(SkillRegistryTest, BaseAccessorsAndHooks) {
    ReadyProbe p;
    p.setReady(nullptr, true);
    // The call above only makes the skill ready; clearing the count leaves the calls made by
    // pause().
    p.readies = 0;
    p.pause(true);
    EXPECT_FALSE(p._ready);
    EXPECT_EQ(p.readies, 1);
    // Pausing again does not repeat the call, and lifting the pause does not make one either, so
    // pause(false) does not make the skill ready by this way.
    p.pause(true);
    EXPECT_EQ(p.readies, 1);
    p.pause(false);
    EXPECT_EQ(p.readies, 1);

    // Of the types tried, only 2 and 4 are not lazy; 0 counts as lazy too.
    for (auto [t, lazy] : std::vector<std::pair<int32_t, bool>>{
             {0, true}, {1, true}, {2, false}, {4, false}, {8, true}, {16, true}, {256, true}}) {
        p.triger_type = t;
        EXPECT_EQ(p.is_lazy(), lazy) << t;
    }
    p.type = 2;
    p._name = "";
    EXPECT_EQ(p.name(), CSkill::getName(2));
    p._name = "X";
    EXPECT_EQ(p.name(), "X");
    EXPECT_EQ(p.des(), "技能说明");
    EXPECT_EQ(p.eft(), "");
    EXPECT_DOUBLE_EQ(p.atk(), 1.0);
    // The base text uses the attacker's name and the skill's name; the target and the 5 do not
    // appear in it.
    EXPECT_EQ(p.getLogModul("A", "B", 5), "A发动【X】");
    EXPECT_TRUE(p.apply2(nullptr, nullptr, nullptr, nullptr, nullptr));

    VSkillData fromData(rt::Value::object({{"type", 23}, {"lvl", 4}, {"cost", 7}, {"triger_rate_scale", 1.5}}));
    EXPECT_EQ(fromData.lvl(), 4);
    EXPECT_EQ(fromData.cost(), 7);
    EXPECT_DOUBLE_EQ(fromData.triger_rate_scale, 1.5);
    // The data brings a type but no name, so the name is looked up by the type, 23.
    EXPECT_EQ(fromData._name, CSkill::getName(23));
}

TEST_F(SkillRegistryTest, CommonRecordValuesAndArrayForm) {
    auto c = CSkillCommon::getInst();
    EXPECT_TRUE(c->_dirty);
    // Amounts for 604 add up in ex_pet_exp2, 10 + 1 = 11. ex_pet_exp shows that sum at first, and
    // shows 5 once ex_pet_exp1 has been set to 5 and the next change has come in.
    c->changeFromAttrcenter(604, 10);
    EXPECT_EQ(c->ex_pet_exp.v(), 10);
    c->ex_pet_exp1.v(5);
    c->changeFromAttrcenter(604, 1);
    EXPECT_EQ(c->ex_pet_exp.v(), 5);
    EXPECT_EQ(c->ex_pet_exp2.v(), 11);
    auto before = c->net_cache();
    // An id the record does not know changes no slot and raises no error.
    c->changeFromAttrcenter(999, 5);
    EXPECT_EQ(c->net_cache(), before);
    c->changeFromAttrcenter(602, 7);
    // Amounts are changes and not new values, so a negative one takes back: 7 - 2 = 5.
    c->changeFromAttrcenter(602, -2);
    EXPECT_EQ(c->ex_eqp_skill_hit(), 5);
    c->changeFromAttrcenter(618, 3);
    EXPECT_EQ(c->net_cache()[22], 3);
    EXPECT_EQ(c->net_cache()[2], 5);

    std::vector<int32_t> five{1, 2, 3, 4, 5};
    // A shorter array overwrites only as many slots as it has. The first five change, and slot 22
    // keeps the 3 that id 618 put there.
    c->net_cache(&five);
    auto got = c->net_cache();
    EXPECT_EQ(got.size(), 23u);
    EXPECT_EQ(std::vector<int32_t>(got.begin(), got.begin() + 5), five);
    EXPECT_EQ(got[22], 3);
    EXPECT_EQ(c->electric_space.v(), 1);
    EXPECT_EQ(c->reduce_atk.v(), 2);
    std::vector<int32_t> thirty(30);
    for (int i = 0; i < 30; ++i) thirty[i] = 100 + i;
    // A longer array is cut at the 23 slots of the record: slot 22, which is reduce_crit, gets 100
    // + 22 = 122 and the seven values after it are ignored. The order of the slots is thus part of
    // the format.
    c->net_cache(&thirty);
    EXPECT_EQ(c->net_cache(), std::vector<int32_t>(thirty.begin(), thirty.begin() + 23));
    EXPECT_EQ(c->reduce_crit.v(), 122);
    // Null writes nothing, so the values from the last array stay.
    c->net_cache(nullptr);
    EXPECT_EQ(c->reduce_crit.v(), 122);

    // A record handed out by getInst keeps its values on shutdown.
    c->shutdown();
    EXPECT_EQ(c->reduce_crit.v(), 122);
    EXPECT_EQ(DgObjectPool::idleCount<CSkillCommon>(), 0u);
}

TEST_F(SkillRegistryTest, NobodyIsNeverEmptiedOrPooled) {
    auto& n = CSkillCommon::nobody();
    EXPECT_FALSE(n->_dirty);
    n->changeFromAttrcenter(602, 4);
    n->shutdown();
    EXPECT_EQ(n->ex_eqp_skill_hit(), 4);
    EXPECT_EQ(DgObjectPool::idleCount<CSkillCommon>(), 0u);
    auto other = CSkillCommon::getInst();
    EXPECT_NE(other, n);
    // This record is shared and keeps its values through shutdown, so the 4 added above is taken
    // back by hand; otherwise the next test would find it.
    n->changeFromAttrcenter(602, -4);

    // A free-standing record is emptied and pooled, then handed out again.
    auto own = std::make_shared<CSkillCommon>();
    own->changeFromAttrcenter(721, 9);
    own->ex_pet_exp1.v(3);
    own->shutdown();
    EXPECT_EQ(own->fighter_hurt_ext1.v(), 0);
    EXPECT_EQ(own->ex_pet_exp1.v(), 3);  // the pet experience holders are not reset
    EXPECT_EQ(DgObjectPool::idleCount<CSkillCommon>(), 1u);
    // The same object comes back, now as one handed out by getInst(), which is what the _dirty
    // mark shows.
    auto reused = CSkillCommon::getInst();
    EXPECT_EQ(reused, own);
    EXPECT_TRUE(reused->_dirty);
}

}  // namespace
}  // namespace tw::test
