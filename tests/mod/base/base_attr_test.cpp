/*
 * Exercises BaseAttr, a record of eleven stats with a cached combat figure computed from them.
 * Reading combat() recomputes it while the record is dirty and clears the mark; later reads return
 * the cached figure until setDirty(), calculateCombat() or add() intervenes. The tests therefore
 * depend on the order of their calls: a combat() read before a change alters what the next read
 * shows.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dragon/binding/DgBindingUtils.h"
#include "mod/base/BaseAttr.h"

using namespace tw;

namespace {
std::shared_ptr<BaseAttr> sample() {
    auto a = std::make_shared<BaseAttr>();
    a->hp(100);
    a->mp(50);
    a->atk(30);
    a->def(20);
    a->dex(10);
    a->crit_rate(5);
    a->crit_size(5);
    a->crit_def(5);
    a->lucky(99);
    a->hpr(7);
    a->mpr(8);
    return a;
}
}  // namespace

TEST(BaseAttr, NewRecordIsEmptyAndDirty) {
    BaseAttr a;
    EXPECT_TRUE(a.dirty());
    EXPECT_EQ(a.combat(), 0);
    EXPECT_FALSE(a.dirty());
}

TEST(BaseAttr, CombatFormulaIgnoresLuckAndRegeneration) {
    auto a = sample();
    EXPECT_EQ(a->combat(), 255);
    a->lucky(1);
    a->hpr(0);
    // Without the mark combat() would hand back the cached 255 whatever lucky and hpr now hold.
    a->setDirty();
    EXPECT_EQ(a->combat(), 255);
    // A single setter does not mark the record dirty.
    a->hp(1000);
    EXPECT_EQ(a->combat(), 255);
    a->calculateCombat();
    EXPECT_EQ(a->combat(), 1155);
}

TEST(BaseAttr, AddThenRemoveRestoresEveryStat) {
    auto a = sample();
    int32_t before = a->combat();
    auto before_arr = *BaseAttr::getCacheArray(a.get());
    BaseAttr b;
    b.convert(rt::Value::object({{"hp", 33}, {"atk", -7}, {"lucky", 4}, {"crit_def", 9}, {"mpr", 2}}));
    a->add(&b, 1);
    EXPECT_TRUE(a->dirty());
    EXPECT_EQ(a->hp(), 133);
    a->add(&b, -1);
    EXPECT_EQ(*BaseAttr::getCacheArray(a.get()), before_arr);
    // This read also clears the mark left by the two adds, which the null case below relies on.
    EXPECT_EQ(a->combat(), before);
    // A null set changes nothing, not even the dirty mark.
    a->add(nullptr, 1);
    EXPECT_FALSE(a->dirty());
}

TEST(BaseAttr, FractionalFactorTruncatesEachStatTowardZero) {
    BaseAttr a, b;
    b.hp(3);
    // -3 * 0.5 is -1.5, which must become -1; rounding down would give -2.
    b.mp(-3);
    a.add(&b, 0.5);
    EXPECT_EQ(a.hp(), 1);
    EXPECT_EQ(a.mp(), -1);
}

TEST(BaseAttr, AddAnnouncesElevenNamesInOrder) {
    BaseAttr a, b;
    std::vector<std::string> order;
    for (const char* n : {"hp", "mp", "hpr", "mpr", "atk", "def", "dex", "crit_rate", "crit_size", "lucky", "crit_def", "combat"}) {
        std::string name = n;
        DgBindingUtils::bindSetter(rt::Handler::fn([&order, name](rt::Value) { order.push_back(name); }), &a, name);
    }
    // Drops anything reported while binding, so the list holds just what add() announces. The
    // stats of b are zero, so unchanged values are announced too.
    order.clear();
    a.add(&b, 1);
    EXPECT_EQ(order, (std::vector<std::string>{"hp", "mp", "hpr", "mpr", "atk", "def", "dex", "crit_rate",
                                               "crit_size", "lucky", "crit_def"}));
}

TEST(BaseAttr, ArrayFormAndConversion) {
    std::vector<int32_t> v{10, 20};
    auto r = BaseAttr::createByArray(&v);
    EXPECT_EQ(*BaseAttr::getCacheArray(r.get()), (std::vector<int32_t>{10, 20, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_TRUE(r->dirty());
    EXPECT_EQ(BaseAttr::getCacheArray(nullptr), nullptr);
    EXPECT_EQ(BaseAttr::createByArray(nullptr), nullptr);

    auto src = sample();
    BaseAttr copy(src.get());
    EXPECT_EQ(copy.combat(), 255);
    EXPECT_EQ(copy.lucky(), 99);
    BaseAttr fromValue(rt::Value(std::static_pointer_cast<rt::NativeObject>(src)));
    EXPECT_EQ(fromValue.hpr(), 7);
    // Text is parsed and truncated, "12.9" to 12, and a key that is no stat does not become a
    // property.
    BaseAttr plain(rt::Value::object({{"hp", 5}, {"foo", 1}, {"atk", "12.9"}}));
    EXPECT_EQ(plain.hp(), 5);
    EXPECT_EQ(plain.atk(), 12);
    EXPECT_FALSE(plain.hasProperty("foo"));
}
