// The pet skill book: slot counts, learning and levelling for books with the
// confirmations acting on the state at confirmation, deleting with the armed
// positions following their skills, arming and disarming.
#include <gtest/gtest.h>

#include "../../shell2/CharShell.h"
#include "mod/base/VSkillData.h"
#include "mod/conf/CSkill.h"
#include "mod/items/Material.h"
#include "mod/petskill/PetsSkill.h"
#include "rt/core/Random.h"

using namespace tw;

namespace {

// Each test gets a fresh player and pet, while the skill book is one shared instance. In
// pet->skills a pair is skill type and level; equiped_skills holds positions in that list, not
// types, so removing a skill can make stored positions wrong.
struct PetsSkillTest : shell2::CharShellTest {
    void SetUp() override {
        CharShellTest::SetUp();
        VSkillData::init();
        CSkill::init();
        makePlayer();
        pet = makePet(10);
    }
    void TearDown() override {
        // Random level-ups draw from the shared generator, so it goes back to a fixed seed and the
        // draws of one test do not carry over into the next.
        rt::seedRandom(1);
        CharShellTest::TearDown();
    }
    // The array check sits in the loop condition, ahead of length(), so a pet whose list was never
    // created reads as nothing armed.
    static std::vector<int32_t> armed(const Pet& p) {
        std::vector<int32_t> out;
        for (size_t i = 0; p.equiped_skills.isArray() && i < p.equiped_skills.length(); ++i)
            out.push_back(p.equiped_skills[i].toInt32());
        return out;
    }
    static std::string lastToast() {
        auto t = toasts();
        return t.empty() ? "" : t.back();
    }
    static void give(const ItemObject* item, int32_t n) { Material::addMaterial(item, n, false); }
    PetsSkill& book = PetsSkill::inst();
    std::shared_ptr<Pet> pet;
};

TEST_F(PetsSkillTest, SlotCountsByRebirthAndTheOpenedSlot) {
    struct Row {
        int32_t age;
        bool opened;
        int32_t slots;
    };
    // The rows fit 4 + min(age, 4), plus 1 for the opened slot: age 3 gives 7, and age 6 with the
    // slot opened gives 4 + 4 + 1 = 9.
    for (const Row& r : {Row{0, false, 4}, Row{0, true, 5}, Row{2, false, 6}, Row{3, false, 7}, Row{4, false, 8},
                         Row{6, true, 9}}) {
        auto p = makePet(10);
        p->age(r.age);
        if (r.opened) book.setPetSkillLock(p.get(), 0);
        EXPECT_EQ(PetsSkill::getPetSkillMaxCount(p.get()), r.slots) << r.age << " " << r.opened;
    }
    // Only bit 0 counts; the bits are tested modulo 32.
    book.setPetSkillLock(pet.get(), 33);
    // 33 modulo 32 is 1, so bit 1 reads as set, yet the count stays at 4 because bit 0 is still
    // clear.
    EXPECT_TRUE(book.getPetSkillLock(pet.get(), 1));
    EXPECT_EQ(PetsSkill::getPetSkillMaxCount(pet.get()), 4);
    EXPECT_EQ(book.getPetSkillCount(nullptr), 0);
}

TEST_F(PetsSkillTest, LearningTakesTheBookOnlyWhileASlotIsFree) {
    give(CItem::ITEM_PET_SKILL1, 2);
    // Three skills in the four slots of a pet of age 0 leave exactly one free.
    pet->skills = {{2, 1}, {3, 1}, {5, 1}};
    // Two offers while one slot is free.
    book.learn(pet, CItem::ITEM_PET_SKILL1);
    book.learn(pet, CItem::ITEM_PET_SKILL1);
    // Both offers queue up because learn() only asks; the slot and the book are dealt with when an
    // offer is confirmed.
    ASSERT_EQ(AlertView::queue.size(), 2u);
    EXPECT_EQ(AlertView::queue.front().text,
              "提升宠物技能消耗：" + CItem::getName(CItem::ITEM_PET_SKILL1) + "x1\n( 狩猎场有几率获得 )");
    AlertView::confirm();
    // This book teaches type 21 at level 1. The skill goes to the end of the list, so earlier
    // positions, which armed entries refer to, do not move.
    EXPECT_EQ(pet->skills.back(), (std::pair<int32_t, int32_t>{21, 1}));
    EXPECT_EQ(lastToast(), "成功学习技能:" + CSkill::getName(21));
    EXPECT_EQ(Material::getItemNum(CItem::ITEM_PET_SKILL1), 1);
    // The second finds the slots full: refused before the book is taken.
    AlertView::confirm();
    EXPECT_EQ(pet->skills.size(), 4u);
    EXPECT_EQ(lastToast(), "宠物没有空余技能栏位");
    EXPECT_EQ(Material::getItemNum(CItem::ITEM_PET_SKILL1), 1);
    // Full now: no offer at all.
    book.learn(pet, CItem::ITEM_PET_SKILL1);
    EXPECT_TRUE(AlertView::queue.empty());
    // Not a skill book: nothing is offered.
    pet->skills.pop_back();
    book.learn(pet, CItem::ITEM_PET_SKILL_FORGET);
    EXPECT_TRUE(AlertView::queue.empty());
}

TEST_F(PetsSkillTest, ManualLevelUpLimitsAndBooks) {
    give(CItem::ITEM_PET_SKILL1, 100);
    // At age 0 level 10 is already the limit; age 1 lets the same skill reach 11. Level 15 is
    // refused even at age 20.
    pet->skills = {{21, 10}, {2, 3}, {21, 15}};
    book.levelup(pet, 0);
    EXPECT_EQ(lastToast(), "技能等级已经达到限制");
    EXPECT_TRUE(AlertView::queue.empty());
    pet->age(1);
    book.levelup(pet, 0);
    ASSERT_EQ(AlertView::queue.size(), 1u);
    EXPECT_EQ(AlertView::queue.front().text,
              "提升宠物技能消耗：" + CItem::getName(CItem::ITEM_PET_SKILL1) + "x10\n( 狩猎场有几率获得 )");
    AlertView::confirm();
    EXPECT_EQ(pet->skills[0].second, 11);
    // The price is the current level: going from 10 to 11 takes 10 of the 100 books.
    EXPECT_EQ(Material::getItemNum(CItem::ITEM_PET_SKILL1), 90);
    EXPECT_EQ(lastToast(), "技能升级成功");
    pet->age(20);
    book.levelup(pet, 2);
    EXPECT_EQ(lastToast(), "技能等级已经达到限制");
    // Type 2 at level 3 is below the limit, so this refusal comes from the kind of skill.
    book.levelup(pet, 1);
    EXPECT_EQ(lastToast(), "该技能不允许手动学习");
    book.levelup(pet, 3);  // past the list: nothing
    book.levelup(pet, -1);
    EXPECT_TRUE(AlertView::queue.empty());
}

TEST_F(PetsSkillTest, ALevelUpConfirmationPaysForTheLevelAtConfirmation) {
    give(CItem::ITEM_PET_SKILL1, 100);
    pet->skills = {{21, 3}};
    book.levelup(pet, 0);
    book.levelup(pet, 0);
    AlertView::confirm();
    EXPECT_EQ(pet->skills[0].second, 4);
    // The first confirmation pays for level 3, 100 - 3 = 97; the second pays for level 4, 97 - 4 =
    // 93.
    EXPECT_EQ(Material::getItemNum(CItem::ITEM_PET_SKILL1), 97);
    // The second offer was made at level 3: it now costs 4 and gives 5.
    AlertView::confirm();
    EXPECT_EQ(pet->skills[0].second, 5);
    EXPECT_EQ(Material::getItemNum(CItem::ITEM_PET_SKILL1), 93);
    // Without the books nothing changes.
    pet->skills = {{21, 9}};
    // Uses up the 93 books left, so the nine needed for the next level cannot be paid.
    Material::checkComsumable(CItem::ITEM_PET_SKILL1, 93);
    book.levelup(pet, 0);
    AlertView::confirm();
    EXPECT_EQ(pet->skills[0].second, 9);
}

TEST_F(PetsSkillTest, RandomLevelUpsAsRewards) {
    pet->skills = {{21, 15}, {2, 1}};
    // The last argument is an upper bound on the level. Level 15 lies below 16 but meets the level
    // limit, which is announced; with a bound of 15 no skill qualifies, and 0 comes back without a
    // toast.
    EXPECT_EQ(book.randLevelUpSkill(pet, 21, 16), 0);
    EXPECT_EQ(lastToast(), "技能等级已经达到限制");
    const size_t shown = toasts().size();
    EXPECT_EQ(book.randLevelUpSkill(pet, 21, 15), 0);
    EXPECT_EQ(toasts().size(), shown);
    EXPECT_EQ(book.randLevelUpSkill(nullptr, 21, 15), 0);

    pet->skills = {{21, 3}, {2, 1}, {21, 5}};
    // The results are twice the list position: the type 21 skills at positions 0 and 2 give 0 and
    // 4. Halve them before indexing pet->skills.
    EXPECT_EQ(book.getSkillTypeArray(pet.get(), 21, 10), (std::vector<int32_t>{0, 4}));
    // The bound of 4 admits level 3 but not level 5.
    EXPECT_EQ(book.getSkillTypeArray(pet.get(), 21, 4), (std::vector<int32_t>{0}));
    EXPECT_FALSE(book.getSkillTypeArray(nullptr, 21, 4));
    // The return value is the new level. Either candidate may be drawn, so 3 + 1 = 4 and 5 + 1 = 6
    // are both right.
    const int32_t got = book.randLevelUpSkill(pet, 21, 10);
    EXPECT_TRUE(got == 4 || got == 6) << got;
    EXPECT_TRUE(pet->skills[0].second == 4 || pet->skills[2].second == 6);
}

TEST_F(PetsSkillTest, DeletingKeepsEveryArmedEntryOnItsSkill) {
    give(CItem::ITEM_PET_SKILL_FORGET, 2);
    pet->skills = {{2, 1}, {3, 2}, {5, 3}};
    // Positions 0 and 2 are armed, which leaves only the middle skill deletable.
    pet->equiped_skills = rt::Value::array({0, 2});
    book.delSkill(pet, 0);
    EXPECT_EQ(lastToast(), "装备中的技能不能删除");
    EXPECT_TRUE(AlertView::queue.empty());
    book.delSkill(pet, 1);
    ASSERT_EQ(AlertView::queue.size(), 1u);
    EXPECT_EQ(AlertView::queue.front().text,
              "消耗" + CItem::getName(CItem::ITEM_PET_SKILL_FORGET) + " x1\n当前持有:2");
    AlertView::confirm();
    EXPECT_EQ(pet->skills, (std::vector<std::pair<int32_t, int32_t>>{{2, 1}, {5, 3}}));
    // The former third skill moved to position 1 and stays armed.
    EXPECT_EQ(armed(*pet), (std::vector<int32_t>{0, 1}));
    EXPECT_EQ(lastToast(), "技能删除成功");
    EXPECT_EQ(Material::getItemNum(CItem::ITEM_PET_SKILL_FORGET), 1);
    // Armed while the offer waited: refused at confirmation, item kept.
    pet->skills = {{2, 1}, {3, 2}, {5, 3}};
    pet->equiped_skills = rt::Value::array({0});
    book.delSkill(pet, 2);
    book.armSkill(pet, 2);
    AlertView::confirm();
    EXPECT_EQ(pet->skills.size(), 3u);
    EXPECT_EQ(Material::getItemNum(CItem::ITEM_PET_SKILL_FORGET), 1);
}

TEST_F(PetsSkillTest, ArmingAndDisarming) {
    pet->skills = {{2, 1}, {3, 1}, {5, 1}, {21, 1}, {22, 1}};
    pet->equiped_skills = rt::Value();
    // With no list yet, this query also creates one from the first three skills, so it changes the
    // pet and position 2 counts as armed.
    EXPECT_TRUE(book.checkIsArmed(pet.get(), 2));
    EXPECT_EQ(armed(*pet), (std::vector<int32_t>{0, 1, 2}));
    // Position 1 is armed already, but the toast is about the limit of three: a full list is
    // reported before a duplicate.
    book.armSkill(pet, 1);
    EXPECT_EQ(lastToast(), "只能装3个技能");
    book.disarmSkill(pet, 3);  // the list's length: nothing
    EXPECT_EQ(armed(*pet), (std::vector<int32_t>{0, 1, 2}));
    book.disarmSkill(pet, 1);
    EXPECT_EQ(armed(*pet), (std::vector<int32_t>{0, 2}));
    book.armSkill(pet, 2);
    EXPECT_EQ(lastToast(), "技能已经装配");
    // A position without a skill is refused.
    book.armSkill(pet, 5);
    EXPECT_EQ(armed(*pet), (std::vector<int32_t>{0, 2}));
    book.armSkill(pet, 4);
    EXPECT_EQ(armed(*pet), (std::vector<int32_t>{0, 2, 4}));
    // The live skills follow the armed list.
    std::vector<int32_t> live;
    for (const auto& s : pet->dynamic_skill_list()) live.push_back(s->type);
    // Armed positions 0, 2 and 4 map to the types 2, 5 and 22, in armed order.
    EXPECT_EQ(live, (std::vector<int32_t>{2, 5, 22}));

    auto one = makePet(10);
    one->skills = {{2, 1}};
    one->equiped_skills = rt::Value();
    EXPECT_TRUE(book.createEquipedSkill(one.get()));
    // The default list is no longer than the skills the pet has: one skill gives one entry, not
    // three.
    EXPECT_EQ(armed(*one), (std::vector<int32_t>{0}));
    EXPECT_FALSE(book.createEquipedSkill(nullptr));
}

}  // namespace
