// The profession talents: level costs, levelling an equipped talent (its
// effects swapped), two equipped at most, pausing with the profession,
// creation, duplicates, stale level-up offers and loading bounded rows.
#include <gtest/gtest.h>

#include <algorithm>

#include "ProFixture.h"
#include "mod/skill/CSkillCommon.h"

using namespace tw;

namespace {

class TalentTest : public protest::ProTest {
protected:
    void SetUp() override {
        ProTest::SetUp();
        takeProfession(CProfession::TYPE_FIGHT);
        ctl = std::make_shared<ProTalentCtl>();
        ProTalentCtl::inst = ctl;
    }
    // Reads the talents back as a load does.
    void reload() {
        ctl->clearTalents(0);  // the old objects' effects go first
        ctl = std::make_shared<ProTalentCtl>();
        ProTalentCtl::inst = ctl;
    }
    void advance() { ctl->createNewTalentByArray(*CProTalent::getProInit(player->profession->type)); }
    std::shared_ptr<VProTalent> talent(int32_t id) {
        auto* list = ctl->getRoleTalent(0);
        if (!list) return nullptr;
        for (auto& t : *list)
            if (t->talent_id() == id) return t;
        return nullptr;
    }
    // Equips a talent at a level without paying.
    std::shared_ptr<VProTalent> equipAt(int32_t id, int32_t lvl) {
        auto t = talent(id);
        t->lvl(lvl);
        ctl->changeTalent(t, true);
        return t;
    }
    int32_t hurtExt1() const { return player->skill_common->fighter_hurt_ext1.v(); }
    static size_t savedRows() {
        rt::Value rows = GameDb::talent->selectItemsArr();
        return rows.isArray() ? rows.length() : 0;
    }

    std::shared_ptr<ProTalentCtl> ctl;
};

TEST_F(TalentTest, LevelCosts) {
    const int32_t cost[] = {5, 10, 45, 140, 325, 630, 1085, 1720, 2565, 3650};
    for (int32_t l = 0; l < 10; ++l) {
        EXPECT_EQ(ctl->_getUpgradeItemNum(l, 201), cost[l]) << l;
        EXPECT_EQ(ctl->_getUpgradeItemNum(l, 206), 2 * cost[l]) << l;  // "反伤加强"
        EXPECT_EQ(ctl->_getUpgradeItemNum(l, 207), 2 * cost[l]) << l;  // "盾击技能"
    }
}

TEST_F(TalentTest, LevellingAnEquippedTalentSwapsItsEffects) {
    advance();
    ASSERT_EQ(ctl->getRoleTalent(0)->size(), 7u);
    const ItemObject* item = CItem::RTALENT_FIT;
    const int32_t ext0 = hurtExt1(), hpr0 = all().hpr();
    // "鼓舞士气": common value 721 at 10 + 5L, regeneration of all units 200L.
    auto t = equipAt(203, 3);
    EXPECT_EQ(t->equiped(), 1);
    EXPECT_EQ(hurtExt1() - ext0, 25);
    EXPECT_EQ(all().hpr() - hpr0, 600);
    stock(item, 140);
    ctl->levelUp(t);
    ASSERT_EQ(AlertView::queue.size(), 1u);
    EXPECT_EQ(AlertView::queue.front().text, "提升该天赋需要消耗【" + CItem::getName(item) + "】x140");
    EXPECT_EQ(t->lvl(), 3);  // nothing until confirmed
    EXPECT_TRUE(confirmAlert());
    EXPECT_EQ(t->lvl(), 4);
    EXPECT_EQ(t->equiped(), 1);
    EXPECT_EQ(Material::getItemNum(item), 0);
    EXPECT_EQ(hurtExt1() - ext0, 30);
    EXPECT_EQ(all().hpr() - hpr0, 800);
    EXPECT_EQ(lastToast(), "职业潜能提升");
    EXPECT_EQ(GameDb::talent->getTalentLvl(203, 0), 4);

    // The doubled talents ask for 280 at level 3.
    auto shield = talent(206);
    shield->lvl(3);
    stock(item, 279);
    ctl->levelUp(shield);
    EXPECT_TRUE(AlertView::queue.empty());
    EXPECT_EQ(lastToast(), "需要" + CItem::getName(item) + " x280");
    stock(item, 280);
    ctl->levelUp(shield);
    ASSERT_EQ(AlertView::queue.size(), 1u);
    EXPECT_EQ(AlertView::queue.front().text, "提升该天赋需要消耗【" + CItem::getName(item) + "】x280");
}

TEST_F(TalentTest, TwoEquippedAtMost) {
    advance();
    auto a = equipAt(201, 1), b = equipAt(202, 1);
    auto c = talent(203);
    c->lvl(1);
    ctl->changeTalent(c, true);
    EXPECT_EQ(lastToast(), "最多可以激活2个天赋");
    EXPECT_EQ(c->equiped(), 0);
    ctl->changeTalent(a, false);
    EXPECT_EQ(a->equiped(), 0);
    ctl->changeTalent(c, true);
    EXPECT_EQ(c->equiped(), 1);
    EXPECT_EQ(ctl->_getRoleTalentEquipedNum(0), 2);
    // Level 0: no effects, cannot be equipped.
    auto d = talent(204);
    EXPECT_EQ(d->getEft(false), nullptr);
    ctl->changeTalent(c, false);
    ctl->changeTalent(d, true);
    EXPECT_EQ(lastToast(), "天赋至少需要1级才能激活");
    EXPECT_EQ(d->equiped(), 0);
}

TEST_F(TalentTest, LevellingAnUnequippedTalentEquipsItWhenAPlaceIsFree) {
    advance();
    stock(CItem::RTALENT_FIT, 1000);
    equipAt(201, 1);
    auto t = talent(202);
    ctl->levelUp(t);
    confirmAlert();
    EXPECT_EQ(t->lvl(), 1);
    EXPECT_EQ(t->equiped(), 1);
    auto u = talent(203);
    ctl->levelUp(u);
    confirmAlert();
    EXPECT_EQ(u->lvl(), 1);
    EXPECT_EQ(u->equiped(), 0);
    // The top level.
    u->lvl(10);
    ctl->levelUp(u);
    EXPECT_EQ(lastToast(), "已经达到最高级别");
    EXPECT_TRUE(AlertView::queue.empty());
}

TEST_F(TalentTest, PausingWithholdsTheEffectsOfEquippedTalents) {
    advance();
    const int32_t ext0 = hurtExt1();
    auto t = equipAt(203, 2);
    auto idle = talent(201);
    EXPECT_EQ(hurtExt1() - ext0, 20);
    ctl->pauseTalent(0, true);
    EXPECT_EQ(hurtExt1(), ext0);
    EXPECT_EQ(t->equiped(), 1);
    EXPECT_TRUE(idle->_paused);
    EXPECT_EQ(idle->equiped(), 0);
    ctl->pauseTalent(0, false);
    EXPECT_EQ(hurtExt1() - ext0, 20);
    EXPECT_EQ(idle->equiped(), 0);

    // A change of profession: the old talents stay equipped but do nothing.
    ctl->pauseTalent(0, true);
    player->profession->shutdown(player.get());
    takeProfession(CProfession::TYPE_MAGIC);
    ctl->pauseTalent(0, false);
    EXPECT_EQ(hurtExt1(), ext0);
    EXPECT_EQ(ctl->getRoleTalent(0), nullptr);  // the magician has none yet
    EXPECT_EQ(t->equiped(), 1);
}

TEST_F(TalentTest, CreationAndDuplicates) {
    ctl->createNewTalentByArray({201, 202});
    EXPECT_EQ(ctl->getRoleTalent(0)->size(), 2u);
    EXPECT_EQ(savedRows(), 2u);
    // A talent id the role has already is not kept.
    ctl->createNewTalentByArray({201});
    EXPECT_EQ(ctl->getRoleTalent(0)->size(), 2u);
    EXPECT_EQ(savedRows(), 2u);
    // The missing ones of the profession's set are made.
    ctl->reinitTalent(0);
    EXPECT_EQ(ctl->getRoleTalent(0)->size(), 7u);
    EXPECT_EQ(savedRows(), 7u);
    ctl->reinitTalent(0);
    EXPECT_EQ(savedRows(), 7u);
    for (auto& t : *ctl->getRoleTalent(0)) EXPECT_NE(t->id(), 0);

    // A saved duplicate row is dropped on load and deleted.
    auto dup = std::make_shared<VProTalent>();
    dup->init(201);
    dup->lvl(5);
    GameDb::talent->insertObj(rt::Value(dup));
    EXPECT_EQ(savedRows(), 8u);
    reload();
    EXPECT_EQ(ctl->getRoleTalent(0)->size(), 7u);
    EXPECT_EQ(savedRows(), 7u);
    EXPECT_EQ(talent(201)->lvl(), 0);

    // No list for a profession without talents, nothing made.
    player->profession = CProfession::getInst(CProfession::TYPE_POI_FIGHT, 0, true);
    ctl->reinitTalent(0);
    EXPECT_EQ(ctl->getRoleTalent(0), nullptr);
    EXPECT_EQ(savedRows(), 7u);
}

// Mend: the confirm checks the talent again before taking the items.
TEST_F(TalentTest, AStaleLevelUpOfferIsRefused) {
    advance();
    const ItemObject* item = CItem::RTALENT_FIT;
    stock(item, 1000);
    auto t = equipAt(203, 3);
    // Two offers at level 3 (140 each): the second would charge 325.
    ctl->levelUp(t);
    ctl->levelUp(t);
    ASSERT_EQ(AlertView::queue.size(), 2u);
    confirmAlert();
    EXPECT_EQ(t->lvl(), 4);
    confirmAlert();
    EXPECT_EQ(lastToast(), BaseProfession::TEXT_STALE_OFFER);
    EXPECT_EQ(t->lvl(), 4);
    EXPECT_EQ(Material::getItemNum(item), 860);
    // At 9, two offers: the second would take it past the top.
    stock(item, 5000);
    t->lvl(9);
    ctl->levelUp(t);
    ctl->levelUp(t);
    confirmAlert();
    confirmAlert();
    EXPECT_EQ(t->lvl(), 10);
    EXPECT_EQ(lastToast(), BaseProfession::TEXT_STALE_OFFER);
    EXPECT_EQ(Material::getItemNum(item), 5000 - 3650);
    // Released while the offer was open.
    auto u = talent(201);
    ctl->levelUp(u);
    const int32_t held = Material::getItemNum(item);
    ctl->clearTalents(0);
    confirmAlert();
    EXPECT_EQ(lastToast(), BaseProfession::TEXT_STALE_OFFER);
    EXPECT_EQ(u->lvl(), 0);
    EXPECT_EQ(Material::getItemNum(item), held);
}

// Mend: a saved level never passes the top one.
TEST_F(TalentTest, LoadingBoundsTheSavedRows) {
    advance();
    auto t = talent(203);
    t->lvl(15);
    t->save();
    auto a = equipAt(201, 1);
    auto b = equipAt(202, 1);
    reload();
    EXPECT_EQ(talent(203)->lvl(), 10);
    EXPECT_EQ(ctl->sumlvl, 1000 + 1 + 1);
    EXPECT_EQ(ctl->_getRoleTalentEquipedNum(0), 2);

    // Three equipped in the rows: none stays equipped.
    auto c = talent(204);
    c->lvl(1);
    c->_equiped.v(1);
    c->save();
    reload();
    EXPECT_EQ(ctl->_getRoleTalentEquipedNum(0), 0);
    reload();
    EXPECT_EQ(ctl->_getRoleTalentEquipedNum(0), 0);  // and saved so

    // An id the table does not know reads the empty record and never works.
    auto unknown = std::make_shared<VProTalent>();
    unknown->init(999);
    unknown->lvl(3);
    GameDb::talent->insertObj(rt::Value(unknown));
    reload();
    EXPECT_EQ(CProTalent::getConfig(999).name, "空");
    EXPECT_EQ(talent(999), nullptr);
    EXPECT_EQ(ctl->getRoleTalent(0)->size(), 7u);
}

}  // namespace
