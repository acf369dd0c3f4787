// The game in-process against the local stand-in of its servers (server/,
// the program `make run` starts), not a scripted fake: what a player meets
// on their own machine. The server runs on 127.0.0.1 with free ports, its
// clock at the game's date and a data folder of its own; the game's settings
// name it, and the server's own operator commands grant diamonds and list
// accounts.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "PeerPump.h"
#include "ScreenTest.h"
#include "StandInServer.h"
#include "db/BkDb.h"
#include "db/CDbExt.h"
#include "db/FileDbHelp.h"
#include "db/GameDb.h"
#include "db/GameDbSysObj.h"
#include "dragon/core/DgCache.h"
#include "mod/advanture/Advanture.h"
#include "mod/advanture/pvp/PvpHillLogc.h"
#include "mod/core/ExtGlobal.h"
#include "mod/core/GameSettings.h"
#include "mod/core/Global.h"
#include "mod/ddata/ServerData.h"
#include "mod/gift/GiftCode.h"
#include "mod/rshop/RShopLogic.h"
#include "mod/role/Player.h"
#include "ui/SUIHelp.h"
#include "ui/view/frame/LoginView.h"
#include "ui/view/frame/PopBkListView.h"
#include "ui/view/frame/ViewControl.h"
#include "ui/view/shops/RShopView.h"

using namespace tw;
namespace fs = std::filesystem;

namespace {

class LocalServerTest : public test::ScreenTest {
protected:
    void SetUp() override {
        Config::resPath = TW_RES_DIR "/";
        server = std::make_unique<peers::StandInServer>(wallSeconds());
        ASSERT_TRUE(server->up()) << "the local server did not start";
        nameServer();
        startAtHome();
        // Past the request layer's one-second guard after loading.
        game->frames(40);
    }

    long long wallSeconds() const { return static_cast<long long>(std::floor(game->clock->wallMs() / 1000)); }
    // The settings name the server, and the server-held values are the
    // game's own (not the fixture's recording stand-in); both go back to
    // the fixture's at every reset.
    void nameServer() {
        ServerData::maker = nullptr;
        GameSettings::set("web_api_host", server->webApiHost());
    }
    // Frames until done; what the game awaits from the server comes between
    // two frames, in real time, with the game's clock still.
    bool until(const std::function<bool()>& done, int frames = 600) {
        return peers::pumpFrames(done, [this] { game->frame(); }, frames);
    }
    // A session and the server-held values: the save has its id on the
    // server.
    void online() {
        Global::server_data->check_inited();
        ASSERT_TRUE(until([] { return Global::server_data->_inited && !SUIHelp::locked(); }));
        ASSERT_NE(accountId(), 0);
        game->frames(40);
    }
    static int32_t accountId() { return GameDb::sys->getTempExtVal(CDbExt::SYS_NID).toInt32(); }
    // The game again from its files a minute later, on the slot screen,
    // still naming the server.
    void restartToSlots() {
        home.reset();
        const double wall = game->clock->wallMs() + 60000;
        game->quit();
        game->clock = std::make_shared<rt::ManualClock>(0, wall);
        rt::setClock(game->clock);
        nameServer();
        game->boot();
        ASSERT_EQ(ViewControl::cur_view(), ViewControl::VIEW_LOGIN);
    }
    // Into slot n (a new save there takes `name`), settled at home.
    void enter(int slot, const std::string& name = "") {
        auto v = std::dynamic_pointer_cast<LoginView>(ViewControl::current());
        ASSERT_TRUE(v);
        if (!name.empty()) v->nick2->setText(name);
        game->enterSlot(slot);
        ASSERT_TRUE(until([] { return ViewControl::cur_view() == ViewControl::VIEW_BASIC; }, 60));
        home = std::dynamic_pointer_cast<BasicView>(ViewControl::view(ViewControl::VIEW_BASIC));
        settle();
        game->frames(40);
    }
    // The server's account list line of the save's id.
    std::string accountLine(int32_t id) {
        const peers::ProcessResult r = server->command({"accounts"});
        std::istringstream in(r.out);
        std::string line;
        while (std::getline(in, line))
            if (line.find(std::to_string(id)) != std::string::npos) return line;
        return {};
    }

    // A text on the stage containing `part` (a toast, a long toast, a
    // result told over the battle screen).
    bool shows(const std::string& part) const { return shows(game->stage.get(), part); }
    static bool shows(const rt::DisplayObject* o, const std::string& part) {
        if (auto* l = dynamic_cast<const Label*>(o); l && l->text().find(part) != std::string::npos) return true;
        if (auto* c = dynamic_cast<const rt::DisplayObjectContainer*>(o))
            for (int i = 0; i < c->numChildren(); ++i)
                if (shows(c->getChildAt(i).get(), part)) return true;
        return false;
    }

    std::unique_ptr<peers::StandInServer> server;
};

// ---- the diamond shop ----------------------------------------------------

// Diamonds the operator granted reach the game with the next word from the
// server; the shop lists the server's catalogue, and a good bought is paid
// from the balance on the server and granted in the game. A good the
// balance does not cover is refused before anything is sent.
TEST_F(LocalServerTest, GrantedDiamondsBuyAGoodOfTheServersCatalogue) {
    online();
    EXPECT_EQ(Global::server_data->rgold(), 0) << "a new account starts without diamonds";
    const int32_t id = accountId();
    const peers::ProcessResult granted = server->command({"grant", std::to_string(id), "500"});
    ASSERT_EQ(granted.exitCode, 0) << granted.err;
    EXPECT_EQ(granted.out, "500\n");
    game->frames(40);
    Global::server_data->reload(false);
    ASSERT_TRUE(until([] { return Global::server_data->rgold() == 500; }));

    game->frames(40);
    RShopLogic::getInst().openView();
    ASSERT_TRUE(until([] { return ViewControl::cur_view() == ViewControl::VIEW_DONATE; }));
    game->frame();
    auto shop = std::dynamic_pointer_cast<RShopView>(ViewControl::current());
    ASSERT_TRUE(shop);
    std::vector<std::string> vip;
    for (int i = 0; i < shop->bag_list->length(); ++i) vip.push_back(shop->bag_list->getItem(i)["name"].toString());
    EXPECT_EQ(vip, (std::vector<std::string>{"VIP礼包 ( 30天 ) ", "高级VIP礼包 ( 90天 ) ", "最任性VIP礼包 ( 180天 ) ",
                                             "VIP时间翻倍卡"}));
    EXPECT_EQ(shop->rleft->text(), "剩余: 500 钻 ");

    // 快速战斗x15 (100 diamonds): fifteen quick fights.
    const int32_t quick = ExtGlobal::ex_quick_fight();
    game->frames(40);
    RShopLogic::getInst().buyRProduct(13);
    ASSERT_TRUE(until([] { return Global::server_data->rgold() == 400; }));
    EXPECT_EQ(ExtGlobal::ex_quick_fight(), quick + 15);
    EXPECT_TRUE(toastedPart("快速战斗次数")) << ::testing::PrintToString(toasts());
    game->frame();
    EXPECT_EQ(shop->rleft->text(), "剩余: 400 钻 ");

    // An effect sold for diamonds (the dojo's cool-down reset, 50): the
    // buyer's action runs once the server has charged.
    game->frames(40);
    int bought = 0;
    RShopLogic::getInst().buyDynamic([&bought] { ++bought; }, RShopLogic::FLUSH_TOWER);
    ASSERT_TRUE(until([&bought] { return bought == 1; }));
    EXPECT_EQ(Global::server_data->rgold(), 350);
    EXPECT_NE(accountLine(id).find(" 350 "), std::string::npos) << accountLine(id);

    // 最任性VIP礼包 costs 1500: refused at once, nothing charged.
    game->frames(40);
    RShopLogic::getInst().buyRProduct(103);
    EXPECT_EQ(alertText(), RShopLogic::TEXT_NO_DIAMONDS);
    game->frames(40);
    EXPECT_EQ(Global::server_data->rgold(), 350);
}

// ---- gift codes ------------------------------------------------------------

// A code from the operator's file is granted once to a save: its coins come,
// the same code again is wrong or used, and a diamond code raises the
// balance the server holds.
TEST_F(LocalServerTest, AGiftCodeOfTheOperatorsFileIsGrantedOncePerSave) {
    online();
    {
        std::ofstream codes(server->dataDir() + "/gift_codes.txt", std::ios::app);
        codes << "TWCOINS 101 0 5000\nTWDIAMONDS 100 0 50\n";
    }
    const int32_t coins = Global::gold();
    GiftCode gift;
    gift.getGift("twcoins");
    ASSERT_TRUE(until([this, coins] { return Global::gold() == coins + 5000 && shows("获得"); }));

    game->frames(40);  // the next code may go a second after an answer
    gift.getGift("TWCOINS");
    ASSERT_TRUE(until([] { return toasted(GiftCode::TEXT_FAILED); }));
    EXPECT_EQ(alertText(), GiftCode::TEXT_GO_PAGE);
    EXPECT_EQ(Global::gold(), coins + 5000);
    AlertView::cancel();

    game->frames(160);  // five seconds after the last code sent
    gift.getGift("TWDIAMONDS");
    ASSERT_TRUE(until([] { return toasted("钻石兑换成功 "); }));
    ASSERT_TRUE(until([] { return Global::server_data->rgold() == 50; }));
}

// ---- the hill ----------------------------------------------------------------

// Two save slots of one machine are two players: the first takes the one
// place of a seat, the second (stronger) challenges it, fights the first's
// snapshot as the server kept it, wins and takes the seat; back in the first
// slot the hill says who took it.
TEST_F(LocalServerTest, TwoSlotsOfOneMachineMeetOnTheHill) {
    online();
    PvpHillLogc& hill = *PvpHillLogc::inst;
    hill.openView();
    ASSERT_TRUE(until([] { return ViewControl::cur_view() == ViewControl::VIEW_PVP_HILL; }));
    // The server's seats; 新手擂台 has one place.
    int arena = -1;
    for (size_t i = 0; i < hill.hill_list.length(); ++i)
        if (hill.hill_list[i]["name"].toString() == "新手擂台") arena = static_cast<int>(i);
    ASSERT_GE(arena, 0) << rt::json::stringify(hill.hill_list);
    EXPECT_EQ(hill.getCurHillName(), PvpHillLogc::TEXT_FREE);
    game->frames(40);
    hill.fightSwitch(hill.hill_list[arena]);
    ASSERT_TRUE(until([&] { return hill.cur_pos == arena + 1; }));
    EXPECT_TRUE(toasted(PvpHillLogc::TEXT_TAKEN_FREE));
    EXPECT_EQ(hill.getCurHillName(), "新手擂台x1.5");

    // Slot 2: a new player, trained to beat a new one within the seat's range.
    restartToSlots();
    enter(2, "小红");
    Global::player->lvl(30);
    Global::player->save();
    online();
    PvpHillLogc& hill2 = *PvpHillLogc::inst;
    hill2.openView();
    ASSERT_TRUE(until([] { return ViewControl::cur_view() == ViewControl::VIEW_PVP_HILL; }));
    game->frames(40);
    hill2.fightSwitch(hill2.hill_list[arena]);
    ASSERT_TRUE(until([] { return Advanture::cur_type() == 3; })) << ::testing::PrintToString(toasts());
    // The best of three against 阿宝's copy, to its end and the report.
    bool won = false;
    for (int i = 0; i < 12000 && Advanture::cur_type() == 3; ++i) {
        game->frame();
        won = won || shows("恭喜,你挑战【阿宝】,获胜");
    }
    ASSERT_NE(Advanture::cur_type(), 3) << "the series ended";
    EXPECT_TRUE(won);
    ASSERT_TRUE(until([&] { return hill2.cur_pos == arena + 1 && shows(PvpHillLogc::TEXT_TAKEN); }));

    // Slot 1 again: its seat is gone, and the hill says to whom.
    restartToSlots();
    enter(1);
    online();
    PvpHillLogc::inst->openView();
    ASSERT_TRUE(until([] { return ViewControl::cur_view() == ViewControl::VIEW_PVP_HILL; }));
    EXPECT_EQ(PvpHillLogc::inst->cur_pos, 0);
    EXPECT_TRUE(shows("你被小红击败了"));
}

// ---- the cloud backup --------------------------------------------------------

// The first login with a new name makes the account; a slot backed up is
// listed and comes back over the slot; another account sees none of it, and
// a wrong password is refused.
TEST_F(LocalServerTest, TheCloudBackupKeepsASlotForItsAccountAlone) {
    game->frames(50);  // past the 1.5 s guard of network actions
    ASSERT_TRUE(BkDb::getInst().loginZqv("tarnwick", "pw-1"));
    ASSERT_TRUE(until([] { return BkDbScreens::listUi() && BkDbScreens::listUi()->isPopup(); }))
        << ::testing::PrintToString(toasts());
    EXPECT_TRUE(toasted("登陆《Tarnwick》成功"));
    EXPECT_EQ(BkDbScreens::listUi()->n1->text(), "---") << "a new account holds no backup";

    ASSERT_TRUE(BkDb::getInst().doSaveDb(1));
    ASSERT_TRUE(until([] { return toasted("存档备份成功"); })) << ::testing::PrintToString(toasts());
    game->frames(50);
    BkDb::getInst().loadList();
    ASSERT_TRUE(until([] { return BkDbScreens::listUi()->n1->text() != "---"; }));

    // The restore over slot 1: the backup's file replaces the slot's.
    game->frames(50);
    ASSERT_TRUE(BkDb::getInst().doloadDb(0));
    ASSERT_TRUE(AlertView::confirm());
    ASSERT_TRUE(until([] { return toasted("存档读取覆盖成功"); })) << ::testing::PrintToString(toasts());
    EXPECT_TRUE(fs::exists(FileDbHelp::inst->pathOf("1", 1)));

    // Another account: its own, empty list.
    BkDb::resetAll();
    BkDbScreens::install();
    game->frames(50);
    ASSERT_TRUE(BkDb::getInst().loginZqv("other", "pw-2"));
    EXPECT_TRUE(until([] { return BkDb::getInst().loggedIn() && BkDbScreens::listUi()->n1->text() == "---"; }))
        << "another account's backup is not listed";

    // The first name with another password.
    BkDb::resetAll();
    BkDbScreens::install();
    game->frames(50);
    ASSERT_TRUE(BkDb::getInst().loginZqv("tarnwick", "wrong"));
    ASSERT_TRUE(until([] { return toastedPart("登陆失败#"); })) << ::testing::PrintToString(toasts());
    EXPECT_FALSE(BkDb::getInst().loggedIn());
    EXPECT_FALSE(SUIHelp::locked());
}

}  // namespace
