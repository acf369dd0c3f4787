// The hill in a running game against the fake game server
// (tests/peers/game_peer.py, answers scripted per command): the seat list,
// a challenge whose reply carries the holder's snapshot, a real
// best-of-three against the copy built from it, the report, malformed
// snapshots, and the award exchange with its payments.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "rt/core/Random.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "GamePeer.h"
#include "InGameTest.h"
#include "PeerPump.h"
#include "App.h"
#include "kit/core/managers/TimerManager.h"
#include "kit/core/components/Label.h"
#include "mod/advanture/Advanture.h"
#include "mod/advanture/pvp/PvpAdvanture.h"
#include "mod/advanture/pvp/PvpHillAward.h"
#include "mod/core/GameUi.h"
#include "mod/advanture/pvp/PvpHillLogc.h"
#include "mod/advanture/pvp/PvpMst.h"
#include "mod/core/GameNet.h"
#include "mod/core/GameSettings.h"
#include "db/CDbExt.h"
#include "db/GameDb.h"
#include "db/GameDbSysObj.h"
#include "rt/platform/NativeApplication.h"
#include "ui/view/frame/ViewControl.h"
#include "mod/core/Global.h"
#include "mod/core/GlobalGold.h"
#include "mod/daily/DailyLogic.h"
#include "mod/log/Log.h"
#include "mod/log/Pop.h"
#include "iterface/IValue.h"
#include "mod/ddata/ServerData.h"
#include "mod/role/Player.h"
#include "mod/vip/VIPLogic.h"
#include "rt/core/Str.h"
#include "rt/core/Uncaught.h"
#include "rt/io/Json.h"
#include "utl/StringUtlMine.h"

using namespace tw;

namespace {

// A seat list of one seat anybody may take.
const char* kHillList =
    R"({"list":[{"name":"青草坡","star":2,"is_vip":0,"min_fight_point":0,"max_fight_point":2000000000,"count":1,"count_max":5}],"pos":0,"prise":300})";

class PvpHillTest : public ::testing::Test {
protected:
    peers::TempDir dir;
    std::unique_ptr<shell2::GameRun> game = std::make_unique<shell2::GameRun>(dir.path());
    std::unique_ptr<peers::GamePeer> peer;

    // The fake server answering with `script` (command -> list of actions),
    // its clock at the game's, and a new game that reaches it.
    void start(const std::string& script) {
        const auto now = static_cast<long long>(std::floor(game->clock->wallMs() / 1000));
        peer = std::make_unique<peers::GamePeer>(test::gameServerKeys(),
                                                 std::vector<std::string>{"--script", script, "--timestamp",
                                                                          std::to_string(now)});
        ASSERT_TRUE(peer->up());
        ServerData::maker = nullptr;
        GameSettings::set("web_api_host", peer->webApiHost());
        game->newGame();
        ASSERT_TRUE(Global::_inited);
        Pop::_insts_list.clear();
        // Past the request guard, with the server's time known.
        game->frames(40);
        Global::server_data->check_inited();
        ASSERT_TRUE(pump([] { return Global::server_data->_inited && !SUIHelp::locked(); }));
        game->frames(40);
    }
    // Frames until done. Real time is given only while the game waits for
    // the peer (the address query, the connection, a reply owed), with the
    // game's clock still; frames the game spends on its own clock (fights,
    // delays) do not wait.
    bool pump(const std::function<bool()>& done, int frames = 600) {
        return peers::pumpFrames(done, [this] { game->frame(); }, frames);
    }
    // The next logged request of a command.
    rt::Value request(int cmd) {
        for (int i = 0; i < 50; ++i) {
            rt::Value v = rt::json::parse(peer->nextLine());
            if (v["cmd"].toNumber() == cmd) return v["req"];
        }
        return rt::Value();
    }
    bool toastShown(const std::string& text) {
        auto t = shell2::GameRun::toasts();
        return std::find(t.begin(), t.end(), text) != t.end();
    }
    static bool onStage(const rt::DisplayObject* o, const std::string& text) {
        return shell2::GameRun::onStage(o, text);
    }
    static std::string body(const std::string& json) { return R"({"body":)" + json + "}"; }
    PvpHillLogc& hill() { return *PvpHillLogc::inst; }
    void openHill() {
        hill().openView();
        ASSERT_TRUE(pump([&] { return hill().hill_list.length() == 1; }));
        ASSERT_TRUE(pump([] { return !SUIHelp::locked(); }));
        game->frames(40);
    }
};

// A weak opponent: the player's first fights win.
std::string weakSnapshot(const std::string& extra = "") {
    return R"({"role":{"b":{"nickname":"<i>霸王&</i>😀","lvl":1,"hp":1,"mp":0,"atk":1,"def":0,"dex":1,"crit_size":0,"crit_rate":0,"crit_def":0,"hpr":0,"mpr":0,"atk0":0,"def0":0,"dex0":0,"hp0":0},"age":0,"mid":0,"ride_mid":0,"pro_type":0,"pro":[],"skills":[987654,3,1],"cs":[],"hpset":0.5},"k":{"d_lucky":7})" +
           extra + "}";
}

}  // namespace

TEST_F(PvpHillTest, ABestOfThreeFromASnapshotTakesTheSeat) {
    start(R"({"201":[)" + body(kHillList) + R"(],"202":[)" +
          body(R"({"state":1,"battle_id":77,"tar_id":9,"star":1.5,"target_data":)" + weakSnapshot() + "}") +
          R"(],"203":[)" + body(R"({"state":1})") + "]}");
    openHill();
    EXPECT_EQ(hill().hill_list[0]["star"].toString(), "2.0");
    EXPECT_EQ(hill().score, 300);
    EXPECT_EQ(hill().getCurHillName(), "【空闲】");
    rt::Value open = request(201);
    EXPECT_TRUE(open.isObject());

    hill().fightSwitch(hill().hill_list[0]);
    ASSERT_TRUE(pump([] { return Advanture::cur_type() == Advanture::ADV_TYPE_PVP; }));
    rt::Value sent = request(202);
    EXPECT_EQ(sent["idx"].toNumber(), 1);
    EXPECT_EQ(sent["role_data"]["role"]["b"]["nickname"].toString(), "阿宝");
    EXPECT_TRUE(sent["role_data"]["k"]["d_mat"].isObject());
    EXPECT_EQ(sent["role_data"]["role"]["b"]["soul"].length(), 4u);

    // The copy: the name as plain text without emoji (escaped once, where
    // it enters markup), life raised by 30 %, the luck from the summary; the
    // skill id no class exists for is left out.
    auto mode = std::dynamic_pointer_cast<PvpAdvanture>(Advanture::selected());
    ASSERT_TRUE(mode);
    const std::string plain = StringUtlMine::clearEmoji("<i>霸王&</i>😀");
    EXPECT_EQ(plain.find("😀"), std::string::npos);
    EXPECT_EQ(mode->nick_name(), plain);
    auto copy = std::dynamic_pointer_cast<PvpMst>(mode->getEnermy(0));
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->lucky(), 7);
    EXPECT_EQ(copy->rtype, 1);
    EXPECT_EQ(copy->max_lvl(), 200);
    EXPECT_EQ(mode->getEnermy(1), nullptr);
    EXPECT_EQ(mode->max_round(), 200);

    // The real fights run under the controller until the series ends.
    ASSERT_TRUE(pump([] { return Advanture::cur_type() != Advanture::ADV_TYPE_PVP; }, 20000));
    rt::Value report = request(203);
    EXPECT_EQ(report["battle_id"].toNumber(), 77);
    EXPECT_EQ(report["tar_id"].toNumber(), 9);
    EXPECT_EQ(report["win"].toNumber(), 1);
    // Escaped once: the result line and the fight reports show
    // "<i>霸王&</i>" (escaped twice, "&" showed as "&amp;").
    const std::string shown = rt::escapeMarkup(plain);
    EXPECT_EQ(shown.rfind("&lt;i&gt;霸王&amp;&lt;/i&gt;", 0), 0u);
    EXPECT_NE(Log::fight_msg_log().find(shown), std::string::npos);
    std::string logs = Log::fight_msg_log();
    for (const std::string& m : Log::msg) logs += m;
    EXPECT_NE(logs.find("恭喜,你挑战【" + shown + "】,获胜"), std::string::npos);
    EXPECT_EQ(logs.find("&amp;amp;"), std::string::npos) << "escaped twice";
    EXPECT_EQ(logs.find("&amp;lt;"), std::string::npos) << "escaped twice";
    ASSERT_TRUE(pump([&] { return hill().cur_pos == 1; }));
    EXPECT_TRUE(toastShown(PvpHillLogc::TEXT_TAKEN));
    EXPECT_EQ(hill().getCurHillName(), "青草坡x2.0");
    // A new challenge waits 20 to 28 seconds.
    hill().fightSwitch(hill().hill_list[0]);
    bool cooldown = false;
    for (const auto& t : shell2::GameRun::toasts())
        cooldown |= t.rfind("请", 0) == 0 && t.find("秒后再试") != std::string::npos;
    EXPECT_TRUE(cooldown);
}

TEST_F(PvpHillTest, MalformedSnapshotsDoNotCrash) {
    const std::vector<std::string> bad = {
        R"("nonsense")",
        R"({"role":"x","pet":[1,2]})",
        R"({"role":{"b":null,"skills":"abc"}})",
        R"({"role":{"b":[1,2,3]}})",
    };
    std::string replies;
    for (const auto& td : bad)
        replies += (replies.empty() ? "" : ",") +
                   body(R"({"state":1,"battle_id":1,"tar_id":1,"star":1,"target_data":)" + td + "}");
    start(R"({"201":[)" + body(kHillList) + R"(],"202":[)" + replies + "]}");
    openHill();
    for (size_t i = 0; i < bad.size(); ++i) {
        Pop::_insts_list.clear();
        hill()._enter_time = 0;
        hill().fightSwitch(hill().hill_list[0]);
        ASSERT_TRUE(pump([&] { return toastShown(PvpHillLogc::TEXT_INVALID); })) << bad[i];
        game->frames(40);
        EXPECT_NE(Advanture::cur_type(), Advanture::ADV_TYPE_PVP) << bad[i];
    }
}

TEST_F(PvpHillTest, SnapshotValuesAreCheckedBeforeTheyMakeAFighter) {
    start("{}");
    // Wrong types, huge and negative numbers, a long list of junk skills,
    // markup in the name.
    rt::Value o = rt::json::parse(
        R"({"b":{"nickname":5,"lvl":99999,"hp":"1e400","atk":-50,"def":1e300,"dex":"abc","soul":[99,-1,"a"],"crit_rate":null},
            "mid":"x","pro_type":"abc","pro":{},"skills":[1,2,"x",null,987654,1,3],"cs":"z","hpset":"0.4","smid":-3})");
    auto m = PvpMst::getNewInst(o);
    EXPECT_EQ(m->nickname, "5");
    EXPECT_EQ(m->lvl(), 200);
    EXPECT_GE(m->hp(), 0);
    EXPECT_EQ(m->atk(), 0);
    EXPECT_GE(m->def(), 0);
    EXPECT_EQ(m->dex(), 0);
    EXPECT_DOUBLE_EQ(m->hpset, 0.4);
    EXPECT_EQ(m->mid(), 0);
    EXPECT_EQ(m->show_mid(), 0);
    // A record without "b": the default fighter.
    auto d = PvpMst::getNewInst(rt::json::parse(R"({"mid":1})"));
    EXPECT_EQ(d->nickname, "pppp");
    EXPECT_EQ(d->lvl(), 30);
    EXPECT_EQ(d->hp(), 390);
    EXPECT_EQ(d->def(), 195);
    // Not an object at all.
    auto n = PvpMst::getNewInst(rt::Value(3));
    EXPECT_EQ(n->nickname, "pppp");
    EXPECT_TRUE(std::isnan(n->hpset));
}

TEST_F(PvpHillTest, TheSeriesEndsAfterTwoWinsOrTwoLossesAndReportsOnce) {
    start("{}");
    rt::Value rec = rt::json::parse(weakSnapshot());
    struct Case {
        std::vector<bool> fights;
        bool won;
    };
    for (const Case& c : std::vector<Case>{{{true, true}, true},
                                           {{false, false}, false},
                                           {{true, false, true}, true},
                                           {{false, true, false}, false}}) {
        PvpAdvanture mode;
        int reports = 0;
        mode.addFight(rt::Value::array({rec["role"]}), rt::Value::object(), rt::Value::object(), nullptr,
                      [&](const rt::Value&) { ++reports; });
        Pop::_insts_list.clear();
        for (size_t i = 0; i < c.fights.size(); ++i) {
            bool ended = mode.endFight(c.fights[i], AdvFightInfo{});
            EXPECT_EQ(ended, i + 1 == c.fights.size());
            if (i == 1 && !ended) {
                EXPECT_TRUE(toastShown("当前战况: 2局1胜 \n3局2胜为胜利"));
            }
        }
        EXPECT_EQ(reports, c.won ? 1 : 0);
    }
    // An anonymous seat names nobody.
    PvpAdvanture anon;
    anon.addFight(rt::Value::array({rec["role"], rt::json::parse(R"({"b":{"nickname":"宠"},"mid":1})")}),
                  rt::Value::object(), rt::json::parse(R"({"annoy":true})"), nullptr, nullptr);
    EXPECT_EQ(anon.nick_name(), "匿名");
    EXPECT_EQ(anon.getEnermy(1)->nickname, "匿名");
}

TEST_F(PvpHillTest, AwardsPayFromTheBudgetThenThroughTheServerAndAFailedPaymentKeepsTheAward) {
    start(R"({"204":[)" + body(R"({"price":300})") + R"(,{"mode":"error","code":3,"desc":"busy"}]})");
    PvpHillAward& a = *PvpHillAward::getInst();
    // Too few points: no request.
    EXPECT_FALSE(a.costMinAndOpenAward(150));
    EXPECT_TRUE(toastShown("积分低于最低消费限制200分"));
    std::vector<std::pair<int, int>> switches;
    auto installed = GameUi::switchView;
    GameUi::switchView = [&switches](int id, const rt::Value& p) { switches.emplace_back(id, p.toInt32()); };
    ASSERT_TRUE(a.costMinAndOpenAward(300));
    ASSERT_TRUE(pump([&] { return a.view_param == 300; }));
    GameUi::switchView = installed;
    // The award screen opens with the budget the reply gave.
    EXPECT_EQ(switches, (std::vector<std::pair<int, int>>{{ViewIds::VIEW_PVP_HILL_AWARD, 300}}));
    EXPECT_EQ(request(204)["price"].toNumber(), 200);
    a.initScore(a.view_param);
    a.randGroup();
    ASSERT_FALSE(a.rand().empty());
    EXPECT_LE(a.rand().size(), 20u);
    ASSERT_TRUE(pump([] { return !SUIHelp::locked(); }));
    game->frames(40);

    // An award dearer than the budget: the server's part fails, the award
    // stays on offer and nothing is given.
    PvpHillAward::Vo* dear = nullptr;
    for (auto* vo : a.rand())
        if (vo->price() > 200 && vo->price() <= 500) dear = vo;
    ASSERT_NE(dear, nullptr);
    {
        const int32_t left = dear->vo_count();
        const size_t offered = a.rand().size();
        int given = 0;
        a.getAward(dear, [&] { ++given; });
        pump([] { return !SUIHelp::locked(); });
        game->frames(40);
        EXPECT_EQ(given, 0);
        EXPECT_EQ(dear->vo_count(), left);
        EXPECT_EQ(a.rand().size(), offered);
        EXPECT_EQ(a.add_score(), 200);
    }
    // Closing without taking anything pays the fee back in coins.
    const int32_t gold = GlobalGold::gold();
    a.getClear();
    EXPECT_EQ(GlobalGold::gold(), gold + 2000);
    EXPECT_TRUE(toastShown("未达到最低消费200积分\n默认兑换2000石币"));
}

TEST_F(PvpHillTest, AnAwardWithinTheBudgetIsPaidLocallyAndTheRestByTheServer) {
    start(R"({"204":[)" + body(R"({"price":400})") + "]}");
    PvpHillAward& a = *PvpHillAward::getInst();
    ASSERT_TRUE(a.costMinAndOpenAward(400));
    ASSERT_TRUE(pump([&] { return a.view_param == 400; }));
    request(204);
    a.initScore(a.view_param);
    // A group that offers an award below the budget and a dearer one: the
    // draw is seeded, so the game's other draws before it do not matter.
    rt::seedRandom(1);
    a.randGroup();
    ASSERT_TRUE(pump([] { return !SUIHelp::locked(); }));
    game->frames(40);
    PvpHillAward::Vo* cheap = nullptr;
    for (auto* vo : a.rand())
        if (vo->price() > 0 && vo->price() < 200 && (!cheap || vo->price() > cheap->price())) cheap = vo;
    ASSERT_NE(cheap, nullptr);
    int given = 0;
    EXPECT_TRUE(a.getAward(cheap, [&] { ++given; }));
    EXPECT_EQ(given, 1);
    EXPECT_EQ(a.add_score(), 200 - cheap->price());
    EXPECT_EQ(a.cur_score(), 400);
    // The next award costs more than the budget left: the server takes the rest.
    PvpHillAward::Vo* next = nullptr;
    for (auto* vo : a.rand())
        if (vo->vo_count() > 0 && vo->price() > a.add_score() && vo->price() <= 400) next = vo;
    ASSERT_NE(next, nullptr);
    const int32_t rest = next->price() - a.add_score();
    const int32_t spent = cheap->price() + next->price();
    ASSERT_TRUE(a.getAward(next, [&] { ++given; }));
    ASSERT_TRUE(pump([&] { return given == 2; }));
    EXPECT_EQ(request(204)["price"].toNumber(), rest);
    EXPECT_EQ(a.add_score(), 0);
    EXPECT_EQ(a.cur_score(), 400 - rest);
    EXPECT_EQ(a.current_cost(), spent);
}

// ---- the exchange's fee when the game ends -------------------------------------

namespace {

const char* const kPvpHillPaidBack = "未达到最低消费200积分\n默认兑换2000石币";

class PvpHillEndTest : public PvpHillTest {
protected:
    // The exchange opened as the hill's button opens it (its fee of 200
    // taken by the server), its screen shown, the opening committed.
    void openExchange() {
        game->frames(40);  // past the request layer's one-second guard
        PvpHillAward& a = *PvpHillAward::getInst();
        ASSERT_TRUE(a.costMinAndOpenAward(300));
        ASSERT_TRUE(pump([&a] { return a.exchangeOpen() && !SUIHelp::locked(); }));
        ASSERT_EQ(ViewControl::cur_view(), ViewIds::VIEW_PVP_HILL_AWARD);
        game->frames(3);
    }
    // A new start of the game entering the slot; false when it did not load.
    bool nextStart(double afterMs = 120000) {
        game->relaunch(afterMs);
        game->enterSlot(1);
        return Global::_inited;
    }
    static int32_t gold() { return GlobalGold::gold(); }
    bool paidBackToasted() { return toastShown(kPvpHillPaidBack); }
    static bool recorded() {
        return GameDb::ext_obj && !GameDb::ext_obj->getTempExtVal(CDbExt::PVP_AWARD_OPEN).isNullish();
    }
};

}  // namespace

// The game ends while the exchange's screen is open, each way a game ends:
// the unspent fee comes back as the screen's close would pay it (2000 stone
// coins for a fee of 200), saved before the end, and neither the next start
// nor the one after pays it again. Closing the screen first pays at the
// close and nothing later; the screen shown again (as going back shows it)
// pays nothing more and offers no budget.
TEST_F(PvpHillEndTest, AnExchangeOpenWhenTheGameEndsIsPaidBackOnce) {
    start(R"({"204":[)" + body(R"({"price":300})") + "," + body(R"({"price":300})") + "," +
          body(R"({"price":300})") + "," + body(R"({"price":300})") + "]}");
    auto* app = rt::NativeApplication::nativeApplication().get();
    struct End {
        const char* how;
        std::function<void()> end;
        bool paidAtClose;
    };
    const End ends[] = {
        {"the game's own end (frames done, the back key's 确定)", [app] { app->exit(0); }, false},
        {"the window closed", [app] { app->requestExitFromSystem(); }, false},
        {"the display lost", [app] { app->exit(4); }, false},
        {"the screen closed first",
         [app] {
             ViewControl::switchView(ViewIds::VIEW_BASIC);
             app->exit(0);
         },
         true},
    };
    for (const End& e : ends) {
        SCOPED_TRACE(e.how);
        ASSERT_NO_FATAL_FAILURE(openExchange());
        ASSERT_TRUE(recorded()) << "the open exchange is in the save";
        const int32_t before = gold();
        e.end();
        EXPECT_EQ(gold(), before + 2000);
        EXPECT_FALSE(PvpHillAward::getInst()->exchangeOpen());
        ASSERT_TRUE(nextStart());
        EXPECT_EQ(gold(), before + 2000) << "saved before the end, and not paid again";
        EXPECT_FALSE(paidBackToasted());
        EXPECT_FALSE(recorded());
        if (e.paidAtClose) {
            // Shown again without an opening and closed: nothing.
            PvpHillAward& a = *PvpHillAward::getInst();
            ViewControl::switchView(ViewIds::VIEW_PVP_HILL_AWARD, rt::Value(nullptr));
            game->frame();
            EXPECT_EQ(a.add_score(), 0) << "no budget left to spend";
            ViewControl::switchView(ViewIds::VIEW_BASIC);
            game->frame();
            EXPECT_EQ(gold(), before + 2000);
        }
        ASSERT_TRUE(nextStart());
        EXPECT_EQ(gold(), before + 2000) << "the start after pays nothing either";
        EXPECT_FALSE(paidBackToasted());
    }
}

// The game killed (SIGKILL, in a child) while the exchange is open, after
// an award paid from its budget: the next start pays what was left of the
// fee, with the close's text, and the start after it pays nothing.
TEST_F(PvpHillEndTest, AnExchangeOpenWhenTheGameIsKilledIsPaidAtTheNextStartOnce) {
    start(R"({"204":[)" + body(R"({"price":300})") + "]}");
    // The child opens the slot itself: this process leaves it alone.
    GameDb::close();
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        close(fds[0]);
        int32_t report[2] = {-1, -1};
        if (nextStart(60000)) {
            openExchange();
            PvpHillAward& a = *PvpHillAward::getInst();
            rt::seedRandom(1);
            a.randGroup();
            PvpHillAward::Vo* cheap = nullptr;
            for (auto* vo : a.rand())
                if (vo->price() > 0 && vo->price() < 200 && (!cheap || vo->price() > cheap->price())) cheap = vo;
            if (a.exchangeOpen() && cheap && a.getAward(cheap, nullptr)) {
                game->frames(3);  // the award's commit
                report[0] = gold();
                report[1] = cheap->price();
            }
        }
        (void)!write(fds[1], report, sizeof report);
        kill(getpid(), SIGKILL);
        _exit(3);
    }
    close(fds[1]);
    int32_t report[2] = {-1, -1};
    ASSERT_EQ(read(fds[0], report, sizeof report), static_cast<ssize_t>(sizeof report));
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    const int32_t atKill = report[0], price = report[1];
    ASSERT_GE(atKill, 0) << "the child opened the exchange and took an award";
    const int32_t back = (200 - price) * 10;
    ASSERT_TRUE(nextStart());
    EXPECT_EQ(gold(), atKill + back);
    EXPECT_TRUE(toastShown("未达到最低消费200积分\n默认兑换" + std::to_string(back) + "石币"));
    EXPECT_FALSE(recorded());
    EXPECT_FALSE(PvpHillAward::getInst()->exchangeOpen());
    game->frames(3);  // the payment's commit
    ASSERT_TRUE(nextStart());
    EXPECT_EQ(gold(), atKill + back) << "paid once";
    EXPECT_FALSE(toastShown("未达到最低消费200积分\n默认兑换" + std::to_string(back) + "石币"));
}

// The record of an exchange a killed run left open, as the next start finds
// it in the save: only a fee the game asks (200, or 100 for a VIP) comes
// back, less what was spent, at ten stone coins a point, with the close's
// text; a record of any other fee or of a cost the game never counts pays
// nothing. Either way the record goes, and the start after pays nothing.
// A fee of 5000 would otherwise be 50,000 stone coins the player never paid.
TEST_F(PvpHillEndTest, AnOpenRecordPaysBackOnlyAFeeTheGameAsks) {
    start("{}");
    struct Case {
        const char* what;
        rt::Value fee, cost;
        int32_t back;
    };
    const Case cases[] = {
        {"the fee of 200, nothing spent", rt::Value(200), rt::Value(0), 2000},
        {"the VIP fee of 100, 30 spent", rt::Value(100), rt::Value(30), 700},
        {"the fee of 200, more than that spent", rt::Value(200), rt::Value(250), 0},
        {"a fee the game never asks", rt::Value(5000), rt::Value(0), 0},
        {"a fee the game never asks, some spent", rt::Value(5000), rt::Value(100), 0},
        {"a fee below zero", rt::Value(-200), rt::Value(0), 0},
        {"a cost below zero", rt::Value(200), rt::Value(-100), 0},
        {"a cost of part of a point", rt::Value(200), rt::Value(10.5), 0},
        {"no fee", rt::Value(nullptr), rt::Value(0), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(GameDb::ext_obj);
        GameDb::ext_obj->updateObj(CDbExt::PVP_AWARD_OPEN,
                                   rt::Value::object({{"fee", c.fee}, {"cost", c.cost}}));
        GameDb::commitAfterAction();
        game->frames(3);
        const int32_t before = gold();
        ASSERT_TRUE(nextStart());
        EXPECT_EQ(gold(), before + c.back);
        const std::string text = "未达到最低消费" + c.fee.toString() + "积分\n默认兑换" + std::to_string(c.back) + "石币";
        EXPECT_EQ(toastShown(text), c.back > 0);
        EXPECT_FALSE(recorded()) << "the record goes";
        EXPECT_FALSE(PvpHillAward::getInst()->exchangeOpen());
        game->frames(3);  // the start's commit
        ASSERT_TRUE(nextStart());
        EXPECT_EQ(gold(), before + c.back) << "paid once";
    }
}

TEST_F(PvpHillTest, TheRobberIsNamedEscapedAFreeSeatIsTakenAndARefusalStartsTheCoolDown) {
    std::string list = kHillList;
    list.insert(list.size() - 1, R"(,"robber":"<b>贼</b>","diamond":0)");
    start(R"({"201":[)" + body(list) + R"(],"202":[)" + body(R"({"state":2})") + "," + body(R"({"state":0})") +
          "]}");
    hill().openView();
    ASSERT_TRUE(pump([&] { return hill().hill_list.length() == 1; }));
    EXPECT_TRUE(onStage(game->stage.get(), "你被&lt;b&gt;贼&lt;/b&gt;击败了"));
    ASSERT_TRUE(pump([] { return !SUIHelp::locked(); }));
    game->frames(40);
    hill().fightSwitch(hill().hill_list[0]);
    ASSERT_TRUE(pump([&] { return hill().cur_pos == 1; }));
    EXPECT_TRUE(toastShown(PvpHillLogc::TEXT_TAKEN_FREE));
    EXPECT_NE(Advanture::cur_type(), Advanture::ADV_TYPE_PVP);
    ASSERT_TRUE(pump([] { return !SUIHelp::locked(); }));
    game->frames(40);
    hill().fightSwitch(hill().hill_list[0]);
    EXPECT_EQ(hill().cur_pos, 0) << "a challenge gives up the seat held";
    ASSERT_TRUE(pump([&] { return toastShown(PvpHillLogc::TEXT_INVALID); }));
    Pop::_insts_list.clear();
    hill().fightSwitch(hill().hill_list[0]);
    bool ok = false;
    for (int n = 20; n <= 27; ++n) ok |= toastShown("请" + std::to_string(n) + "秒后再试");
    EXPECT_TRUE(ok);
    game->frame(28000);
    Pop::_insts_list.clear();
    hill().fightSwitch(hill().hill_list[0]);
    for (int n = 0; n <= 27; ++n) EXPECT_FALSE(toastShown("请" + std::to_string(n) + "秒后再试"));
}

TEST_F(PvpHillTest, ThePowerRangeIsInclusiveAndARefusalNamesTheStrongest) {
    start("{}");
    rt::Value attrs = PvpHillLogc::playerAttrs();
    Pop::_insts_list.clear();
    ASSERT_FALSE(hill().checkMaxCombat(rt::json::parse(R"({"min_fight_point":0,"max_fight_point":0})"), attrs, true));
    auto toasts = shell2::GameRun::toasts();
    ASSERT_EQ(toasts.size(), 1u);
    const std::string& t = toasts[0];
    ASSERT_EQ(t.rfind("阵容最强者:", 0), 0u) << t;
    const auto at = t.find("战斗力") + std::string("战斗力").size();
    const int best = std::stoi(t.substr(at));
    EXPECT_GT(best, 0);
    EXPECT_NE(t.find("超出该区域限制0~0"), std::string::npos) << t;
    auto seat = [](int lo, int hi) {
        return rt::json::parse(R"({"min_fight_point":)" + std::to_string(lo) + R"(,"max_fight_point":)" +
                               std::to_string(hi) + "}");
    };
    EXPECT_TRUE(hill().checkMaxCombat(seat(best, best), attrs, false));
    EXPECT_FALSE(hill().checkMaxCombat(seat(best + 1, best + 5), attrs, false));
    EXPECT_FALSE(hill().checkMaxCombat(seat(0, best - 1), attrs, false));
    EXPECT_TRUE(hill().checkMaxCombat(rt::Value::object(), attrs, false)) << "a missing limit never fails";
    // The range is checked again at the start of every fight: a strongest
    // fighter now outside it marks the reply, and the report is refused.
    rt::Value res = rt::json::parse(R"({"battle_id":5,"tar_id":1,"star":1})");
    hill().fightReadyCheck({}, res, seat(0, best - 1));
    EXPECT_EQ(res["win"].toNumber(), -1);
    Pop::_insts_list.clear();
    hill().updateFightRes(res);
    EXPECT_TRUE(toastShown(PvpHillLogc::TEXT_ESCAPED));
}

TEST_F(PvpHillTest, TheThirdPetKeepsItsNoFightSkillThroughASecondCleaning) {
    start("{}");
    rt::Value pet = rt::json::parse(R"({"b":{"nickname":"三"},"mid":1,"skills":[]})");
    PvpAdvanture mode;
    mode.addFight(rt::Value::array({rt::json::parse(weakSnapshot())["role"], pet, pet, pet}), rt::Value::object(),
                  rt::Value::object(), nullptr, nullptr);
    const rt::Value again = PvpMst::sanitize(mode.role_arr()[3]);
    const rt::Value& skills = again["skills"];
    ASSERT_EQ(skills.length(), 2u);
    EXPECT_EQ(skills[0].toNumber(), 403);
    EXPECT_EQ(skills[1].toNumber(), 1);
    EXPECT_EQ(mode.role_arr()[1]["skills"].length(), 0u);
}

TEST_F(PvpHillTest, ARefusedReportCountsAConsolationAndMayLeaveCoins) {
    start(R"({"203":[)" + body(R"({"state":0})") + "]}");
    // With no consolation yet today the report is always sent, and its
    // refusal counts one.
    Pop::_insts_list.clear();
    const int32_t before = DailyLogic::checkTodayTimes(CDbExt::PVP_WIN_GOLD_TODAY);
    ASSERT_EQ(before, 0);
    const int32_t gold = GlobalGold::gold();
    hill().updateFightRes(rt::json::parse(R"({"battle_id":6,"tar_id":2,"star":2.4})"));
    ASSERT_TRUE(pump([] { return DailyLogic::checkTodayTimes(CDbExt::PVP_WIN_GOLD_TODAY) == 1; }));
    EXPECT_EQ(request(203)["battle_id"].toNumber(), 6);
    EXPECT_EQ(hill().cur_pos, 0);
    if (toastShown(PvpHillLogc::TEXT_ESCAPED_GOLD)) {
        EXPECT_GE(GlobalGold::gold() - gold, 100000);
        EXPECT_LT(GlobalGold::gold() - gold, 400000);
    } else {
        EXPECT_TRUE(toastShown(PvpHillLogc::TEXT_ESCAPED));
        EXPECT_EQ(GlobalGold::gold(), gold);
    }
}

TEST_F(PvpHillTest, ALostSeriesGivesPetExperienceOnlyAfterALongLastFightAndFewConsolations) {
    start("{}");
    struct Rounds : IValue {
        int32_t n = 0;
        int32_t v() const override { return n; }
    };
    rt::Value rec = rt::json::parse(weakSnapshot());
    auto lose = [&](int32_t rounds) {
        PvpAdvanture mode;
        mode.addFight(rt::Value::array({rec["role"]}), rt::Value::object(), rt::Value::object(), nullptr, nullptr);
        Rounds r;
        r.n = rounds;
        AdvFightInfo info;
        info.r = &r;
        mode.endFight(false, info);
        mode.endFight(false, info);
    };
    auto expOf = [](const std::string& text) -> int {
        auto at = text.find("领悟");
        return at == std::string::npos ? -1 : std::stoi(text.substr(at + std::string("领悟").size()));
    };
    struct Case {
        int32_t rounds, today;
        int lo, hi;  // experience range; lo -1: none
    };
    for (const Case& c : std::vector<Case>{{2, 0, -1, -1}, {3, 0, 100000, 1099999}, {3, 7, 100000, 399999},
                                           {3, 8, -1, -1}}) {
        DailyLogic::setTodayTimes(CDbExt::PVP_WIN_GOLD_TODAY, c.today - DailyLogic::checkTodayTimes(CDbExt::PVP_WIN_GOLD_TODAY));
        ASSERT_EQ(DailyLogic::checkTodayTimes(CDbExt::PVP_WIN_GOLD_TODAY), c.today);
        Log::msg.clear();
        lose(c.rounds);
        std::string text;
        for (const auto& m : Log::msg)
            if (m.find("失败") != std::string::npos) text = m;
        ASSERT_FALSE(text.empty());
        const int e = expOf(text);
        if (c.lo < 0) {
            EXPECT_EQ(e, -1) << text;
            EXPECT_EQ(DailyLogic::checkTodayTimes(CDbExt::PVP_WIN_GOLD_TODAY), c.today);
        } else {
            EXPECT_GE(e, c.lo) << text;
            EXPECT_LE(e, c.hi) << text;
            EXPECT_EQ(DailyLogic::checkTodayTimes(CDbExt::PVP_WIN_GOLD_TODAY), c.today + 1);
        }
    }
}

// ---- the values of the hill's replies, field by field -----------------------------------

namespace {

// A value a reply field may carry, as JSON text ("" leaves it out).
struct PvpHillValue {
    const char* what;
    std::string json;
};

// The values every field is tried with, around a good value b.
std::vector<PvpHillValue> pvpHillValues(const std::string& b) {
    return {{"a fraction", b + ".5"}, {"numeric text", "\"" + b + "\""}, {"missing", ""},
            {"null", "null"},         {"negative", "-5"},               {"2^31", "2147483648"},
            {"2^32 + 5", "4294967301"}, {"1e300", "1e300"},             {"1e400", "1e400"},
            {"text", R"("abc")"}};
}

// A JSON object's text from name/text pairs (empty texts left out).
std::string pvpHillObject(const std::vector<std::pair<std::string, std::string>>& fields) {
    std::string out = "{";
    for (const auto& [k, v] : fields) {
        if (v.empty()) continue;
        out += (out.size() > 1 ? "," : "") + ("\"" + k + "\":" + v);
    }
    return out + "}";
}

class PvpHillFieldTest : public PvpHillTest {
protected:
    void SetUp() override {
        rt::setHandledErrorSink([this](const std::string& line) {
            if (line.rfind("reply #", 0) == 0) notes.push_back(line);
        });
    }
    void TearDown() override { rt::setHandledErrorSink({}); }
    void expectNote(const char* field, int cmd) {
        if (!field) {
            EXPECT_TRUE(notes.empty()) << (notes.empty() ? "" : notes[0]);
            return;
        }
        ASSERT_EQ(notes.size(), 1u);
        EXPECT_NE(notes[0].find("reply #" + std::to_string(cmd) + ": \"" + field + "\""), std::string::npos)
            << notes[0];
    }
    // The long toasts on the stage (the robber's), and taking them off.
    static std::vector<std::string> longToasts() {
        std::vector<std::string> out;
        for (int i = 0; i < App::stage->numChildren(); ++i)
            if (auto p = std::dynamic_pointer_cast<Pop>(App::stage->getChildAt(i)); p && p->_long_pop == 1)
                out.push_back(p->t->text());
        return out;
    }
    static void clearLongToasts() {
        for (int i = App::stage->numChildren() - 1; i >= 0; --i)
            if (auto p = std::dynamic_pointer_cast<Pop>(App::stage->getChildAt(i)); p && p->_long_pop == 1)
                App::stage->removeChild(p.get());
    }
    std::vector<std::string> notes;
};

}  // namespace

// The opening reply (201), field by field against the fake server. "pos"
// (the seat held) and "prise" (the points) are their integers (a fraction
// cut, numeric text read; missing, null, text and 1e400, which arrives as
// Infinity, read 0); one that would wrap into another seat or number (2^32
// + 5 read as seat 5) or show below zero is left out with a crash-log
// line: no seat, the points held before. "diamond" is tested as a number
// above 0 (0.5 and Infinity are; missing, null and text are not), and a
// seat's "star" is written with one decimal as the number reads it.
TEST_F(PvpHillFieldTest, TheOpeningReplysFieldsAreReadAsTheReplyReadsThem) {
    struct Case {
        std::string what;
        std::string reply;
        int32_t pos = 0;
        int32_t score = 300;
        const char* note = nullptr;
        std::string star = "2.0";
        bool exp = false;
    };
    const std::string seat =
        R"({"name":"青草坡","star":2,"is_vip":0,"min_fight_point":0,"max_fight_point":2000000000})";
    auto reply = [&](const std::string& pos, const std::string& prise, const std::string& star = "2",
                     const std::string& diamond = "") {
        std::string s = seat;
        s.replace(s.find(R"("star":2)"), 8, star.empty() ? R"("x":0)" : R"("star":)" + star);
        return pvpHillObject({{"list", "[" + s + "]"},
                              {"pos", pos},
                              {"prise", prise},
                              {"robber", diamond.empty() ? "" : R"("贼")"},
                              {"diamond", diamond == "none" ? "" : diamond}});
    };
    std::vector<Case> cases;
    const bool left[] = {false, false, false, false, true, true, true, true, false, false};
    const int32_t posRead[] = {1, 1, 0, 0, 0, 0, 0, 0, 0, 0};
    const int32_t priseRead[] = {300, 300, 0, 0, 777, 777, 777, 777, 0, 0};
    const auto posValues = pvpHillValues("1");
    const auto priseValues = pvpHillValues("300");
    for (size_t i = 0; i < posValues.size(); ++i) {
        cases.push_back({"pos " + std::string(posValues[i].what), reply(posValues[i].json, "300"), posRead[i], 300,
                         left[i] ? "pos" : nullptr});
        cases.push_back({"prise " + std::string(priseValues[i].what), reply("0", priseValues[i].json), 0,
                         priseRead[i], left[i] ? "prise" : nullptr});
    }
    const std::vector<std::pair<PvpHillValue, std::string>> stars = {
        {{"a fraction", "2.5"}, "2.5"},        {{"numeric text", R"("2")"}, "2.0"},
        {{"missing", ""}, "NaN"},              {{"null", "null"}, "0.0"},
        {{"negative", "-5"}, "-5.0"},          {{"2^31", "2147483648"}, "2147483648.0"},
        {{"2^32 + 5", "4294967301"}, "4294967301.0"}, {{"1e300", "1e300"}, "1e+300"},
        {{"1e400", "1e400"}, "Infinity"},      {{"text", R"("abc")"}, "NaN"}};
    for (const auto& [v, text] : stars) {
        Case c{"star " + std::string(v.what), reply("0", "300", v.json)};
        c.star = text;
        cases.push_back(c);
    }
    const std::vector<std::pair<PvpHillValue, bool>> diamonds = {
        {{"a fraction", "0.5"}, true},        {{"numeric text", R"("1")"}, true},
        {{"missing", "none"}, false},         {{"null", "null"}, false},
        {{"negative", "-5"}, false},          {{"2^31", "2147483648"}, true},
        {{"2^32 + 5", "4294967301"}, true},   {{"1e300", "1e300"}, true},
        {{"1e400", "1e400"}, true},           {{"text", R"("abc")"}, false}};
    for (const auto& [v, exp] : diamonds) {
        Case c{"diamond " + std::string(v.what), reply("0", "300", "2", v.json)};
        c.exp = exp;
        cases.push_back(c);
    }
    std::string script = R"({"201":[)";
    for (const auto& c : cases) script += body(c.reply) + ",";
    script.back() = ']';
    start(script + "}");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        game->frames(40);  // past the request layer's one-second guard
        Pop::_insts_list.clear();
        notes.clear();
        clearLongToasts();
        hill().score = 777;
        hill().hill_list = rt::Value::array();
        hill().openView();
        ASSERT_TRUE(pump([&] { return hill().hill_list.length() == 1; }));
        EXPECT_EQ(hill().cur_pos, c.pos);
        EXPECT_EQ(hill().score, c.score);
        EXPECT_EQ(hill().hill_list[0]["star"].toString(), c.star);
        const bool robbed = c.what.rfind("diamond", 0) == 0;
        if (robbed) {
            bool beaten = false;
            bool exp = false;
            for (const auto& t : longToasts()) {
                beaten = beaten || t.find("你被贼击败了") != std::string::npos;
                exp = exp || t.find("你意外获得400w经验") != std::string::npos;
            }
            EXPECT_TRUE(beaten);
            EXPECT_EQ(exp, c.exp);
        }
        expectNote(c.note, 201);
        ASSERT_TRUE(pump([] { return !SUIHelp::locked(); }));
    }
}

// The challenge's reply (202) is tested as the reply tests it (loose ==):
// "state" 2 (also "2") takes the free seat, 0 (also "0") refuses with the
// cool-down, anything else without an opponent is "挑战无效" without one
// (2^32 + 2 is no 2). After a won series, "battle_id" 0 (also "0") reports
// nothing, "star" is a number: 2.5 or more (also "2.5", 1e400, which
// arrives as Infinity) asks for the login-time check first, below it (also
// text, missing) reports at once; "battle_id" and "tar_id" go back as they
// came. The report's reply (203) takes the seat only for "state" 1 (also
// "1"). Nothing of these is left out.
TEST_F(PvpHillFieldTest, TheChallengeAndReportRepliesAreTestedAsTheRepliesTestThem) {
    struct StateCase {
        std::string json;
        enum { Free, Cool, Invalid } outcome;
    };
    std::vector<StateCase> states;
    for (const auto& v : pvpHillValues("2")) states.push_back({v.json, v.json == R"("2")" ? StateCase::Free : StateCase::Invalid});
    states.push_back({"4294967298", StateCase::Invalid});
    states.push_back({"2", StateCase::Free});
    states.push_back({R"("0")", StateCase::Cool});
    struct ReportCase {
        std::string json;
        bool taken;
    };
    std::vector<ReportCase> reports;
    for (const auto& v : pvpHillValues("1")) reports.push_back({v.json, v.json == R"("1")"});
    reports.push_back({"4294967297", false});
    std::string script = R"({"201":[)" + body(kHillList) + R"(],"202":[)";
    for (const auto& s : states) script += body(pvpHillObject({{"state", s.json}})) + ",";
    script.back() = ']';
    script += R"(,"203":[)";
    for (const auto& r : reports) script += body(pvpHillObject({{"state", r.json}})) + ",";
    script.back() = ']';
    start(script + "}");
    openHill();
    for (const auto& s : states) {
        SCOPED_TRACE("202 state " + (s.json.empty() ? std::string("missing") : s.json));
        game->frames(40);
        Pop::_insts_list.clear();
        hill().cur_pos = 0;
        hill().fightSwitch(hill().hill_list[0]);
        if (s.outcome == StateCase::Free) {
            ASSERT_TRUE(pump([&] { return hill().cur_pos == 1; }));
            EXPECT_TRUE(toastShown(PvpHillLogc::TEXT_TAKEN_FREE));
        } else {
            ASSERT_TRUE(pump([&] { return toastShown(PvpHillLogc::TEXT_INVALID); }));
            EXPECT_EQ(hill().cur_pos, 0);
        }
        ASSERT_TRUE(pump([] { return !SUIHelp::locked(); }));
        // The cool-down (20 to 28 s from now) follows a refusal only.
        const int32_t now = static_cast<int32_t>(App::timer->getTime());
        EXPECT_EQ(hill()._enter_time > now + 10000, s.outcome == StateCase::Cool) << hill()._enter_time - now;
        hill()._enter_time = 0;
    }
    EXPECT_TRUE(notes.empty());
    // After a won series: what the report sends, or why it does not.
    struct WinCase {
        std::string what;
        std::string res;
        enum { Report, Nothing, Check } outcome;
    };
    std::vector<WinCase> wins = {
        {"battle_id 0", R"({"battle_id":0,"tar_id":2,"star":1})", WinCase::Nothing},
        {"battle_id \"0\"", R"({"battle_id":"0","tar_id":2,"star":1})", WinCase::Nothing},
    };
    // Every other battle id is none of 0 (null neither: loose ==), and every
    // target id goes back as it came.
    for (const auto& v : pvpHillValues("6")) {
        wins.push_back({"battle_id " + std::string(v.what),
                        pvpHillObject({{"battle_id", v.json}, {"tar_id", "2"}, {"star", "1"}}), WinCase::Report});
        wins.push_back({"tar_id " + std::string(v.what),
                        pvpHillObject({{"battle_id", "6"}, {"tar_id", v.json}, {"star", "1"}}), WinCase::Report});
    }
    // The star is a number: 2.5 and more (Infinity too) asks for the check.
    for (const auto& v : pvpHillValues("2")) {
        const std::string w = v.what;
        const bool check = w == "a fraction" || w == "2^31" || w == "2^32 + 5" || w == "1e300" || w == "1e400";
        wins.push_back({"star " + w, pvpHillObject({{"battle_id", "6"}, {"tar_id", "2"}, {"star", v.json}}),
                        check ? WinCase::Check : WinCase::Report});
    }
    wins.push_back({"star \"2.5\"", R"({"battle_id":6,"tar_id":2,"star":"2.5"})", WinCase::Check});
    wins.push_back({"star -1e400", R"({"battle_id":6,"tar_id":2,"star":-1e400})", WinCase::Report});
    // A login time the server holds ahead of the one confirmed: the check
    // refuses.
    Global::server_data->_login_time_in_db = 0;
    Global::server_data->_login_time_memory = 1000;
    size_t report = 0;
    for (const auto& w : wins) {
        SCOPED_TRACE(w.what);
        game->frames(40);
        Pop::_insts_list.clear();
        while (peer->hasLine()) peer->nextLine();
        // No consolation yet today: a report is always sent.
        DailyLogic::setTodayTimes(CDbExt::PVP_WIN_GOLD_TODAY, -DailyLogic::checkTodayTimes(CDbExt::PVP_WIN_GOLD_TODAY));
        const rt::Value res = rt::json::parse(w.res);
        hill()._cur_pos_tar = 1;
        hill().cur_pos = 0;
        hill().updateFightRes(res);
        if (w.outcome == WinCase::Check) {
            EXPECT_TRUE(toastShown(PvpHillLogc::TEXT_NEED_CHECK));
            continue;
        }
        if (w.outcome == WinCase::Nothing) {
            game->frames(40);
            EXPECT_FALSE(peer->hasLine()) << "no report";
            continue;
        }
        // The scripted report replies in turn, then the fake server's own
        // (state 0).
        const ReportCase r = report < reports.size() ? reports[report] : ReportCase{"0", false};
        ++report;
        SCOPED_TRACE("203 state " + (r.json.empty() ? std::string("missing") : r.json));
        rt::Value sent = request(203);
        // As they came (a number past 2^53 or the double range as JSON writes it).
        const rt::Value& id = res["battle_id"];
        EXPECT_EQ(rt::json::stringify(sent["battle_id"]), id.isUndefined() ? "" : rt::json::stringify(id));
        EXPECT_EQ(rt::json::stringify(sent["tar_id"]), rt::json::stringify(res["tar_id"]));
        if (r.taken) {
            ASSERT_TRUE(pump([&] { return hill().cur_pos == 1; }));
            EXPECT_TRUE(toastShown(PvpHillLogc::TEXT_TAKEN));
        } else {
            ASSERT_TRUE(pump([] { return DailyLogic::checkTodayTimes(CDbExt::PVP_WIN_GOLD_TODAY) == 1; }));
            EXPECT_EQ(hill().cur_pos, 0);
        }
        ASSERT_TRUE(pump([] { return !SUIHelp::locked(); }));
    }
    EXPECT_GE(report, reports.size()) << "every 203 reply was used";
    EXPECT_TRUE(notes.empty());
}

// The exchange's opening reply (204): its "price" opens the screen when it
// is a number above 0 (also "300", 300.5, and 1e400, which arrives as
// Infinity); the points the screen starts with are its integer (300; 0 for
// Infinity). Points that would wrap past 32 bits (2^31, 2^32 + 5, 1e300)
// are left out with a crash-log line and the last good ones stay: the fee
// is paid, so the screen opens all the same. Below zero, missing, null and
// text open nothing.
TEST_F(PvpHillFieldTest, TheExchangesPriceIsReadAsItsIntegerAndAPaidFeeAlwaysOpensTheScreen) {
    struct Case {
        std::string what;
        std::string json;
        bool opens;
        int32_t points;  // the screen's points (777 before)
        const char* note;
    };
    std::vector<Case> cases;
    const auto values = pvpHillValues("300");
    const bool opens[] = {true, true, false, false, false, true, true, true, true, false};
    const int32_t points[] = {300, 300, 777, 777, 777, 777, 777, 777, 0, 777};
    for (size_t i = 0; i < values.size(); ++i) {
        const bool wraps = opens[i] && points[i] == 777;
        cases.push_back({values[i].what, values[i].json, opens[i], points[i], wraps ? "price" : nullptr});
    }
    std::string script = R"({"204":[)";
    for (const auto& c : cases) script += body(pvpHillObject({{"price", c.json}})) + ",";
    script.back() = ']';
    start(script + "}");
    PvpHillAward& a = *PvpHillAward::getInst();
    auto installed = GameUi::switchView;
    std::vector<std::pair<int, int>> switches;
    GameUi::switchView = [&switches](int id, const rt::Value& p) { switches.emplace_back(id, p.toInt32()); };
    for (const auto& c : cases) {
        SCOPED_TRACE("price " + c.what);
        game->frames(40);
        notes.clear();
        switches.clear();
        a.view_param = 777;
        bool answered = false;
        // The fee asked (its reply handled as the exchange handles it).
        ASSERT_TRUE(a.costMinAndOpenAward(300));
        ASSERT_TRUE(pump([&] {
            answered = !SUIHelp::locked();
            return answered;
        }));
        game->frames(2);
        EXPECT_EQ(a.view_param, c.points);
        if (c.opens)
            EXPECT_EQ(switches, (std::vector<std::pair<int, int>>{{ViewIds::VIEW_PVP_HILL_AWARD, c.points}}));
        else
            EXPECT_TRUE(switches.empty());
        expectNote(c.note, 204);
    }
    GameUi::switchView = installed;
}

