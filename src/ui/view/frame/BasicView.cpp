/*
 * Runs the home screen: it fits the layout to the display, keeps counts, gold, floor and log
 * current through bindings, and sends taps to the other screens. All the buttons and pictures
 * share onClick, which tells them apart by pointer. Gold and log changes pass through callLater
 * before they reach their labels. The help button opens menus whose entries come back through
 * _helpCb, _helpSkill and _helpSkill_b2 with a number that selects the action.
 */
#include "ui/view/frame/BasicView.h"

#include <algorithm>

#include "dragon/binding/DgStaticSide.h"
#include "kit/core/components/Image.h"
#include "kit/core/components/Label.h"
#include "kit/core/managers/RenderManager.h"
#include "mod/advanture/Advanture.h"
#include "mod/advanture/pvp/PvpHillLogc.h"
#include "mod/advanture/tower/TowerAdvanture.h"
#include "mod/advanture/tower/TowerHelper.h"
#include "mod/conf/PlayerSet.h"
#include "mod/core/GameSettings.h"
#include "mod/core/Global.h"
#include "mod/core/OpenPage.h"
#include "mod/log/Log.h"
#include "mod/log/Pop.h"
#include "mod/player/Bag.h"
#include "mod/player/PetsBag.h"
#include "mod/role/Player.h"
#include "rt/core/Number.h"
#include "rt/core/Str.h"
#include "ui/SUIHelp.h"
#include "ui/view/frame/AlertView.h"
#include "ui/view/frame/NotOpenYet.h"
#include "ui/view/frame/ViewRegistry.h"

namespace tw {

// Looks at direct children only, which is why initialize calls it once for the screen and once
// more for the bottom bar.
static void basicViewPassThroughCaptions(rt::DisplayObjectContainer& box) {
    for (int i = 0; i < box.numChildren(); ++i)
        if (auto l = std::dynamic_pointer_cast<Label>(box.getChildAt(i)))
            if (!l->mouseEnabled()) l->setMouseChildren(false);
}

// A save that did not load has no home screen.
TW_SCREEN_MADE_BY(ViewIds::VIEW_BASIC, BasicView, []() -> std::shared_ptr<rt::DisplayObject> {
    // The constructor runs Global::init, so the flag on the next line is meaningful only after the
    // view has been created; testing it first would read the state from before loading.
    auto v = Component::create<BasicView>();
    return Global::_inited ? v : nullptr;
})

BasicView::BasicView() {
    Global::init();
    PlayerSet::flushSet();
}

void BasicView::initialize() {
    Basic2UI::initialize();
    // The height change is never below -79: -120 becomes -79, while -50 and 30 stay as they are.
    int m = std::max(SUIHelp::higherNum(), -79);
    for (const auto& c : {std::static_pointer_cast<Component>(info), std::static_pointer_cast<Component>(basic_bg),
                          std::static_pointer_cast<Component>(basic_log_bg)})
        c->setHeight(c->height() + m);
    SUIHelp::superBottom(*bottombar, 0);
    // On a shorter display the bar moves up by what the panels lose: at -50 they are 50 lower in
    // height and the bar stands 50 higher. With a positive change the panels grow and the bar
    // stays where superBottom put it.
    if (m < 0) bottombar->setY(bottombar->y() + m);

    // Captions the layout marks as not taking the pointer ("帮助" over its
    // image, the bag counts over theirs): their text must not take the tap
    // either, or a tap on the word misses the image under it.
    basicViewPassThroughCaptions(*this);
    basicViewPassThroughCaptions(*bottombar);
    // The pictures report "click" and the buttons below report "select"; both end in the same
    // handler.
    for (const auto& i : {role, bag, pet, other, help, fightBtn, setting}) on(i, "click", &BasicView::onClick);
    // The bag's and the pets' counts open their bags like their pictures
    // (they stand partly below the pictures).
    bag_num->setMouseEnabled(true);
    on(bag_num, "click", &BasicView::onClick);
    pets_num->setMouseEnabled(true);
    on(pets_num, "click", &BasicView::onClick);
    for (const auto& b : {shop, tower, map2, mtask, ads, pvp}) on(b, "select", &BasicView::onClick);
    // The view is built even when the save did not load, and is dropped by the factory only
    // afterwards, so the player bindings need this guard.
    if (Global::_inited && Global::player) {
        bindProperty(DgBindingUtils::Target(static_cast<rt::PropertyHost*>(lvl.get())), "text", Global::playerHost(),
                     "lvl");
        bindProperty(DgBindingUtils::Target(static_cast<rt::PropertyHost*>(combat.get())), "text",
                     Global::playerHost(), "combat");
    }
    bindSetter(&BasicView::_towerLb, &TowerAdvanture::statics(), "cur_level");
    bindProperty(DgBindingUtils::Target(static_cast<rt::PropertyHost*>(pets_num.get())), "text", &PetsBag::statics(),
                 "count_string");
    bindProperty(DgBindingUtils::Target(static_cast<rt::PropertyHost*>(bag_num.get())), "text", &Bag::statics(),
                 "count_string");
    bindSetter(&BasicView::_flushMsg, &Log::statics(), "msg");
    bindSetter(&BasicView::flushGold, &Global::statics(), "gold");
    // The tip marks follow the adventure while the screen is shown.
    every(100, &BasicView::_cdFlush);
    info->setEditable(false);
    info->setSelectable(false);
}

void BasicView::show(const rt::Value& param) {
    Basic2UI::show(param);
    // The name is free text shown in a label that reads markup; unescaped, a "<" in it could be
    // taken for the start of a tag.
    if (Global::player) nickname->setText(rt::escapeMarkup(Global::player->nickname));
    // Sets the tip marks at once instead of leaving them stale until the next timed run.
    _cdFlush();
}

void BasicView::_cdFlush() {
    tip1->setVisible(Advanture::cur_type() == 0);
    TowerHelper* dojo = Global::tower_reset_helper.ref().get();
    // Without a tower helper the mark is hidden, just as when no attempts are left.
    tip2->setVisible(dojo && dojo->getLeftTimes() > 0);
}

// Puts the label change off through the renderer, as the log does, and carries the new amount
// along as the argument.
void BasicView::flushGold(int v) { svc().render->callLater(rt::Handler(this, &BasicView::_flushGold), rt::Args{rt::Value(v)}); }

void BasicView::_flushGold(int v) { gold->setText(formatGold(v) + "G"); }

void BasicView::_towerLb(int floor) { tower->setLabel(" 百人道场【" + rt::numberToString(floor) + " 层】 "); }

// A fight's end or the offline replay adds many lines in one frame: the log
// is set once, before the frame is drawn.
void BasicView::_flushMsg(const rt::Value&) { svc().render->callLater(rt::Handler(this, &BasicView::_showMsg)); }

void BasicView::_showMsg() {
    // With this setting on, the log area keeps the text it had, though messages still arrive.
    if (PlayerSet::HIDE_OFFLINE_LOG2) return;
    info->setText(rt::join(Log::msg, "<br>"));
    // Must follow setText, because the last scroll position depends on the new text.
    info->scrollTo(info->maxScrollV());
}

// Groups the digits by four from the right, the Chinese way of counting in ten-thousands:
// 123456789 becomes 1,2345,6789 and -12345 becomes -1,2345.
std::string BasicView::formatGold(int32_t v) {
    // Negated as a double because the lowest int32 value has no positive counterpart in 32 bits;
    // the sign is put back at the end.
    std::string digits = rt::numberToString(v < 0 ? -static_cast<double>(v) : v);
    std::string out;
    int n = static_cast<int>(digits.size());
    for (int i = 0; i < n; ++i) {
        // The test on i keeps a comma from the front when the length is a multiple of four: 1234
        // stays 1234.
        if (i > 0 && (n - i) % 4 == 0) out += ',';
        out += digits[i];
    }
    return v < 0 ? "-" + out : out;
}

void BasicView::openScreen(int id) { NotOpenYet::switchView(id, rt::Value(nullptr)); }

void BasicView::onClick(rt::Event& e) {
    // The current target is the object the listener was added to, so a tap on a child inside a
    // button still matches the pointers below.
    auto* t = e.currentTarget();
    if (!t) return;
    if (t == help.get()) {
        rt::Value entries = rt::Value::array({
            rt::Value::object({{"lb", "前往论坛"}, {"cb", rt::Handler(this, &BasicView::_helpCb)}, {"dy", 1}}),
            rt::Value::object({{"lb", "技能介绍"}, {"cb", rt::Handler(this, &BasicView::_helpSkill)}, {"dy", 2}}),
            rt::Value::object({{"lb", "套装介绍"}, {"cb", rt::Handler(this, &BasicView::_helpCb)}, {"dy", 3}}),
            rt::Value::object({{"lb", "taptap"}, {"cb", rt::Handler(this, &BasicView::_helpCb)}, {"dy", 4}}),
        });
        SUIHelp::popBtn(entries, true, rt::Value(1), true);
    } else if (t == role.get()) {
        openScreen(ViewIds::VIEW_INFO);
    } else if (t == fightBtn.get()) {
        openScreen(ViewIds::VIEW_FIGHT);
    } else if (t == map2.get()) {
        openScreen(ViewIds::VIEW_MAP);
    } else if (t == tower.get()) {
        // Opens no screen itself; the press goes to the tower helper, and without one nothing
        // happens.
        if (auto& dojo = Global::tower_reset_helper.ref()) dojo->resetTower();
    } else if (t == setting.get()) {
        openScreen(ViewIds::VIEW_SETTING);
    } else if (t == bag.get() || t == bag_num.get()) {
        openScreen(ViewIds::VIEW_BAG);
    } else if (t == pet.get() || t == pets_num.get()) {
        openScreen(ViewIds::VIEW_PETS);
    } else if (t == shop.get()) {
        openScreen(ViewIds::VIEW_SHOP);
    } else if (t == ads.get()) {
        openScreen(ViewIds::VIEW_ADS);
    } else if (t == pvp.get()) {
        // The hill asks the game server first; its reply opens the screen.
        if (auto& hill = PvpHillLogc::inst.ref()) hill->openView();
    } else if (t == other.get()) {
        NotOpenYet::callPop(PopViewControll::VIEW_OTHER, rt::Value(1));
    } else if (t == mtask.get()) {
        openScreen(ViewIds::VIEW_TASK);
    }
}

void BasicView::_helpCb(const rt::Value&, int type) {
    // Number 2 is absent because the skill entry of the help menu has its own handler, _helpSkill.
    switch (type) {
        case 1: AlertView::show("确定前往攻略网站?", [this] { urlToWeb(); }); break;
        case 3: ViewControl::switchTempView(ViewIds::VIEW_SUIT_DES, rt::Value(nullptr)); break;
        case 4: AlertView::show("确定前往攻略网站?", [this] { urlToTaptap(); }); break;
        default: break;
    }
}

void BasicView::_helpSkill(const rt::Value&, int) {
    rt::Value entries = rt::Value::array({
        rt::Value::object({{"lb", "装备技能"}, {"cb", rt::Handler(this, &BasicView::_helpSkill_b2)}, {"dy", 1}}),
        rt::Value::object({{"lb", "宠物技能"}, {"cb", rt::Handler(this, &BasicView::_helpSkill_b2)}, {"dy", 2}}),
        rt::Value::object({{"lb", "骑宠特技"}, {"cb", rt::Handler(this, &BasicView::_helpSkill_b2)}, {"dy", 3}}),
        rt::Value::object({{"lb", "天赋特技"}, {"cb", rt::Handler(this, &BasicView::_helpSkill_b2)}, {"dy", 4}}),
    });
    SUIHelp::popBtn(entries, true, rt::Value(1), true);
}

void BasicView::_helpSkill_b2(const rt::Value&, int type) {
    // The number is passed on as the skill family: 1 equipment, 2 pet, 3 rider, and 4 falls to the
    // talent list in SkillDesView::show.
    ViewControl::switchTempView(ViewIds::VIEW_SKILL_DES, rt::Value(type));
}

// A page that cannot be opened (no page opener on the machine, an address
// that is not a web page) is a toast, never an error that ends the game.
void BasicView::urlToWeb() { openPage(GameSettings::get("forum_url")); }

void BasicView::urlToTaptap() { openPage(GameSettings::get("platform_url")); }

void BasicView::changeToTower() {
    // The adventure is switched before the fight screen is requested, so the tower is already
    // chosen when that screen is asked for.
    Advanture::switchAdvantureByType(Advanture::ADV_TYPE_TOWER, rt::Value(nullptr));
    ViewControl::switchView(ViewIds::VIEW_FIGHT, rt::Value(nullptr), true, false);
}

}  // namespace tw
