// Souls: packing, the ways a soul is set, one step towards an element, the
// battle factor, and the paid step of the soul page with its hint.
#include <gtest/gtest.h>

#include "CharFixture.h"
#include "dragon/binding/DgBindingUtils.h"
#include "mod/base/BaseRole.h"
#include "mod/conf/CItem.h"
#include "mod/conf/CSoul.h"
#include "mod/soul/SoulPlug.h"
#include "mod/soul/SoulUILogic.h"
#include "rt/core/Handler.h"

using namespace tw;

namespace {

// The four values always go in the order earth, water, fire, wind. setSoul() writes the packed
// number straight to the role, so a test can also store totals that the init methods refuse.
struct SoulTest : chartest::CharTest {
    SoulPlug& plug = *SoulPlug::inst();
    BaseRole role;
    void setSoul(int32_t e, int32_t w, int32_t f, int32_t wi) { role.soul0(plug.setSoulValue2(e, w, f, wi)); }
    std::vector<int32_t> values() const { return role.soul(); }
};

TEST_F(SoulTest, Packing) {
    // Each element takes five bits, earth lowest: 3 + (7 << 15) = 3 + 229376 = 229379.
    EXPECT_EQ(plug.setSoulValue2(3, 0, 0, 7), 229379);
    EXPECT_EQ(plug.getSoulValue(3, 229379), 7);
    // getSoulValue() takes the element's index, getSoulValue2() its bit offset: index 3 and offset
    // 15 both read wind.
    EXPECT_EQ(plug.getSoulValue2(15, 229379), 7);
    EXPECT_EQ(plug.getSoulValue(0, 229379), 3);
    EXPECT_EQ(plug.setSoulValue(229379, 1, 5), 229379 + (5 << 5));
    EXPECT_EQ(plug.setSoulValue(229379, 3, 0), 3);
    // Values are cut to five bits, not clamped: 40 becomes 8 and 33 becomes 1, so nothing spills
    // into the next element.
    EXPECT_EQ(plug.setSoulValue2(40, 33, 1, 1), 8 | (1 << 5) | (1 << 10) | (1 << 15));
    // Each index holds its opposite: earth 0 and fire 2, water 1 and wind 3.
    EXPECT_EQ(plug._add_soul_help, (std::array<int32_t, 4>{2, 3, 0, 1}));
}

TEST_F(SoulTest, SettingASoul) {
    // The third 4 would bring the total to 12 and is left out.
    std::vector<double> v{4, 4, 4, 0};
    plug.initSoul(&role, &v);
    EXPECT_EQ(values(), (std::vector<int32_t>{4, 4, 0, 0}));
    // 5 + 5 = 10 is accepted, and the negative value is stored as 0.
    v = {0, 5, -2, 5};
    plug.initSoul(&role, &v);
    EXPECT_EQ(values(), (std::vector<int32_t>{0, 5, 0, 5}));
    // An 11 clears the whole soul, including the valid 1 behind it.
    v = {11, 1, 0, 0};
    plug.initSoul(&role, &v);
    EXPECT_EQ(values(), (std::vector<int32_t>{0, 0, 0, 0}));
    plug.initSoul(&role, nullptr);  // nothing happens
    EXPECT_EQ(role.soul0(), 0);
    // initMstSoul() takes a total of 11 that initSoul() would not; only the five-bit cut changes
    // the 40 to 8.
    v = {40, 1, 1, 1};
    plug.initMstSoul(&role, &v);
    EXPECT_EQ(values(), (std::vector<int32_t>{8, 1, 1, 1}));

    // 6 + 5 = 11 is over the limit of 10 and clears the soul, while 5 + 5 is kept.
    setSoul(6, 5, 0, 0);
    plug.initSoulByInt(&role, role.soul0());
    EXPECT_EQ(role.soul0(), 0);
    setSoul(5, 5, 0, 0);
    int32_t ok = role.soul0();
    plug.initSoulByInt(&role, ok);
    EXPECT_EQ(role.soul0(), ok);
    // A packed 0 means nothing to set: the present soul stays.
    plug.initSoulByInt(&role, 0);
    EXPECT_EQ(role.soul0(), ok);
}

TEST_F(SoulTest, StepsTowardsAnElement) {
    int announced = 0;
    auto h = rt::Handler::fn([&](const rt::Value&) { ++announced; });
    DgBindingUtils::bindSetter(h, &role, "soul_1");
    // Binding has already called the handler once, so the count starts again here.
    announced = 0;
    setSoul(0, 2, 3, 1);
    EXPECT_TRUE(plug.addSoul(&role, 1));  // earth: its opposite fire wears down first
    EXPECT_EQ(values(), (std::vector<int32_t>{0, 2, 2, 1}));
    EXPECT_EQ(announced, 1);
    setSoul(10, 0, 0, 0);
    EXPECT_FALSE(plug.addSoul(&role, 1));
    EXPECT_EQ(values(), (std::vector<int32_t>{10, 0, 0, 0}));
    setSoul(0, 5, 4, 1);
    EXPECT_FALSE(plug.addSoul(&role, 3));  // total 10, fire's opposite earth empty
    EXPECT_EQ(values(), (std::vector<int32_t>{0, 5, 4, 1}));
    EXPECT_TRUE(plug.addSoul(&role, 4));  // wind wears water down
    EXPECT_EQ(values(), (std::vector<int32_t>{0, 4, 4, 1}));
    EXPECT_TRUE(plug.addSoul(&role, 4));
    EXPECT_EQ(announced, 2 + 1);
    DgBindingUtils::unbindSetter(h, &role, "soul_1");
}

TEST_F(SoulTest, BattleFactor) {
    ExtGlobal::ex_soul_scale(100);
    BaseRole a, t;
    a.f_soul.v(plug.setSoulValue2(5, 0, 0, 0));
    struct Case {
        std::array<int32_t, 4> target;
        double factor;
    };
    // Five points of earth gain a quarter against water and lose a quarter against wind; fire and
    // an empty soul are neutral.
    for (Case c : {Case{{0, 5, 0, 0}, 1.25}, {{0, 0, 0, 5}, 0.75}, {{0, 0, 5, 0}, 1.0}, {{0, 0, 0, 0}, 1.0}}) {
        t.f_soul.v(plug.setSoulValue2(c.target[0], c.target[1], c.target[2], c.target[3]));
        EXPECT_DOUBLE_EQ(plug.calDamageAdd(&a, &t), c.factor);
    }
    // A missing side gives 0, which is not the neutral factor 1.0.
    EXPECT_EQ(plug.calDamageAdd(nullptr, &t), 0);
    EXPECT_EQ(plug.calDamageAdd(&a, nullptr), 0);
    // The fight copy is what counts, not the soul itself.
    a.soul0(0);
    EXPECT_DOUBLE_EQ(plug.calDamageAdd(&a, &t), 1.0);
    // In both calls the result is the smaller of the two arguments.
    EXPECT_EQ(plug.getDamageAdd_(3, 2), 2);
    EXPECT_EQ(plug.getDamageAdd_(0, 2), 0);
}

TEST_F(SoulTest, TheSoulPageSpendsOneItemPerStep) {
    auto p = makePlayer(chartest::playerRow(300, 20, 10, 0));
    CItem::classInit();
    // The page is handed no role: its steps land on the player created above.
    SoulUILogic page;
    // Without the item: the store's toast, nothing changes.
    page.addSoul(1);
    EXPECT_EQ(p->soul0(), 0);
    ASSERT_EQ(toasts().size(), 1u);
    EXPECT_EQ(toasts()[0], "需要地灵珠 x1");
    stock(CItem::ITEM_SOUL1, 2);
    page.addSoul(1);
    EXPECT_EQ(p->soul_1(), 1);
    EXPECT_EQ(Material::getItemNum(CItem::ITEM_SOUL1), 1);
    // Each point is worth 20, so two points of element 3 give 40 attack. An element outside 1 to 4
    // gives an empty text.
    EXPECT_EQ(page.getSoulAddDes(3, 2), "+40攻击");
    EXPECT_EQ(page.getSoulAddDes(1, 1), "+20防御");
    EXPECT_EQ(page.getSoulAddDes(5, 1), "");
}

TEST_F(SoulTest, RefusedStepShowsTheHint) {
    auto p = makePlayer(chartest::playerRow(300, 20, 10, 0));
    CItem::classInit();
    stock(CItem::ITEM_SOUL1, 5);
    // 7 + 3 = 10 is full and fire, earth's opposite, is empty, so the step is refused before an
    // item is spent. The hint names wind as the element to lower and water, its opposite, as the
    // way to do it.
    p->soul0(plug.setSoulValue2(7, 0, 0, 3));
    SoulUILogic page;
    page.addSoul(1);
    EXPECT_EQ(Material::getItemNum(CItem::ITEM_SOUL1), 5);
    ASSERT_EQ(toasts().size(), 1u);
    EXPECT_EQ(toasts()[0], "相克属性属性已满10点\n点击【水属性】可以减少【风属性】属性");
    // Adding wind with fire empty and earth full: earth is named.
    stock(CItem::ITEM_SOUL4, 5);
    p->soul0(plug.setSoulValue2(10, 0, 0, 0));
    page.addSoul(4);
    ASSERT_EQ(toasts().size(), 2u);
    EXPECT_EQ(toasts()[1], "相克属性属性已满10点\n点击【火属性】可以减少【地属性】属性");
    // Adding wind with fire and earth empty: no hint.
    p->soul0(plug.setSoulValue2(0, 0, 0, 10));
    // Asking the plug first proves that the step is refused, so the unchanged toast count below
    // shows a missing hint, not an accepted step.
    EXPECT_TRUE(plug.addSoul(p.get(), 4) == false);
    page.addSoul(4);
    EXPECT_EQ(toasts().size(), 2u);
}

TEST_F(SoulTest, Descriptions) {
    // Elements at 0 are skipped; with all four at 0 a placeholder is shown.
    setSoul(2, 0, 0, 1);
    EXPECT_EQ(CSoul::getSoulDes(role),
              "<b><font color='#008000'>地</font>2<font color='#ffee22'>风</font>1</b>");
    setSoul(0, 0, 0, 0);
    EXPECT_EQ(CSoul::getSoulDes(role), "<b>---</b>");
}

}  // namespace
