// The settings screen over the whole game in-process: its opening from the
// home screen, the twenty options written to the slot's settings and read
// back after a restart, the options locked by rebirths and the dojo, the
// quality list by rebirths, the slot's name brought in line, the tabs, the
// anti-downgrade list, and the gift-code entry: closed before the first
// rebirth unless the ridden pet bears the access name (a setting), the
// server id shown in it, codes of 2 to 32 characters sent to the fake game
// server, typed text kept as text.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/ShopScreens.h"

#include "db/CDbExt.h"
#include "db/GameDb.h"
#include "db/XGameDbSysSolid.h"
#include "dragon/core/DgCache.h"
#include "kit/core/components/Box.h"
#include "kit/core/components/Button.h"
#include "kit/core/components/ComboBox.h"
#include "kit/core/components/Label.h"
#include "mod/base/ItemObject.h"
#include "mod/conf/CColor.h"
#include "mod/conf/CItem.h"
#include "mod/conf/PlayerSet.h"
#include "mod/core/ExtGlobal.h"
#include "mod/core/Global.h"
#include "mod/core/SolidGlobal.h"
#include "mod/role/Pet.h"
#include "mod/role/Player.h"
#include "rt/display/Events.h"
#include "rt/display/TextField.h"
#include "rt/platform/NativeApplication.h"
#include "ui/view/frame/AlertView.h"
#include "ui/view/frame/BasicView.h"
#include "ui/view/frame/SettingView.h"

using namespace tw;

namespace {

class SettingViewTest : public test::ShopScreensTest {
protected:
    std::shared_ptr<SettingView> settings() { return open<SettingView>(ViewControl::VIEW_SETTING); }
    // Leaves the screen (home), which writes the options.
    void leave() {
        ViewControl::switchView(ViewControl::VIEW_BASIC);
        game->frame();
    }
    void setAge(int32_t age) {
        Global::player->age(age);
        Global::player->save();
    }
    // The game again from the slot screen, into slot 1.
    void restart() {
        reenterSlot();
        game->frame();
    }
    static std::string names(size_t n) {
        std::string out;
        for (size_t i = 0; i < n; ++i) out += (i ? "," : "") + std::string(CColor::NAME7[i]);
        return out;
    }
};

TEST_F(SettingViewTest, TheHomeImageOpensTheEquipmentTab) {
    auto home = std::dynamic_pointer_cast<BasicView>(ViewControl::view(ViewControl::VIEW_BASIC));
    ASSERT_TRUE(home);
    tap(home->setting);
    ASSERT_EQ(ViewControl::cur_view(), ViewControl::VIEW_SETTING);
    EXPECT_FALSE(toasted("该功能暂未开放"));
    auto v = std::dynamic_pointer_cast<SettingView>(ViewControl::current());
    ASSERT_TRUE(v);
    EXPECT_EQ(v->ver->text(), "版本: " + PlayerSet::VERSTRING);
    EXPECT_TRUE(v->geqp->visible());
    EXPECT_FALSE(v->gpet->visible());
    EXPECT_FALSE(v->gother->visible());
    EXPECT_TRUE(v->beqp->labelBold().toBoolean()) << "the first tab is marked from the start";
    EXPECT_EQ(v->sell_pet->labels(), names(6));
    EXPECT_EQ(v->sell_egg->labels(), names(6));
    EXPECT_EQ(v->sell_eqp1->labels(), names(6));
    // The tabs: the pressed one bold, "其他" leaves both others plain.
    tap(v->bpet);
    EXPECT_TRUE(v->gpet->visible());
    EXPECT_FALSE(v->geqp->visible());
    EXPECT_TRUE(v->bpet->labelBold().toBoolean());
    EXPECT_FALSE(v->beqp->labelBold().toBoolean());
    tap(v->bother);
    EXPECT_TRUE(v->gother->visible());
    EXPECT_FALSE(v->gpet->visible());
    EXPECT_FALSE(v->bpet->labelBold().toBoolean());
    EXPECT_FALSE(v->beqp->labelBold().toBoolean());
    tap(v->beqp);
    EXPECT_TRUE(v->geqp->visible());
    EXPECT_FALSE(v->gother->visible());
    EXPECT_TRUE(v->beqp->labelBold().toBoolean());
    // The close button leaves (home).
    tap(v->btnClose);
    EXPECT_EQ(ViewControl::cur_view(), ViewControl::VIEW_BASIC);
}

// Each option: set on the screen, the PlayerSet value and the stored key
// after leaving, and the screen again after a restart.
TEST_F(SettingViewTest, EveryOptionIsStoredUnderItsKeyAndReadBackAfterARestart) {
    setAge(200);
    Global::solid_global->tower_neck_lvl(1);
    struct Row {
        const char* key;
        std::function<void(SettingView&)> set;
        std::function<rt::Value()> model;
        rt::Value stored;
        std::function<bool(SettingView&)> shows;
    };
    const auto box = [](std::shared_ptr<CheckBox> SettingView::*c) {
        return [c](SettingView& v) { ((v.*c))->setSelected(!((v.*c))->selected()); };
    };
    // Every stored value differs from a new save's.
    const std::vector<Row> rows = {
        {"AUTO_HP_IDX", [](SettingView& v) { v.auto_hp->setSelectedIndex(4); },
         [] { return rt::Value(PlayerSet::AUTO_HP_IDX.ref()); }, rt::Value(4),
         [](SettingView& v) { return v.auto_hp->selectedIndex() == 4; }},
        {"AUTO_SELL_EQP1", [](SettingView& v) { v.sell_eqp1->setSelectedIndex(3); },
         [] { return rt::Value(PlayerSet::AUTO_SELL_EQP1.ref()); }, rt::Value(3),
         [](SettingView& v) { return v.sell_eqp1->selectedIndex() == 3; }},
        {"AUTO_SELL_EQP2", [](SettingView& v) { v.sell_eqp2->setSelectedIndex(7); },
         [] { return rt::Value(PlayerSet::AUTO_SELL_EQP2.ref()); }, rt::Value(7),
         [](SettingView& v) { return v.sell_eqp2->selectedIndex() == 7; }},
        {"AUTO_SELL_EQP3", box(&SettingView::sell_eqp3), [] { return rt::Value(PlayerSet::AUTO_NOTSELL_EQP_SKILL.ref()); },
         rt::Value(true), [](SettingView& v) { return v.sell_eqp3->selected(); }},
        {"AUTO_SELL_EQP4", box(&SettingView::sell_eqp4), [] { return rt::Value(PlayerSet::AUTO_NOTSELL_EQP_SKILL2.ref()); },
         rt::Value(true), [](SettingView& v) { return v.sell_eqp4->selected(); }},
        {"AUTO_SELL_EQP5", box(&SettingView::sell_eqp5), [] { return rt::Value(PlayerSet::AUTO_NOTSELL_EQP_SKILL3.ref()); },
         rt::Value(true), [](SettingView& v) { return v.sell_eqp5->selected(); }},
        {"AUTO_SELL_EQP6", box(&SettingView::sell_eqp6), [] { return rt::Value(PlayerSet::AUTO_NOTSELL_EQP_SKILL4.ref()); },
         rt::Value(true), [](SettingView& v) { return v.sell_eqp6->selected(); }},
        {"EQP_FORGE_ITEM", box(&SettingView::eqp_forge), [] { return rt::Value(PlayerSet::EQP_FORGE_ITEM.ref()); },
         rt::Value(true), [](SettingView& v) { return v.eqp_forge->selected(); }},
        {"SELL_EQP_2", box(&SettingView::selleqp), [] { return rt::Value(PlayerSet::SELL_EQP_2.ref()); },
         rt::Value(false), [](SettingView& v) { return !v.selleqp->selected(); }},
        {"AUTO_SELL_PET", [](SettingView& v) { v.sell_pet->setSelectedIndex(2); },
         [] { return rt::Value(PlayerSet::AUTO_SELL_PET.ref()); }, rt::Value(2),
         [](SettingView& v) { return v.sell_pet->selectedIndex() == 2; }},
        {"AUTO_SELL_EGG", [](SettingView& v) { v.sell_egg->setSelectedIndex(5); },
         [] { return rt::Value(PlayerSet::AUTO_SELL_EGG.ref()); }, rt::Value(5),
         [](SettingView& v) { return v.sell_egg->selectedIndex() == 5; }},
        {"AUTO_RENAME_PET4", box(&SettingView::rename4), [] { return rt::Value(PlayerSet::AUTO_RENAME_PET4.ref()); },
         rt::Value(false), [](SettingView& v) { return !v.rename4->selected(); }},
        {"AUTO_RENAME_PET5", box(&SettingView::rename5), [] { return rt::Value(PlayerSet::AUTO_RENAME_PET5.ref()); },
         rt::Value(false), [](SettingView& v) { return !v.rename5->selected(); }},
        {"SELL_PET_2", box(&SettingView::sellpet), [] { return rt::Value(PlayerSet::SELL_PET_2.ref()); },
         rt::Value(false), [](SettingView& v) { return !v.sellpet->selected(); }},
        {"SHOW_PET_EGG", box(&SettingView::petegg), [] { return rt::Value(PlayerSet::SHOW_PET_EGG.ref()); },
         rt::Value(false), [](SettingView& v) { return !v.petegg->selected(); }},
        {"SELL_X4_PET", box(&SettingView::sell_pet_x4), [] { return rt::Value(PlayerSet::SELL_X4_PET()); },
         rt::Value(true), [](SettingView& v) { return v.sell_pet_x4->selected(); }},
        {"SORTPET", box(&SettingView::sortPet), [] { return rt::Value(PlayerSet::AUTO_SORT_PET.ref()); },
         rt::Value(true), [](SettingView& v) { return v.sortPet->selected(); }},
        {"POP_GOLD", box(&SettingView::pop_gold), [] { return rt::Value(PlayerSet::POP_GOLD.ref()); },
         rt::Value(false), [](SettingView& v) { return !v.pop_gold->selected(); }},
        {"HIDE_OFFLINE_LOG", box(&SettingView::show_offline_log),
         [] { return rt::Value(PlayerSet::HIDE_OFFLINE_LOG.ref()); }, rt::Value(true),
         [](SettingView& v) { return v.show_offline_log->selected(); }},
        {"OFF_SCALE", [](SettingView& v) { v.offX->setSelectedIndex(5); },
         [] { return rt::Value(PlayerSet::OFF_SCALE.ref().v()); }, rt::Value(5),
         [](SettingView& v) { return v.offX->selectedIndex() == 5; }},
    };
    ASSERT_EQ(rows.size(), 20u);
    auto v = settings();
    ASSERT_TRUE(v);
    for (const Row& r : rows) r.set(*v);
    leave();
    for (const Row& r : rows) {
        EXPECT_TRUE(r.model().looseEquals(r.stored)) << r.key << " " << r.model().toString();
        EXPECT_TRUE(DgCache::getData(r.key).looseEquals(r.stored)) << r.key << " " << DgCache::getData(r.key).toString();
    }
    EXPECT_DOUBLE_EQ(PlayerSet::AUTO_HP_VALUE.ref(), 0.8);
    restart();
    v = settings();
    ASSERT_TRUE(v);
    for (const Row& r : rows) {
        EXPECT_TRUE(r.shows(*v)) << r.key;
        EXPECT_TRUE(r.model().looseEquals(r.stored)) << r.key << " after the restart";
    }
}

// The game ending while the screen is shown keeps what it shows, as leaving
// it by its close button does, whatever ends it: the application's exit
// (the end of a scripted run, the exit key's 确定), the system's close (the
// window's close button, a close from outside, TERM), the exit key pressed
// over the screen and its question confirmed. (Each read 灰色 again after
// the restart.)
TEST_F(SettingViewTest, EveryWayOutKeepsWhatTheOpenScreenShows) {
    struct Way {
        const char* what;
        std::function<void()> end;
    };
    const std::vector<Way> ways = {
        {"the application's exit", [] { rt::NativeApplication::nativeApplication()->exit(0); }},
        {"the system's close", [] { EXPECT_TRUE(rt::NativeApplication::nativeApplication()->requestExitFromSystem()); }},
        {"the exit key and 确定", [] {
             rt::NativeApplication::nativeApplication()->dispatchEvent(rt::KeyboardEvent::make(
                 rt::KeyboardEvent::KEY_DOWN, Global::KEY_BACK, 0, false, false, false));
             ASSERT_EQ(alertText(), Global::TEXT_EXIT);
             AlertView::confirm();
             EXPECT_TRUE(rt::NativeApplication::nativeApplication()->exitRequested());
         }},
    };
    // 绿色, 蓝色, 紫色: a new value for each way.
    int32_t quality = 1;
    for (const Way& way : ways) {
        SCOPED_TRACE(way.what);
        auto v = settings();
        ASSERT_TRUE(v);
        ASSERT_NE(v->sell_eqp1->selectedIndex(), quality);
        v->sell_eqp1->setSelectedIndex(quality);
        v->auto_hp->setSelectedIndex(quality);
        v->pop_gold->setSelected(quality % 2 == 0);
        game->frame();
        way.end();
        restart();
        v = settings();
        ASSERT_TRUE(v);
        EXPECT_EQ(v->sell_eqp1->selectedIndex(), quality);
        EXPECT_EQ(v->sell_eqp1->selectedLabel().toString(), std::string(CColor::NAME[static_cast<size_t>(quality)]));
        EXPECT_EQ(v->auto_hp->selectedIndex(), quality);
        EXPECT_EQ(v->pop_gold->selected(), quality % 2 == 0);
        EXPECT_EQ(PlayerSet::AUTO_SELL_EQP1.ref(), quality);
        leave();
        ++quality;
    }
}

TEST_F(SettingViewTest, LeavingUnchangedRewritesAllTwentyKeys) {
    const std::vector<const char*> keys = {
        "POP_GOLD",         "AUTO_SELL_PET",    "AUTO_SELL_EGG", "AUTO_SELL_EQP1",   "AUTO_SELL_EQP2",
        "AUTO_SELL_EQP3",   "AUTO_SELL_EQP4",   "AUTO_SELL_EQP5", "AUTO_SELL_EQP6",  "HIDE_OFFLINE_LOG",
        "AUTO_RENAME_PET4", "AUTO_RENAME_PET5", "SHOW_PET_EGG",  "SELL_EQP_2",       "SELL_PET_2",
        "AUTO_HP_IDX",      "EQP_FORGE_ITEM",   "SELL_X4_PET",   "SORTPET",          "OFF_SCALE"};
    for (const char* k : keys) DgCache::setData(k, rt::Value());
    settings();
    leave();
    for (const char* k : keys) EXPECT_FALSE(DgCache::getData(k).isNullish()) << k;
    EXPECT_EQ(DgCache::getData("AUTO_HP_IDX").toInt32(), 2);
    EXPECT_EQ(DgCache::getData("POP_GOLD").toBoolean(), true);
    EXPECT_EQ(DgCache::getData("OFF_SCALE").toInt32(), 0);
}

TEST_F(SettingViewTest, OptionsLockedByRebirthsAndTheDojo) {
    struct Case {
        int32_t age, neck;
        bool eqp6Locked, eqp5Shown, eqp5Locked, x4Shown, eqp4Locked;
    };
    for (const Case& c : {Case{24, 0, true, false, true, false, true}, Case{25, 1, false, false, true, false, false},
                          Case{79, 0, false, false, true, false, true}, Case{80, 0, false, false, true, true, true},
                          Case{200, 1, false, true, false, true, false}}) {
        SCOPED_TRACE(c.age);
        setAge(c.age);
        Global::solid_global->tower_neck_lvl(c.neck);
        auto v = settings();
        ASSERT_TRUE(v);
        EXPECT_EQ(v->sell_eqp6->disabled(), c.eqp6Locked);
        EXPECT_EQ(v->sell_eqp6->label(), c.eqp6Locked ? SettingView::LOCK_EQP6 : "保留高级滋润.光精灵装备");
        EXPECT_EQ(v->sell_eqp5->visible(), c.eqp5Shown);
        EXPECT_EQ(v->sell_eqp5->label(), c.eqp5Locked ? SettingView::LOCK_EQP5 : "保留特殊装备");
        EXPECT_EQ(v->sell_pet_x4->visible(), c.x4Shown);
        EXPECT_EQ(v->sell_pet_x4->label(), c.x4Shown ? "出售未改名" : SettingView::LOCK_X4);
        EXPECT_EQ(v->sell_eqp4->disabled(), c.eqp4Locked);
        EXPECT_EQ(v->sell_eqp4->label(), c.eqp4Locked ? SettingView::LOCK_EQP4 : "保留所有兽环");
        // Below 80 the stored x4 option is false whatever the box shows.
        v->sell_pet_x4->setSelected(true);
        leave();
        EXPECT_EQ(PlayerSet::SELL_X4_PET(), c.age >= 80);
        EXPECT_EQ(DgCache::getData("SELL_X4_PET").toBoolean(), c.age >= 80);
    }
}

TEST_F(SettingViewTest, TheQualityListFollowsTheRebirthsOfEachSave) {
    setAge(100);
    EXPECT_EQ(settings()->sell_eqp1->labels(), names(6));
    leave();
    setAge(101);
    EXPECT_EQ(settings()->sell_eqp1->labels(), names(6)) << "decided when first shown for the save";
    leave();
    restart();
    EXPECT_EQ(settings()->sell_eqp1->labels(), names(7));
}

TEST_F(SettingViewTest, LeavingBringsTheSlotsNameInLineWithThePlayer) {
    EXPECT_EQ(DgCache::getUid(DgCache::using_index).toString(), "阿宝");
    Global::player->nickname = "小红";
    settings();
    leave();
    EXPECT_EQ(DgCache::getUid(DgCache::using_index).toString(), "小红");
}

TEST_F(SettingViewTest, TheAntiDowngradeOptionListsItsItems) {
    auto v = settings();
    ASSERT_TRUE(v);
    const bool before = PlayerSet::EQP_FORGE_ITEM;
    tap(v->eqp_forge);
    std::string text;
    for (const ItemObject* item : {CItem::ITEM_EQP_FORGE1, CItem::ITEM_EQP_FORGE2, CItem::ITEM_EQP_FORGE3})
        text += (text.empty() ? "" : "\n") + CItem::getName(item) + ": " +
                CItem::getDesByType(CItem::TYPE_ITEM_NORMAL, item);
    EXPECT_TRUE(shell2::GameRun::onStage(game->stage.get(), text)) << text;
    EXPECT_EQ(PlayerSet::EQP_FORGE_ITEM.ref(), before) << "stored only when the screen is left";
    leave();
    EXPECT_EQ(PlayerSet::EQP_FORGE_ITEM.ref(), !before);
}

TEST_F(SettingViewTest, TheGiftEntryOpensAfterARebirthOrForTheRiddenPetsAccessName) {
    ASSERT_FALSE(PlayerSet::ENABLE_GIFT) << "start-up closes it";
    // The access name keeps its original value, as a setting.
    const std::string access = GameSettings::get("gift_unlock_name");
    EXPECT_EQ(access, "40637215");
    auto v = settings();
    ASSERT_TRUE(v);
    EXPECT_FALSE(v->giftcode->editable());
    EXPECT_FALSE(v->usecode->visible());
    // A ridden pet of another name opens nothing; one bearing the name does.
    auto pet = std::make_shared<Pet>(51, 1);
    pet->nickname = "4063721";
    Global::player->ride_pet = pet;
    leave();
    v = settings();
    EXPECT_FALSE(v->giftcode->editable());
    pet->nickname = access;
    leave();
    v = settings();
    EXPECT_TRUE(v->giftcode->editable());
    EXPECT_TRUE(v->usecode->visible());
    // The name is the setting's: another value, another name.
    restart();
    GameSettings::set("gift_unlock_name", "mount1");
    pet = std::make_shared<Pet>(51, 1);
    pet->nickname = access;
    Global::player->ride_pet = pet;
    v = settings();
    EXPECT_FALSE(v->giftcode->editable());
    pet->nickname = "mount1";
    leave();
    EXPECT_TRUE(settings()->giftcode->editable());
    // An empty setting opens it for no name.
    restart();
    GameSettings::set("gift_unlock_name", "");
    pet = std::make_shared<Pet>(51, 1);
    pet->nickname = "";
    Global::player->ride_pet = pet;
    EXPECT_FALSE(settings()->giftcode->editable());
    // A player past the first rebirth has it from the first showing.
    leave();
    setAge(1);
    restart();
    v = settings();
    EXPECT_TRUE(v->giftcode->editable());
    EXPECT_TRUE(v->usecode->visible());
}

TEST_F(SettingViewTest, TheFieldShowsTheServerIdAsText) {
    auto v = settings();
    ASSERT_TRUE(v);
    EXPECT_EQ(v->giftcode->text(), "") << "no id before the server gave one";
    leave();
    GameDb::sys->updateObj(CDbExt::SYS_NID, rt::Value(12345));
    v = settings();
    EXPECT_EQ(v->giftcode->text(), "12345");
}

// Before the first rebirth the closed entry shows only the server id: with
// none yet it used to be an empty white box without a label or a button.
// It stands, with its panel, once there is an id to show or it is open.
TEST_F(SettingViewTest, TheClosedEntryShowsNoEmptyBox) {
    auto panelOf = [](SettingView& v) { return v.getChildByName(SettingView::GIFT_PANEL); };
    auto v = settings();
    ASSERT_TRUE(v);
    ASSERT_TRUE(panelOf(*v));
    EXPECT_FALSE(v->giftcode->editable());
    EXPECT_FALSE(v->giftcode->visible()) << "no id, no typing: nothing to show";
    EXPECT_FALSE(panelOf(*v)->visible());
    EXPECT_FALSE(v->usecode->visible());
    leave();
    GameDb::sys->updateObj(CDbExt::SYS_NID, rt::Value(12345));
    v = settings();
    EXPECT_TRUE(v->giftcode->visible());
    EXPECT_TRUE(panelOf(*v)->visible());
    EXPECT_EQ(v->giftcode->text(), "12345");
    EXPECT_FALSE(v->usecode->visible());
    // Open after a rebirth, the entry stands with its button.
    leave();
    setAge(1);
    restart();
    v = settings();
    EXPECT_TRUE(v->giftcode->visible());
    EXPECT_TRUE(panelOf(*v)->visible());
    EXPECT_TRUE(v->usecode->visible());
}

TEST_F(SettingViewTest, CodesOfTwoToThirtyTwoCharactersGoToTheServer) {
    if (!startServer(R"({"303":[{"body":{"state":1,"type":19994,"subtype":0,"val":1}},)"
                     R"({"body":{"state":1,"type":19994,"subtype":0,"val":1}}]})"))
        GTEST_SKIP() << "python3 is needed for the fake game server";
    setAge(1);
    restart();
    // The restart started a new game: point it at the server again.
    ASSERT_TRUE(startServer(R"({"303":[{"body":{"state":1,"type":19994,"subtype":0,"val":1}},)"
                            R"({"body":{"state":1,"type":19994,"subtype":0,"val":1}}]})"));
    auto v = settings();
    ASSERT_TRUE(v);
    ASSERT_TRUE(v->usecode->visible());
    const std::string code32 = "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345";
    ASSERT_EQ(code32.size(), 32u);
    struct Case {
        std::string typed;
        bool sent;
        std::string code;
    };
    for (const Case& c : {Case{"", false, ""}, Case{"a", false, ""}, Case{code32 + "6", false, ""},
                          Case{"码", false, ""}, Case{"ab", true, "ab"}, Case{code32, true, code32.substr(0, 30)}}) {
        SCOPED_TRACE(c.typed);
        v->giftcode->setText(c.typed);
        const int32_t quick = ExtGlobal::ex_quick_fight();
        tap(v->usecode);
        if (!c.sent) {
            EXPECT_EQ(lastToast(), SettingView::TEXT_BAD_INPUT);
            EXPECT_EQ(v->giftcode->text(), c.typed) << "the text stays";
            continue;
        }
        EXPECT_EQ(v->giftcode->text(), "") << "emptied once sent";
        ASSERT_TRUE(runUntil([quick] { return ExtGlobal::ex_quick_fight() == quick + 1; }));
        EXPECT_EQ(request(303)["code"].toString(), c.code);
        // The next code after the gift code's own pause.
        game->frames(6 * Config::GAME_FPS);
    }
}

TEST_F(SettingViewTest, TypedTextIsTextNotMarkup) {
    setAge(1);
    restart();
    auto v = settings();
    ASSERT_TRUE(v);
    v->giftcode->setText("");
    tap(v->giftcode);
    ASSERT_EQ(game->stage->focus(), v->giftcode->textField());
    game->stage->textInput("<b>x</b>&amp;");
    EXPECT_EQ(v->giftcode->text(), "<b>x</b>&amp;");
    EXPECT_EQ(v->giftcode->textField()->ownText().value_or(""), "<b>x</b>&amp;");
    EXPECT_FALSE(v->giftcode->isHtml());
}

TEST_F(SettingViewTest, GalleryPictureOfTheSettingsScreen) {
    setAge(1);
    restart();
    GameDb::sys->updateObj(CDbExt::SYS_NID, rt::Value(10086));
    auto v = settings();
    ASSERT_TRUE(v);
    game->frames(2);
    shotAlone(*v, 0, 0, "SettingView.png");
}

// Before the first rebirth and any word from the server: no gift-code entry.
TEST_F(SettingViewTest, GalleryPictureBeforeTheFirstRebirth) {
    auto v = settings();
    ASSERT_TRUE(v);
    game->frames(2);
    shotAlone(*v, 0, 0, "SettingView-first.png");
}

}  // namespace
