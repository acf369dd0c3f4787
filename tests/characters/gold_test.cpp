// Stone coins: the setter's bounds and log lines, spending with and without
// the test, the cap check, and the item-cost helpers for shell coins and
// materials.
#include <gtest/gtest.h>

#include "CharFixture.h"
#include "dragon/binding/DgBindingUtils.h"
#include "dragon/binding/DgStaticSide.h"
#include "mod/conf/CItem.h"
#include "rt/core/Handler.h"

using namespace tw;

namespace {

// Base SetUp runs first, then the item table is filled and 500 coins are loaded. The log is reset
// last, so lines written during setup cannot be counted by a test.
struct GoldTest : chartest::CharTest {
    void SetUp() override {
        chartest::CharTest::SetUp();
        CItem::classInit();
        Global::loadGold(500);
        Log::resetAll();
    }
};

TEST_F(GoldTest, SetterBoundsAndLogLines) {
    // 1000000001 is one above the highest accepted amount. It is dropped, not clamped, so the
    // balance stays at 500.
    Global::gold(1000000001);
    EXPECT_EQ(Global::gold(), 500);
    // An unchanged amount, a negative one and NaN must all leave the log empty.
    Global::gold(500);
    Global::gold(-1);
    Global::gold(std::nan(""));
    EXPECT_TRUE(Log::msg.empty());
    // The line carries the signed difference, 300 - 500 = -200. consumableGold logs the spent
    // amount without a sign instead.
    Global::gold(300);
    EXPECT_EQ(Global::gold(), 300);
    ASSERT_EQ(Log::msg.size(), 1u);
    EXPECT_EQ(Log::msg[0], "<font color='#fd4300'>扣除石币：-200</font>");
    EXPECT_EQ(Pop2NoBack::_showing, 0);
    Global::gold(300.2);  // rounded up to 301
    EXPECT_EQ(Global::gold(), 301);
    EXPECT_EQ(Log::msg.back(), "<font color='#fd4300'>获得石币：1</font>");
    EXPECT_EQ(Pop2NoBack::_showing, 1);
    Global::gold(1000000000);
    EXPECT_EQ(Global::gold(), 1000000000);
}

TEST_F(GoldTest, ChangesAreAnnounced) {
    int32_t seen = -1;
    auto h = rt::Handler::fn([&](const rt::Value& v) { seen = v.toInt32(); });
    // Binding calls the handler at once with the current value, hence 500 before any change. The
    // handler refers to a local, so it must be unbound before the test returns.
    DgBindingUtils::bindSetter(h, &Global::statics(), "gold");
    EXPECT_EQ(seen, 500);
    Global::gold(700);
    EXPECT_EQ(seen, 700);
    Global::consumableGold(100);
    EXPECT_EQ(seen, 600);
    DgBindingUtils::unbindSetter(h, &Global::statics(), "gold");
}

TEST_F(GoldTest, Spending) {
    // Spending the whole balance is allowed: 500 of 500 leaves 0.
    EXPECT_TRUE(Global::consumableGold(500));
    EXPECT_EQ(Global::gold(), 0);
    EXPECT_EQ(Log::msg.back(), "<font color='#fd4300'>扣除石币：500</font>");
    Global::loadGold(500);
    EXPECT_FALSE(Global::consumableGold(501));
    EXPECT_EQ(Global::gold(), 500);
    ASSERT_EQ(toasts().size(), 1u);
    EXPECT_EQ(toasts()[0], "石币不足501 / 500");  // the amount in red
    // A negative cost is refused silently: it neither adds coins nor shows a second toast.
    EXPECT_FALSE(Global::consumableGold(-5));
    EXPECT_EQ(Global::gold(), 500);
    EXPECT_EQ(toasts().size(), 1u);
    // The forced variant takes what is there: 800 from 500 ends at 0, not at -300.
    Global::forceConsumeGold(800);
    EXPECT_EQ(Global::gold(), 0);
    Global::loadGold(500);
    Global::forceConsumeGold(200);
    EXPECT_EQ(Global::gold(), 300);
}

TEST_F(GoldTest, CapCheck) {
    Global::loadGold(1000000000);
    // The argument is the amount about to be added, and true means the cap would be passed:
    // 1000000000 + 0 still fits, + 1 does not and shows the toast.
    EXPECT_FALSE(Global::checkGoldMax(0));
    EXPECT_TRUE(Global::checkGoldMax(1));
    ASSERT_EQ(toasts().size(), 1u);
    EXPECT_EQ(toasts()[0], "石币超过上限");
}

TEST_F(GoldTest, ItemCosts) {
    EXPECT_FALSE(Global::preConsumableMaterial(nullptr, 1));
    EXPECT_FALSE(Global::consumableMaterial(nullptr, 1));
    EXPECT_TRUE(toasts().empty());

    // Shell coins are recognised by the very item object.
    ShellBank::getInst()->_shell_gold = 3;
    // The pre-check spends nothing, so all 3 coins are still there for the real spending below: 3
    // - 2 = 1.
    EXPECT_TRUE(Global::preConsumableMaterial(CItem::ITAG_SHELL, 3));
    EXPECT_FALSE(Global::preConsumableMaterial(CItem::ITAG_SHELL, 4));
    EXPECT_EQ(toasts().back(), "贝壳币不足\n请前往”贝壳银行“购买贝壳币");
    EXPECT_TRUE(Global::consumableMaterial(CItem::ITAG_SHELL, 2));
    EXPECT_EQ(ShellBank::getInst()->shell_gold(), 1);

    stock(CItem::ITEM_SHELL1, 4);
    EXPECT_TRUE(Global::preConsumableMaterial(CItem::ITEM_SHELL1, 4));
    EXPECT_EQ(Material::getItemNum(CItem::ITEM_SHELL1), 4);  // only tests
    EXPECT_TRUE(Global::consumableMaterial(CItem::ITEM_SHELL1, 3));
    EXPECT_EQ(Material::getItemNum(CItem::ITEM_SHELL1), 1);
}

TEST_F(GoldTest, ConfirmedCosts) {
    int calls = 0;
    // A null item queues no alert and never reaches the callback.
    Global::alertConsumeMaterial(nullptr, 1, [&] { ++calls; }, "t");
    EXPECT_TRUE(AlertView::queue.empty());
    ShellBank::getInst()->_shell_gold = 10;
    // For shell coins the alert text is built from the cost and the current holding; the text
    // passed in does not appear.
    Global::alertConsumeMaterial(CItem::ITAG_SHELL, 4, [&] { ++calls; }, "ignored");
    ASSERT_EQ(AlertView::queue.size(), 1u);
    EXPECT_EQ(AlertView::queue.front().text, "消耗 4 贝壳币\n当前持有:10");
    // Queuing neither spends nor calls back. Both happen on confirmation: 10 - 4 = 6.
    EXPECT_EQ(calls, 0);
    AlertView::confirm();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(ShellBank::getInst()->shell_gold(), 6);
    // A cancelled alert spends nothing.
    Global::alertConsumeMaterial(CItem::ITAG_SHELL, 4, [&] { ++calls; }, "");
    AlertView::cancel();
    EXPECT_EQ(ShellBank::getInst()->shell_gold(), 6);
    EXPECT_EQ(calls, 1);
}

}  // namespace
