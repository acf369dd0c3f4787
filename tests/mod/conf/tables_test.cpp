// The character tables: the figures the tables are known to produce, counts,
// fallbacks and lookups of the species, skill, talent, age-skill, profession,
// soul, experience and help tables and the text table.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "lang/LangPop.h"
#include "mod/base/BaseProfession.h"
#include "mod/base/ItemObject.h"
#include "mod/base/VShopItem.h"
#include "mod/conf/CAgeSkill.h"
#include "mod/conf/CBossSkill.h"
#include "mod/conf/CCVC.h"
#include "mod/conf/CExp.h"
#include "mod/conf/CHelp.h"
#include "mod/conf/CItem.h"
#include "mod/conf/CMst.h"
#include "mod/conf/CMstObj.h"
#include "mod/conf/CPetTalent.h"
#include "mod/conf/CProTalent.h"
#include "mod/conf/CProfession.h"
#include "mod/conf/CSkill.h"
#include "mod/conf/CSoul.h"
#include "utl/ValueHelp.h"

using namespace tw;

namespace {

// The skill ids in these tests are either plain numbers or numbers with this tag added. The tag is
// bit 28 (268435456), far above the plain ids used here, so kTblX + 6137 = 268441593 cannot
// collide with a plain 6137.
const int32_t kTblX = CSkill::XSKILL_TAG;

// ---- experience -----------------------------------------------------------

TEST(CExp, LevelAndMonsterExperience) {
    struct Case {
        int32_t lvl, levelExp;
    };
    // The cases sit on the edges of the curve. Level 0 costs nothing, there is a jump of about two
    // and a half times between 129 and 130, and 141 and 500 return the figure of 140, so levels
    // past the top are held there instead of growing or failing.
    for (Case c : {Case{0, 0}, {1, 40}, {10, 717}, {20, 2633}, {100, 4789743}, {129, 31927693}, {130, 81399119},
                   {140, 209124847}, {141, 209124847}, {500, 209124847}})
        EXPECT_EQ(CExp::getLevelExp(c.lvl), c.levelExp) << c.lvl;
    EXPECT_EQ(CExp::getMstExp(1), 4);
    EXPECT_EQ(CExp::getMstExp(10), 41);
    EXPECT_EQ(CExp::getMstExp(100), 1778);
    EXPECT_EQ(CExp::getMstExp(140), 8277);
    EXPECT_EQ(CExp::getMstExp_130X(131), 5655);
}

// Every level against the same formula evaluated by node (Math.pow, Math.trunc):
// the polynomial hash of getLevelExp(0..141) and getMstExp(0..300).
TEST(CExp, AllLevelsMatchTheScriptEngine) {
    int64_t s = 0;
    // Each step multiplies the running value by 31 before adding the next figure, so the order of
    // the levels counts as well as their values: two swapped rows change the result. The remainder
    // keeps s near 1e9, so the product fits easily in 64 bits. The range runs one past 140 to take
    // in the held top level. A mismatch tells that some level differs, not which one.
    for (int32_t l = 0; l <= 141; ++l) s = (s * 31 + CExp::getLevelExp(l)) % 1000000007;
    EXPECT_EQ(s, 875865561);
    int64_t s2 = 0;
    for (int32_t l = 0; l <= 300; ++l) s2 = (s2 * 31 + CExp::getMstExp(l)) % 1000000007;
    EXPECT_EQ(s2, 26773869);
}

TEST(CExp, LevelDifferenceAndNewcomerFactor) {
    // The order of the two levels matters: 10 against 20 pays 135 for a base of 100, while 20
    // against 10 pays 65, the same 35 taken off. Equal levels leave the base untouched.
    EXPECT_EQ(CExp::getExpfinal(100, 10, 20, false), 135);
    EXPECT_EQ(CExp::getExpfinal(100, 20, 10, false), 65);
    EXPECT_EQ(CExp::getExpfinal(100, 10, 11, false), 107);
    EXPECT_EQ(CExp::getExpfinal(101, 1, 99, true), 50);
    EXPECT_EQ(CExp::getExpfinal(100, 10, 10, false), 100);
    // These results are factors around 1, not amounts. Values such as 0.7 have no exact binary
    // form, so they are compared with the few-ulp tolerance of EXPECT_DOUBLE_EQ rather than for
    // identity.
    EXPECT_DOUBLE_EQ(CExp::_create_exp_200(50, 10, 20), 0.7);
    EXPECT_DOUBLE_EQ(CExp::_create_exp_200(50, 10, 45), 0.9);
    EXPECT_DOUBLE_EQ(CExp::_create_exp_200(200, 0, 70), 0.55);
    EXPECT_DOUBLE_EQ(CExp::_create_exp_200(300, 0, 250), 1.0);
    EXPECT_DOUBLE_EQ(CExp::_create_exp_200(300, 0, 150), 0.7);
    // A negative reduction is not capped.
    EXPECT_DOUBLE_EQ(CExp::_create_exp_200(0, -20, 300), 1.2);
}

// ---- species --------------------------------------------------------------

TEST(CMst, CountsAndLists) {
    EXPECT_EQ(CMst::_pet_list().size(), 78u);
    EXPECT_EQ(CMst::_npc_mst_list().size(), 153u);
    for (const auto& [id, row] : CMst::_pet_list()) {
        // Rows are compared by address: the general lookup must hand out the very object the pet
        // list holds, not an equal copy. The group check relies on the list accessor returning a
        // reference to one and the same container on each call.
        EXPECT_EQ(CMst::getMstCfg(id), row);
        EXPECT_EQ(row->group, &CMst::_pet_list());
    }
    // Species 131 belongs to the monster list only, so the pet lookup must answer null while the
    // general one finds it. Code that starts from an arbitrary species id therefore has to expect
    // null from getPetCfg.
    EXPECT_EQ(CMst::getPetCfg(131), nullptr);
    ASSERT_NE(CMst::getMstCfg(131), nullptr);
    EXPECT_EQ(CMst::getMstCfg(131)->group, &CMst::_npc_mst_list());
    EXPECT_EQ(CMst::getPetCfg(1), CMst::getMstCfg(1));
    EXPECT_EQ(CMst::getPetCfg(1), CMst::M1);
}

// The shipped ranges: pets hp 84-163, atk 7-25, def 8-26, dex 4-21 with soul
// points adding up to 10; monsters with values hp 95-12000, atk 1-68,
// def 1-1525, dex 1-64 with 0, 10 or 20 soul points; 24 rows without values.
TEST(CMst, RowsStayInsideTheShippedRanges) {
    int noValues = 0;
    for (const auto& [id, row] : CMst::_npc_mst_list()) {
        EXPECT_EQ(row->v(), id);
        // Rows without values report 0 hp, which would fail the lower bounds of 84 and 95 further
        // down. They are counted and skipped before the soul check too, since such a row may have
        // no soul points at all (19999 is one).
        if (!row->hasValues()) {
            ++noValues;
            EXPECT_EQ(row->hp(), 0);
            continue;
        }
        // This has to be an ASSERT, because the loop after it dereferences the optional.
        ASSERT_TRUE(row->soul) << id;
        int32_t sum = 0;
        for (int32_t s : *row->soul) sum += s;
        // The pet and monster ranges overlap, so the figures cannot tell which bounds apply; the
        // pet lookup decides. A pet must total exactly 10 soul points, while a monster may also
        // have 0 or 20.
        if (CMst::getPetCfg(id)) {
            EXPECT_TRUE(row->hp() >= 84 && row->hp() <= 163) << id;
            EXPECT_TRUE(row->atk() >= 7 && row->atk() <= 25) << id;
            EXPECT_TRUE(row->def() >= 8 && row->def() <= 26) << id;
            EXPECT_TRUE(row->dex() >= 4 && row->dex() <= 21) << id;
            EXPECT_EQ(sum, 10) << id;
        } else {
            EXPECT_TRUE(row->hp() >= 95 && row->hp() <= 12000) << id;
            EXPECT_TRUE(row->atk() >= 1 && row->atk() <= 68) << id;
            EXPECT_TRUE(row->def() >= 1 && row->def() <= 1525) << id;
            EXPECT_TRUE(row->dex() >= 1 && row->dex() <= 64) << id;
            EXPECT_TRUE(sum == 0 || sum == 10 || sum == 20) << id;
        }
    }
    EXPECT_EQ(noValues, 24);
}

TEST(CMst, NamesColoursAndShownRows) {
    EXPECT_EQ(CMst::getName(0), "---");
    EXPECT_EQ(CMst::getName(100005), "未知");
    EXPECT_EQ(CMst::getName(9003), "守卫");
    EXPECT_EQ(CMst::getName(10122), "受祝福的乌奇");
    // The number in a constant's name is not always its key: M20122 is the row stored under 10122.
    // Take the id from v() or from the lookup, not from the identifier.
    EXPECT_EQ(CMst::M20122, CMst::getMstCfg(10122));
    // The colour starts right after 10000: that id still gives 0 and 10001 gives the red. Negative
    // ids also give 0 instead of failing.
    EXPECT_EQ(CMst::getNameColor(10000), 0u);
    EXPECT_EQ(CMst::getNameColor(10001), 0xDD0000u);
    EXPECT_EQ(CMst::getNameColor(-5), 0u);
    // getName2 takes the id wrapped in a ValueHelp, the holder whose number is read back with v().
    ValueHelp two(2);
    EXPECT_EQ(CMst::getName2(two), "金凯比");

    const CMstObj* m53 = CMst::M10053;
    ASSERT_TRUE(m53->ext);
    // The extra values are read by position, so the size is asserted before index 1 is touched.
    // The row has to keep the order of its pairs for this to hold.
    ASSERT_EQ(m53->ext->size(), 2u);
    EXPECT_EQ((*m53->ext)[1].first, "hpr");
    EXPECT_EQ((*m53->ext)[1].second->v(), 200);
    EXPECT_FALSE(CMst::M1->ext);
    int withExt = 0;
    // The extra list is optional and most rows lack it, so a reader must test it before use; 9 of
    // the 153 rows have one.
    for (const auto& entry : CMst::_npc_mst_list()) withExt += entry.second->ext ? 1 : 0;
    EXPECT_EQ(withExt, 9);

    const CMstObj* m144 = CMst::M144;
    EXPECT_EQ(m144->hp(), 105);
    EXPECT_EQ(m144->def(), 18);
    // The url is text and is independent of the row's own id: row 144 points to "143", row 100013
    // to "r20", and row 132 has none, so it cannot be built from the id.
    EXPECT_EQ(*m144->url, "143");
    // The array literal is wrapped in parentheses because the preprocessor does not treat braces
    // as grouping and would split the macro arguments at the commas inside them. The four points
    // add up to 5 + 0 + 0 + 5 = 10, as for every pet.
    EXPECT_EQ((std::array<int32_t, 4>{5, 0, 0, 5}), *m144->soul);
    EXPECT_EQ(CMst::M9003->hp(), 12000);
    EXPECT_FALSE(CMst::M19999->hasValues());
    EXPECT_FALSE(CMst::M19999->soul);
    EXPECT_EQ(*CMst::M30114->soul, (std::array<int32_t, 4>{9, 1, 0, 0}));
    EXPECT_FALSE(CMst::M100000->nickname);
    EXPECT_EQ(*CMst::M100013->url, "r20");
    EXPECT_FALSE(CMst::M132->url);
    // petColorGap looks its figure up by attribute name. The hp gap of 15 found there is a
    // different figure from the growth gap constant of 20, so one cannot stand in for the other.
    EXPECT_EQ(CMst::petColorGap("hp"), 15);
    EXPECT_EQ(CMst::petColorGap("crit_def"), 2);
    EXPECT_EQ(CMst::PET_COLOR_GROWTH_GAP_HP, 20);
}

// ---- skills ---------------------------------------------------------------

TEST(CSkill, NamesLabelsAndBuffs) {
    EXPECT_EQ(CSkill::getName(0), "普通攻击");
    EXPECT_EQ(CSkill::getName(10), "无效");
    EXPECT_EQ(CSkill::getName(12105), "格雷顿水秘境");
    EXPECT_EQ(CSkill::getName(kTblX + 6137), "敌人防御--");
    EXPECT_EQ(CSkill::getName(CSkill::PAGE_SUIT_S2), "毒宠套装+");
    // The level has three meanings here: 0 gives an empty label, a negative level gives the bare
    // name, and a positive one appends " Lv.n". An id named 无效 goes through the same steps, so id
    // 7 at level 3 becomes "无效 Lv.3".
    EXPECT_EQ(CSkill::getLabel(23, 0), "");
    EXPECT_EQ(CSkill::getLabel(23, -1), "攻击加强");
    EXPECT_EQ(CSkill::getLabel(23, 5), "攻击加强 Lv.5");
    EXPECT_EQ(CSkill::getLabel(7, 3), "无效 Lv.3");
    EXPECT_EQ(CSkill::getBuffName(36), "击晕");
    // For this id the answer is the literal word "undefined", not an empty string, so a caller
    // that tests for emptiness will not notice it.
    EXPECT_EQ(CSkill::getBuffName(4), "undefined");
    // Skill 0 has a name, the plain attack, but no html label, so the two getters disagree on
    // purpose for this id.
    EXPECT_EQ(CSkill::getHtmlLabel(0), "");
    EXPECT_EQ(CSkill::getHtmlLabel(7), "<font color=\"#30b030\">*</font>");
    EXPECT_EQ(CSkill::getHtmlLabel(5006), "<font color=\"#00d000\">兽</font>");
    EXPECT_EQ(CSkill::XSKILL_TAG, 1 << 28);
    EXPECT_EQ(CSkill::TYPE_ATTACK_STUN2, 92);
}

TEST(CSkill, SkillBooksAreKeyedByIdentity) {
    // The map is read only after init() has run, and the ASSERT guards the dereferences that
    // follow.
    CSkill::init();
    ASSERT_TRUE(CSkill::skill2Item);
    EXPECT_EQ(CSkill::skill2Item->size(), 11u);
    EXPECT_EQ(CSkill::skill2Item->at(CItem::ITEM_PET_SKILL11), 61);
    EXPECT_EQ(CSkill::skill2Item->at(CItem::ITEM_PET_SKILL8), 34);
    ItemObject sameId;
    sameId.setCid(1061);
    // The map's keys are item pointers, so a lookup compares addresses. Giving a separate object a
    // cid does not make it match; only the shared CItem objects find their skill.
    EXPECT_EQ(CSkill::skill2Item->count(&sameId), 0u);
}

TEST(CBossSkill, TowerFloorsAndSkillSets) {
    // The sets are compared by address to prove that floors share an entry. Floors 20 to 39 use
    // one set, and 0 and negative floors fall back to it; 40 starts the next set, which still
    // holds at 59. At the top, 200 and 1000 share the last set, so a floor past the end stays
    // inside the table.
    const auto* e0 = &CBossSkill::getTowerBoss(20);
    EXPECT_EQ(&CBossSkill::getTowerBoss(39), e0);
    EXPECT_EQ(&CBossSkill::getTowerBoss(0), e0);
    EXPECT_EQ(&CBossSkill::getTowerBoss(-40), e0);
    EXPECT_EQ(&CBossSkill::getTowerBoss(40), &CBossSkill::getTowerBoss(59));
    EXPECT_NE(&CBossSkill::getTowerBoss(40), e0);
    EXPECT_EQ(&CBossSkill::getTowerBoss(200), &CBossSkill::getTowerBoss(1000));
    EXPECT_EQ(CBossSkill::getTowerBoss(1000)[2], (std::vector<int32_t>{4, 30, 67, 12, 61, 18}));
    EXPECT_EQ((*e0)[3], (std::vector<int32_t>{22, 5}));

    EXPECT_EQ(CBossSkill::commonSkillCount(), 42u);
    // A key can be present and still carry no list, so null from common_skill does not prove that
    // the key is absent. Use hasCommonSkill where that difference matters; key -1 of the pet
    // skills below behaves the same way.
    EXPECT_TRUE(CBossSkill::hasCommonSkill(1));
    EXPECT_EQ(CBossSkill::common_skill(1), nullptr);
    EXPECT_EQ(CBossSkill::common_skill(0), nullptr);
    EXPECT_EQ(CBossSkill::common_skill(999), nullptr);
    EXPECT_EQ(*CBossSkill::common_skill(1123), (std::vector<int32_t>{31006, 99}));
    // Repeated ids and their order are part of the data: 8 and 1 both occur twice. Storing the
    // skills in a set would lose that.
    EXPECT_EQ(*CBossSkill::common_skill(507), (std::vector<int32_t>{5, 8, 1, 8, 1, 6}));
    EXPECT_EQ(CBossSkill::rand_skill().size(), 8u);

    EXPECT_EQ(CMstSkill::specialMstAll().size(), 2u);
    EXPECT_EQ(*CMstSkill::SPECIAL_MST(1002), (std::vector<int32_t>{105, 69, 67, 68}));
    EXPECT_TRUE(CMstSkill::hasPetSkillKey(-1));
    EXPECT_EQ(CMstSkill::_PET_SKILL(-1), nullptr);
    EXPECT_EQ(*CMstSkill::_PET_SKILL(112), (std::vector<int32_t>{23, 24, 25, 210}));
}

// ---- talents and age skills -----------------------------------------------

TEST(CProTalent, EffectsPerLevel) {
    const auto* e = CProTalent::getProtalentEft(102, 3, false);
    ASSERT_NE(e, nullptr);
    ASSERT_EQ(e->size(), 1u);
    EXPECT_EQ((*e)[0].type, 6);
    EXPECT_EQ((*e)[0].type2, 702);
    EXPECT_EQ((*e)[0].value->v(), 3400);
    // Cached in the shared record: the same list on the next call.
    EXPECT_EQ(CProTalent::getProtalentEft(102, 3, false), e);

    const auto* e404 = CProTalent::getProtalentEft(404, 3, false);
    // One talent can carry several effects, each with its own figure at the same level: 2, 14 and
    // 11 at level 3. The size is asserted first because the list is then indexed up to 2.
    ASSERT_EQ(e404->size(), 3u);
    EXPECT_EQ((*e404)[0].value->v(), 2);
    EXPECT_EQ((*e404)[1].value->v(), 14);
    EXPECT_EQ((*e404)[2].value->v(), 11);

    // Level 0 normally has no effects and gives null, but with the last argument set the same call
    // returns a list whose first value is 50. Callers that pass false must handle the null.
    EXPECT_EQ(CProTalent::getProtalentEft(101, 0, false), nullptr);
    EXPECT_EQ(CProTalent::getProtalentEft(101, 0, true)->at(0).value->v(), 50);
    EXPECT_EQ(CProTalent::getProtalentEft(101, 10, false)->at(0).value->v(), 350);
    EXPECT_EQ(CProTalent::getProtalentEft(999, 5, false), nullptr);
    // The two lookups treat an unknown id differently: the effect lookup gives null, while
    // getConfig returns a placeholder record named 空, so its fields can be read without a check.
    EXPECT_EQ(CProTalent::getConfig(999).name, "空");
    EXPECT_EQ(CProTalent::getConfig(206).mult, 2);
    // mult is optional, and an absent multiplier is not the same as 0 or 1: 206 holds 2, and 205
    // holds nothing.
    EXPECT_FALSE(CProTalent::getConfig(205).mult);
    EXPECT_EQ(CProTalent::getConfig(503).desc, "封印昏睡精灵精通");
    EXPECT_EQ(CProTalent::getConfig(304).cost, CItem::RTALENT_MGC);
    // 6 has neither an initial talent list nor an upgrade row, so both answers have to be tested
    // before they are dereferenced.
    EXPECT_FALSE(CProTalent::getProInit(6));
    EXPECT_EQ(CProTalent::getProInit(2)->size(), 7u);
    EXPECT_EQ(CProTalent::pro_upgrade_cfg(3)->c, CItem::ITEM_SOUL_DOWN);
    EXPECT_EQ(CProTalent::pro_upgrade_cfg(1)->countC, 800);
    EXPECT_EQ(CProTalent::pro_upgrade_cfg(6), nullptr);
}

TEST(CPetTalent, PointsAndPools) {
    // The second and third arguments together choose the amount. With 3 and level 4 fixed, 318
    // gives 4 points and 51 gives 12, while the pair 1, 1 gives 0 instead of an error.
    EXPECT_EQ(CPetTalent::getTalentPoint(0, 3, 318, 4), 4);
    EXPECT_EQ(CPetTalent::getTalentPoint(0, 3, 51, 4), 12);
    EXPECT_EQ(CPetTalent::getTalentPoint(0, 9, 1, 7), 3);
    EXPECT_EQ(CPetTalent::getTalentPoint(0, 6, 702, 7), 7);
    EXPECT_EQ(CPetTalent::getTalentPoint(0, 1, 1, 7), 0);
    EXPECT_EQ(CPetTalent::allPools().size(), 12u);
    EXPECT_EQ(CPetTalent::eft_pool_list(0), nullptr);
    const auto* p = CPetTalent::eft_pool_list(101);
    ASSERT_NE(p, nullptr);
    // The list is flat and read in groups of four, so these 24 numbers are six effects and any
    // edit must add or remove whole groups. The second number of a group is the level where the
    // effect stops: {0, 9, 3, 320} is printed with "(天赋Lv.9)" and {0, 10, 9, 1} with "(天赋Lv.10)"
    // in the pool text.
    EXPECT_EQ(p->eft, (std::vector<int32_t>{0, 9, 3, 320, 0, 10, 9, 1, 0, 10, 9, 2, 0, 10, 9, 5, 0, 10, 9, 4,
                                            0, 10, 9, 3}));
    EXPECT_EQ(CPetTalent::eft_pool_list(104)->emat, CItem::L5_M4);
    EXPECT_EQ(CPetTalent::eft_pool_list(203)->umatCount, 50);
    EXPECT_EQ(CPetTalent::talent_material_lvl().size(), 9u);
    EXPECT_EQ(CPetTalent::talent_up_npc_c.rand[9], 405);
}

TEST(CAgeSkill, RequirementValues) {
    // The two figures fit an even step of 310 per level: 610 + 19 × 310 = 6500.
    EXPECT_EQ(CAgeSkill::getReqVal(kTblX + 6131, 1), 610);
    EXPECT_EQ(CAgeSkill::getReqVal(kTblX + 6131, 20), 6500);
    EXPECT_EQ(CAgeSkill::getReqVal(12104, 50), 30500);
    EXPECT_EQ(CAgeSkill::getReqVal(kTblX + 6150, 20), 10500);
    EXPECT_EQ(CAgeSkill::getReqVal(kTblX + 6147, 3), 1520);
    EXPECT_EQ(CAgeSkill::getReqVal(12345, 0), 500);
    EXPECT_EQ(CAgeSkill::getMaxLv(777), 1);
    EXPECT_EQ(CAgeSkill::getMinLv(777), 0);
    EXPECT_EQ(CAgeSkill::getMinLv(kTblX + 6146), 3);
    EXPECT_EQ(CAgeSkill::getMaxLv(kTblX + 6142), 15);
}

// ---- professions, souls, help ---------------------------------------------

TEST(CProfession, RowsAndFactory) {
    // The factory refuses 0 and 7 with null, although some text getters below still answer for 0.
    // A description is therefore no proof that the profession can be created.
    EXPECT_EQ(CProfession::getInst(7, 1, false), nullptr);
    EXPECT_EQ(CProfession::getInst(0, 1, false), nullptr);
    auto p = CProfession::getInst(4, 5, true);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->type, 4);
    EXPECT_EQ(p->name, "原始猎人");
    // Without a saved row: level 0, the experience handed in.
    EXPECT_EQ(p->lvl(), 0);
    EXPECT_EQ(p->exp(), 5);
    EXPECT_EQ(CProfession::getName(0), "?");
    EXPECT_EQ(CProfession::getDes(0), "月薪800");
    EXPECT_EQ(CProfession::getDes(3), "月薪10w,不打酱油");
    EXPECT_EQ(CProfession::getDropDes(1), "Lv.40 福奇村");
    EXPECT_EQ(CProfession::getDropDes(4), "Lv.70 深黑洞穴口");
    EXPECT_EQ(CProfession::getDropDes(5), "无聊任务");
    EXPECT_EQ(CProfession::getDropDes(9), "?");
    EXPECT_EQ(CProfession::getTransformItem(6), CItem::ITEM_JOB6);
    EXPECT_EQ(CProfession::getTransformItem(0), nullptr);
    // The cost climbs ever faster: 3 more from 12 to 13, 21 more from 13 to 14, and 202 by 16. It
    // cannot be extrapolated from neighbouring levels.
    EXPECT_EQ(CProfession::getUpdateSkillCost(12), 10);
    EXPECT_EQ(CProfession::getUpdateSkillCost(13), 13);
    EXPECT_EQ(CProfession::getUpdateSkillCost(14), 34);
    EXPECT_EQ(CProfession::getUpdateSkillCost(16), 202);
}

TEST(CSoul, Descriptions) {
    // A value of 0 gives an empty text even for the unknown type 9; only a nonzero value of an
    // unknown type gives nullopt. The zero test thus comes before the type test.
    EXPECT_EQ(CSoul::getSoulDes_(1, 0), "");
    EXPECT_EQ(CSoul::getSoulDes_(9, 0), "");
    EXPECT_EQ(CSoul::getSoulDes_(9, 2), std::nullopt);
    EXPECT_EQ(CSoul::getSoulDes_(1, 3), "<font color='#008000'>地</font>3");
    EXPECT_EQ(CSoul::getSoulDesValues({0, 0, 0, 0}), "<b>---</b>");
    // Zero parts are left out, not printed as 0: {2, 0, 0, 1} shows the first element with 2 and
    // the last with 1. Only when all four are zero does the dash appear.
    EXPECT_EQ(CSoul::getSoulDesValues({2, 0, 0, 1}),
              "<b><font color='#008000'>地</font>2<font color='#ffee22'>风</font>1</b>");
    EXPECT_EQ(CSoul::getSoulDesByMid(2), "<b><font color='#ffee22'>风</font>10</b>");
    EXPECT_EQ(CSoul::getSoulDesByMid(131), "<b>---</b>");
    // A species whose soul points are missing gives nullopt, while one whose points are all zero,
    // such as 131, gives the dash. The caller has to keep the two apart.
    EXPECT_EQ(CSoul::getSoulDesByMid(19999), std::nullopt);
    EXPECT_EQ(CSoul::getSoulDesByMid(5), "<b><font color='#ee0000'>火</font>6<font color='#ffee22'>风</font>4</b>");
    EXPECT_EQ(CSoul::getSoulItemIdByType(3), CItem::ITEM_SOUL3);
    EXPECT_EQ(CSoul::getSoulItemIdByType(5), nullptr);
}

TEST(CHelp, Entries) {
    EXPECT_EQ(CHelp::count(), 21u);
    EXPECT_EQ(CHelp::getViewHelp(1), nullptr);
    const auto* e8 = CHelp::getViewHelp(8);
    ASSERT_NE(e8, nullptr);
    ASSERT_EQ(e8->size(), 1u);
    EXPECT_EQ(*(*e8)[0], "转生可以免费选择职业");
    const auto* e6 = CHelp::getViewHelp(6);
    ASSERT_EQ(e6->size(), 2u);
    // A help list may hold an empty entry, which keeps its place so that the text after it stays
    // at index 1. Each element has to be tested before it is dereferenced.
    EXPECT_FALSE((*e6)[0]);
    EXPECT_EQ(*(*e6)[1], "VIP加10个空位<br>每5转增加2个空位");
    EXPECT_EQ(*(*CHelp::getViewHelp(35))[0], "每天重置贝壳币购买价格");
}

// ---- items and shop offers ------------------------------------------------

TEST(ShopItem, CountsNamesAndPrices) {
    CItem::classInit();
    // The arguments are the goods with their count, then two currency and price pairs. Null counts
    // and prices read as 0, not 1, and the name then shows "x0".
    VShopItem noCount(CItem::ITEM_SHELL1, nullptr, CItem::ITEM_SHELL2, &CCVC::V5, nullptr, nullptr);
    EXPECT_EQ(noCount.count(), 0);
    EXPECT_EQ(noCount.price1(), 5);
    EXPECT_EQ(noCount.price2(), 0);
    EXPECT_EQ(noCount.getShowName(), "贝1 x0");
    // The text is the item's sale price in units of ten thousand: 10000 / 10000 gives "1w".
    EXPECT_EQ(noCount.getItemDes(), "出售可以获得1w石币");
    VShopItem rune(CItem::ITAG_AGE_PIECE, &CCVC::V5, CItem::ITAG_SHELL, &CCVC::V3, nullptr, nullptr);
    // Not every offer shows its count: this one holds 5, yet the name has no "x5" behind it.
    EXPECT_EQ(rune.getShowName(), "精灵符文");
    EXPECT_EQ(CItem::getItemById(4081), CItem::ITEM_SHELL1);
    EXPECT_EQ(CItem::ITEM_SHELL1->v(), 4081);
    EXPECT_EQ(CItem::ITEM_SHELL1->ps()->v(), 10000);
    // ps() and cid() return pointers and may be null: this item has no sale price, and a tag
    // object has no id.
    EXPECT_EQ(CItem::ITEM_JOB1->ps(), nullptr);
    EXPECT_EQ(CItem::ITAG_SHELL->cid(), nullptr);
    ItemObject fresh;
    fresh.setCid(4081);
    // The name belongs to the table's own object. A new object with the cid of a known item still
    // has no name, so go through getItemById first when only the id is at hand.
    EXPECT_EQ(CItem::getName(&fresh), "?????");
}

// ---- text table ------------------------------------------------------------

TEST(LangPop, KeysTextsAndComposition) {
    EXPECT_EQ(LangPop::count(), 404u);
    // The texts are C strings, so the STREQ form is needed to compare characters; EXPECT_EQ would
    // compare addresses. The {0} marker is stored as it stands.
    EXPECT_STREQ(LangPop::sell_sure, "确定出售【{0}】?");
    EXPECT_STREQ(LangPop::vip_3, "永久VIP");
    EXPECT_STREQ(LangPop::byKey("goldmax"), "石币超过上限");
    EXPECT_EQ(LangPop::byKey("nope"), nullptr);
    EXPECT_STREQ(LangPop::byKey("VER_NOT_FIT"), LangPop::VER_NOT_FIT);
    EXPECT_EQ(LangPop::tr({}), "");
    // tr joins the parts with nothing between them, so any separator has to be passed as a part of
    // its own.
    EXPECT_EQ(LangPop::tr({LangPop::hp, LangPop::atk}), "生命攻击");
    EXPECT_EQ(LangPop::sk("火球", 30, 10), " 【火球 (10mp)】 30%触发\n");
    // A chance of 0 is printed, not dropped. The extra text goes after the line break and gets
    // none of its own.
    EXPECT_EQ(LangPop::sk("火球", 0, 10, {LangPop::damage}), " 【火球 (10mp)】 0%触发\n伤害");
    // Every text is non-empty.
    for (const char* k : {"pet", "land03_totem_adv", "items_drops", "soul_max"})
        EXPECT_GT(std::string(LangPop::byKey(k)).size(), 0u) << k;
}

}  // namespace

namespace {

// The pool text: the heading, then one line per effect with the value that
// grows over its level range and the level where it stops.
TEST(CPetTalent, PoolText) {
    std::string t = CPetTalent::flushEft(101);
    const std::string head = "<b>默认1</b>\n................................................................\n\n";
    ASSERT_EQ(t.substr(0, head.size()), head);
    std::string lines = t.substr(head.size());
    // The text is cut into bytes, not characters. That is fine for UTF-8 here, because the cuts
    // fall at a line break or at the length of a whole known string.
    std::string first = lines.substr(0, lines.find('\n'));
    // rfind with position 0 can match only at the very start, which makes it a prefix test.
    EXPECT_EQ(first.rfind("▲【天赋领悟】 Lv.9", 0), 0u) << first;
    EXPECT_EQ(first.substr(first.size() - std::string("(天赋Lv.9)").size()), "(天赋Lv.9)");
    EXPECT_NE(lines.find("▲生命 +27%(天赋Lv.10)\n"), std::string::npos);
    // Three line breaks come from the heading and its blank line, and six from the effects, one
    // for each group of four in pool 101.
    EXPECT_EQ(std::count(t.begin(), t.end(), '\n'), 3 + 6);
}

}  // namespace
