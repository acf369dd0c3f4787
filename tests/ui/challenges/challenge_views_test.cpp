// The challenge screens over the whole game in-process, on a real slot file
// and the hand-stepped clock: the towers' start and reset dialog from the
// home screen's dojo button (reset counts, the count-down, the buttons and
// what they forward, the egg tower's question), the home screen's dojo
// hint; the hill screen over a seat list as the server would send it
// (points, the clearing count-down across the 32-bit wrap, VIP, seat names
// as text) and the award exchange (the buy throttle, the refresh, the way
// home). The dialog and both hill screens are kept as gallery pictures.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "ScreenTest.h"
#include "kit_ui/Golden.h"

#include "Config.h"
#include "game/ui/AlertUI.h"
#include "kit/core/components/Box.h"
#include "kit/core/components/Button.h"
#include "kit/core/components/Image.h"
#include "kit/core/components/Label.h"
#include "kit/core/components/List.h"
#include "kit/core/managers/AssetManager.h"
#include "kit/core/managers/DialogManager.h"
#include "kit/core/managers/TimerManager.h"
#include "mod/advanture/Advanture.h"
#include "mod/advanture/eggtower/EggTowerAdvanture.h"
#include "mod/advanture/eggtower/EggTowerHelper.h"
#include "mod/advanture/pvp/PvpHillAward.h"
#include "mod/advanture/pvp/PvpHillLogc.h"
#include "mod/advanture/tower/TowerAdvanture.h"
#include "mod/advanture/tower/TowerHelper.h"
#include "dragon/binding/DgBindingUtils.h"
#include "mod/core/Global.h"
#include "mod/core/SolidGlobal.h"
#include "mod/log/Pop.h"
#include "mod/role/Player.h"
#include "mod/vip/VIPLogic.h"
#include "rt/core/Random.h"
#include "rt/display/BitmapData.h"
#include "rt/display/Events.h"
#include "rt/io/Json.h"
#include "ui/view/frame/AlertView.h"
#include "ui/view/frame/BasicView.h"
#include "ui/view/challenges/PvpHillAwardView.h"
#include "ui/view/challenges/PvpHillView.h"
#include "ui/view/challenges/TowerResetView.h"
#include "ui/view/frame/ViewControl.h"
#include "utl/TimeHelp.h"

using namespace tw;

namespace {

// Draws a screen alone over a plain backdrop (the stage's other layers, the
// toasts and the bottom bar, would tie the picture to unrelated timing).
void challengeShot(const rt::DisplayObject& view, double x, double y, bool dim, rt::render::Surface& out) {
    rt::BitmapData shot(640, 960, false, dim ? 0xFF2A3340 : 0xFF9CC7E6);
    shot.draw(view, rt::Matrix(1, 0, 0, 1, x, y));
    for (int py = 0; py < 960; ++py)
        for (int px = 0; px < 640; ++px) out.setPixel32(px, py, shot.getPixel32(px, py));
}

class ChallengeViewsTest : public test::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(App::asset->hasClass("png.comp.sgrid8"));
        ASSERT_TRUE(Global::tower_reset_helper);
        ASSERT_TRUE(Global::eggtower_reset_helper);
        rt::seedRandom(52);
    }
    static TowerHelper& dojo() { return *Global::tower_reset_helper; }
    static double nowSec() { return TimeHelp::now() / 1000; }
    // The dojo's stamp so that `left` resets are available (0: `wait`
    // seconds to the next one).
    // (The game clock is put forward to half-way through a second first, so
    // a frame or two later the whole seconds left are still `wait`. Never
    // back: a clock behind the last fight's stamp refuses the sweep.)
    static void dojoResets(int32_t left, int32_t wait = 0) {
        const double t = nowSec();
        const double second = std::ceil(t - 0.5);
        Global::start_time += (second + 0.5 - t) * 1000;
        const int32_t now = static_cast<int32_t>(second);
        dojo()._last_sec.v(left > 0 ? now - left * TowerHelper::PERIOD_SEC : now + 1 - TowerHelper::PERIOD_SEC + wait);
    }
    std::shared_ptr<TowerResetView> openDojo() {
        auto home = std::dynamic_pointer_cast<BasicView>(ViewControl::view(ViewControl::VIEW_BASIC));
        EXPECT_TRUE(home);
        if (!home) return nullptr;
        home->tower->dispatchEvent("select");
        game->frame();
        return TowerResetView::inst();
    }
    static bool shownDialog(const std::shared_ptr<TowerResetView>& v) { return v && v->isPopup(); }
    // Taps a button of the dialog as the player would.
    void tapButton(const std::shared_ptr<Button>& b) {
        b->dispatchEvent(std::make_shared<rt::MouseEvent>(rt::MouseEvent::CLICK, true));
        game->frame();
    }
};

// ---- the towers' dialog ---------------------------------------------------------------

TEST_F(ChallengeViewsTest, TheDojoButtonOpensTheDialogAndItsHintFollowsTheResets) {
    auto home = std::dynamic_pointer_cast<BasicView>(ViewControl::view(ViewControl::VIEW_BASIC));
    ASSERT_TRUE(home);
    // A new save has its reset: the hint shows.
    home->_cdFlush();
    EXPECT_TRUE(home->tip2->visible());
    dojoResets(0, 300);
    game->frames(100);
    EXPECT_FALSE(home->tip2->visible()) << "re-read every 100 frames";
    dojoResets(1);
    game->frames(100);
    EXPECT_TRUE(home->tip2->visible());

    TowerAdvanture::set_cur_level(40, false);
    auto v = openDojo();
    ASSERT_TRUE(shownDialog(v));
    EXPECT_FALSE(toastedPart("该功能暂未开放"));
    EXPECT_EQ(v->txt->text(), TowerResetView::TEXT_TOWER);
    EXPECT_EQ(v->des->text(), "");
    EXPECT_EQ(v->btnYes->label(), "挑战");
    EXPECT_EQ(v->btn1->label(), "扫荡34层");
    EXPECT_EQ(v->btn2->label(), "重置");
    EXPECT_EQ(v->btn3->label(), "扫荡37层");
    EXPECT_EQ(v->btn1->name(), "reset1");
    EXPECT_EQ(v->btn2->name(), "reset2");
    EXPECT_EQ(v->btn3->name(), "reset3");
    // "取消" closes it and asks nothing of the helper.
    tapButton(v->btnNo);
    EXPECT_FALSE(shownDialog(v));
    EXPECT_EQ(alertText(), "");
    EXPECT_EQ(TowerAdvanture::cur_level(), 40);
}

TEST_F(ChallengeViewsTest, TheResetRowFollowsTheCountAndTheCountDownTicks) {
    Global::solid_global->tower_reset_time_plus.v(4);
    struct Row {
        int32_t left, wait;
        const char* lbreset;
        const char* cd2;
        bool sweeps;
        const char* third;
    };
    for (const Row& r : {Row{3, 0, "重置 (3)", "可重置: 3次", true, "reset3"}, Row{1, 0, "重置", "", true, "reset3"},
                         Row{0, 2 * 3600 + 5 * 60 + 9, "02:05:09后可重置楼层", "", false, "diamond"}}) {
        SCOPED_TRACE(r.lbreset);
        dojoResets(r.left, r.wait);
        auto v = openDojo();
        ASSERT_TRUE(shownDialog(v));
        EXPECT_EQ(v->lbreset->text(), r.lbreset);
        EXPECT_EQ(v->lbreset->visible(), !r.sweeps);
        EXPECT_EQ(v->cd2->text(), r.cd2);
        EXPECT_EQ(v->btn1->visible(), r.sweeps);
        EXPECT_EQ(v->btn2->visible(), r.sweeps);
        EXPECT_TRUE(v->btn3->visible());
        EXPECT_EQ(v->btn3->name(), r.third);
        if (!r.sweeps) {
            EXPECT_EQ(v->btn3->label(), "50钻刷新");
        }
        tapButton(v->btnNo);
    }
    // The count-down moves every 10 frames while the dialog is open; the
    // row keeps its layout when the count changes under it.
    dojoResets(0, 12);
    auto v = openDojo();
    EXPECT_EQ(v->lbreset->text(), "00:00:12后可重置楼层");
    game->frames(10 * 3);
    EXPECT_EQ(v->lbreset->text(), "00:00:11后可重置楼层");
    // A child taken out and put back (its "removed" bubbles through the
    // dialog) stops nothing.
    {
        auto parent = v->cd2->parent();
        ASSERT_NE(parent, nullptr);
        const int at = parent->getChildIndex(v->cd2.get());
        parent->removeChild(v->cd2.get());
        parent->addChildAt(v->cd2, at);
    }
    game->frames(400);
    EXPECT_EQ(v->lbreset->text(), "重置");
    EXPECT_FALSE(v->btn1->visible());
    EXPECT_EQ(v->nodeJobCount(), 1u);
    // A tap on the mask takes it away: the refresh stops with it.
    App::dialog->closeAll();
    game->frame();
    EXPECT_FALSE(shownDialog(v));
    EXPECT_EQ(v->nodeJobCount(), 0u);
}

TEST_F(ChallengeViewsTest, TheButtonsForwardToTheHelper) {
    TowerAdvanture::set_cur_level(30, true);
    // 挑战: the dojo on the battle screen.
    auto v = openDojo();
    tapButton(v->btnYes);
    EXPECT_FALSE(shownDialog(v));
    EXPECT_EQ(ViewControl::cur_view(), ViewControl::VIEW_FIGHT);
    game->frames(20);
    EXPECT_EQ(Advanture::cur_type(), Advanture::ADV_TYPE_TOWER);
    ViewControl::switchView(ViewControl::VIEW_BASIC);
    game->frame();
    // The sweeps and the reset ask first.
    dojoResets(1);
    TowerAdvanture::set_cur_level(30, true);
    struct Row {
        int which;
        std::string ask;
    };
    for (const Row& r : {Row{1, "扫荡25层收费3600G"}, Row{2, TowerHelper::TEXT_SAO_0}}) {
        SCOPED_TRACE(r.which);
        v = openDojo();
        tapButton(r.which == 1 ? v->btn1 : v->btn2);
        EXPECT_FALSE(shownDialog(v));
        EXPECT_EQ(alertText(), r.ask);
        AlertView::cancel();
        game->frame();
    }
    v = openDojo();
    tapButton(v->btn2);
    ASSERT_TRUE(AlertView::confirm());
    game->frame();
    EXPECT_EQ(TowerAdvanture::cur_level(), 1);
    EXPECT_EQ(dojo().getLeftTimes(), 0);
    // No reset left: the third button offers the diamond refresh.
    v = openDojo();
    EXPECT_EQ(v->btn3->name(), "diamond");
    tapButton(v->btn3);
    EXPECT_EQ(alertText(), "花费50钻石刷新重置时间\n今天扫荡次数按照3次计算");
    AlertView::cancel();
    game->frame();
    // Another kind shows nothing.
    TowerResetView::showTower("boss", 1, 2, 3);
    game->frame();
    EXPECT_FALSE(shownDialog(TowerResetView::inst()));
}

TEST_F(ChallengeViewsTest, TheEggTowerAsksWithItsFloor) {
    EggTowerAdvanture::set_cur_level(37, true);
    Global::eggtower_reset_helper->resetTower();
    game->frame();
    auto v = TowerResetView::inst();
    ASSERT_TRUE(shownDialog(v));
    EXPECT_EQ(v->txt->text(), "米娜的幻境(当前37层)\n( 幻境战斗中生命恢复技能无效 )");
    EXPECT_EQ(v->des->text(), TowerResetView::TEXT_EGG_DES);
    EXPECT_EQ(v->btn1->label(), "扫荡25层");
    EXPECT_EQ(v->btn3->label(), "扫荡36层");
    EXPECT_EQ(v->cd2->text(), "");
    tapButton(v->btnYes);
    game->frames(20);
    EXPECT_EQ(Advanture::cur_type(), Advanture::ADV_TYPE_EGGTOWER);
    EXPECT_EQ(ViewControl::cur_view(), ViewControl::VIEW_FIGHT);
}

// ---- the hill ------------------------------------------------------------------------

class HillViewsTest : public ChallengeViewsTest {
protected:
    static PvpHillLogc& hill() { return *PvpHillLogc::inst; }
    // The state the open reply leaves, `agoMs` ago.
    void seats(const std::string& json, int32_t score, double agoMs = 0) {
        // Each opening comes from the home screen.
        ViewControl::switchView(ViewControl::VIEW_BASIC);
        game->frame();
        rt::Value res = rt::Value::object({{"list", rt::json::parse(json)}, {"pos", 0}, {"prise", score}});
        hill().onOpen(res);
        hill().last_request_time = rt::toInt32(TimeHelp::now() - agoMs);
        game->frame();
    }
    std::shared_ptr<PvpHillView> view() { return std::dynamic_pointer_cast<PvpHillView>(ViewControl::current()); }
};

const char* kHillSeats =
    R"([{"name":"青草坡","star":2,"count":3,"count_max":10,"left_time":90},)"
    R"({"name":"<b>红</b>&岩","star":1.5,"count":10,"count_max":10,"left_time":90},)"
    R"({"name":"雪原","star":3,"count":0,"count_max":5,"left_time":90}])";

TEST_F(HillViewsTest, TheHomeButtonAsksTheServerAndTheReplyOpensTheScreen) {
    auto home = std::dynamic_pointer_cast<BasicView>(ViewControl::view(ViewControl::VIEW_BASIC));
    ASSERT_TRUE(home);
    home->pvp->dispatchEvent("select");
    game->frame();
    EXPECT_FALSE(toastedPart("该功能暂未开放"));
    seats(kHillSeats, 300);
    auto v = view();
    ASSERT_TRUE(v);
    EXPECT_EQ(v->list->length(), 3);
    EXPECT_EQ(v->info1->text(), "当前：【空闲】");
    EXPECT_EQ(v->info2->text(), "当前积分：300");
    EXPECT_FALSE(v->btn->disabled());
    // The rows: names as the server wrote them, shown as text.
    v->list->renderItems();
    std::vector<std::string> names, counts;
    for (const auto& c : v->list->cells()) {
        if (!c->visible()) continue;
        auto n = std::dynamic_pointer_cast<Label>(c->getChildByName("n"));
        auto k = std::dynamic_pointer_cast<Label>(c->getChildByName("count"));
        names.push_back(n->ownText().value_or(""));
        counts.push_back(k->text());
    }
    ASSERT_GE(names.size(), 3u);
    EXPECT_EQ(names[0], "青草坡 x2.0");
    EXPECT_EQ(names[1], "<b>红</b>&岩 x1.5");
    EXPECT_EQ(counts[1], "(10 / 10人)");
    // The close button goes back home.
    v->btnClose->dispatchEvent(std::make_shared<rt::MouseEvent>(rt::MouseEvent::CLICK, true));
    game->frame();
    EXPECT_EQ(ViewControl::cur_view(), ViewControl::VIEW_BASIC);
}

TEST_F(HillViewsTest, ThePointsTheSeatLineAndTheExchangeThreshold) {
    struct Row {
        int32_t score;
        bool vip;
        int32_t pos;
        const char* line;
        const char* toast;
        bool disabled;
    };
    for (const Row& r : {Row{99, false, 0, "当前：【空闲】", PvpHillView::TEXT_NEED_100, false},
                         Row{100, false, 1, "当前：青草坡x2.0", "积分低于最低消费限制200分", false},
                         Row{0, false, 2, "当前：<b>红</b>&岩x1.5", PvpHillView::TEXT_NEED_100, true},
                         Row{100, true, 3, "当前：雪原x3.0(+50%)", nullptr, false},
                         Row{120, true, 0, "当前：【空闲】(+50%)", nullptr, false}}) {
        SCOPED_TRACE(r.line);
        VIPLogic::vip_time(r.vip ? 86400 : 0);
        seats(kHillSeats, r.score);
        hill().cur_pos = r.pos;
        DgBindingUtils::propertyChanged(&hill(), "cur_pos");
        auto v = view();
        ASSERT_TRUE(v);
        EXPECT_EQ(v->info1->text(), r.line);
        EXPECT_EQ(v->info2->text(), "当前积分：" + std::to_string(r.score));
        EXPECT_EQ(v->btn->disabled(), r.disabled);
        Pop::_insts_list.clear();
        v->btn->dispatchEvent("select");
        game->frame();
        if (r.toast) {
            EXPECT_TRUE(toastedPart(r.toast)) << r.toast;
        } else {
            EXPECT_FALSE(toastedPart(PvpHillView::TEXT_NEED_100));
        }
    }
}

TEST_F(HillViewsTest, TheClearingCountDown) {
    seats(kHillSeats, 300, 30000);
    auto v = view();
    ASSERT_TRUE(v);
    const std::string before = v->time->text();
    // The first update comes one period after the show.
    game->frames(PvpHillView::CLOCK_FRAMES - 2);
    EXPECT_EQ(v->time->text(), before);
    game->frames(2);
    EXPECT_EQ(v->time->text(), "00:00:58 后清场结算") << "90 s less 30 s and 41 frames";
    // Table: a first seat with left_time 90 and the time since the list came.
    rt::Value seat = rt::json::parse(R"({"left_time":90})");
    struct Row {
        int32_t elapsed;
        const char* text;
    };
    for (const Row& r : {Row{30000, "00:01:00 后清场结算"}, Row{0, "00:01:30 后清场结算"},
                         Row{90000, "00:00:00 后清场结算"}, Row{90001, "结算、重置ing..."},
                         Row{-5000, "00:01:35 后清场结算"}}) {
        PvpHillView::flushLabel(*v->time, seat, r.elapsed);
        EXPECT_EQ(v->time->text(), r.text) << r.elapsed;
    }
    // The stamp is the clock reduced to a signed 32-bit int: across the
    // wrap the difference is still the true time.
    struct Wrap {
        double now;
        double then;
    };
    for (const Wrap& w : {Wrap{2147483647.0 + 30000, 2147483647.0}, Wrap{4294967296.0 + 100, 4294967296.0 - 29900},
                          Wrap{1767225600000.0 + 30000, 1767225600000.0}, Wrap{-2147483648.0 + 30000, -2147483648.0},
                          Wrap{1767225600000.0, 1767225600000.0}}) {
        const int32_t stamp = rt::toInt32(w.then);
        EXPECT_EQ(PvpHillView::elapsedSince(w.now, stamp), static_cast<int32_t>(w.now - w.then)) << w.now;
    }
    // Past the clearing; an empty list keeps the label as it is.
    seats(kHillSeats, 300, 95000);
    game->frames(PvpHillView::CLOCK_FRAMES);
    EXPECT_EQ(v->time->text(), "结算、重置ing...");
    seats("[]", 300, 0);
    game->frames(PvpHillView::CLOCK_FRAMES * 2);
    EXPECT_EQ(v->time->text(), "结算、重置ing...");
    // Hidden, it stops.
    ViewControl::switchView(ViewControl::VIEW_BASIC);
    game->frame();
    EXPECT_FALSE(v->nodeRunning());
}

// Each opening shows its count-down in its first frame: the layout's
// "xxxxxxxx" (or the last opening's time) stood there for the 40 frames
// before the first update. A hill that sent no seat counts down nothing.
TEST_F(HillViewsTest, TheCountDownShowsInTheFirstFrameOfEachOpening) {
    struct Opening {
        const char* seats;
        const char* text;
    };
    for (const Opening& o :
         {Opening{"[]", ""}, Opening{kHillSeats, "00:01:30 后清场结算"},
          Opening{R"([{"name":"雪原","star":3,"count":0,"count_max":5,"left_time":50}])", "00:00:50 后清场结算"}}) {
        SCOPED_TRACE(o.seats);
        ViewControl::switchView(ViewControl::VIEW_BASIC);
        game->frames(PvpHillView::CLOCK_FRAMES);
        hill().onOpen(rt::Value::object({{"list", rt::json::parse(o.seats)}, {"pos", 0}, {"prise", 300}}));
        game->frame();
        auto v = view();
        ASSERT_TRUE(v);
        EXPECT_EQ(v->time->text(), o.text);
    }
}

TEST_F(HillViewsTest, AGrabButtonChallengesItsSeat) {
    seats(kHillSeats, 300);
    auto v = view();
    ASSERT_TRUE(v);
    v->list->renderItems();
    std::shared_ptr<Button> grab;
    for (const auto& c : v->list->cells())
        if (c->visible()) {
            grab = std::dynamic_pointer_cast<Button>(c->getChildByName("btn"));
            break;
        }
    ASSERT_TRUE(grab);
    EXPECT_EQ(grab->label(), "抢");
    EXPECT_TRUE(grab->tag().sameAs(hill().hill_list[0]));
    // The hill client's own checks answer (no server clock is known here).
    Pop::_insts_list.clear();
    grab->dispatchEvent("select");
    game->frame();
    EXPECT_FALSE(shell2::GameRun::toasts().empty());
}

class AwardViewTest : public HillViewsTest {
protected:
    std::shared_ptr<PvpHillAwardView> openAward(int32_t budget) {
        ViewControl::switchView(ViewControl::VIEW_PVP_HILL_AWARD, rt::Value(budget));
        game->frame();
        return std::dynamic_pointer_cast<PvpHillAwardView>(ViewControl::current());
    }
    static std::shared_ptr<Box> firstRow(PvpHillAwardView& v) {
        v.list->renderItems();
        for (const auto& c : v.list->cells())
            if (c->visible()) return c;
        return nullptr;
    }
};

TEST_F(AwardViewTest, OffersPointsTheBuyThrottleTheRefreshAndTheWayHome) {
    auto v = openAward(100000);
    ASSERT_TRUE(v);
    EXPECT_EQ(v->leftscore->text(), "可用积分: 100000+0");
    ASSERT_GT(v->list->length(), 0);
    auto row = firstRow(*v);
    ASSERT_TRUE(row);
    auto lb = std::dynamic_pointer_cast<Label>(row->getChildByName("lb"));
    auto lb2 = std::dynamic_pointer_cast<Label>(row->getChildByName("lb2"));
    auto buy = std::dynamic_pointer_cast<Button>(row->getChildByName("btn"));
    PvpHillAward::Vo* vo = PvpHillAward::getInst()->rand()[0];
    EXPECT_EQ(lb->text(), vo->name());
    EXPECT_EQ(lb2->text(), "余:" + std::to_string(vo->vo_count()));
    EXPECT_EQ(buy->label(), std::to_string(vo->price()) + "分");
    EXPECT_FALSE(lb->toolTip().isNullish());
    // Two clicks within a second: the second only says wait (the first goes
    // to the award logic, which asks the server to take the points).
    game->frames(40);
    Pop::_insts_list.clear();
    buy->dispatchEvent("select");
    game->frame();
    EXPECT_FALSE(toastedPart(PvpHillAwardView::TEXT_WAIT));
    const int64_t first = v->buy_time();
    EXPECT_GT(first, 0);
    game->frames(28);
    buy->dispatchEvent("select");
    game->frame();
    EXPECT_TRUE(toastedPart(PvpHillAwardView::TEXT_WAIT));
    EXPECT_EQ(v->buy_time(), first);
    game->frames(2);
    Pop::_insts_list.clear();
    buy->dispatchEvent("select");
    game->frame();
    EXPECT_FALSE(toastedPart(PvpHillAwardView::TEXT_WAIT));
    EXPECT_GT(v->buy_time(), first);
    // The refresh costs 500000 stone coins; without them nothing changes.
    Global::gold(100);
    const auto group = PvpHillAward::getInst()->rand();
    v->btn_fresh2->dispatchEvent("select");
    game->frame();
    EXPECT_EQ(Global::gold(), 100);
    EXPECT_EQ(PvpHillAward::getInst()->rand(), group);
    Global::gold(600000);
    v->btn_fresh2->dispatchEvent("select");
    game->frame();
    EXPECT_EQ(Global::gold(), 100000);
    // The close button goes home and ends the exchange.
    v->btnClose->dispatchEvent(std::make_shared<rt::MouseEvent>(rt::MouseEvent::CLICK, true));
    game->frame();
    EXPECT_EQ(ViewControl::cur_view(), ViewControl::VIEW_BASIC);
    EXPECT_FALSE(v->nodeRunning());
}

// ---- the gallery ----------------------------------------------------------------------

TEST_F(ChallengeViewsTest, GalleryPictureOfTheDojoDialog) {
    Global::solid_global->tower_reset_time_plus.v(2);
    dojoResets(2);
    TowerAdvanture::set_cur_level(128, false);
    auto v = openDojo();
    ASSERT_TRUE(shownDialog(v));
    game->frame();
    rt::render::Surface shot(640, 960, false);
    challengeShot(*v, 1, (960 - v->height()) / 2, true, shot);
    expectGolden(shot, "TowerResetView.png", "game");
}

TEST_F(HillViewsTest, GalleryPictureOfTheHill) {
    VIPLogic::vip_time(0);
    seats(kHillSeats, 1260, 30000);
    hill().cur_pos = 1;
    DgBindingUtils::propertyChanged(&hill(), "cur_pos");
    auto v = view();
    ASSERT_TRUE(v);
    game->frames(PvpHillView::CLOCK_FRAMES);
    rt::render::Surface shot(640, 960, false);
    challengeShot(*v, 0, 0, false, shot);
    expectGolden(shot, "PvpHillView.png", "game");
}

TEST_F(AwardViewTest, GalleryPictureOfTheAwardExchange) {
    auto v = openAward(4200);
    ASSERT_TRUE(v);
    game->frame();
    rt::render::Surface shot(640, 960, false);
    challengeShot(*v, 0, 0, false, shot);
    expectGolden(shot, "PvpHillAwardView.png", "game");
}

}  // namespace
