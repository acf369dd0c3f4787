// The equipment record, the bag, the equipped sets and suit effects, on a
// real slot that is reopened where the record must survive.
#include <gtest/gtest.h>

#include <algorithm>

#include "ItemsFixture.h"
#include "dragon/binding/DgBindingUtils.h"
#include "mod/buffs/ExtBuffsData.h"
#include "mod/conf/CColor.h"
#include "mod/items/Equip.h"
#include "db/GameDbSysInt.h"
#include "mod/player/Arms.h"
#include "mod/skill/base/SSuitSurvey.h"
#include "mod/conf/CSkill.h"
#include "mod/conf/CCV.h"
#include "rt/core/Str.h"

using namespace tw;

namespace {

// Follows pieces of equipment from creation through the bag and the equipped sets to sale or
// removal, and checks memory against the database. A typical test builds a piece, hands it to
// Bag::aquireEquip, may wear it through Global::armsCtl, and reopens the slot to see what was
// saved. Tests that use the sets call makeSets first, and those that read the player's attributes
// call makePlayer before it. Bag contents, coins, settings, toasts and the alert queue are shared
// global state, so the order of steps within a test matters.
struct EquipTest : itemstest::ItemsTest {
    static std::shared_ptr<Equip> piece(int32_t part = CEquip::PART_HEAD, int32_t glvl = 3, int32_t color = 2) {
        auto e = std::make_shared<Equip>();
        e->part(part);
        e->glvl(glvl);
        e->color(color);
        // The name is built from the part and the colour, so it is refreshed after both are set.
        e->flushName();
        return e;
    }
    static std::vector<int32_t> ids() {
        std::vector<int32_t> out;
        for (const auto& e : Bag::data) out.push_back(e->id());
        return out;
    }
    static size_t rows(int32_t pos) {
        rt::Value r = GameDb::eqpDb->selectEquipsArr(pos);
        // An answer that is not an array counts as no rows.
        return r.isArray() ? r.length() : 0;
    }
    // A suit of an ordinary kind with at least `effects` effects.
    static int32_t suitWith(size_t effects, bool exactly = false) {
        for (const auto& [id, s] : CEquipForge::SUIT_ADD_ALL())
            if (s.type != CEquipForge::EQP_TOT_TYPE && (exactly ? s.eft.size() == effects : s.eft.size() >= effects))
                return id;
        // 0 means that no suit fits; one caller asserts against it, the other skips its block.
        return 0;
    }
};

TEST_F(EquipTest, TheSuitSkillsSeeTheActiveSetsPieces) {
    auto db = openAndLoad();
    makePlayer();
    makeSets();
    int32_t poison = 0;
    for (const auto& [id, s] : CEquipForge::SUIT_ADD_ALL())
        if (!s.eft.empty() && s.eft[0].type2 == CSkill::TYPE_POI_PATTR2) poison = id;
    ASSERT_NE(poison, 0);
    EXPECT_EQ(surveySuit(WornEquipment::current(), CSkill::TYPE_POI_PATTR2).count, 0);
    for (int32_t part : {CEquip::PART_HAND, CEquip::PART_HEAD}) {
        auto e = piece(part);
        e->sub_type(poison);
        e->calculateAtt();
        Bag::aquireEquip(e, true, true);
        Global::armsCtl->changeEquip(e);
    }
    const WornSet worn = WornEquipment::current();
    // The worn set is indexed by part, and an empty place tests false, so this guards the access
    // on the next line.
    ASSERT_TRUE(worn[static_cast<size_t>(CEquip::PART_HAND)]);
    EXPECT_EQ(worn[static_cast<size_t>(CEquip::PART_HAND)]->sub_type, poison);
    const SuitSums sums = surveySuit(worn, CSkill::TYPE_POI_PATTR2);
    EXPECT_EQ(sums.count, 2);
    const auto& set = Global::armsCtl->arms()->data;
    EXPECT_EQ(sums.atk, set[0]->atk() + set[1]->atk());
    // Another set active: nothing of the first is worn.
    Global::armsCtl->siwtchArms(CEquip::EQUIP_POS_PLAYER_B, false, true);
    EXPECT_EQ(surveySuit(WornEquipment::current(), CSkill::TYPE_POI_PATTR2).count, 0);
}

// The controller's "data" is the active set's pieces (what the equipment
// screens list), announced when another set becomes active.
TEST_F(EquipTest, TheControllersDataIsTheActiveSetsPieces) {
    auto db = openAndLoad();
    makePlayer();
    makeSets();
    auto e = piece(CEquip::PART_HAND);
    Bag::aquireEquip(e, true, true);
    Global::armsCtl->changeEquip(e);
    const auto& worn = Global::armsCtl->arms()->data;
    ASSERT_EQ(worn.size(), 1u);
    rt::Value v = Global::armsCtl->getProperty("data");
    ASSERT_TRUE(v.isArray());
    ASSERT_EQ(v.length(), 1u);
    // Both sides must be the same object: the property hands out the worn pieces themselves, not
    // copies.
    EXPECT_EQ(v[0].native<Equip>(), worn[0]);
    std::vector<size_t> seen;
    // 99 stands for a value that is no array, so that a wrong type cannot pass for an empty set.
    const rt::Handler watch = rt::Handler::fn([&seen](rt::Value d) { seen.push_back(d.isArray() ? d.length() : 99); });
    DgBindingUtils::bindSetter(watch, Global::armsCtl.ref().get(), "data");
    Global::armsCtl->siwtchArms(CEquip::EQUIP_POS_PLAYER_B, false, true);
    // The handler holds a reference to the local "seen", so it must be unbound before the test
    // ends.
    DgBindingUtils::unbindSetter(watch, Global::armsCtl.ref().get(), "data");
    ASSERT_FALSE(seen.empty());
    // Only the first and the last announcement are checked: set A's one piece, then the empty set
    // B. Repeats in between are allowed.
    EXPECT_EQ(seen.front(), 1u);
    EXPECT_EQ(seen.back(), 0u) << "set B holds nothing";
    EXPECT_EQ(Global::armsCtl->getProperty("data").length(), 0u);
}

}  // namespace

TEST_F(EquipTest, StrengtheningRatesAndCosts) {
    auto e = piece();
    // The levels sit at the edges of the rate bands, for example 4 and 5 where 60 drops to 40.
    // From 21 on the rate is 0.
    for (auto [lvl, rate] : std::vector<std::pair<int32_t, double>>{
             {0, 70}, {2, 70}, {3, 60}, {4, 60}, {5, 40}, {6, 40}, {7, 25}, {9, 16}, {10, 16},
             {11, 12}, {15, 12}, {16, 8}, {20, 8}, {21, 0}, {25, 0}}) {
        e->lvl(lvl);
        EXPECT_EQ(e->strength_rate(), rate) << lvl;
    }
    for (auto [lvl, gold] : std::vector<std::pair<int32_t, int32_t>>{{0, 300}, {1, 580}, {2, 892}}) {
        e->lvl(lvl);
        EXPECT_EQ(e->strength_gold(), gold) << lvl;
    }
    // The price does not follow the strengthening level: the piece is at level 2 here, and one at
    // level 6 also sells for 50 in the selling test below.
    EXPECT_EQ(e->price(), 50);
}

TEST_F(EquipTest, NamesAreColouredEscapedAndCut) {
    auto db = openAndLoad();
    auto e = piece(CEquip::PART_HAND, 3, 2);
    std::string table = *CEquip::getName(CEquip::PART_HAND, 0);
    EXPECT_EQ(e->full_name(), CColor::getColorText(table, 2) + " 3");
    e->lvl(5);
    EXPECT_EQ(e->full_name(), CColor::getColorText(table, 2) + " 3 (+5)");
    e->changeNickname(std::string("一二三四五六七八九十"));
    // Ten characters are cut to seven. The limit counts characters and not bytes, as each of these
    // takes three bytes in UTF-8.
    EXPECT_EQ(e->nnickname, "一二三四五六七");
    e->changeNickname(std::string(""));
    // An empty name is no name of its own: the piece goes back to the table's name for its part.
    EXPECT_EQ(e->nickname, table);
    // A typed name never becomes markup: not in the name, nor in the sale question.
    e->changeNickname(std::string("<b>x</b>"));
    EXPECT_EQ(e->nnickname, "<b>x</b");  // 7 characters
    // The cut comes before the escaping. Eight typed characters lose the last ">", and only then
    // do the rest become entities; the other way round, the cut could split an entity and would
    // count its letters.
    EXPECT_EQ(e->nickname_html, CColor::getColorText("&lt;b&gt;x&lt;/b", 2));
    // Level 6 makes sell() ask first, which puts the name into the question checked below.
    e->lvl(6);
    Bag::aquireEquip(e, true, true);
    e->sell();
    ASSERT_EQ(AlertView::queue.size(), 1u);
    EXPECT_EQ(AlertView::queue[0].text, "确定出售【" + e->nickname_html + "】?");
    EXPECT_EQ(AlertView::queue[0].text.find("<b>"), std::string::npos);
    EXPECT_EQ(Log::msg.back().find("<b>"), std::string::npos);
}

TEST_F(EquipTest, AttributesAreCutToTheirMaxima) {
    auto e = piece(CEquip::PART_HEAD, 0, 1);
    int32_t extMax = e->checkExtMax("atk");
    // A value far above any maximum makes the check return the maximum itself, so the test needs
    // no number of its own from the table.
    int32_t baseMax = e->checkBaseMax("hp", 1 << 30);
    // The attributes are assigned directly, so the totals change only with the calculateAtt call
    // below. A base list is counted in elements, two to a pair: three pairs make six, and the
    // limit of four keeps hp and def.
    e->baseAttr = {{"hp", ValueHelp(1 << 30)}, {"def", ValueHelp(4)}, {"atk", ValueHelp(9)}};
    e->extAttr = {{"atk", ValueHelp(extMax + 1)}, {"dex", ValueHelp(2)}};
    e->calculateAtt();
    EXPECT_EQ(e->baseAttr.size(), 2u) << "six base elements are cut to four";
    EXPECT_EQ(e->hp(), baseMax) << "a base value above its maximum adds the maximum";
    EXPECT_EQ(e->def(), 4);
    // Too large a value is treated differently in the two lists: a base value falls to its
    // maximum, an extra one to 1. With the base 9 dropped, atk is 0 + 1 = 1.
    EXPECT_EQ(e->atk(), 1) << "the third base pair is dropped; an extra value above its maximum adds 1";
    EXPECT_EQ(e->dex(), 2);
}

TEST_F(EquipTest, APieceSurvivesReopeningTheSlot) {
    auto db = openAndLoad();
    auto e = piece(CEquip::PART_NECK, 7, 4);
    e->lvl(3);
    e->skill(12);
    e->skill_lvl(2);
    e->sub_type(0);
    e->egrowth.v(5);
    e->baseAttr = {{"hp", ValueHelp(40)}};
    e->extAttr = {{"atk", ValueHelp(3)}, {"lucky", ValueHelp(2)}};
    Bag::aquireEquip(e, true, true);
    // The piece gets its id on being acquired; a positive one shows that it has a row to update.
    ASSERT_GT(e->id(), 0);
    // The name and the lock are set after the row was written, so they survive only if each of
    // these calls saves the piece itself.
    e->changeNickname(std::string("项链甲"));
    e->setLock(1);
    db = reopen();
    ASSERT_EQ(Bag::data.size(), 1u);
    const Equip& r = *Bag::data[0];
    EXPECT_EQ(r.id(), e->id());
    EXPECT_EQ(r.pos(), CEquip::EQUIP_POS_BAG);
    EXPECT_EQ(r.part(), CEquip::PART_NECK);
    EXPECT_EQ(r.glvl(), 7);
    EXPECT_EQ(r.color(), 4);
    EXPECT_EQ(r.lvl(), 3);
    EXPECT_EQ(r.skill(), 12);
    EXPECT_EQ(r.skill_lvl(), 2);
    EXPECT_EQ(r.egrowth.v(), 5);
    EXPECT_EQ(r.eqplock(), 1);
    EXPECT_EQ(r.nnickname, "项链甲");
    ASSERT_EQ(r.extAttr.size(), 2u);
    EXPECT_EQ(r.extAttr[1].first, "lucky");
    // Nothing here calls calculateAtt on the loaded piece: loading has to rebuild the totals from
    // the stored attribute lists.
    EXPECT_EQ(r.atk(), 3);
    EXPECT_EQ(r.hp(), 40);
}

TEST_F(EquipTest, SellingAsksForLockedAndValuablePieces) {
    auto db = openAndLoad();
    auto locked = piece();
    auto strong = piece();
    auto cheap = piece();
    // Level 6 is what makes this piece valuable enough to be asked about; the cheap one is the
    // same piece at level 0.
    strong->lvl(6);
    for (auto& e : {locked, strong, cheap}) Bag::aquireEquip(e, true, true);
    locked->setLock(1);
    // A locked piece is refused with a toast and no question, so the queue stays empty for the
    // next sale.
    locked->sell();
    ASSERT_EQ(itemstest::ItemsTest::toasts().size(), 1u);
    EXPECT_EQ(toasts()[0], "需要解锁后才能出售");
    strong->sell();
    EXPECT_EQ(AlertView::queue.size(), 1u);
    EXPECT_EQ(Bag::count(), 3);
    cheap->sell();
    EXPECT_EQ(Global::gold(), 50);
    EXPECT_EQ(Bag::count(), 2);
    // Running the callback stands for pressing the confirm button; the sale and its 50 coins come
    // only now.
    AlertView::queue[0].cb();
    EXPECT_EQ(Global::gold(), 100);
    db = reopen();
    EXPECT_EQ(ids(), std::vector<int32_t>{locked->id()});
}

TEST_F(EquipTest, TheBagCapacityFollowsLevelsAgeAndSetD) {
    auto db = openAndLoad();
    makePlayer(14);
    PlayerSet::BAG_LVL(3);
    PlayerSet::BAG_ZLVL(2);
    makeSets();
    // The capacity is kept in a cache. The flag asks for a new calculation, which is needed after
    // the levels were set directly.
    PlayerSet::bag_count_dirty = true;
    EXPECT_EQ(Bag::MAX_BAS_CAP(), 32);
    for (int i = 0; i < 7; ++i) Bag::aquireEquip(piece(), true);
    EXPECT_EQ(Bag::count_string(), "7 / 32");
    Global::armsCtl->setUnlocktag(5);
    // Set D costs 20 places, 32 - 20 = 12. The test does not set the flag again, so unlocking must
    // bring about the new calculation.
    EXPECT_EQ(Bag::MAX_BAS_CAP(), 12);
    EXPECT_TRUE(Global::armsCtl->_arms_dic[5]->actived);
    // These levels are global settings and are put back so that they do not enlarge the bag
    // elsewhere.
    PlayerSet::BAG_LVL(0);
    PlayerSet::BAG_ZLVL(0);
}

TEST_F(EquipTest, AFullBagDropsAndAutoSellingSellsNewPiecesOnly) {
    auto db = openAndLoad();
    // With the flag off, the capacity written to _count on the next line stands and is not
    // calculated again from the levels.
    PlayerSet::bag_count_dirty = false;
    Bag::_count.v(2);
    Bag::aquireEquip(piece(), true);
    Bag::aquireEquip(piece(), true);
    Bag::aquireEquip(piece(), true);
    EXPECT_EQ(Bag::count(), 2) << "a full bag drops the piece without force";
    Bag::aquireEquip(piece(), true, true);
    EXPECT_EQ(Bag::count(), 3) << "force goes past the capacity";
    Bag::_count.v(50);
    // With this setting at 5, a new piece of grade 4 is sold on arrival: the count stays at 3 and
    // its price of 50 is paid.
    PlayerSet::AUTO_SELL_EQP2 = 5;
    Bag::aquireEquip(piece(CEquip::PART_HEAD, 4), true);
    EXPECT_EQ(Bag::count(), 3);
    EXPECT_EQ(Global::gold(), 50);
    auto kept = piece(CEquip::PART_HEAD, 4);
    // This mark exempts a single piece from the automatic sale, even when it is new.
    kept->ban_autosell_skill = true;
    Bag::aquireEquip(kept, true);
    auto back = piece(CEquip::PART_HEAD, 4);
    // With false the piece counts as returned and not as new, so the automatic sale leaves it
    // alone.
    Bag::aquireEquip(back, false);
    EXPECT_EQ(Bag::count(), 5);
    // The bag holds five pieces against four rows: a returned piece is put in the list without a
    // row being inserted for it.
    EXPECT_EQ(rows(CEquip::EQUIP_POS_BAG), 4u) << "the sold piece has no row";
    // A piece that is not in the bag leaves its row alone.
    auto worn = piece();
    // The automatic sale is still on, yet this forced piece is kept and gets the fifth row.
    Bag::aquireEquip(worn, true, true);
    // The first removal takes the piece out of the list and keeps its row, as when it moves
    // elsewhere. The second finds nothing in the list, so it returns false and must not delete the
    // row.
    Bag::removeEquip(worn, false);
    EXPECT_FALSE(Bag::removeEquip(worn, true));
    EXPECT_EQ(rows(CEquip::EQUIP_POS_BAG), 5u);
}

// A new piece that finds the bag full is lost without a float announcing
// it; a toast and the message log say the bag is full, once until it has
// room again,
// and never for a piece that would have been sold on arrival anyway.
TEST_F(EquipTest, ANewPieceLostToAFullBagIsToldOnceAndNeverFloats) {
    auto db = openAndLoad();
    PlayerSet::bag_count_dirty = false;
    Bag::_count.v(2);
    // The count takes whole log lines equal to the text, so other messages do not disturb it.
    auto fullLines = [] {
        return std::count(Log::msg.begin(), Log::msg.end(), std::string("背包容量不足"));
    };
    auto floats = [] {
        int n = 0;
        // A gain float is a Pop2NoBack child of the stage, so counting these children shows how
        // many gains were announced.
        for (int i = 0; i < App::stage->numChildren(); ++i)
            n += dynamic_cast<Pop2NoBack*>(App::stage->getChildAt(i).get()) ? 1 : 0;
        return n;
    };
    Bag::aquireEquip(piece(), true);
    Bag::aquireEquip(piece(), true);
    EXPECT_EQ(floats(), 2);
    EXPECT_EQ(fullLines(), 0);
    Bag::aquireEquip(piece(), true);
    Bag::aquireEquip(piece(), true);
    EXPECT_EQ(Bag::count(), 2);
    EXPECT_EQ(floats(), 2) << "no gain floats for a piece that did not come";
    EXPECT_EQ(fullLines(), 1) << "told once, not for every piece";
    // A piece taken back from storage or a set is no loss of a new one.
    Bag::aquireEquip(piece(), false);
    EXPECT_EQ(fullLines(), 1);
    // Room again, full again: told again.
    Bag::removeEquip(Bag::data.ref().front(), true);
    Bag::aquireEquip(piece(), true);
    Bag::aquireEquip(piece(), true);
    EXPECT_EQ(fullLines(), 2);
    // A piece the automatic sale would have taken is not missed.
    Bag::removeEquip(Bag::data.ref().front(), true);
    Bag::aquireEquip(piece(), true);
    PlayerSet::AUTO_SELL_EQP2 = 5;
    Bag::aquireEquip(piece(CEquip::PART_HEAD, 4), true);
    EXPECT_EQ(fullLines(), 2);
    // The setting is global and is switched off again once the case is done.
    PlayerSet::AUTO_SELL_EQP2 = 0;
    // The log of a replay scrolls past unread: a toast says it too.
    const auto t = toasts();
    EXPECT_EQ(std::count(t.begin(), t.end(), std::string("背包容量不足")), 2);
}

TEST_F(EquipTest, BulkSaleLooksAtTheLastHundredAfterTheConfirmationOnly) {
    auto db = openAndLoad();
    PlayerSet::bag_count_dirty = false;
    Bag::_count.v(1000);
    for (int i = 0; i < 150; ++i) Bag::aquireEquip(piece(), true, true);
    // The last hundred of 150 are indexes 50 to 149. These three lie inside and are spared for
    // different reasons: a lock, a name of its own, and a strengthening level.
    Bag::data[60]->setLock(1);
    Bag::data[70]->changeNickname(std::string("留"));
    Bag::data[80]->lvl(1);
    std::vector<int32_t> keep = ids();
    // The first 50 ids stay untouched, and the three spared ones are added in bag order, since the
    // comparison below checks the order too: 53 kept, 97 sold.
    keep.resize(50);
    for (int i : {60, 70, 80}) keep.push_back(Bag::data[static_cast<size_t>(i)]->id());
    Bag::askSell100();
    EXPECT_EQ(rows(CEquip::EQUIP_POS_BAG), 150u) << "nothing goes before the confirmation";
    ASSERT_EQ(AlertView::queue.size(), 1u);
    EXPECT_EQ(AlertView::queue[0].text, "确定出售最后100件未锁定或强化的装备?");
    AlertView::queue[0].cb();
    EXPECT_EQ(ids(), keep);
    EXPECT_EQ(Global::gold(), 97 * 50) << "the 97 pieces sold are paid at 50 stone coins each";
    db = reopen();
    EXPECT_EQ(ids(), keep);
}

TEST_F(EquipTest, BulkSaleThatWouldPassTheCoinCapSellsNothing) {
    auto db = openAndLoad();
    PlayerSet::bag_count_dirty = false;
    Bag::_count.v(10);
    for (int i = 0; i < 3; ++i) Bag::aquireEquip(piece(), true, true);
    Global::gold(CCV::MAX_GOLD - 100);
    // sell100 sells at once; the question belongs to askSell100.
    Bag::sell100();
    EXPECT_EQ(Bag::count(), 3) << "three pieces bring 150, above the cap: the pieces stay";
    EXPECT_EQ(Global::gold(), CCV::MAX_GOLD - 100);
    EXPECT_EQ(toasts().back(), "石币超过上限");
    // 150 below the cap is the exact limit: reaching the maximum is allowed, only passing it is
    // refused. The sale is all or nothing, so no part of the pieces goes in the first case.
    Global::gold(CCV::MAX_GOLD - 150);
    Bag::sell100();
    EXPECT_EQ(Bag::count(), 0);
    EXPECT_EQ(Global::gold(), CCV::MAX_GOLD);
}

TEST_F(EquipTest, BagSortIsDescendingOnNameThenPartLevelAndGradeAsNumbers) {
    // glvl 9, 10 and 2 of one name and part: numbers, not text ("9" > "2" > "10").
    auto a = piece(CEquip::PART_HEAD, 9);
    auto b = piece(CEquip::PART_HEAD, 10);
    auto c = piece(CEquip::PART_HEAD, 2);
    // The list goes in exactly the wrong way round, so a sort that does nothing fails. The
    // comparison is by pointer, so it identifies the pieces themselves.
    Bag::data.ref() = {c, a, b};
    Bag::sort();
    EXPECT_EQ(Bag::data.ref(), (std::vector<std::shared_ptr<Equip>>{b, a, c}));
    // The strengthening level comes before the grade, the part before both.
    auto l10 = piece(CEquip::PART_HEAD, 1);
    l10->lvl(10);
    auto l9 = piece(CEquip::PART_HEAD, 20);
    // Grade 20 against 1 would put this piece first, but level 10 beats 9 before the grades are
    // looked at.
    l9->lvl(9);
    Bag::data.ref() = {l9, l10};
    Bag::sort();
    EXPECT_EQ(Bag::data.ref(), (std::vector<std::shared_ptr<Equip>>{l10, l9}));
    auto p7 = piece(CEquip::PART_NECK, 1);
    auto p1 = piece(CEquip::PART_HEAD, 1);
    // Equal names leave the decision to the part. The name is overwritten directly, as pieces of
    // different parts take different names from the table.
    p7->nickname = p1->nickname = "同名";
    auto other = piece(CEquip::PART_HEAD, 1);
    other->nickname = "乙";
    Bag::data.ref() = {p1, other, p7};
    Bag::sort();
    // States what the expected order rests on: 同 is U+540C and 乙 is U+4E59, so the shared name is
    // the larger and comes first in a descending sort.
    ASSERT_GT(rt::compareUtf16("同名", "乙"), 0);
    EXPECT_EQ(Bag::data.ref(), (std::vector<std::shared_ptr<Equip>>{p7, p1, other}));
}

TEST_F(EquipTest, SuitEffectsFollowTheNumberOfPiecesWorn) {
    makePlayer();
    int32_t sub = suitWith(3);
    ASSERT_NE(sub, 0);
    BasicSuit& suit = *BasicSuit::getInst();
    // Builds n pieces of the suit on parts 0 to n - 1, so the number of pieces equals the number
    // of parts covered.
    auto pieces = [sub](int n) {
        BasicSuit::Pieces out;
        for (int p = 0; p < n; ++p) {
            auto e = piece(p);
            e->sub_type(sub);
            out.push_back(e);
        }
        return out;
    };
    // The pairs stand on both sides of the steps: effects come at 3, 5 and 8 pieces, and 4 or 7
    // add nothing.
    for (auto [n, active] : std::vector<std::pair<int, size_t>>{{2, 0}, {3, 1}, {4, 1}, {5, 2}, {7, 2}, {8, 3}}) {
        suit.checkPlayerSuit(pieces(n), false);
        EXPECT_EQ(suit._equiped_buff_list[sub].size(), active) << n;
    }
    for (const auto& b : suit._equiped_buff_list[sub]) EXPECT_EQ(b->suit_id, sub);
    // Two pieces on one part count once.
    auto same = pieces(2);
    // The twin shares part 1 with the second piece: three pieces cover two parts, one short of the
    // first effect.
    auto twin = piece(1);
    twin->sub_type(sub);
    same.push_back(twin);
    suit.checkPlayerSuit(same, false);
    EXPECT_TRUE(suit._equiped_buff_list[sub].empty());
    // Five to four with toasts: two effects go, the first comes back.
    suit.checkPlayerSuit(pieces(5), false);
    Pop::resetAll();
    suit.checkPlayerSuit(pieces(4), true);
    EXPECT_EQ(suit._equiped_buff_list[sub].size(), 1u);
    std::string name = *CEquipForge::getSuitName(sub) + "(1)";
    // The effects are taken off and built again, not compared: both old ones announce their end,
    // then the one that four pieces still earn announces itself.
    EXPECT_EQ(toasts(), (std::vector<std::string>{name + "效果消失", name + "效果消失", "激活" + name + "效果"}));
    suit.checkPlayerSuit({}, false);
    EXPECT_TRUE(suit._equiped_buff_list[sub].empty());
    // With exactly two effects, the third step at eight pieces has nothing to give, so the count
    // must stay at 2.
    if (int32_t two = suitWith(2, true)) {
        suit.checkPlayerSuit(BasicSuit::Pieces{}, false);
        BasicSuit::Pieces eight;
        for (int p = 0; p < 8; ++p) {
            auto e = piece(p);
            e->sub_type(two);
            eight.push_back(e);
        }
        suit.checkPlayerSuit(eight, false);
        EXPECT_EQ(suit._equiped_buff_list[two].size(), 2u);
    }
}

TEST_F(EquipTest, WornPiecesAddToThePlayerAndSetsSurviveReopening) {
    auto db = openAndLoad();
    makePlayer();
    makeSets();
    PlayerSet::bag_count_dirty = true;
    auto e = piece(CEquip::PART_HAND);
    e->extAttr = {{"lucky", ValueHelp(3)}};
    e->calculateAtt();
    Bag::aquireEquip(e, true, true);
    // The luck is read before the piece is worn, so the checks below measure its 3 points alone,
    // whatever the player starts with.
    int32_t luck = Global::player->lucky();
    // Wearing a piece moves it: it leaves the bag's list and takes the position of the active set.
    Global::armsCtl->changeEquip(e);
    EXPECT_EQ(Global::player->lucky(), luck + 3);
    EXPECT_EQ(Bag::count(), 0);
    EXPECT_EQ(e->pos(), CEquip::EQUIP_POS_PLAYER);
    // Switching to the active set does nothing; to B takes the piece off.
    Global::armsCtl->siwtchArms(CEquip::EQUIP_POS_PLAYER, true, true);
    EXPECT_EQ(Global::player->lucky(), luck + 3);
    Global::armsCtl->siwtchArms(CEquip::EQUIP_POS_PLAYER_B, false, true);
    EXPECT_EQ(Global::player->lucky(), luck);
    EXPECT_EQ(Global::armsCtl->cur_pos(), CEquip::EQUIP_POS_PLAYER_B);
    // findMaxLuckyArms picks A, where the lucky piece is.
    Global::armsCtl->findMaxLuckyArms();
    EXPECT_EQ(Global::armsCtl->cur_pos(), CEquip::EQUIP_POS_PLAYER);
    Global::armsCtl->setUnlocktag(5);
    db = reopen();
    // The player and the sets are built anew after reopening, so what the checks find comes from
    // the slot.
    makePlayer();
    makeSets();
    // The last saved switch was to B; the piece is found on A.
    EXPECT_EQ(Global::armsCtl->cur_pos(), CEquip::EQUIP_POS_PLAYER_B);
    Global::armsCtl->siwtchArms(CEquip::EQUIP_POS_PLAYER, false, false);
    EXPECT_EQ(Global::armsCtl->arms()->data.size(), 1u) << "the worn piece is found at its set";
    EXPECT_TRUE(Global::armsCtl->_arms_dic[5]->actived);
    EXPECT_FALSE(Global::armsCtl->_arms_dic[4]->actived);
    // Taken off without the bag: the piece leaves the game.
    auto worn = Global::armsCtl->arms()->data[0];
    // With false the piece does not go back to the bag; after reopening neither its set nor the
    // bag may hold it.
    EXPECT_TRUE(Global::armsCtl->disArm(worn, false));
    db = reopen();
    makeSets();
    EXPECT_TRUE(Global::armsCtl->_arms_dic[2]->data.empty());
    EXPECT_TRUE(Bag::data.empty());
    // A saved active position without a set activates A.
    GameDb::ext_int->updateObj(CDbExt::EQUIP_BAG_POS, 7);
    // The current position is cleared so that initSwitch has to choose a set itself and the check
    // cannot pass on an old value.
    Global::armsCtl->_cur_pos = 0;
    Global::armsCtl->initSwitch(true);
    EXPECT_EQ(Global::armsCtl->cur_pos(), CEquip::EQUIP_POS_PLAYER);
}
