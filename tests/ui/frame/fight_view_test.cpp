// The battle screen: fighter cards driven only by their fighter's announced
// properties (hp and mp bars, floating numbers, state marks, the field
// state), the screen's fight start and end, the fight log's growth while
// the screen shows, and the fight-log pop-up's reading position.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "kit/KitFixture.h"

#include "dragon/core/DgObjectPool.h"
#include "kit/core/components/Image.h"
#include "kit/core/components/Label.h"
#include "kit/core/components/TextArea.h"
#include "mod/base/BaseRole.h"
#include "mod/base/VFightReport.h"
#include "mod/conf/PlayerSet.h"
#include "mod/core/Fight.h"
#include "mod/log/Log.h"
#include "mod/log/Pop.h"
#include "motion/Tween.h"
#include "rt/core/Reset.h"
#include "rt/display/TextField.h"
#include "ui/view/frame/FightRoleView.h"
#include "ui/view/frame/FightView.h"

using namespace tw;

namespace {

class FightViewTest : public KitFixture {
protected:
    void SetUp() override {
        rt::resetProgram();
        KitFixture::SetUp();
    }
    void TearDown() override {
        Fight::a_team = RoleList{};
        Fight::b_team = RoleList{};
        KitFixture::TearDown();
        rt::resetProgram();
    }
    // A fighter on the field with hp and mp.
    static std::unique_ptr<BaseRole> fighter(const std::string& name, int hp, int hpMax, int mp = 100) {
        auto r = std::make_unique<BaseRole>();
        r->nickname = name;
        r->f_hp_max.v(hpMax);
        r->mp(mp);
        r->f_hp(hp);
        r->f_mp(mp);
        r->f_ground(true);
        return r;
    }
    // The texts of the floating numbers and names on a card, oldest first.
    static std::vector<std::string> floats(const FightRoleView& card) {
        std::vector<std::string> out;
        for (int i = 0; i < card.numChildren(); ++i) {
            auto* c = card.getChildAt(i).get();
            if (auto* p = dynamic_cast<PopLocal*>(c)) out.push_back(p->text());
            if (auto* p = dynamic_cast<PopLocalBold*>(c)) out.push_back(p->text());
        }
        return out;
    }
    static double barWidth(const Image& bar) { return bar.scrollRect() ? bar.scrollRect()->width : -1; }
};

TEST_F(FightViewTest, CardFloatsDamageAndHealingAndRedrawsOnANewFight) {
    auto card = Component::create<FightRoleView>();
    double full = card->bhp->width();
    auto r = fighter("小明", 500, 1000);
    card->role_data(r.get());
    EXPECT_TRUE(card->visible());
    EXPECT_EQ(card->mname->text(), "小明");
    EXPECT_EQ(card->hp->text(), "500");
    EXPECT_DOUBLE_EQ(barWidth(*card->bhp), 500.0 / 1000 * full);
    EXPECT_TRUE(floats(*card).empty()) << "binding shows the value without a float";

    struct Row {
        int hp;
        std::string text;
    };
    for (const Row& row : {Row{380, "<font color=\"#ff0000\">-120</font>"},
                           Row{410, "<font color=\"#66ff30\">+30</font>"}}) {
        r->f_hp(row.hp);
        ASSERT_FALSE(floats(*card).empty());
        EXPECT_EQ(floats(*card).back(), row.text);
        EXPECT_EQ(card->hp->text(), std::to_string(row.hp));
        EXPECT_DOUBLE_EQ(barWidth(*card->bhp), row.hp / 1000.0 * full);
    }
    // A new fight: both bars redrawn, nothing floats.
    size_t before = floats(*card).size();
    r->f_hp(1000);
    size_t withHeal = floats(*card).size();
    EXPECT_EQ(withHeal, before + 1);
    r->mp(200);
    r->readyFight();
    EXPECT_EQ(floats(*card).size(), withHeal);
    EXPECT_DOUBLE_EQ(barWidth(*card->bmp), 100.0 / 200 * full);
    EXPECT_EQ(card->mp->text(), "100");
    // An empty mp bar for a fighter without mana.
    r->f_mp(0);
    EXPECT_DOUBLE_EQ(barWidth(*card->bmp), 0);
    // Negative hp (a fighter standing below zero) hides the card.
    r->f_hp(-5);
    EXPECT_FALSE(card->visible());
}

TEST_F(FightViewTest, CardFollowsTheFieldStateReportsAndMarks) {
    auto card = Component::create<FightRoleView>();
    auto r = fighter("灰凯比", 50, 100);
    card->role_data(r.get());
    // Shield first, then poison: the marks keep their own order.
    r->buff_state_count[501] = 1;
    r->_flushBuff();
    EXPECT_EQ(card->buff->text(), "·盾");
    r->buff_state_count[1] = 2;
    r->buff_state_count[3] = 0;
    r->_flushBuff();
    EXPECT_EQ(card->buff->text(), "·毒·盾");

    VFightReport::getInst(r.get(), "护卫", 0, 2);
    ASSERT_FALSE(floats(*card).empty());
    EXPECT_EQ(floats(*card).back(), "<font color=\"#2277ff\">护卫</font>");
    VFightReport::getInst(r.get(), "普通攻击", 12, 1);
    EXPECT_EQ(floats(*card).back(), "<font color=\"#00ddff\">普通攻击</font>");

    r->f_ground(false);
    EXPECT_FALSE(card->visible());
    r->f_ground(true);
    EXPECT_TRUE(card->visible());

    // The tooltip names the fighter (escaped) and its fight values.
    r->nickname = "<b>x</b>";
    r->f_atk.v(77);
    card->createToolTip();
    auto tip = FightRoleView::attrTip();
    ASSERT_TRUE(tip);
    EXPECT_EQ(tip->nickname->text(), "&lt;b&gt;x&lt;/b&gt;");
    EXPECT_NE(tip->msg->text().find("攻击77\n"), std::string::npos);

    // The fighter gone: the card forgets it instead of reading freed memory.
    r.reset();
    EXPECT_EQ(card->data(), nullptr);
    card->flushHp(10);
    card->createToolTip();
    card->role_data(nullptr);
    EXPECT_FALSE(card->visible());
}

// A fighter below zero hit points hides its card: nothing is drawn or
// floats for that value. The card stays hidden while the hit points come
// back, until the card is given its fighter again (the next fight's
// screen update); the change since the last drawn value floats then.
TEST_F(FightViewTest, AFighterBelowZeroHidesItsCard) {
    auto card = Component::create<FightRoleView>();
    double full = card->bhp->width();
    auto r = fighter("小红", 300, 1000);
    card->role_data(r.get());
    const size_t floated = floats(*card).size();
    r->f_hp(-200);
    EXPECT_FALSE(card->visible());
    EXPECT_EQ(card->hp->text(), "300");
    EXPECT_DOUBLE_EQ(barWidth(*card->bhp), 300.0 / 1000 * full);
    EXPECT_EQ(floats(*card).size(), floated);
    r->f_hp(100);
    EXPECT_FALSE(card->visible());
    EXPECT_EQ(card->hp->text(), "100");
    ASSERT_EQ(floats(*card).size(), floated + 1);
    EXPECT_EQ(floats(*card).back(), "<font color=\"#ff0000\">-200</font>");
    card->role_data(r.get());
    EXPECT_TRUE(card->visible());
    // Mana below zero (the land-05 and poison maps' penalty): shown as it is,
    // over an empty bar.
    r->f_mp(-400);
    EXPECT_EQ(card->mp->text(), "-400");
    EXPECT_DOUBLE_EQ(barWidth(*card->bmp), 0);
}

TEST_F(FightViewTest, ScreenShowsFightersOnTheFieldAndEmptiesEnemiesAfterTheFight) {
    auto view = Component::create<FightView>();
    auto a1 = fighter("小明", 100, 100);
    auto a2 = fighter("宠物", 100, 100);
    auto b1 = fighter("乌奇1", 80, 80);
    auto b2 = fighter("乌奇2", 80, 80);
    a2->f_ground(false);
    Fight::a_team = RoleList{a1.get(), a2.get()};
    Fight::b_team = RoleList{b1.get(), b2.get()};
    view->show(rt::Value(nullptr));

    view->flush(1);
    EXPECT_EQ(view->round->text(), "1 / " + std::to_string(Fight::max_round()));
    EXPECT_FALSE(view->restlb->visible());
    EXPECT_EQ(view->i1->data(), a1.get());
    EXPECT_EQ(view->i2->data(), nullptr) << "off the field during a fight";
    EXPECT_FALSE(view->i2->visible());
    EXPECT_EQ(view->ei2->data(), b2.get());
    EXPECT_FALSE(view->ei3->visible());

    view->flush(0);
    EXPECT_EQ(view->round->text(), "-");
    EXPECT_TRUE(view->restlb->visible());
    EXPECT_EQ(view->i2->data(), a2.get()) << "between fights the whole side is shown";
    for (const auto& c : {view->ei1, view->ei2, view->ei3, view->ei4}) {
        EXPECT_EQ(c->data(), nullptr);
        EXPECT_FALSE(c->visible());
    }
    view->hide();
}

TEST_F(FightViewTest, FightLogGrowsOnlyWhileTheScreenShows) {
    auto view = Component::create<FightView>();
    view->show(rt::Value(nullptr));
    EXPECT_TRUE(PlayerSet::ENABLE_LOG_FIGHT);
    EXPECT_NE(Log::fight_msg_log().find("..."), std::string::npos);
    view->hide();
    EXPECT_FALSE(PlayerSet::ENABLE_LOG_FIGHT);
    std::string hidden = Log::fight_msg_log();
    Log::addFightLog("看不见");
    EXPECT_EQ(Log::fight_msg_log(), hidden);
    view->show(rt::Value(nullptr));
    Log::addFightLog("看得见");
    EXPECT_NE(Log::fight_msg_log().find("看得见"), std::string::npos);
    view->hide();
}

TEST_F(FightViewTest, ReportKeepsTheReadingPositionMoreThanThreeLinesUp) {
    auto report = Component::create<FightReportView>();
    report->show(rt::Value(1));
    PlayerSet::ENABLE_LOG_FIGHT = true;
    for (int i = 0; i < 60; ++i) Log::addFightLog("第" + std::to_string(i) + "行");
    auto& tf = *report->info->textField();
    ASSERT_GT(report->info->maxScrollV(), 10);
    EXPECT_EQ(tf.scrollV(), report->info->maxScrollV()) << "follows the end";
    // Up four lines: the text stays as it is.
    report->info->scrollTo(report->info->maxScrollV() - 4);
    std::string kept = report->info->text();
    Log::addFightLog("新的一行");
    EXPECT_EQ(report->info->text(), kept);
    // Back near the end: it follows again.
    report->info->scrollTo(report->info->maxScrollV() - 3);
    Log::addFightLog("再一行");
    EXPECT_NE(report->info->text().find("再一行"), std::string::npos);
    report->hide();
    PlayerSet::ENABLE_LOG_FIGHT = false;
}

}  // namespace
