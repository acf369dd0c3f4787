// The home screen over the whole game in-process: what the first show after
// entering a slot reflects, the coin label's grouping, the hint marks, the
// help menu's confirmation and its temporary screens, and areas that are not
// in this build.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <iterator>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "PeerPump.h"
#include "ScreenTest.h"

#include "mod/advanture/Advanture.h"
#include "mod/core/GameNet.h"
#include "mod/core/GameSettings.h"
#include "mod/core/Global.h"
#include "mod/gift/GiftCode.h"
#include "mod/core/GlobalGold.h"
#include "mod/player/Bag.h"
#include "mod/role/Player.h"
#include "rt/core/Uncaught.h"
#include "rt/net/URLLoader.h"
#include "ui/view/frame/AlertView.h"
#include "ui/view/frame/BasicView.h"
#include "ui/view/frame/LoginView.h"
#include "ui/view/frame/SettingView.h"
#include "mod/conf/PlayerSet.h"
#include "ui/view/frame/PopBkListView.h"
#include "mod/advanture/tower/TowerAdvanture.h"
#include "mod/player/PetsBag.h"
#include "ui/view/character/SkillDesView.h"
#include "ui/view/frame/ViewControl.h"
#include "utl/StageClickUtl.h"
#include "game/ui/AlertUI.h"
#include "kit/core/components/Image.h"
#include "rt/display/TextField.h"

using namespace tw;

namespace {

// The home screen of a new save, without the generated asset files. The
// save opens with the guide's dialogue, which takes the taps beside it until
// it is read (settled).
class BasicViewTest : public test::ScreenTest {
protected:
    void SetUp() override {
        startAtHome();
        if (HasFatalFailure()) return;
        ASSERT_EQ(ViewControl::cur_view(), ViewControl::VIEW_BASIC);
    }
};

TEST(BasicViewFormat, GoldIsGroupedByFourDigits) {
    struct Row {
        int32_t v;
        const char* text;
    };
    for (const Row& r : {Row{0, "0"}, Row{1234, "1234"}, Row{12345, "1,2345"}, Row{123456789, "1,2345,6789"},
                         Row{2147483647, "21,4748,3647"}, Row{-50000, "-5,0000"}})
        EXPECT_EQ(BasicView::formatGold(r.v), r.text) << r.v;
}

TEST_F(BasicViewTest, FirstShowReflectsTheLoadedSlot) {
    game->frame();
    EXPECT_EQ(home->nickname->text(), "阿宝");
    EXPECT_EQ(home->lvl->text(), std::to_string(Global::player->lvl()));
    EXPECT_EQ(home->combat->text(), std::to_string(Global::player->combat()));
    EXPECT_EQ(home->gold->text(), BasicView::formatGold(GlobalGold::gold()) + "G");
    EXPECT_EQ(home->bag_num->text(), Bag::count_string());
    EXPECT_EQ(home->pets_num->text(), PetsBag::count_string());
    // The dojo's floor follows the dojo tower.
    EXPECT_EQ(home->tower->label(), " 百人道场【" + std::to_string(TowerAdvanture::cur_level()) + " 层】 ");
    TowerAdvanture::set_cur_level(7, false);
    EXPECT_EQ(home->tower->label(), " 百人道场【7 层】 ");
}

TEST_F(BasicViewTest, CoinChangesWithinAFrameGiveOneUpdate) {
    game->frame();
    std::string before = home->gold->text();
    GlobalGold::gold(123456789);
    GlobalGold::gold(5);
    EXPECT_EQ(home->gold->text(), before) << "nothing before the render";
    game->frame();
    // The render service keeps the first deferred call of the frame.
    EXPECT_EQ(home->gold->text(), "1,2345,6789G");
    GlobalGold::gold(0);
    game->frame();
    EXPECT_EQ(home->gold->text(), "0G");
}

TEST_F(BasicViewTest, MapHintFollowsTheRunningModeEvery100Frames) {
    game->frame();
    EXPECT_EQ(home->tip1->visible(), Advanture::cur_type() == 0);
    Advanture::switchAdvantureByType(0);
    ASSERT_EQ(Advanture::cur_type(), 0);
    game->frames(100);
    EXPECT_TRUE(home->tip1->visible());
    // The dojo's mark: a new save has its reset (the count-down's cases are
    // the dojo dialog's tests).
    EXPECT_TRUE(home->tip2->visible());
}

TEST_F(BasicViewTest, HelpAsksBeforeTheForumAndOpensSkillTextsAsATemporaryScreen) {
    rt::setBrowserCommand({"/bin/true"});
    home->_helpCb(rt::Value(1), 1);
    ASSERT_TRUE(AlertView::panel().shown());
    EXPECT_EQ(AlertView::panel().shown()->txt->text(), "确定前往攻略网站?");
    EXPECT_TRUE(AlertView::cancel());
    EXPECT_EQ(ViewControl::cur_view(), ViewControl::VIEW_BASIC);

    home->_helpSkill_b2(rt::Value(1), 2);
    EXPECT_EQ(ViewControl::cur_view(), ViewControl::VIEW_SKILL_DES);
    auto des = std::dynamic_pointer_cast<SkillDesView>(ViewControl::current());
    ASSERT_TRUE(des);
    rt::Event close("select");
    des->onClose(close);
    EXPECT_EQ(ViewControl::cur_view(), ViewControl::VIEW_BASIC);
    EXPECT_TRUE(home->parent()) << "back on the home screen";
}

// Help -> "前往论坛" (or the platform page) -> "确定" on a machine without a
// page opener: a toast, and the game goes on (it used to end the game).
TEST_F(BasicViewTest, APageThatCannotBeOpenedIsAToastNotTheEndOfTheGame) {
    std::vector<std::string> recorded;
    rt::setHandledErrorSink([&recorded](const std::string& line) { recorded.push_back(line); });
    rt::setBrowserCommand({dir.file("no-such-opener")});
    for (int entry : {1, 4}) {
        SCOPED_TRACE(entry);
        home->_helpCb(rt::Value(1), entry);
        ASSERT_TRUE(AlertView::panel().shown());
        // The alert's own "确定", as the player presses it.
        AlertView::panel().shown()->btnYes->dispatchEvent(std::make_shared<rt::Event>("click", true));
        game->frame();
        EXPECT_EQ(shell2::GameRun::toasts().back(), "无法打开网页");
        EXPECT_EQ(ViewControl::cur_view(), ViewControl::VIEW_BASIC);
        EXPECT_TRUE(home->stage()) << "the game goes on";
    }
    ASSERT_EQ(recorded.size(), 2u);
    EXPECT_EQ(recorded[0].rfind("opening a web page IOError: ", 0), 0u) << recorded[0];
    // The cloud backup's registration page opens the same way.
    auto login = Component::create<PopbkLoginView>();
    login->btnZqvr->dispatchEvent("select");
    EXPECT_EQ(shell2::GameRun::toasts().back(), "无法打开网页");
    rt::setBrowserCommand({});
    rt::setHandledErrorSink(nullptr);
}

// Every page the game sends a player to: the cloud backup's registration
// ("注册" on its login), where gift codes come from ("前往获取礼品码?" after a
// refused code), the forum and the platform page (the help menu's "前往论坛"
// and "taptap", confirmed), the chat group ("玩家群" on the settings screen)
// and the update page (a client the server no longer takes). Each is a
// setting whose built-in address is a page of the local web API (the
// address the game's web API setting names); a settings.conf in the data
// folder points them anywhere, and the address reaches the page opener as
// one argument of its own, whatever it holds: no shell reads it. The forum,
// the platform, the chat group and the update page used to name hosts
// that cannot exist.
TEST_F(BasicViewTest, EveryPageTheGameOpensIsASettingOnTheLocalWebApi) {
    const std::string opened = dir.file("opened");
    const std::string pwned = dir.file("pwned");
    // The opener writes each argument it was given on a line of its own,
    // then "--".
    rt::setBrowserCommand(
        {"python3", "-c", "import sys; open(sys.argv[1], 'a').write(''.join(a + '\\n' for a in sys.argv[2:]) + '--\\n')",
         opened});
    auto written = [&opened] {
        std::ifstream in(opened, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    };
    // Frames until the opener (a process of its own, which a loaded machine
    // may hold back for seconds) has run n times; real time is the limit,
    // never a count of frames.
    auto openerRan = [&](size_t n) {
        tw::peers::waitFor(
            [&] {
                size_t runs = 0;
                const std::string w = written();
                for (size_t at = w.find("--\n"); at != std::string::npos; at = w.find("--\n", at + 3)) ++runs;
                return runs >= n;
            },
            [&] {
                game->frame();
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            });
    };
    auto confirmAlert = [] {
        ASSERT_TRUE(AlertView::panel().shown());
        AlertView::panel().shown()->btnYes->dispatchEvent(std::make_shared<rt::Event>("click", true));
    };
    struct Page {
        const char* key;
        const char* path;
        std::function<void()> open;
    };
    const Page pages[] = {
        {"bk_register_url", "/register", [] {
             auto login = Component::create<PopbkLoginView>();
             login->btnZqvr->dispatchEvent("select");
         }},
        // A refused code offers the gift-code page; the player says yes.
        {"gift_code_url", "/gift", [&] {
             GiftCode::onGift(rt::Value::object({{"state", rt::Value(0)}}));
             confirmAlert();
         }},
        {"forum_url", "/forum", [&] {
             home->_helpCb(rt::Value(1), 1);
             confirmAlert();
         }},
        {"platform_url", "/platform", [&] {
             home->_helpCb(rt::Value(1), 4);
             confirmAlert();
         }},
        {"chat_group_url", "/chat", [this] {
             home->setting->dispatchEvent("click");
             auto settings = std::dynamic_pointer_cast<SettingView>(ViewControl::current());
             ASSERT_TRUE(settings);
             settings->qq->dispatchEvent(std::make_shared<rt::Event>("click", true));
             ViewControl::switchView(ViewControl::VIEW_BASIC);
         }},
        {"update_url", "/update", [] {
             ASSERT_TRUE(Global::net);
             Global::net->_gotoTaptap();
         }},
    };
    auto openAll = [&] {
        std::filesystem::remove(opened);
        for (size_t i = 0; i < std::size(pages); ++i) {
            SCOPED_TRACE(pages[i].key);
            pages[i].open();
            openerRan(i + 1);
        }
    };
    // The local web API of this user's built-in settings (this test's game
    // has another one set, where nothing answers), for user 1000: the
    // built-in 36543 moved up by 2 x 1000.
    struct AsUser1000 {
        AsUser1000() { GameSettings::setPortUser(1000); }
        ~AsUser1000() { GameSettings::setPortUser(std::nullopt); }
    } asUser1000;
    const std::string api = "http://127.0.0.1:38543";
    ASSERT_NO_FATAL_FAILURE(openAll());
    std::string expected;
    for (const Page& p : pages) expected += api + p.path + "\n--\n";
    EXPECT_EQ(written(), expected);

    // Hostile addresses, one a page.
    const std::string hostile[] = {
        "https://example.org/r?a=1;touch " + pwned + ";b=`touch " + pwned + "`",
        "http://example.org/g?c=$(touch " + pwned + ")&d='x' \"y\" | cat",
        "https://example.org/f?x=1 && touch " + pwned,
        "https://example.org/p#$(touch " + pwned + ")",
        "http://example.org/c?q=|touch " + pwned,
        "https://example.org/u?'; touch " + pwned + "; '",
    };
    static_assert(std::size(hostile) == std::size(pages));
    expected.clear();
    {
        std::ofstream conf(dir.file("settings.conf"));
        for (size_t i = 0; i < std::size(pages); ++i) {
            conf << pages[i].key << "=" << hostile[i] << "\n";
            expected += hostile[i] + "\n--\n";
        }
    }
    // The file is read at start.
    reenterSlot();
    ASSERT_TRUE(home);
    ASSERT_NO_FATAL_FAILURE(openAll());
    EXPECT_EQ(written(), expected);
    EXPECT_FALSE(std::filesystem::exists(pwned)) << "no shell ran the address";
    std::filesystem::remove(dir.file("settings.conf"));
    rt::setBrowserCommand({});
}

// The forum, the platform page and the chat group ("玩家群" on the settings
// and the slot screens) with a page opener that is there but shows nothing
// (xdg-open with no browser behind it exits 3): the toast comes once the
// opener has ended, some frames later, and the game goes on meanwhile. It
// used to do nothing visible.
TEST_F(BasicViewTest, APageOpenerThatShowsNothingIsTheSameToast) {
    std::vector<std::string> recorded;
    rt::setHandledErrorSink([&recorded](const std::string& line) { recorded.push_back(line); });
    rt::setBrowserCommand({"sh", "-c", "exit 3", "sh"});
    auto confirmHelp = [this](int entry) {
        home->_helpCb(rt::Value(1), entry);
        ASSERT_TRUE(AlertView::panel().shown());
        AlertView::panel().shown()->btnYes->dispatchEvent(std::make_shared<rt::Event>("click", true));
    };
    auto toasted = [] {
        for (const auto& t : shell2::GameRun::toasts())
            if (t == "无法打开网页") return true;
        return false;
    };
    const std::pair<const char*, std::function<void()>> entries[] = {
        {"前往论坛", [&] { confirmHelp(1); }},
        {"taptap", [&] { confirmHelp(4); }},
        {"玩家群 on the settings screen", [&] {
             home->setting->dispatchEvent("click");
             auto settings = std::dynamic_pointer_cast<SettingView>(ViewControl::current());
             ASSERT_TRUE(settings);
             settings->qq->dispatchEvent(std::make_shared<rt::Event>("click", true));
         }},
        {"玩家群 on the slot screen", [&] {
             game->relaunch();
             auto slots = std::dynamic_pointer_cast<LoginView>(ViewControl::current());
             ASSERT_TRUE(slots);
             slots->qq->dispatchEvent(std::make_shared<rt::Event>("click", true));
         }},
    };
    ASSERT_FALSE(PlayerSet::ENABLE_QQ().empty());
    for (const auto& [entry, open] : entries) {
        SCOPED_TRACE(entry);
        // Toasts of earlier entries fade first.
        for (int i = 0; i < 300 && toasted(); ++i) game->frame();
        ASSERT_FALSE(toasted());
        recorded.clear();
        open();
        EXPECT_FALSE(toasted()) << "the opener is not waited for";
        // Frames run until the opener (a process of its own) has ended; real
        // time is the limit, never a count of frames.
        EXPECT_TRUE(tw::peers::waitFor(toasted, [&] {
            game->frame();
            if (!toasted()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }));
        ASSERT_EQ(recorded.size(), 1u);
        EXPECT_EQ(recorded[0], "opening a web page IOError: sh exited with status 3");
    }
    rt::setBrowserCommand({});
    rt::setHandledErrorSink(nullptr);
}

TEST_F(BasicViewTest, AnAreaNotInThisBuildSaysSoAndStaysHome) {
    // The first of the home's screens that is not in this build (areas
    // land one by one).
    const std::pair<std::shared_ptr<rt::EventDispatcher>, int> entries[] = {
        {home->setting, ViewControl::VIEW_SETTING}, {home->pet, ViewControl::VIEW_PETS},
        {home->shop, ViewControl::VIEW_SHOP}, {home->map2, ViewControl::VIEW_MAP}};
    std::shared_ptr<rt::EventDispatcher> missing;
    for (const auto& [button, id] : entries)
        if (!missing && ViewControl::registeredClass(id).empty()) missing = button;
    if (!missing) GTEST_SKIP() << "every area of the home screen is in";
    missing->dispatchEvent("click");
    EXPECT_EQ(ViewControl::cur_view(), ViewControl::VIEW_BASIC);
    auto toasts = shell2::GameRun::toasts();
    ASSERT_FALSE(toasts.empty());
    EXPECT_EQ(toasts.back(), "该功能暂未开放");
    // The battle screen is in.
    home->fightBtn->dispatchEvent("click");
    EXPECT_EQ(ViewControl::cur_view(), ViewControl::VIEW_FIGHT);
}

}  // namespace

namespace {

// The captions over the images ("帮助", "设定") do not take the tap: it goes
// to what lies under them.
TEST_F(BasicViewTest, CaptionsOverImagesLetTapsThrough) {
    game->frame();
    int captions = 0;
    for (int i = 0; i < home->numChildren(); ++i) {
        auto l = std::dynamic_pointer_cast<Label>(home->getChildAt(i));
        if (!l || (l->text() != "帮助" && l->text() != "设定")) continue;
        ++captions;
        rt::Point at = l->localToGlobal({l->width() / 2, l->height() / 2});
        auto t = game->stage->hitTarget(at.x, at.y);
        for (rt::DisplayObject* o = t.get(); o; o = o->parent()) EXPECT_NE(o, l.get()) << l->text();
    }
    EXPECT_EQ(captions, 2);
}

}  // namespace

namespace {

// A component's box (its own width and height) in stage coordinates.
rt::Rectangle basicViewStageRect(rt::DisplayObject& o) {
    rt::Point a = o.localToGlobal({0, 0});
    rt::Point b = o.localToGlobal({o.width() / std::abs(o.scaleX()), o.height() / std::abs(o.scaleY())});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

bool basicViewInside(const rt::Rectangle& in, const rt::Rectangle& out) {
    return in.x >= out.x && in.y >= out.y && in.x + in.width <= out.x + out.width &&
           in.y + in.height <= out.y + out.height;
}

// On the game's stage (the banner's room taken: the panel and the log are
// 79 points shorter than drawn in the gallery) the six navigation buttons
// stand inside their panel, each with its icon at its left, and no caption
// runs over its icon or out of its button, the dojo's with a three-digit
// floor included. The log stays above the bottom bar.
TEST_F(BasicViewTest, NavigationButtonsFitTheirPanelBesideTheirIcons) {
    TowerAdvanture::set_cur_level(100, false);
    game->frames(2);
    ASSERT_EQ(home->tower->label(), " 百人道场【100 层】 ");
    rt::Rectangle panel = basicViewStageRect(*home->basic_bg);
    std::vector<std::shared_ptr<Image>> icons;
    for (int i = 0; i < home->numChildren(); ++i)
        if (auto img = std::dynamic_pointer_cast<Image>(home->getChildAt(i)))
            if (img->url().rfind("png.comp.i", 0) == 0 && img->url() != "png.comp.i19") icons.push_back(img);
    for (const auto& b : {home->map2, home->pvp, home->tower, home->mtask, home->shop, home->ads}) {
        SCOPED_TRACE(b->label());
        rt::Rectangle r = basicViewStageRect(*b);
        EXPECT_TRUE(basicViewInside(r, panel)) << "button " << r.y << ".." << r.y + r.height << ", panel " << panel.y
                                               << ".." << panel.y + panel.height;
        int found = 0;
        double iconRight = r.x;
        for (const auto& icon : icons) {
            rt::Rectangle ir = basicViewStageRect(*icon);
            if (!basicViewInside(ir, r)) continue;
            ++found;
            iconRight = ir.x + ir.width;
        }
        EXPECT_EQ(found, 1) << "one icon on the button";
        auto tf = b->btnLabel()->textField();
        rt::Rectangle lr = basicViewStageRect(*tf);
        double textLeft = lr.x + (lr.width - tf->textWidth()) / 2;
        EXPECT_GE(textLeft, iconRight) << "the caption clear of its icon";
        EXPECT_LE(textLeft + tf->textWidth(), r.x + r.width) << "the caption inside its button";
    }
    rt::Rectangle log = basicViewStageRect(*home->basic_log_bg);
    EXPECT_TRUE(basicViewInside(log, panel));
    EXPECT_LE(log.y + log.height, home->bottombar->y());
    EXPECT_GE(log.height, 150) << "room for five lines of the log";
}

}  // namespace

