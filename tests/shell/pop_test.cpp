#include "PopFixture.h"

#include <map>
#include <string>
#include <vector>

#include "rt/core/Random.h"

#include "dragon/core/DgObjectPool.h"
#include "mod/log/Pop.h"
#include "motion/Tween.h"
#include "rt/display/Events.h"
#include "rt/display/Stage.h"

using namespace tw;

using PopTest = PopFixture;

TEST_F(PopTest, SixShortToastsInOneFrameLeaveFive) {
    for (int i = 0; i < 6; ++i) Pop::pop("msg" + std::to_string(i));
    ASSERT_EQ(Pop::_insts_list.size(), 5u);
    ASSERT_EQ(Pop::_waiting_lists.size(), 1u);
    auto first = Pop::_waiting_lists.back();
    EXPECT_FALSE(onStage(first));
    EXPECT_EQ(Pop::_insts_list.front()->t->text(), "msg1");
    Pop::pop("again");
    EXPECT_EQ(Pop::_insts_list.back(), first) << "the shut toast is the next one reused";
}

TEST_F(PopTest, ShortToastComesInAndLeavesByItself) {
    Pop::pop("hello");
    auto p = Pop::_insts_list.back();
    EXPECT_TRUE(onStage(p));
    EXPECT_EQ(p->y(), 480);
    EXPECT_EQ(p->alpha(), 0);
    runFor(0.5);
    EXPECT_NEAR(p->alpha(), 0.9, 1e-9);
    EXPECT_NEAR(p->y(), 390, 1e-9);
    runFor(1.3);  // 1.8 s
    EXPECT_TRUE(onStage(p));
    runFor(0.2);  // 2.0 s
    EXPECT_FALSE(onStage(p));
    EXPECT_TRUE(Pop::_insts_list.empty());
    EXPECT_EQ(Pop::_waiting_lists.size(), 1u);
}

TEST_F(PopTest, LongToastListensOnlyAfterComingIn) {
    Pop::pop_long("long");
    auto p = Pop::_waiting_lists.empty() ? nullptr : Pop::_waiting_lists.back();
    EXPECT_EQ(p, nullptr);
    ASSERT_EQ(App::stage->numChildren(), 1);
    auto longPop = std::static_pointer_cast<Pop>(App::stage->getChildAt(0));
    EXPECT_TRUE(Pop::_insts_list.empty()) << "a long toast is not counted against the five";
    // A tap before it has come in does nothing.
    runFor(0.2);
    longPop->dispatchEvent(std::make_shared<rt::MouseEvent>("click"));
    runFor(0.3);
    EXPECT_TRUE(onStage(longPop));
    EXPECT_NEAR(longPop->y(), 250, 1e-9);
    // Tapped now: fades out over 0.5 s and is reused.
    longPop->dispatchEvent(std::make_shared<rt::MouseEvent>("click"));
    runFor(0.4);
    EXPECT_TRUE(onStage(longPop));
    runFor(0.2);
    EXPECT_FALSE(onStage(longPop));
    EXPECT_EQ(Pop::getInst(), longPop);
}

TEST_F(PopTest, UntappedLongToastIsGoneAt5Point4) {
    Pop::pop_long("long");
    auto longPop = std::static_pointer_cast<Pop>(App::stage->getChildAt(0));
    runFor(5.3);
    EXPECT_TRUE(onStage(longPop));
    runFor(0.2);
    EXPECT_FALSE(onStage(longPop));
    EXPECT_EQ(longPop->_long_pop, 0);
}

TEST_F(PopTest, SteadyMessageStaysUntilFadeout) {
    auto steady = std::make_shared<Pop>();
    steady->setY(330);
    steady->text_stady("系统时间错误,请检查手机时间");
    for (int i = 0; i < 6; ++i) Pop::pop("x");
    runFor(10);
    EXPECT_TRUE(onStage(steady));
    EXPECT_EQ(steady->y(), 330);
    steady->fadeout();
    runFor(0.6);
    EXPECT_FALSE(onStage(steady));
}

// A short toast raised while a steady one is shown (a level-up reward
// during an offline replay's count-down, which is set again every frame)
// rests clear of it, below it, on the stage; where the two meet while the
// short one comes in or leaves, the steady one is drawn over it. Without a
// steady toast toasts rest where they always did.
TEST_F(PopTest, ShortToastsRestClearOfASteadyOne) {
    auto countDown = std::make_shared<Pop>();
    App::stage->addChild(countDown);
    countDown->setY(360);
    countDown->text_stady("(0转)领取离线收益:03:15:41\n最多累计3.5小时( 转生可提高 )");
    Pop::pop("勇士, 你的实力更上一层楼了\n玛丽娜丝渔村人民奖励你 5000G");
    auto reward = Pop::_insts_list.back();
    auto box = [](const Pop& p) { return rt::Rectangle(0, p.localToGlobal({0, 0}).y, 640, Pop::HEIGHT); };
    int atRest = 0;
    for (int f = 0; f < 70 && onStage(reward); ++f) {
        countDown->text_stady("(0转)领取离线收益:03:15:" + std::to_string(40 - f % 40));
        const rt::Rectangle r = box(*reward), c = box(*countDown);
        EXPECT_GE(r.y, 0);
        EXPECT_LE(r.y + r.height, 960);
        if (reward->alpha() >= 0.85) {
            ++atRest;
            EXPECT_FALSE(r.intersects(c)) << "frame " << f << ": the reward at " << r.y;
        } else if (r.intersects(c)) {
            EXPECT_GT(App::stage->getChildIndex(countDown.get()), App::stage->getChildIndex(reward.get()));
        }
        runFor(1.0 / 30);
    }
    EXPECT_GT(atRest, 25);
    EXPECT_FALSE(onStage(reward));
    countDown->fadeout();
    runFor(0.6);
    EXPECT_FALSE(onStage(countDown));
    Pop::pop("活力不足");
    runFor(0.5);
    EXPECT_EQ(Pop::_insts_list.back()->localToGlobal({0, 0}).y, 390);
}

TEST_F(PopTest, GainsFloatOnFiveRows) {
    for (int i = 0; i < 5; ++i) Pop2NoBack::pop("+" + std::to_string(i));
    auto first = std::static_pointer_cast<Pop2NoBack>(App::stage->getChildAt(0));
    EXPECT_EQ(first->y(), 180);
    Pop2NoBack::pop("+5");
    auto sixth = std::static_pointer_cast<Pop2NoBack>(App::stage->getChildAt(5));
    EXPECT_EQ(sixth->y(), 180) << "(6 mod 5) x 40 + 140 is the row of the first";
    EXPECT_GE(sixth->x(), -40);
    EXPECT_LT(sixth->x(), 40);
    runFor(2.1);
    EXPECT_EQ(App::stage->numChildren(), 0);
    EXPECT_EQ(Pop2NoBack::_showing, 0);
    EXPECT_EQ(Pop2NoBack::_insts.size(), 6u);
}

// An offline replay gains many things in one frame. Paced, a gain floats
// with its own text and the sideways offset drawn when it was gained (so
// the game's draws keep their order), in the order gained, and no two
// floating gains ever lie over each other. A gain that found no free row
// within STALE_MS does not float at all: later, beside counts that have
// moved on, it would read as a gain that is not there.
TEST_F(PopTest, PacedGainsFloatInTurnWithoutLyingOverEachOther) {
    constexpr int kGains = 24;
    // The offsets an unpaced burst draws, and the draw after it.
    rt::seedRandom(7);
    std::vector<double> offsets;
    for (int i = 0; i < kGains; ++i) offsets.push_back(rt::random() * 80 - 40);
    const double after = rt::random();

    rt::seedRandom(7);
    Pop2NoBack::setPaced(true);
    for (int i = 0; i < kGains; ++i) Pop2NoBack::pop("获得装备 " + std::to_string(i));
    EXPECT_EQ(rt::random(), after) << "the offsets are drawn as the gains come";
    EXPECT_GT(Pop2NoBack::waiting(), 0u);
    const int atOnce = App::stage->numChildren();
    EXPECT_LT(atOnce, kGains);
    Pop2NoBack::setPaced(false);  // the replay ends; the waiting ones still wait their turn, a while

    std::vector<std::string> started;
    std::map<std::string, double> xs;
    for (int f = 0; f < 30 * 20 && (Pop2NoBack::waiting() > 0 || App::stage->numChildren() > 0); ++f) {
        runFor(1.0 / 30);
        std::vector<Pop2NoBack*> afloat;
        for (int i = 0; i < App::stage->numChildren(); ++i)
            if (auto* g = dynamic_cast<Pop2NoBack*>(App::stage->getChildAt(i).get())) {
                afloat.push_back(g);
                if (!xs.count(g->text())) {
                    started.push_back(g->text());
                    xs[g->text()] = g->x();
                }
            }
        for (size_t i = 0; i < afloat.size(); ++i)
            for (size_t j = i + 1; j < afloat.size(); ++j)
                EXPECT_GE(std::abs(afloat[i]->y() - afloat[j]->y()), Pop2NoBack::LINE - 2)
                    << afloat[i]->text() << " and " << afloat[j]->text() << " at frame " << f;
    }
    EXPECT_GE(started.size(), static_cast<size_t>(atOnce));
    EXPECT_LT(started.size(), static_cast<size_t>(kGains)) << "the burst outlasted the waiting time";
    for (size_t i = 0; i < started.size(); ++i) {
        EXPECT_EQ(started[i], "获得装备 " + std::to_string(i)) << "in the order gained";
        EXPECT_DOUBLE_EQ(xs[started[i]], offsets[i]);
    }
    EXPECT_EQ(Pop2NoBack::waiting(), 0u);
    EXPECT_EQ(Pop2NoBack::_showing, 0);
    // Unpaced again: a gain floats at once on its row.
    Pop2NoBack::pop("+1");
    EXPECT_EQ(App::stage->numChildren(), 1);
}

// A replay gaining something every frame for six seconds: every gain that
// floats starts within STALE_MS of being gained, the newest ones keep
// coming, and once the gains stop nothing old floats any more.
TEST_F(PopTest, APacedGainFloatsWhileItIsNewsOrNotAtAll) {
    Pop2NoBack::setPaced(true);
    std::map<std::string, double> gained;
    std::map<std::string, double> startedAt;
    auto look = [&] {
        for (int i = 0; i < App::stage->numChildren(); ++i)
            if (auto* g = dynamic_cast<Pop2NoBack*>(App::stage->getChildAt(i).get()))
                if (!startedAt.count(g->text())) startedAt[g->text()] = static_cast<double>(rt::getTimer());
    };
    for (int f = 0; f < 30 * 6; ++f) {
        const std::string text = "腰带 " + std::to_string(f) + "+1";
        gained[text] = static_cast<double>(rt::getTimer());
        Pop2NoBack::pop(text);
        look();
        runFor(1.0 / 30);
        look();
    }
    Pop2NoBack::setPaced(false);
    const double lastGain = static_cast<double>(rt::getTimer());
    for (int f = 0; f < 30 * 5; ++f) {
        runFor(1.0 / 30);
        look();
    }
    ASSERT_GT(startedAt.size(), 6u);
    EXPECT_LT(startedAt.size(), gained.size()) << "more came than five rows can float";
    double latest = 0;
    for (const auto& [text, at] : startedAt) {
        EXPECT_LE(at - gained[text], Pop2NoBack::STALE_MS + 34) << text;
        latest = std::max(latest, gained[text]);
    }
    EXPECT_GT(latest, lastGain - 2000) << "the newest gains still float";
    EXPECT_EQ(Pop2NoBack::waiting(), 0u);
}

TEST_F(PopTest, FighterNumbersReturnToThePool) {
    auto parent = std::make_shared<rt::Sprite>();
    auto n = DgObjectPool::getObject<PopLocal>();
    parent->addChild(n);
    n->setY(100);
    n->text("-12");
    auto b = DgObjectPool::getObject<PopLocalBold>();
    parent->addChild(b);
    b->text("暴击");
    runFor(1.1);
    EXPECT_EQ(parent->numChildren(), 0);
    EXPECT_EQ(DgObjectPool::getObject<PopLocal>(), n);
    EXPECT_EQ(DgObjectPool::getObject<PopLocalBold>(), b);
}

TEST_F(PopTest, AToastShutTwiceIsHandedOutOnce) {
    auto steady = Pop::getInst();
    steady->text_stady("wait");
    steady->_shut();
    steady->_shut();
    EXPECT_EQ(Pop::_waiting_lists.size(), 1u);
    auto a = Pop::getInst();
    auto b = Pop::getInst();
    EXPECT_NE(a, b);
}
