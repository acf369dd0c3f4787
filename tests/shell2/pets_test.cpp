// Pets (saved rows, experience, growth, naming, selling, rates), NPC pets,
// monsters and the player's age effects.
#include <gtest/gtest.h>

#include <vector>


#include "CharShell.h"
#include "db/XGameDbPet.h"
#include "iterface/IPlayerAgeEft.h"
#include "iterface/IValue.h"
#include "mod/base/BaseMst.h"
#include "mod/conf/CExp.h"
#include "mod/conf/CMst.h"
#include "mod/conf/CMstObj.h"
#include "mod/pAgeEft/PlayerAgeAttrEftCenter.h"
#include "mod/role/PetNpc.h"
#include "mod/skill/CSkillCommon.h"
#include "rt/core/Random.h"
#include "rt/core/SaveState.h"
#include "rt/display/TextField.h"
#include "utl/StringUtlMine.h"

using namespace tw;

namespace {

// Numeric columns such as level, loyalty and experience are encoded with the pet mask, so a plain
// integer in one of them would not match what the row reader decodes.
rt::Value code(int32_t v) { return DBValueHelp::encodeInt(v, CDbExt::DMASK_PET); }

// A pet row as the save returns it.
rt::Value petRow(int32_t id, int32_t mid, int32_t lvl, int32_t extLvlPacked, int32_t pos = 0) {
    // Eleven slots each for base and growth, in the same order; growth's first slot, 10, goes with
    // base's 100. Arrays pass through encodeArray with the same pet mask as the single numbers.
    rt::Value base = DBValueHelp::encodeArray(rt::Value::array({100, 0, 10, 5, 20, 8, 0, 0, 0, 0, 0}), CDbExt::DMASK_PET);
    rt::Value growth = DBValueHelp::encodeArray(rt::Value::array({10, 0, 1, 1, 2, 1, 0, 0, 0, 0, 0}), CDbExt::DMASK_PET);
    // The id, species, colour, type and place stay plain integers here; only the columns wrapped
    // in code() and the two arrays are encoded. Skills and ext are left as default values, so a
    // pet loaded from this row has to cope with their absence.
    return rt::Value::object({{"id", id},
                              {"mid", mid},
                              {"color", 2},
                              {"type", 0},
                              {"age", code(0)},
                              {"extLvl", code(extLvlPacked)},
                              {"loyal", code(800)},
                              {"lvl", code(lvl)},
                              {"base", base},
                              {"growth", growth},
                              {"nnickname", ""},
                              {"exp", code(0)},
                              {"eskill", rt::Value()},
                              {"skills", rt::Value()},
                              {"ext", rt::Value()},
                              {"pos", pos}});
}

class PetTest : public shell2::CharShellTest {};

TEST_F(PetTest, ExtLvlHoldsTheFailureBonusAndASignedLevelCap) {
    makePlayer();
    Pet a;
    // One integer carries two values: the upper 16 bits are the failure bonus and the lower 16 the
    // level cap. 3 * 65536 + 2 therefore splits into bonus 3 and cap 2.
    a.sql_obj(petRow(1, 1, 10, 3 * 65536 + 2));
    EXPECT_EQ(a.extLvFailBonus.v(), 3);
    EXPECT_EQ(a.ext_lvl.v(), 2);
    Pet b;
    // 65535 is 0xFFFF: the upper half is 0, and the lower half read as a signed 16-bit number is
    // -1. Read unsigned it would come out as a cap of 65535.
    b.sql_obj(petRow(2, 1, 10, 65535));
    EXPECT_EQ(b.extLvFailBonus.v(), 0);
    EXPECT_EQ(b.ext_lvl.v(), -1);
    // Packing keeps a negative cap out of the bonus half.
    int32_t packed = XGameDbPet::packExtLvl(-1, 4);
    // The cap comes first in packExtLvl, the bonus second. The -1 has to be cut to 0xFFFF before
    // the halves are joined, giving 4 * 65536 + 65535 = 327679; its sign bits would otherwise fill
    // the upper half and the bonus would no longer read 4.
    EXPECT_EQ(packed >> 16, 4);
    EXPECT_EQ(static_cast<int16_t>(packed & 0xFFFF), -1);
}

TEST_F(PetTest, APetSurvivesSavingAndLoading) {
    auto db = openSlot();
    makePlayer();
    rt::seedRandom(3);
    auto pet = makePet(12, 3);
    pet->changeNickname("小火");
    // A negative cap together with a bonus is the awkward case for the packed column, so the round
    // trip uses both.
    pet->ext_lvl.v(-1);
    pet->extLvFailBonus.v(4);
    pet->skills = {{2, 3}, {5011, 1}};
    pet->equiped_skills = rt::Value::array({2});
    pet->exp(77);
    pet->loyal(640);
    GameDb::petDb->checkTable();
    GameDb::petDb->insertPet(rt::Value(std::static_pointer_cast<rt::NativeObject>(pet)));
    // The insert has to give the pet its id, which is compared after loading to show that the same
    // row came back.
    ASSERT_GT(pet->id(), 0);
    pet->out = 3;  // saves the whole row
    GameDb::close();

    // The old player is dropped and the slot opened again, so the values checked below come from
    // the stored row. The new player must exist before PetsBag::init, because loading puts the pet
    // in its place through the player.
    Global::player.reset();
    db = openSlot();
    auto player = makePlayer();
    PetsBag::init(GameDb::petDb->selectPetsBag());
    ASSERT_EQ(PetsBag::pets.size(), 1u);
    const Pet& back = *PetsBag::pets[0];
    EXPECT_EQ(back.id(), pet->id());
    EXPECT_EQ(back.nnickname, "小火");
    EXPECT_EQ(back.lvl(), 12);
    EXPECT_EQ(back.exp(), 77);
    EXPECT_EQ(back.loyal(), 640);
    EXPECT_EQ(back.color(), 3);
    EXPECT_EQ(back.ext_lvl.v(), -1);
    EXPECT_EQ(back.extLvFailBonus.v(), 4);
    EXPECT_EQ(back.skills, pet->skills);
    EXPECT_TRUE(back.equiped_skills.isArray());
    // Base and growth are compared with the pet still held in memory, since they were rolled and
    // have no fixed expected numbers. The final hp is worked out from them, so it shows that the
    // recalculation after loading agrees too.
    EXPECT_EQ(back._base->atk(), pet->_base->atk());
    EXPECT_EQ(back._growth->hp(), pet->_growth->hp());
    EXPECT_EQ(back.hp(), pet->hp());
    // Placed through the player where its row says.
    EXPECT_EQ(static_cast<int32_t>(back.out), 3);
    EXPECT_EQ(player->fighting_pet(), PetsBag::pets[0].get());
}

TEST_F(PetTest, ARowOfAnUnknownSpeciesKeepsDefaultsAndIsNotPlaced) {
    auto player = makePlayer();
    Pet p;
    // Species 99999 has no configuration row. The level is still read, but growth stays null even
    // though the row carries a growth array, and place 1 is ignored, so code that handles such a
    // pet must allow for a null _growth.
    p.sql_obj(petRow(5, 99999, 10, 0, 1));
    EXPECT_EQ(p.lvl(), 10);
    EXPECT_EQ(p._growth, nullptr);
    EXPECT_EQ(player->fighting_pet(), nullptr);
}

TEST_F(PetTest, ExperienceRules) {
    auto player = makePlayer();
    auto pet = makePet(10);
    // A pet's exp counts down: it holds what is still missing to the next level, starts at the
    // level's full need and falls with each gain.
    const int32_t need = CExp::getLevelExp(10);
    pet->exp(need);
    pet->aquireExp(100, 1);
    EXPECT_EQ(pet->exp(), need - 100);
    // Seven rebirths or more: the base gain is negative, nothing changes.
    pet->age(7);
    pet->aquireExp(100, 1);
    EXPECT_EQ(pet->exp(), need - 100);
    pet->age(0);
    // Rate 0 without the pet bonus gives nothing; with it, 0.5 and one more.
    pet->aquireExp(100, 0);
    EXPECT_EQ(pet->exp(), need - 100);
    // The pet shares the player's skill record, which is why setting ex_pet_exp on the player in
    // the next step changes what the pet gains.
    ASSERT_EQ(pet->skill_common, player->skill_common);
    player->skill_common->ex_pet_exp.v(10);
    // The two parts add up to 10 + 50 = 60, which takes the remainder from need - 100 to need -
    // 160.
    pet->aquireExp(100, 0);  // b = 10, g = int(101 x 0.5) = 50
    EXPECT_EQ(pet->exp(), need - 160);
    player->skill_common->ex_pet_exp.v(0);
    // A level: loyalty +60 (capped), the rest of the gain dropped.
    pet->loyal(950);
    // 30 are missing and 100 arrive; the other 70 are lost and level 11 starts with its full need.
    // Loyalty would be 950 + 60 = 1010 and is held at 1000.
    pet->exp(30);
    pet->aquireExp(100, 1);
    EXPECT_EQ(pet->lvl(), 11);
    EXPECT_EQ(pet->exp(), CExp::getLevelExp(11));
    EXPECT_EQ(pet->loyal(), 1000);
    // Exactly the missing experience is a level too (a saved 0 would read
    // back as the full need of the old level).
    pet->exp(100);
    pet->aquireExp(100, 1);
    EXPECT_EQ(pet->lvl(), 12);
    EXPECT_EQ(pet->exp(), CExp::getLevelExp(12));
    // Dead in the fight or at the cap: nothing.
    pet->f_die = true;
    pet->aquireExp(100, 1);
    EXPECT_EQ(pet->exp(), CExp::getLevelExp(12));
    pet->f_die = false;
    // 140 is the highest level without rebirths, so the remainder has to stay exactly as it was.
    pet->lvl(140);
    int32_t e = pet->exp();
    pet->aquireExp(100, 1);
    EXPECT_EQ(pet->exp(), e);
}

TEST_F(PetTest, ForgeLevelsPriceAndCaps) {
    makePlayer();
    auto pet = makePet(25);
    EXPECT_EQ(pet->gold(), 3650);
    EXPECT_EQ(pet->max_lvl(), 140);
    pet->rebirth();
    EXPECT_EQ(pet->age(), 1);
    // The first rebirth raises the level cap by 10, from 140 to 150, and sends the pet back to
    // level 1.
    EXPECT_EQ(pet->max_lvl(), 150);
    EXPECT_EQ(pet->lvl(), 1);
    int32_t need1 = pet->exp();
    // Unlike a fight's gain, forging carries the surplus over. The first part finishes level 1,
    // the second finishes level 2, and the last 5 already count towards level 3, leaving its full
    // need minus 5.
    pet->forge(need1 + CExp::getLevelExp(2) + 5);
    EXPECT_EQ(pet->lvl(), 3);
    EXPECT_EQ(pet->exp(), CExp::getLevelExp(3) - 5);
    EXPECT_FALSE(makePet(5)->getEnableFightExp(1));  // 5 > 1 + 0 + 4 is false
    EXPECT_TRUE(makePet(6)->getEnableFightExp(1));
    EXPECT_FALSE(pet->getEnableFightExp(1));  // reborn
}

TEST_F(PetTest, LostFightsCostLoyalty) {
    auto player = makePlayer();
    auto pet = makePet(10);
    player->changePetState(pet, 1);
    // A lost fight costs 3 loyalty: 102 becomes 99. Falling below 100 sends the pet back to the
    // bag, so both its own place and the player's fighting pet must be cleared.
    pet->loyal(102);
    pet->fightFail();
    EXPECT_EQ(pet->loyal(), 99);
    EXPECT_EQ(static_cast<int32_t>(pet->out), 0);
    EXPECT_EQ(player->fighting_pet(), nullptr);
    ASSERT_FALSE(Log::msg.empty());
    EXPECT_NE(Log::msg.back().find("因为忠诚度过低不愿意出战回到背包"), std::string::npos);
    pet->loyal(2);
    pet->fightFail();  // below 0 is ignored
    // 2 - 3 would be -1, and the setter drops a negative value instead of clamping it to 0, so the
    // old 2 remains. Too high a value is treated differently: it is clamped to 1000.
    EXPECT_EQ(pet->loyal(), 2);
    pet->loyal(5000);
    EXPECT_EQ(pet->loyal(), 1000);
    EXPECT_EQ(pet->loyal2(), 100);
}

TEST_F(PetTest, NamesAndSelling) {
    auto player = makePlayer();
    auto pet = makePet(35, 2);
    // Selling removes the pet from this list, so it has to be in the bag for the later size checks
    // to mean anything.
    PetsBag::pets.push_back(pet);
    EXPECT_EQ(pet->nickname, "灰凯比");
    EXPECT_EQ(pet->nickname_html, "<font color='#0081ff'>灰凯比</font>");
    pet->changeNickname("小火");
    EXPECT_EQ(pet->nickname, "小火");
    pet->ext_lvl.v(3);
    EXPECT_EQ(pet->full_name(), pet->nickname_html + "3");
    pet->changeNickname("坏?名");
    // A refused name does not keep the previous one: the pet falls back to its species name, and
    // the custom name 小火 is gone.
    EXPECT_EQ(pet->nickname, "灰凯比");
    // 21 characters are too many, and the custom name ends up empty just as with a refused
    // character.
    pet->changeNickname(std::string(21, 'a'));
    EXPECT_TRUE(pet->nnickname.empty());
    // An emoji keeps the filter's "oo", and the player is told why.
    pet->changeNickname("小\U0001F436火");
    EXPECT_EQ(pet->nickname, "小oo火");
    EXPECT_EQ(toasts().back(), StringUtlMine::TEXT_EMOJI_AS_OO);
    pet->changeNickname(std::nullopt);
    player->changePetState(pet, 1);
    // The list name is built from the coloured name and the place mark alone; the level 3 that
    // full_name() appends does not appear in it.
    EXPECT_EQ(pet->list_name(), pet->nickname_html + " <font color=\"#ff0000\"> 战</font>");
    // Selling: only idle, unnamed pets; above level 30 after a question.
    pet->sell();
    EXPECT_EQ(toasts().back(), "空闲的宠物才能出售");
    player->changePetState(pet, 0);
    pet->changeNickname("小火");
    pet->sell();
    EXPECT_EQ(toasts().back(), "删除自定义名称后才能出售");
    pet->changeNickname(std::nullopt);
    EXPECT_TRUE(pet->enable_forge());
    pet->sell();
    // Level 35 is above 30, so sell() only queues a question. The pet leaves the bag and the gold
    // is paid when the answer is yes; a no changes nothing, and the pet can be offered again.
    ASSERT_EQ(AlertYesNoView::queue.size(), 1u);
    EXPECT_EQ(AlertYesNoView::queue.front().text, "确定出售【" + pet->nickname_html + "】?");
    AlertYesNoView::answer(false);
    EXPECT_EQ(PetsBag::pets.size(), 1u);
    pet->sell();
    AlertYesNoView::answer(true);
    EXPECT_TRUE(PetsBag::pets.empty());
    EXPECT_EQ(Global::gold(), pet->gold());
    // A low pet sells at once.
    auto small = makePet(10);
    PetsBag::pets.push_back(small);
    small->sell();
    EXPECT_TRUE(PetsBag::pets.empty());
    // The gold starts at zero in this test, so the total is exactly the two prices, with nothing
    // paid for the refused or declined attempts.
    EXPECT_EQ(Global::gold(), pet->gold() + small->gold());
}

TEST_F(PetTest, APlayersNameIsEscapedInTheColouredName) {
    auto player = makePlayer();
    auto pet = makePet(10, 2);
    // Both names pass the name check: neither tags nor "&" are refused.
    pet->changeNickname("<b>x</b>");
    EXPECT_EQ(pet->nickname, "<b>x</b>") << "the name itself stays as typed";
    EXPECT_EQ(pet->nickname_html, "<font color='#0081ff'>&lt;b&gt;x&lt;/b&gt;</font>");
    // On a screen the coloured name shows the typed characters, not bold text.
    auto spans = rt::parseHtmlText(pet->nickname_html, rt::defaultFieldFormat());
    // One span shows that no tag in the name was taken as markup; an unescaped name would have
    // been read as a bold element.
    ASSERT_EQ(spans.size(), 1u);
    EXPECT_EQ(spans[0].text, "<b>x</b>");
    EXPECT_EQ(spans[0].format.color, 0x0081ffu);
    EXPECT_FALSE(*spans[0].format.bold);

    pet->changeNickname("a&b");
    EXPECT_EQ(pet->nickname_html, "<font color='#0081ff'>a&amp;b</font>");
    pet->ext_lvl.v(2);
    EXPECT_EQ(pet->full_name(), "<font color='#0081ff'>a&amp;b</font>2");
    player->changePetState(pet, 1);
    EXPECT_EQ(pet->list_name(), "<font color='#0081ff'>a&amp;b</font> <font color=\"#ff0000\"> 战</font>");

    // The message log takes the coloured name as markup: one escape, no more.
    Log::resetAll();
    pet->exp(1000);
    pet->aquireExp(100, 1);
    ASSERT_FALSE(Log::msg.empty());
    EXPECT_EQ(Log::msg.back(), "【<font color='#0081ff'>a&amp;b</font>】获得经验：100, 剩余：900");
    pet->forge(5);
    EXPECT_EQ(Log::msg.back(), "【<font color='#0081ff'>a&amp;b</font>】获得经验：5, 剩余：895");
    // 101 - 3 = 98 is below 100, which triggers the message about the pet refusing to fight.
    pet->loyal(101);
    pet->fightFail();
    EXPECT_EQ(Log::msg.back(), "<font color='#0081ff'>a&amp;b</font>因为忠诚度过低不愿意出战回到背包");
    spans = rt::parseHtmlText(Log::msg.back(), rt::defaultFieldFormat());
    ASSERT_FALSE(spans.empty());
    // Parsing undoes one level of escaping. Had the name been escaped twice, the player would see
    // "a&amp;b" here.
    EXPECT_EQ(spans[0].text, "a&b");

    // An NPC pet's name (set by a battle mode, maybe from a server) likewise.
    PetNpc npc(1, 5);
    // init() gives the pet a name of its own, so the test's name is set afterwards. Assigning
    // nickname does not rebuild the coloured version; flushName() does.
    npc.init();
    npc.nickname = "<i>&</i>";
    npc.flushName();
    EXPECT_EQ(npc.nickname_html, "<font color='#FFFF00'>&lt;i&gt;&amp;&lt;/i&gt;</font>");
}

TEST_F(PetTest, RatesByRebirthsAndPlaceBonuses) {
    auto player = makePlayer();
    auto pet = makePet(10);
    pet->id(2);  // (2 + 10) % 3 = 0: defence is the main stat
    pet->age(4);
    // The rates are recomputed after each change of age and read again through attr_rate(). The
    // defence rate does not rise steadily with rebirths: 25 at two, 61 at four and 0 at five.
    pet->resetAttRate();
    const BaseAttr& r = *pet->attr_rate();
    EXPECT_EQ(r.hp(), 43);
    EXPECT_EQ(r.def(), 61);
    EXPECT_EQ(r.atk(), 60);
    EXPECT_EQ(r.dex(), 60);
    pet->age(2);
    pet->resetAttRate();
    EXPECT_EQ(pet->attr_rate()->def(), 25);
    pet->age(5);
    pet->resetAttRate();
    EXPECT_EQ(pet->attr_rate()->def(), 0);
    pet->age(0);
    // The fighting pets' flat bonus and percent rates reach only pets in a
    // place that fights.
    AttrCenter::getInst()->fpet_all_attr().hp(500);
    AttrCenter::getInst()->all_attr_percent().atk(10);
    // The bonuses live in the shared centre, so the idle pet is recalculated with them already
    // set. Its values are then a true baseline, and the later difference comes from the place
    // alone.
    pet->recalculateAll();
    int32_t idleHp = pet->hp();
    int32_t idleAtk = pet->atk();
    player->changePetState(pet, 2);
    // The flat bonus arrives as exactly 500, since no percent bonus for hp was set; attack gets
    // the 10 percent rate instead.
    EXPECT_EQ(pet->hp(), idleHp + 500);
    EXPECT_EQ(pet->attr_rate()->atk(), 10);
    EXPECT_GT(pet->atk(), idleAtk);
    // The soul comes from the species row (灰凯比: earth 2, wind 8).
    EXPECT_EQ(pet->soul_1(), 2);
    EXPECT_EQ(pet->soul_4(), 8);
}

TEST_F(PetTest, GrowthRollsAndReset) {
    makePlayer();
    // The scripted numbers are used up in the order of the rolls, so reordering the rolls in
    // initGrowth() would change the results below.
    rt::scriptRandom({0.1, 0.3, 0.6, 0.9});  // hp, atk, def, dex
    Pet p(1, 4);
    p.init();
    p.initGrowth();
    const CMstObj* row = CMst::getPetCfg(1);
    EXPECT_EQ(p._growth->hp(), row->hp() + 15);
    EXPECT_EQ(p._growth->atk(), row->atk() + 3);
    EXPECT_EQ(p._growth->dex(), row->dex() + 3);
    EXPECT_EQ(p._growth->crit_size(), 1);
    EXPECT_EQ(p._growth->crit_def(), 8);  // int(4 x 3 / 2 + 2)
    EXPECT_EQ(p._base->hp(), 10 + row->hp() + 20);
    rt::scriptRandom({0.5});  // k = 2
    p.changeNickname("阿福");
    // A reset rolls growth anew from a single draw and also removes the custom name. Dex growth
    // goes from 3 above the species row to 6 above it, and the base is rebuilt from the new
    // growth: 5 + row dex + 6.
    p.clear5Growth();
    EXPECT_EQ(p.max_growth, 2);
    EXPECT_TRUE(p.nnickname.empty());
    EXPECT_EQ(p._growth->dex(), row->dex() + 6);
    EXPECT_EQ(p._base->dex(), 5 + row->dex() + 6);
}

TEST_F(PetTest, NpcPets) {
    PetNpc a(1, 0);
    a.init();
    // NPC pets take their numbers from the monster configuration, not the pet configuration that
    // the growth test reads.
    const CMstObj* row = CMst::getMstCfg(1);
    // The factor is -0.5 - 0.08 * n, with n the second constructor argument: 0 leaves half of the
    // row's value, while 5 gives -0.9 and leaves about a tenth, cut to an integer.
    EXPECT_EQ(a._growth->hp(), rt::toInt32(row->hp() + row->hp() * -0.5));
    EXPECT_EQ(a._growth->crit_def(), 10);
    EXPECT_EQ(a.nickname, "贡品灰凯比");
    PetNpc b(1, 5);
    b.init();
    EXPECT_EQ(b._growth->atk(), rt::toInt32(row->atk() + row->atk() * (-0.08 * 5 - 0.5)));
    b.nickname = "阿呆";
    b.flushName();
    EXPECT_EQ(b.nickname_html, "<font color='#FFFF00'>阿呆</font>");
    EXPECT_EQ(b.gold(), 1);
    EXPECT_FALSE(b.enable_forge());
    b.exp(1000);
    // An NPC pet in place 2 gains nothing, while the same gain in place 1 lowers the remainder
    // from 1000 to 900.
    b.out = 2;
    b.aquireExp(100, 1);
    EXPECT_EQ(b.exp(), 1000);
    b.out = 1;
    b.aquireExp(100, 1);
    EXPECT_EQ(b.exp(), 900);
}

// ---- monsters --------------------------------------------------------------------

TEST(Monster, NamePrefixesStrengthenFlaggedAttributes) {
    BaseMst m;
    m.hp(100);
    m.win_exp = 10;
    EXPECT_EQ(m.creatNickName(0), "");
    EXPECT_EQ(m.hp(), 100);
    EXPECT_EQ(m.special, 0);
    // The argument is a set of bits. Bit 1 strengthens hp, here 100 to 180, and raises the
    // experience for a win from 10 to 15.
    EXPECT_EQ(m.creatNickName(1), "【肉】");
    EXPECT_EQ(m.hp(), 180);
    EXPECT_EQ(m.win_exp, 15);
    BaseMst m2;
    // 3 is bits 1 and 2, and their two prefixes are joined with a dot. With three or more bits, as
    // in 7 and 15, a single elite title replaces the list.
    EXPECT_EQ(m2.creatNickName(3), "【肉.猛】");
    EXPECT_EQ(m2.creatNickName(7), "【精英】");
    EXPECT_EQ(m2.creatNickName(15), "【精英】");
    BaseMst m3;
    m3.atk(5);
    // Bit 32 is remembered in special but has no prefix and leaves attack alone, so an empty name
    // does not mean that no flag is set.
    EXPECT_EQ(m3.creatNickName(32), "");
    EXPECT_EQ(m3.special, 32);
    EXPECT_EQ(m3.atk(), 5);
    BaseMst m4;
    m4.dex(13);
    m4.creatNickName(8);
    EXPECT_EQ(m4.dex(), 16);
    BaseMst m5;
    m5.crit_rate(10);
    EXPECT_EQ(m5.creatNickName(16), "【暴】");
    EXPECT_EQ(m5.crit_rate(), 18);
}

TEST(Monster, StrengthExtrasAndGlobalPercentages) {
    // This test has no fixture to clean up for it, and the ExtGlobal percentages it sets are
    // global. The state is dropped at both ends so that they start unset and do not reach later
    // tests.
    rt::SaveState::drop();
    BaseMst m;
    m.hp(101);
    m.def(20);
    // The first argument selects attributes by the same bits as the name prefixes. 16 stands for
    // the critical rate, so hp and defence stay; 5 is 1 + 4, hp and defence, giving 101 * 1.5 =
    // 151.5, cut to 151, and 20 * 1.5 = 30.
    m.strengthMst(16, 2);
    EXPECT_EQ(m.hp(), 101);
    m.strengthMst(5, 1.5);
    EXPECT_EQ(m.hp(), 151);
    EXPECT_EQ(m.def(), 30);
    ValueHelpConst hpr(18);
    // The map holds pointers to hpr, so that object has to outlive the call. A key that names no
    // attribute is skipped, and the known one adds 18 * 10 = 180.
    CMstObj::Ext ext = {{"hpr", &hpr}, {"nothing", &hpr}};
    m.addAttrByObj(&ext, 10);
    EXPECT_EQ(m.hpr(), 180);
    m.addAttrByObj(nullptr, 10);
    EXPECT_EQ(m.hpr(), 180);
    m.atk(33);
    m.addExtGlobal();
    EXPECT_EQ(m.atk(), 33);
    ExtGlobal::ex_mst_atk(50);
    ExtGlobal::ex_mst_exp(20);
    m.win_exp = 10;
    m.addExtGlobal();
    // 33 raised by 50 percent is 49.5, cut to 49; the win experience goes from 10 to 12 with 20
    // percent.
    EXPECT_EQ(m.atk(), 49);
    EXPECT_EQ(m.win_exp, 12);
    EXPECT_EQ(m.max_lvl(), 99999999);
    m.initAttr("hp", 7);
    EXPECT_EQ(m.hp(), 7);
    // Shut down for reuse; the shared record stays alive.
    m.crit_def(9);
    m.special = 4;
    // Monsters share one skill record. shutDown() must only let go of this monster's pointer: the
    // static one keeps the record, and a newly built monster picks it up again.
    auto shared = m.skill_common;
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(shared, BaseMst::mst_skill_common);
    m.shutDown();
    EXPECT_EQ(m.hpr(), 0);
    EXPECT_EQ(m.crit_def(), 0);
    EXPECT_EQ(m.special, 0);
    EXPECT_EQ(m.skill_common, nullptr);
    EXPECT_EQ(BaseMst::mst_skill_common, shared);
    EXPECT_EQ(BaseMst().skill_common, shared);
    CMstObj row(5);
    EXPECT_EQ(row.v(), 5);
    EXPECT_FALSE(row.ext.has_value());
    EXPECT_EQ(row.group, nullptr);
    rt::SaveState::drop();
}

// ---- age effects -------------------------------------------------------------

struct FakeAgeEft : IPlayerAgeEft {
    FakeAgeEft(int32_t type, int32_t value, bool works = true) : type(type), value(value), works(works) {}
    int32_t type, value;
    bool works;
    bool active = false;
    bool applyAgeEft(bool up) override {
        if (!works) return false;
        active = up;
        return true;
    }
    std::string des() const override { return ""; }
    std::string getReqTypeStr() override { return ""; }
    std::string getReqVStr() override { return ""; }
    std::string getEftDes() override { return ""; }
    int32_t getReqType() override { return type; }
    int32_t getReqValue() override { return value; }
    bool getActived() override { return active; }
    std::string name() const override { return ""; }
    int32_t lvl() const override { return 1; }
};

class AgeEffectTest : public shell2::CharShellTest {
protected:
    void SetUp() override {
        CharShellTest::SetUp();
        rt::Value row = shell2::playerRow();
        // A base attack of 330 gives 200 free points of type 3, the figure that the tests below
        // count down from.
        row.set("batk", DBValueHelp::encodeInt(330, CDbExt::DMASK_PLY));
        player = makePlayer(row);
        centre = std::make_unique<PlayerAgeAttrEftCenter>();
    }
    void TearDown() override {
        // The centre is destroyed before the shell is taken down and while the player it works on
        // is still held.
        centre.reset();
        CharShellTest::TearDown();
    }
    int32_t atk() const { return player->base_final()->atk(); }
    std::shared_ptr<Player> player;
    std::unique_ptr<PlayerAgeAttrEftCenter> centre;
};

TEST_F(AgeEffectTest, EffectsTakeFreePointsInEquipOrder) {
    FakeAgeEft a(3, 150), b(3, 100);
    EXPECT_EQ(centre->getBaseVal(3), 200);
    // 150 of the 200 points are taken, leaving 50, too few for b's 100; b stays equipped but
    // waiting. Occupied points come off the attack: 330 - 150 = 180.
    centre->equipEft(&a);
    centre->equipEft(&b);
    EXPECT_TRUE(a.active);
    EXPECT_FALSE(b.active);
    EXPECT_EQ(atk(), 180);
    EXPECT_EQ(centre->getBaseVal(3), 50);
    // Giving back the 150 makes the centre look at the waiting effects again, so b starts without
    // being equipped a second time: 330 - 100 = 230.
    centre->unequipEft(&a);
    EXPECT_FALSE(a.active);
    EXPECT_TRUE(b.active);
    EXPECT_EQ(atk(), 230);
    centre->equipEft(&b);  // twice: nothing
    centre->unequipEft(&a);
    EXPECT_EQ(centre->efts().size(), 1u);
}

TEST_F(AgeEffectTest, EarlierEffectsKeepTheirPoints) {
    FakeAgeEft a(3, 150), b(3, 100);
    centre->equipEft(&b);
    // b already holds 100 of the 200 points, so a's 150 do not fit. A later effect never pushes
    // out an earlier one, even if it would use more of the points.
    centre->equipEft(&a);
    EXPECT_TRUE(b.active);
    EXPECT_FALSE(a.active);
    EXPECT_EQ(atk(), 230);
    // A change of the base from outside re-decides everything against it.
    player->reduceBase("atk", -200);  // 200 more points
    EXPECT_TRUE(a.active);
    EXPECT_TRUE(b.active);
    EXPECT_EQ(atk(), 530 - 250);
    EXPECT_EQ(centre->getBaseVal(2), 0);
    FakeAgeEft mp(2, 1);
    // There are no free points of type 2: a demand of 1 fails, while a demand of 0 is met even
    // then. A null effect counts as not met.
    EXPECT_FALSE(centre->checkDemand(&mp));
    FakeAgeEft free(2, 0);
    EXPECT_TRUE(centre->checkDemand(&free));
    EXPECT_FALSE(centre->checkDemand(nullptr));
}

// An effect that declines to work (its goblin level too low) is active all
// the same: its points stay occupied, and a later effect waits for them.
TEST_F(AgeEffectTest, AnEffectThatDeclinesStillOccupiesItsPoints) {
    FakeAgeEft lazy(3, 150, false), b(3, 100);
    centre->equipEft(&lazy);
    EXPECT_EQ(atk(), 180);
    EXPECT_FALSE(lazy.active);
    EXPECT_EQ(centre->actived_efts(), std::vector<IPlayerAgeEft*>{&lazy});
    centre->equipEft(&b);
    EXPECT_FALSE(b.active) << "50 points left for an effect of 100";
    EXPECT_EQ(atk(), 180);
    // Deciding again must not charge the same 150 a second time, so the attack stays at 180.
    player->reduceBase("atk", 0);  // an announcement from outside: the same again
    EXPECT_EQ(atk(), 180);
    EXPECT_FALSE(b.active);
    centre->unequipEft(&lazy);
    EXPECT_TRUE(b.active);
    EXPECT_EQ(atk(), 230);
    centre->unequipEft(&b);
    // With both effects gone the attack is back at its starting 330, so the declining effect's
    // points were returned in full although it never worked.
    EXPECT_EQ(atk(), 330);
}

}  // namespace
