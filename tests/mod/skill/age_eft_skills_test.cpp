// Age-effect skills: the packed stored form, the requirement, the effects by
// table and their texts, the totem's minimum level.
#include "SkillFixture.h"
#include "mod/conf/CAgeSkill.h"
#include "mod/conf/CSkill.h"
#include "mod/skill/CSkillCommon.h"
#include "mod/skill/ageEft/SAgeEftSkills.h"

using namespace tw;

namespace {

// Checks the age-effect skills from their stored number to the game state they change. Skills are
// made by id and level through the fixture, given a level or a packed value with changeLvl, and
// switched with applyAgeEft. The results are read from the player's skill_common, MapIncident or
// the ExtGlobal low data, depending on the skill. Two class-wide inputs steer them: the CAgeSkill
// rows, which some tests replace before making a skill, and age_npc_lv, the level compared with a
// row's minimum.
constexpr int32_t kAgeX = CSkill::XSKILL_TAG;

struct AgeEftTest : skilltest::SkillTest {
    void TearDown() override {
        CAgeSkill::classReset();  // rows a test replaced
        SkillTest::TearDown();
    }
};

TEST_F(AgeEftTest, StoredFormRoundTripAndPlainLevels) {
    auto s = make<SPAE_POI_EXTVAL>(kAgeX + 6131, 1);
    // The level takes the low 11 bits, the rate the 10 bits above from bit 11, and the type starts
    // at bit 23: 25165824 + 512000 + 7 = 25677831.
    const int32_t packed = (3 << 23) | (250 << 11) | 7;
    ASSERT_EQ(packed, 25677831);
    s->changeLvl(packed);
    EXPECT_EQ(s->lvl(), 7);
    EXPECT_EQ(s->getReqType(), 3);
    EXPECT_EQ(s->getReqValRate(), 250);
    EXPECT_EQ(s->getDbV(), 25677831);
    // A plain level has nothing in the upper bits, so it also clears the type and rate left by the
    // packed value.
    s->changeLvl(8);
    EXPECT_EQ(s->lvl(), 8);
    EXPECT_EQ(s->getReqType(), 0);
    EXPECT_EQ(s->getReqValRate(), 0);
    // Above the id's maximum (20) the level becomes 1.
    s->changeLvl(21);
    EXPECT_EQ(s->lvl(), 1);
}

TEST_F(AgeEftTest, TheLevelIsMaskedIntoItsBits) {
    auto s = make<SPAE_POI_EXTVAL>(kAgeX + 6131, 1);
    s->changeLvl((3 << 23) | (250 << 11) | 7);
    // A level beyond 11 bits (set past the unpacking setter) must not spill
    // into the rate and the type of the stored form.
    s->VSkillData::lvl(2048 + 5);
    // 2053 has bit 11 set, which is the lowest bit of the rate. Without the mask the stored rate
    // would become 251 instead of 250, while masking keeps 2053 & 0x7FF = 5.
    const int32_t v = s->getDbV();
    EXPECT_EQ((v >> 23) & 7, 3);
    EXPECT_EQ((v >> 11) & 0x3FF, 250);
    EXPECT_EQ(v & 0x7FF, 5);
}

TEST_F(AgeEftTest, RequiredAmountIsTheBaseRaisedByTheRateRoundedUp) {
    struct Row {
        int32_t b, rate, want;
    };
    // getReqVal at level 1 with a = 0 is b + 500.
    for (const Row& r : {Row{500, 250, 1250}, Row{500, 1, 1001}, Row{-167, 3, 334}, Row{-500, 0, 0}}) {
        // The row has to be registered before the skill is made and asked for its requirement. The
        // rate is in thousandths: 1000 with 250 gives 1250, and 333 with 3 gives 333.999, rounded
        // up to 334. A base of 0 stays 0 and its text is the error marker instead of a number.
        CAgeSkill::registSkill(kAgeX + 6131, 0, r.b, 0, 20);
        auto s = make<SPAE_POI_EXTVAL>(kAgeX + 6131, 1);
        s->changeLvl((r.rate << 11) | 1);
        EXPECT_EQ(s->getReqValue(), r.want) << r.b << " " << r.rate;
        EXPECT_EQ(s->getReqVStr(), r.want > 0 ? std::to_string(r.want) : "err?Sae");
    }
}

TEST_F(AgeEftTest, TownDefenceCutGoesOnAndComesOffExactly) {
    auto s = make<SPAE_TOWN_EXTVAL>(kAgeX + 6137, 2);
    auto& common = *player->skill_common;
    const int32_t def0 = common.reduce_def.v(), dex0 = common.reduce_dex.v();
    EXPECT_TRUE(s->applyAgeEft(true));
    EXPECT_TRUE(s->getActived());
    // The cut is 800 per level, so level 2 gives 1600. It is measured as a difference because
    // skill_common is a shared total, and switching off must return exactly to the starting value.
    EXPECT_EQ(common.reduce_def.v() - def0, 1600);
    EXPECT_EQ(common.reduce_dex.v(), dex0);
    EXPECT_TRUE(s->applyAgeEft(false));
    EXPECT_EQ(common.reduce_def.v(), def0);
    EXPECT_FALSE(s->getActived());
    EXPECT_EQ(s->getEftDes(), "削弱敌人防御1600");
}

TEST_F(AgeEftTest, BelowTheTotemsMinimumOnlyTheMapIncidentKeyActs) {
    CAgeSkill::registSkill(12104, 10, 100, 5, 50);
    CAgeSkill::registSkill(kAgeX + 6137, 10, 150, 5, 20);
    // The fourth value in the rows above is the minimum of 5, so 4 falls just below it and 5, set
    // further down, is already enough.
    SPlayerAgeEftSkill::age_npc_lv->v(4);
    auto key = make<SMapIncidentKey>(12104, 3);
    // The key reports success and sets the map state to its level 3, yet does not count as
    // activated. The town skill under the same condition returns false and changes nothing.
    EXPECT_TRUE(key->applyAgeEft(true));
    EXPECT_FALSE(key->getActived());
    EXPECT_EQ(MapIncident::inst()->state(12104), 3);
    key->applyAgeEft(false);
    auto town = make<SPAE_TOWN_EXTVAL>(kAgeX + 6137, 2);
    const int32_t def0 = player->skill_common->reduce_def.v();
    EXPECT_FALSE(town->applyAgeEft(true));
    EXPECT_EQ(player->skill_common->reduce_def.v(), def0);
    // While the minimum is not met, the description puts that demand in front of the effect text.
    EXPECT_EQ(town->des(), "要求NPC等级必须大于5 才能装备生效( 请继续努力升级NPC )\n\n削弱敌人防御1600");
    SPlayerAgeEftSkill::age_npc_lv->v(5);
    EXPECT_TRUE(town->applyAgeEft(true));
    EXPECT_TRUE(town->getActived());
    town->applyAgeEft(false);
}

TEST_F(AgeEftTest, PoisonLandValuesHoldTheLevelWhileOnAndNothingWhenOff) {
    SPlayerAgeEftSkill::age_npc_lv->v(100);
    auto s = make<SPAE_POI_EXTVAL>(kAgeX + 6157, 4);
    const std::string key = "poi" + std::to_string(kAgeX + 6157);
    // The stored value is the skill's level, under a name built from the full id including the
    // tag. The town egg skill below uses a fixed name instead.
    EXPECT_TRUE(s->applyAgeEft(true));
    EXPECT_EQ(ExtGlobal::getLowData(key, 0), 4);
    // Off leaves no negative level behind for the skills that add it.
    EXPECT_TRUE(s->applyAgeEft(false));
    EXPECT_EQ(ExtGlobal::getLowData(key, 0), 0);
    auto egg = make<SPAE_TOWN_EXTVAL>(kAgeX + 6138, 3);
    egg->applyAgeEft(true);
    EXPECT_EQ(ExtGlobal::getLowData("etownegg104", 0), 3);
    egg->applyAgeEft(false);
    EXPECT_EQ(ExtGlobal::getLowData("etownegg104", 0), 0);
}

TEST_F(AgeEftTest, EffectTextsByLevel) {
    struct Row {
        int32_t n, lvl;
        const char* text;
    };
    for (const Row& r : {Row{6150, 20, "扫荡百人道场层数>300, 转生封印任务进度随机+3"},
                         Row{6140, 2, "在乌鲁鲁地图打落幻化石图纸50%概率+1"},
                         Row{6140, 4, "在乌鲁鲁地图打落幻化石图纸额外增强+1"},
                         Row{6140, 6, "在乌鲁鲁地图打落幻化石图纸额外增强+1, 50%概率2"},
                         Row{6134, 3, "乌鲁鲁战士技能4效果+3级(最大12级)"}}) {
        auto s = make<SPAE_POI_EXTVAL>(kAgeX + r.n, r.lvl);
        EXPECT_EQ(s->getEftDes(), r.text) << r.n << " " << r.lvl;
    }
    // Level 25 (past the table's maximum, set directly): the bracket with 50.
    auto s = make<SPAE_POI_EXTVAL>(kAgeX + 6150, 1);
    // changeLvl would turn 25 into 1, as it does for 21, so the base class setter is called by its
    // qualified name.
    s->VSkillData::lvl(25);
    EXPECT_EQ(s->getEftDes(), "扫荡百人道场层数>300, 转生封印任务进度随机+3 ( 50%概率额外+1 )");
    auto key = make<SMapIncidentKey>(12110, 4);
    EXPECT_EQ(key->getEftDes(), "在(格雷顿山)有几率找到秘境 (格尔顿秘境A 4 层)");
    // With the totem high enough, the requirement follows the effect.
    auto t = make<SPAE_TOWN_EXTVAL>(kAgeX + 6137, 1);
    // This packs type 3, rate 0 and level 1. The amount and type wording are taken from the skill
    // itself, so the expectation pins their order and the separators around them.
    t->changeLvl((3 << 23) | 1);
    EXPECT_EQ(t->des(), "削弱敌人防御800\n--------------------\n\n\n装备条件: 占用玩家永久" + t->getReqVStr() +
                            t->getReqTypeStr() + "(人物每5转获得)");
    EXPECT_FALSE(t->getReqTypeStr().empty());
    EXPECT_EQ(t->triger_type, CSkill::TRIGER_TYPE_NO);
}

}  // namespace
