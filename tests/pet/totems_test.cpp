// The rune slots and the ring totem on a real slot file: slot prices and
// materials, the effect sums on the fighting pets and the enemies, taking
// rings in and out, the saved rows read back, the suits of the slots; the
// totem's level, its boss fight, the sacrifice and the ring enchanting.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "PetsFixture.h"
#include "db/CDbExt.h"
#include "db/GameDbSysObj.h"
#include "db/XGameDbEquip.h"
#include "mod/advanture/boss/BossAdvanture.h"
#include "mod/attr/AttrCenter.h"
#include "mod/attr/ExtAttrs.h"
#include "mod/conf/CSkill.h"
#include "mod/core/ExtGlobal.h"
#include "mod/items/Equip.h"
#include "mod/player/EquipTotem.h"
#include "mod/ringtotem/RingTotem.h"
#include "mod/shop/ShellBank.h"
#include "mod/skill/CSkillCommon.h"
#include "utl/DBValueHelp.h"
#include "utl/TimeHelp.h"

using namespace tw;

namespace {

// Replaces the question box and the pop-up screen with recorders, so a test can see what was asked
// and answer at once. The helpers read the shared effect sums, not the rings, since those sums are
// what the fights use.
class TotemsTest : public pettest::PetsBagTest {
protected:
    void SetUp() override {
        pettest::PetsBagTest::SetUp();
        CSkill::init();
        // A bank level that holds the shells the cases pay.
        GameDb::ext_obj->updateXInt(CDbExt::SHELL_BANK_LVL, 13, CDbExt::SHELL_BANK_LVL);
        // The bank is created only after its level was written, so that it starts with room for
        // the coins. The other singletons are made new, and the slots are loaded last.
        ShellBank::create();
        ExtAttrs::inst = std::make_shared<ExtAttrs>();
        Global::equip_totem = std::make_shared<EquipTotem>();
        totem().init();
        // Records each question and answers it on the spot: the action runs only while confirm is
        // true, so a test sets that flag before the call that asks.
        GameUi::alert = [this](const std::string& text, std::function<void()> ok) {
            asked.push_back(text);
            if (confirm && ok) ok();
        };
        // Keeps the parameters of the last pop-up. A test plays the player's choice by calling the
        // callback found in them.
        GameUi::callPop = [this](int id, const rt::Value& param) {
            pops.push_back(id);
            lastParam = param;
            return true;
        };
        // Starts with an empty bag, because several cases compare its exact contents.
        Bag::data.ref().clear();
    }
    void TearDown() override {
        // These handlers hold the test object or local variables of a single test, so they are
        // removed before either goes away.
        GameUi::callPop = nullptr;
        GameUi::switchView = nullptr;
        GameUi::backView = nullptr;
        pettest::PetsBagTest::TearDown();
    }
    static EquipTotem& totem() { return *Global::equip_totem.ref(); }
    // A rune ring in the bag with its row.
    static std::shared_ptr<Equip> ring(Equip::AttrPairs ext, int32_t sub = 0, int32_t color = 3) {
        // Builds a ring that the slots accept: part 6 with the rune skill. Sub type and quality
        // can be varied to make one that is refused.
        auto p = std::make_shared<Equip>();
        p->part(6);
        p->glvl(3);
        p->color(color);
        p->sub_type(sub);
        p->skill(CSkill::TOTEM_EQUIP);
        p->skill_lvl(1);
        p->extAttr = std::move(ext);
        // Name and attributes are worked out from the fields above, so this comes after them and
        // before the ring enters the bag.
        p->flushName();
        p->calculateAtt();
        Bag::aquireEquip(p, true, true);
        return p;
    }
    static int32_t petAtk() { return AttrCenter::getInst()->fpet_all_attr().atk(); }
    // The effect on the enemies is kept under one number for each attribute: 613 for attack, 614
    // for defence and 615 for dexterity.
    static int32_t enemyAtkCut() { return Global::player->skill_common->typeHolder(613)->v(); }
    static int32_t enemyDexCut() { return Global::player->skill_common->typeHolder(615)->v(); }
    static int32_t shells() { return ShellBank::getInst()->shell_gold(); }
    // Reads the rows, not the objects in memory. Callers flush the waiting writes first, or the
    // answer could be out of date.
    static std::vector<int32_t> savedAt(int32_t pos) {
        std::vector<int32_t> out;
        rt::Value rows = GameDb::eqpDb->selectEquipsArr(pos);
        for (size_t i = 0; rows.isArray() && i < rows.length(); ++i) out.push_back(rows[i]["id"].toInt32());
        return out;
    }
    // Gives an empty text when there has been no toast, so a comparison fails normally instead of
    // reading past an empty list.
    std::string lastToast() const {
        auto t = toasts();
        return t.empty() ? std::string() : t.back();
    }
    std::vector<std::string> asked;
    std::vector<int> pops;
    rt::Value lastParam;
    bool confirm = true;
};

// ---- rune slots --------------------------------------------------------------

TEST_F(TotemsTest, SlotPricesMaterialsAndBonuses) {
    // The columns are the slot, its level and the four expected answers for that pair.
    struct Case {
        int32_t slot, lv;
        const ItemObject* item;
        int32_t price, add, min;
    };
    // Shell prices are 5 + 2 × level, so level 49 costs 103, while material levels cost 10 pieces.
    // The pets' bonus is 3 per level. The enemies' is 10 per level plus 10 for every ten full
    // levels: level 49 gives 490 + 40 = 530.
    for (const Case& c : {Case{30001, 0, CItem::ITAG_SHELL, 5, 0, 0}, Case{30001, 1, CItem::ITAG_SHELL, 7, 3, 10},
                          Case{30003, 49, CItem::ITAG_SHELL, 103, 147, 530},
                          Case{30004, 5, CItem::ITEM_STONE8, 10, 15, 50}, Case{30004, 15, CItem::L5_M5, 10, 45, 160},
                          Case{30005, 19, CItem::ITAG_SHELL, 43, 57, 200}, Case{30005, 20, CItem::ITAG_SHELL, 45, 60, 220},
                          Case{30001, 45, CItem::L5_WSTONE_2, 10, 135, 490}, Case{30009, 5, nullptr, 10, 15, 50}}) {
        // Writes the level straight into the slot table, which reaches high levels without paying
        // for each one. Nothing is saved by this.
        totem()._lvs[c.slot] = ValueHelp(c.lv);
        EXPECT_EQ(totem().getStrengthItem(c.slot), c.item) << c.slot << " lv " << c.lv;
        EXPECT_EQ(totem().getStrengthPrice(c.slot), c.price) << c.slot << " lv " << c.lv;
        EXPECT_EQ(totem().getStrengthAdd(c.slot), c.add) << c.slot << " lv " << c.lv;
        EXPECT_EQ(totem().getStrengthMin(c.slot), c.min) << c.slot << " lv " << c.lv;
    }
    EXPECT_EQ(CItem::getName(CItem::L5_M5), "巨型鱼骨");
    EXPECT_EQ(CItem::getName(CItem::ITEM_STONE8), "石8");
    // Two slots can share a code, as 30003 and 30004 do. Slots 30007 and 0 have none and give 0.
    const std::vector<std::pair<int32_t, int32_t>> enemy = {{30001, 5}, {30002, 8}, {30003, 4}, {30004, 4},
                                                             {30005, 3}, {30006, 3}, {30007, 0}, {0, 0}};
    for (auto [slot, code] : enemy) EXPECT_EQ(EquipTotem::getEnemyType(slot), code) << slot;
}

TEST_F(TotemsTest, StrengthenPaysSavesAndStopsAtFifty) {
    ShellBank::getInst()->addGold(200);
    // The first level costs 5 and the second 7, so 200 coins go to 195 and then 188.
    totem().strength(30002);
    EXPECT_EQ(lastToast(), EquipTotem::TEXT_LEVEL_UP);
    EXPECT_EQ(shells(), 195);
    totem().strength(30002);
    EXPECT_EQ(shells(), 188);
    EXPECT_EQ(totem().getSumLv(), 2);
    // The level at 50: nothing is taken.
    totem()._lvs[30006] = ValueHelp(50);
    totem().strength(30006);
    EXPECT_EQ(lastToast(), "已达到最高等级");
    EXPECT_EQ(shells(), 188);
    // A clock gone back: refused before anything is paid.
    TimeHelp::saveStampByAdv();
    // The stamp was saved just before, so moving the start time back makes the present earlier
    // than the stamp. It is put forward again by the same amount, or every later upgrade here
    // would be refused too.
    Global::start_time -= 3600000;
    totem().strength(30002);
    EXPECT_EQ(lastToast(), Global::TEXT_CLOCK_BACK);
    EXPECT_EQ(shells(), 188);
    EXPECT_EQ(totem().getStrengthLv(30002), 2);
    Global::start_time += 3600000;
    // Material levels take the slot's material: short of it, nothing changes.
    totem()._lvs[30004] = ValueHelp(5);
    totem().strength(30004);
    // At level 5 this slot asks for stones and not coins, and there are none. The ten added next
    // are exactly one price, so none is left afterwards.
    EXPECT_EQ(totem().getStrengthLv(30004), 5);
    Material::addMaterial(CItem::ITEM_STONE8, 10, false);
    totem().strength(30004);
    EXPECT_EQ(totem().getStrengthLv(30004), 6);
    EXPECT_EQ(Material::getItemNum(CItem::ITEM_STONE8), 0);
    // The saved "ep201" rows are read back by a new start.
    GameDb::flushUpdate();
    EquipTotem again;
    again.init();
    EXPECT_EQ(again.getStrengthLv(30002), 2);
    EXPECT_EQ(again.getStrengthLv(30004), 6);
    // Level 50 was only placed in memory and its upgrade was refused, so nothing was written and a
    // new start reads 0.
    EXPECT_EQ(again.getStrengthLv(30006), 0);
}

TEST_F(TotemsTest, RingSharesReachPetsAndEnemies) {
    struct Case {
        int32_t slot, lv, petAtk, enemyAtk, enemyDex;
    };
    // With 100 attack at level 10, the pets get 100 × 130 / 100 = 130 and the enemies lose 100 +
    // 110 = 210. Slot 30001 acts on another enemy attribute, so both cuts stay 0. At level 0 the
    // ring counts at its plain value on both sides.
    for (const Case& c : {Case{30005, 10, 130, 210, 0}, Case{30001, 10, 130, 0, 0}, Case{30006, 0, 100, 100, 0}}) {
        auto r = ring({{"atk", ValueHelp(100)}, {"mp", ValueHelp(40)}, {"lucky", ValueHelp(60)}});
        totem()._lvs[c.slot] = ValueHelp(c.lv);
        ASSERT_TRUE(totem().addEquip(r, c.slot));
        EXPECT_EQ(petAtk(), c.petAtk) << c.slot;
        EXPECT_EQ(enemyAtkCut(), c.enemyAtk) << c.slot;
        EXPECT_EQ(enemyDexCut(), c.enemyDex) << c.slot;
        // mp and luck are in the sums but never reach the pets.
        EXPECT_EQ(totem().pet_add->mp(), 40 * (100 + 3 * c.lv) / 100) << c.slot;
        // The sum held by the totem contains mp, but what is handed on to the pets leaves it out.
        EXPECT_EQ(AttrCenter::getInst()->fpet_all_attr().mp(), 0);
        EXPECT_EQ(AttrCenter::getInst()->fpet_all_attr().lucky(), 0);
        // An occupied slot refuses a second ring.
        auto other = ring({{"def", ValueHelp(5)}});
        EXPECT_FALSE(totem().addEquip(other, c.slot));
        // Fifteen coins is exactly the fee for taking a ring out.
        ShellBank::getInst()->addGold(15);
        ASSERT_TRUE(totem().removeEquip(c.slot));
        EXPECT_EQ(petAtk(), 0) << c.slot;
        EXPECT_EQ(enemyAtkCut(), 0) << c.slot;
        // The totem's own sum must return to 0 as well, or the next ring would start with a
        // remainder.
        EXPECT_EQ(totem().pet_add->atk(), 0);
        EXPECT_EQ(totem().pet_add->lucky(), 0);
        // The ring is back in the bag and the slot still has its level; both are cleared so that
        // the next case starts from nothing.
        Bag::data.ref().clear();
        totem()._lvs.clear();
    }
}

TEST_F(TotemsTest, StrengthenedRingFollowsItsLevelAndLeavesNoResidue) {
    ShellBank::getInst()->addGold(100);
    auto r = ring({{"atk", ValueHelp(100)}});
    ASSERT_TRUE(totem().addEquip(r, 30005));
    EXPECT_EQ(petAtk(), 100);
    // Position 201 marks a ring in the totem, and the lock holds the number of its slot. Together
    // they let a later start put the ring back in its place.
    EXPECT_EQ(r->pos(), 201);
    EXPECT_EQ(r->eqplock(), 30005);
    EXPECT_TRUE(Bag::data.ref().empty());
    // The level rises while the ring is in. The old share has to leave the sums before the new one
    // enters, which gives 103 and not 203; the enemies' cut becomes 110.
    totem().strength(30005);
    EXPECT_EQ(petAtk(), 103);
    EXPECT_EQ(enemyAtkCut(), 110);
    ASSERT_TRUE(totem().removeEquip(30005));
    // Five coins went to the upgrade and fifteen to taking the ring out.
    EXPECT_EQ(shells(), 100 - 5 - 15);
    EXPECT_EQ(petAtk(), 0);
    EXPECT_EQ(enemyAtkCut(), 0);
    EXPECT_EQ(totem().enemy_min->atk(), 0);
    // Back in the bag, unlocked, and so in the save.
    ASSERT_EQ(Bag::data.ref().size(), 1u);
    EXPECT_EQ(r->pos(), 1);
    EXPECT_EQ(r->eqplock(), 0);
    // Position 1 is the bag. The writes are flushed before the rows are read, so the check sees
    // the last position.
    GameDb::flushUpdate();
    EXPECT_EQ(savedAt(1), std::vector<int32_t>{r->id()});
    EXPECT_TRUE(savedAt(201).empty());
    EXPECT_EQ(toasts().back(), "取出:  " + r->nickname);
}

TEST_F(TotemsTest, TakingOutNeedsRoomAndShells) {
    auto r = ring({{"atk", ValueHelp(10)}});
    ASSERT_TRUE(totem().addEquip(r, 30001));
    // Without coins the ring stays where it is, and the toast names the bank.
    EXPECT_FALSE(totem().removeEquip(30001));
    EXPECT_EQ(lastToast(), "贝壳币不足\n请前往”贝壳银行“购买贝壳币");
    EXPECT_EQ(totem().getEquipByPos(30001), r);
    // An empty slot has nothing to give back, so the answer is false.
    EXPECT_FALSE(totem().removeEquip(30002));
    ShellBank::getInst()->addGold(15);
    while (Bag::avail()) ring({{"hp", ValueHelp(1)}});
    // The fee is now available and the bag is full, so only the missing room can refuse. The 15
    // coins must still be there afterwards.
    EXPECT_FALSE(totem().removeEquip(30001));
    EXPECT_EQ(lastToast(), EquipTotem::TEXT_BAG_FULL);
    EXPECT_EQ(shells(), 15);
    EXPECT_EQ(totem().getEquipByPos(30001), r);
}

TEST_F(TotemsTest, PickListOffersRuneRingsOnly) {
    totem().popSelectEquip(30001, nullptr);
    EXPECT_EQ(lastToast(), "背包中没有带" + CSkill::getName(11011) + "的装备");
    // With nothing to offer, the toast replaces the pop-up.
    EXPECT_TRUE(pops.empty());
    auto plain = ring({{"atk", ValueHelp(1)}});
    auto suit = ring({{"atk", ValueHelp(1)}}, 10012);
    // Each ring from here on breaks one condition: quality 0, a lock, a sub type that isn't
    // accepted, or another skill. The two made before them must be the only ones offered, in the
    // order of the bag.
    auto grey = ring({{"atk", ValueHelp(1)}}, 0, 0);
    auto locked = ring({{"atk", ValueHelp(1)}});
    locked->eqplock(1);
    auto other = ring({{"atk", ValueHelp(1)}}, 10122);
    auto noRune = ring({{"atk", ValueHelp(1)}});
    noRune->skill(601);
    EXPECT_EQ(EquipTotem::candidates(), (std::vector<std::shared_ptr<Equip>>{plain, suit}));
    totem().popSelectEquip(30001, nullptr);
    EXPECT_EQ(pops, std::vector<int>{PopIds::EQP_SELECT});
    EXPECT_EQ(lastParam["arr"].length(), 2u);
}

// Putting a ring into a taken slot destroys the one inside, so the question has to name both. Each
// pick is played by calling the callback of the recorded pop-up.
TEST_F(TotemsTest, ReplacingDestroysTheNamedRingOnly) {
    auto first = ring({{"atk", ValueHelp(50)}});
    auto second = ring({{"def", ValueHelp(20)}});
    auto third = ring({{"dex", ValueHelp(7)}});
    int done = 0;
    totem().popSelectEquip(30003, [&done](int32_t) { ++done; });
    lastParam["cb"].call({rt::Value::array({rt::Value(first)})});
    EXPECT_EQ(asked.back(), "嵌入" + first->full_name() + "?");
    EXPECT_EQ(totem().getEquipByPos(30003), first);
    EXPECT_EQ(lastToast(), EquipTotem::TEXT_EMBEDDED);
    GameDb::flushUpdate();
    // The id is noted while the ring still exists, to look for its row after the replacement.
    const int32_t firstId = first->id();
    // The question names the ring in the slot; confirming destroys it.
    totem().popSelectEquip(30003, [&done](int32_t) { ++done; });
    lastParam["cb"].call({rt::Value::array({rt::Value(second)})});
    EXPECT_EQ(asked.back(), "使用 " + second->full_name() + " 覆盖 " + first->full_name());
    EXPECT_EQ(totem().getEquipByPos(30003), second);
    // The caller is told once for each ring put in, so two picks give 2.
    EXPECT_EQ(done, 2);
    // The effect of the destroyed ring is gone completely, and only the 20 defence of its
    // successor remains, for the pets and, at slot level 0, for the enemies.
    EXPECT_EQ(petAtk(), 0);
    EXPECT_EQ(AttrCenter::getInst()->fpet_all_attr().def(), 20);
    EXPECT_EQ(Global::player->skill_common->typeHolder(614)->v(), 20);
    GameDb::flushUpdate();
    EXPECT_TRUE(GameDb::eqpDb->selectObjByID(firstId).length() == 0);
    // An answer for a slot that changed since the question takes nothing.
    EXPECT_FALSE(totem().confirmEmbed(third, 30003, nullptr));
    EXPECT_EQ(lastToast(), EquipTotem::TEXT_STALE);
    EXPECT_EQ(totem().getEquipByPos(30003), second);
    EXPECT_EQ(Bag::data.ref().size(), 1u);
}

TEST_F(TotemsTest, PercentChangeAppliesTheEffectsAgain) {
    auto r = ring({{"atk", ValueHelp(100)}});
    ASSERT_TRUE(totem().addEquip(r, 30005));
    EXPECT_EQ(petAtk(), 100);
    // The effect centre's percent bonuses switch the slots off and on.
    AttrCenter::getInst()->addAttr(nullptr, 5, 515, 20, true);
    // The change of the bonus must leave the slots switched on at the end. The ring is then
    // applied once with the new percentage, giving 120 and not 100 + 120.
    EXPECT_TRUE(totem().actived());
    EXPECT_EQ(petAtk(), 120);
    // Number 516 acts on the enemies' side as 515 does on the pets': half as much again makes 150.
    AttrCenter::getInst()->addAttr(nullptr, 5, 516, 50, true);
    EXPECT_EQ(enemyAtkCut(), 150);
    // The same calls with false take the bonuses away, and both sums must return to exactly 100.
    AttrCenter::getInst()->addAttr(nullptr, 5, 515, 20, false);
    AttrCenter::getInst()->addAttr(nullptr, 5, 516, 50, false);
    EXPECT_EQ(petAtk(), 100);
    EXPECT_EQ(enemyAtkCut(), 100);
    // Switched on from outside only what the outside switched off.
    totem().active(false);
    // The slots were switched off by active(false), not from outside, so this call has nothing to
    // restore and they stay off.
    totem().ActiveFromOut(true);
    EXPECT_FALSE(totem().actived());
    EXPECT_EQ(petAtk(), 0);
}

TEST_F(TotemsTest, SlotsLoadBackAndCompleteTheirSuits) {
    ShellBank::getInst()->addGold(100);
    std::vector<std::shared_ptr<Equip>> rings;
    for (int32_t slot : {30001, 30002, 30003}) {
        // All three rings share one sub type, which is what joins them into a suit.
        auto r = ring({{"hp", ValueHelp(10)}}, 10012);
        ASSERT_TRUE(totem().addEquip(r, slot));
        rings.push_back(r);
    }
    // Three rings of one rune suit turn on its first effect.
    ASSERT_EQ(BasicSuit::getInst()->getTotemSuits().count(10012), 1u);
    EXPECT_EQ(BasicSuit::getInst()->getTotemSuits().at(10012).size(), 1u);
    totem().strength(30002);
    GameDb::flushUpdate();
    // A new start reads the rings and levels back and applies them.
    AttrCenter::resetInst();
    // The sums are emptied before the second totem loads. Otherwise the shares of the first would
    // still be in them and the hp would be counted twice.
    ExtAttrs::inst = std::make_shared<ExtAttrs>();
    EquipTotem again;
    again.init();
    EXPECT_EQ(again.getEquipByPos(30002)->id(), rings[1]->id());
    EXPECT_EQ(again.getStrengthLv(30002), 1);
    // The ring in slot 30002 has level 1, but 10 × 103 / 100 is 10 in whole numbers, so the total
    // stays 30.
    EXPECT_EQ(AttrCenter::getInst()->fpet_all_attr().hp(), 10 + 10 + 10);
    // Two rings left: the suit's effect goes.
    ASSERT_TRUE(totem().removeEquip(30003));
    // The suit needs all three rings. With one gone its entry disappears and isn't left behind
    // empty.
    EXPECT_EQ(BasicSuit::getInst()->getTotemSuits().count(10012), 0u);
}

// ---- ring totem ----------------------------------------------------------------

TEST_F(TotemsTest, RingTotemLevelAndPetChecks) {
    auto rt_ = RingTotem::getInst();
    EXPECT_EQ(rt_->getLv(), 0);
    struct PetCase {
        int32_t mid, color, lvl, type;
        bool ok;
        const char* toast;
    };
    // The cases stand on both sides of each limit. At totem level 0 a pet of level 100 passes and
    // 101 doesn't; species 122 is refused at quality 5 but accepted at 4; a pet of kind 2 is
    // refused.
    for (const PetCase& c : {PetCase{3, 2, 100, 0, true, ""}, PetCase{3, 2, 101, 0, false, RingTotem::TEXT_PET_LV},
                             PetCase{122, 5, 10, 0, false, RingTotem::TEXT_PRECIOUS},
                             PetCase{122, 4, 10, 0, true, ""}, PetCase{3, 2, 10, 2, false, RingTotem::TEXT_PET_STATE}}) {
        auto pet = std::make_shared<Pet>(c.mid, c.color);
        pet->lvl(c.lvl);
        pet->type = c.type;
        // Earlier pop-ups are dropped, so the toast compared belongs to this case.
        Pop::_insts_list.clear();
        EXPECT_EQ(rt_->checkPet(*pet), c.ok) << c.mid << " " << c.lvl;
        if (!c.ok) {
            EXPECT_EQ(lastToast(), c.toast);
        }
    }
    // Level 19 may still go up; at 20 the totem is full.
    GameDb::ext_obj->updateObj(CDbExt::RING_TOTEM_LV, DBValueHelp::encodeInt(19, CDbExt::RING_TOTEM_LV));
    // The level is read when the object is made, so each level written to the save needs a new
    // object.
    auto at19 = std::make_shared<RingTotem>();
    EXPECT_EQ(at19->getLv(), 19);
    at19->upgradeTotem();
    EXPECT_EQ(pops, std::vector<int>{PopIds::PET_SELECT});
    GameDb::ext_obj->updateObj(CDbExt::RING_TOTEM_LV, DBValueHelp::encodeInt(20, CDbExt::RING_TOTEM_LV));
    auto at20 = std::make_shared<RingTotem>();
    at20->upgradeTotem();
    EXPECT_EQ(lastToast(), RingTotem::TEXT_FULL);
    // The number of pop-ups hasn't grown: a full totem refuses before the choice of a pet opens.
    EXPECT_EQ(pops.size(), 1u);
}

// The description of the fight is built from the totem's level and the chosen pet. It carries a
// callback that changes the pet only when it is called, so the health is set first.
TEST_F(TotemsTest, RingTotemBossFightIsTheTotemsOwn) {
    GameDb::ext_obj->updateObj(CDbExt::RING_TOTEM_LV, DBValueHelp::encodeInt(5, CDbExt::RING_TOTEM_LV));
    auto totemFive = std::make_shared<RingTotem>();
    auto pet = newPet();
    auto des = totemFive->fightDes(pet);
    EXPECT_EQ(des->name, "图腾BOSS");
    // The expected value equals 1.13 to the fifth power, which matches the totem level of 5 and
    // explains the small tolerance.
    EXPECT_NEAR(des->fix, 1.842435, 1e-6);
    EXPECT_EQ(des->lvl(), 80);
    EXPECT_EQ(des->fail, 3);
    ASSERT_TRUE(des->enemy && des->enemy->size() == 1u);
    EXPECT_EQ((*des->enemy)[0].mid, 10122);
    ASSERT_EQ(des->my_team.size(), 1u);
    EXPECT_EQ(des->my_team[0], pet);
    pet->f_hp(5000);
    des->ready_cb({});
    // The pet enters with seven tenths of its health: 5,000 becomes 3,500.
    EXPECT_EQ(pet->f_hp(), 3500);
}

TEST_F(TotemsTest, RingTotemFightsWithoutAQuestionAndADeclinedWinIsLost) {
    // Counts how often the fight view is opened and how often the previous view returns. Both
    // handlers refer to these locals and are removed in TearDown.
    int fights = 0, backs = 0;
    GameUi::switchView = [&fights](int id, const rt::Value&) { fights += id == GameUi::VIEW_FIGHT; };
    GameUi::backView = [&backs] { ++backs; };
    auto totem = RingTotem::getInst();
    auto pet = newPet();
    // Tags in the name show whether the question escapes it.
    pet->nickname = "<b>小黑</b>";
    // The picked pet goes straight into the boss fight: nothing is asked.
    totem->ready_fight(pet);
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(fights, 1);
    // A lost challenge changes nothing.
    totem->onEnd(pet, false);
    // After a defeat there is neither a question nor a change of view.
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(backs, 0);
    // A won one asks for the sacrifice, naming the pet as text.
    confirm = false;
    totem->onEnd(pet, true);
    EXPECT_EQ(backs, 1);
    ASSERT_EQ(asked.size(), 1u);
    // The name is escaped here because the question is shown as markup, and the pet's tags must
    // not become part of it.
    EXPECT_EQ(asked.back(), "消耗：&lt;b&gt;小黑&lt;/b&gt;, 升级图腾");
    // Declined: the win is lost, the pet stays and the level is unchanged.
    EXPECT_EQ(totem->getLv(), 0);
    EXPECT_TRUE(std::find(PetsBag::pets.ref().begin(), PetsBag::pets.ref().end(), pet) != PetsBag::pets.ref().end());
    // The saved value is read directly, so the check doesn't depend on the object in memory.
    EXPECT_EQ(DBValueHelp::decodeInt(GameDb::ext_obj->getTempExtVal(323), 323), 0);
    // The next upgrade is a new pick and a new fight; the old win is not asked again.
    pops.clear();
    // A declined win isn't remembered: the upgrade opens the choice of a pet again, and no further
    // question is added.
    totem->upgradeTotem();
    EXPECT_EQ(pops, std::vector<int>{PopIds::PET_SELECT});
    EXPECT_EQ(asked.size(), 1u);
    totem->ready_fight(pet);
    EXPECT_EQ(fights, 2);
    // This win confirmed: the pet is sacrificed and the level rises.
    confirm = true;
    // The id is noted before the sacrifice, since the rows are searched for it afterwards.
    const int32_t petId = pet->id();
    ASSERT_GT(petId, 0);
    totem->onEnd(pet, true);
    EXPECT_EQ(backs, 2);
    EXPECT_EQ(totem->getLv(), 1);
    EXPECT_EQ(lastToast(), RingTotem::TEXT_LEVEL_UP);
    EXPECT_TRUE(std::find(PetsBag::pets.ref().begin(), PetsBag::pets.ref().end(), pet) == PetsBag::pets.ref().end());
    // The pet's row is gone and the level is saved under 323.
    GameDb::flushUpdate();
    rt::Value rows = GameDb::petDb->selectPetsBag();
    for (size_t i = 0; i < rows.length(); ++i) EXPECT_NE(rows[i]["id"].toInt32(), petId);
    EXPECT_EQ(DBValueHelp::decodeInt(GameDb::ext_obj->getTempExtVal(323), 323), 1);
    // A newly made totem reads level 1, so the level doesn't live only in the object that won.
    EXPECT_EQ(std::make_shared<RingTotem>()->getLv(), 1);
    // A second confirmation of the same win does nothing.
    EXPECT_FALSE(totem->sacrifice(pet));
    // The pet is no longer there to be paid with, so repeating the sacrifice must not raise the
    // level again.
    EXPECT_EQ(totem->getLv(), 1);
}

TEST_F(TotemsTest, RingEnchantingCostsWoodAndClimbsTowardsTheTotem) {
    // Unlike the helper of the fixture, this leaves out attributes and takes grade, skill and
    // skill level, the three values these cases vary.
    auto makeRing = [](int32_t glvl, int32_t skill, int32_t lvl) {
        auto p = std::make_shared<Equip>();
        p->part(6);
        p->glvl(glvl);
        p->color(2);
        p->skill(skill);
        p->skill_lvl(lvl);
        p->flushName();
        Bag::aquireEquip(p, true, true);
        return p;
    };
    auto totem = RingTotem::getInst();
    // The price in wood rises with the grade: 5 at grade 0, 10 at grade 1 and 50 at grade 3.
    EXPECT_EQ(totem->getForgeItemcount(*makeRing(3, 0, 0)), 50);
    EXPECT_EQ(totem->getForgeItemcount(*makeRing(0, 0, 0)), 5);
    Bag::data.ref().clear();
    // Too little wood: the ring is unchanged.
    auto r = makeRing(1, 0, 0);
    EXPECT_FALSE(totem->forgeOne(r));
    EXPECT_EQ(r->skill(), 0);
    struct Case {
        int32_t totemLv, before, lowest, highest;
    };
    // The totem's level caps the climb, but a ring never drops. At totem 0 a plain ring gets level
    // 1, a ring of 4 above a totem of 3 stays at 4, and a ring of 2 under a totem of 8 lands
    // between 2 and 8.
    for (const Case& c : {Case{0, 0, 1, 1}, Case{3, 4, 4, 4}, Case{12, 12, 12, 12}, Case{12, 10, 10, 11}, Case{8, 2, 2, 8}}) {
        GameDb::ext_obj->updateObj(CDbExt::RING_TOTEM_LV, DBValueHelp::encodeInt(c.totemLv, CDbExt::RING_TOTEM_LV));
        auto t = std::make_shared<RingTotem>();
        // The result is drawn at random, so each case is repeated and only its bounds are checked.
        for (int k = 0; k < 20; ++k) {
            auto one = makeRing(1, 601, c.before);
            // Gives exactly the price of one attempt at grade 1, so a wrong price shows up either
            // as a failure here or in the amount left at the end.
            Material::addMaterial(CItem::ITEM_WOOD2, 10, false);
            ASSERT_TRUE(t->forgeOne(one));
            EXPECT_GE(one->skill_lvl(), c.lowest) << c.totemLv << " " << c.before;
            EXPECT_LE(one->skill_lvl(), c.highest) << c.totemLv << " " << c.before;
            // The skill may be drawn anew as well, and the name of the ring has to follow
            // whichever of the three it gets.
            EXPECT_TRUE(one->skill() == 601 || one->skill() == 602 || one->skill() == 603);
            EXPECT_EQ(one->nnickname, CSkill::getName(one->skill()) + "指环");
        }
    }
    // Five cases of twenty attempts bring in 1,000 pieces of wood and use 1,000, so nothing may be
    // left.
    EXPECT_EQ(Material::getItemNum(CItem::ITEM_WOOD2), 20 * 5 * 10 - 20 * 5 * 10);
    // Only rings of the bag that are free and blessed or plain are offered.
    Bag::data.ref().clear();
    auto plain = makeRing(1, 0, 0);
    auto blessed = makeRing(1, 602, 3);
    auto other = makeRing(1, 11011, 1);
    auto locked = makeRing(1, 0, 0);
    locked->eqplock(1);
    // The ring with another skill and the locked one are left out.
    EXPECT_EQ(RingTotem::rings(), (std::vector<std::shared_ptr<Equip>>{plain, blessed}));
    EXPECT_EQ(totem->forgeQuestion(*plain), "该操作将消耗10" + CItem::getName(CItem::ITEM_WOOD2));
    EXPECT_EQ(totem->forgeQuestion(*blessed), "该操作将消耗10" + CItem::getName(CItem::ITEM_WOOD2));
    // A ring that left the bag while the question was open is not enchanted.
    Bag::data.ref().clear();
    Material::addMaterial(CItem::ITEM_WOOD2, 10, false);
    // The ring object still exists but is no longer in the bag. The refusal has to come before the
    // payment, so the ten pieces of wood stay.
    EXPECT_FALSE(totem->forgeOne(plain));
    EXPECT_EQ(Material::getItemNum(CItem::ITEM_WOOD2), 10);
}

}  // namespace
