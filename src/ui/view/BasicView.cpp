/*
 * Runs the home screen: construction loads the global state, initialize sizes and wires the
 * layout, and show and hide start and stop a periodic refresh of the tips. Bindings carry level,
 * combat, tower floor, bag and pet counts, log and gold into their captions. Button events meet in
 * onClick, which opens a screen, a menu or a toast. Help entries come back through _helpCb and
 * _helpSkill with the number of the entry chosen.
 */
#include "ui/view/BasicView.h"

#include <algorithm>

#include "App.h"
#include "dragon/binding/DgStaticSide.h"
#include "kit/core/components/Image.h"
#include "kit/core/components/Label.h"
#include "kit/core/managers/RenderManager.h"
#include "mod/advanture/Advanture.h"
#include "mod/advanture/tower/TowerAdvanture.h"
#include "mod/conf/PlayerSet.h"
#include "mod/core/GameSettings.h"
#include "mod/core/Global.h"
#include "mod/log/Log.h"
#include "mod/log/Pop.h"
#include "mod/player/Bag.h"
#include "mod/player/PetsBag.h"
#include "mod/role/Player.h"
#include "rt/core/Error.h"
#include "rt/core/Number.h"
#include "rt/core/Str.h"
#include "rt/net/URLLoader.h"
#include "ui/SUIHelp.h"
#include "ui/view/AlertView.h"
#include "ui/view/PopViewControll.h"
#include "ui/view/ViewControl.h"

namespace tw {

// Visits direct children only, which is why initialize calls it for the bottom bar separately.
static void basicViewPassThroughCaptions(rt::DisplayObjectContainer& box) {
    for (int i = 0; i < box.numChildren(); ++i)
        if (auto l = std::dynamic_pointer_cast<Label>(box.getChildAt(i)))
            if (!l->mouseEnabled()) l->setMouseChildren(false);
}

// Global state is loaded here, ahead of initialize, which binds level and combat only if a player
// exists by then.
BasicView::BasicView() {
    Global::init();
    PlayerSet::flushSet();
}

BasicView::~BasicView() {
    // Covers a view destroyed while still shown, whose timer would otherwise go on calling
    // _cdFlush.
    if (App::timer) App::timer->clearTimer(_cd_key);
}

void BasicView::initialize() {
    Basic2UI::initialize();
    // The extra height is negative on short stages and is held at -79 or above. At 960 high,
    // higherNum gives -100, so the panels shrink by 79; at 640 x 1280 they grow by 170.
    int m = std::max(SUIHelp::higherNum(), -79);
    for (const auto& c : {std::static_pointer_cast<Component>(info), std::static_pointer_cast<Component>(basic_bg),
                          std::static_pointer_cast<Component>(basic_log_bg)})
        c->setHeight(c->height() + m);
    SUIHelp::superBottom(*bottombar, 0);
    // superBottom knows nothing of the shrinking, so the bar is raised by the same amount the
    // panels lost.
    if (m < 0) bottombar->setY(bottombar->y() + m);

    // Captions the layout marks as not taking the pointer ("帮助" over its
    // image, the bag counts over theirs): their text must not take the tap
    // either, or a tap on the word misses the image under it.
    basicViewPassThroughCaptions(*this);
    basicViewPassThroughCaptions(*bottombar);
    for (const auto& i : {role, bag, pet, other, help, fightBtn, setting})
        i->addEventListener("click", rt::Handler(this, &BasicView::onClick));
    // These controls report a press as "select" instead of "click"; onClick looks only at the
    // source, so it serves both.
    for (const auto& b : {shop, tower, map2, mtask, ads, pvp})
        b->addEventListener("select", rt::Handler(this, &BasicView::onClick));
    if (Global::_inited && Global::player) {
        _w->bindProperty(DgBindingUtils::Target(static_cast<rt::PropertyHost*>(lvl.get())), "text",
                         Global::playerHost(), "lvl");
        _w->bindProperty(DgBindingUtils::Target(static_cast<rt::PropertyHost*>(combat.get())), "text",
                         Global::playerHost(), "combat");
    }
    // A setter is bound where the value needs formatting or more work than a plain copy; the other
    // captions take the property as their text directly.
    _w->bindSetter(rt::Handler(this, &BasicView::_towerLb), &TowerAdvanture::statics(), "cur_level");
    _w->bindProperty(DgBindingUtils::Target(static_cast<rt::PropertyHost*>(pets_num.get())), "text",
                     &PetsBag::statics(), "count_string");
    _w->bindProperty(DgBindingUtils::Target(static_cast<rt::PropertyHost*>(bag_num.get())), "text", &Bag::statics(),
                     "count_string");
    _w->bindSetter(rt::Handler(this, &BasicView::_flushMsg), &Log::statics(), "msg");
    _w->bindSetter(rt::Handler(this, &BasicView::flushGold), &Global::statics(), "gold");
    info->setEditable(false);
    info->setSelectable(false);
}

void BasicView::show(const rt::Value& param) {
    Basic2UI::show(param);
    // A name holding markup characters must show as typed and not be read as tags.
    if (Global::player) nickname->setText(rt::escapeMarkup(Global::player->nickname));
    if (App::timer) _cd_key = App::timer->doFrameLoopOptimose(100, rt::Handler(this, &BasicView::_cdFlush));
    // Refreshes at once, so the tips are not out of date for the first 100 frames.
    _cdFlush();
}

void BasicView::hide() {
    Basic2UI::hide();
    if (App::timer) App::timer->clearTimer(_cd_key);
}

void BasicView::_cdFlush() {
    // No binding reports a change of the current type, so it is polled by the timer.
    tip1->setVisible(Advanture::cur_type() == 0);
    // The dojo's resets come with the dojo tower; none are known until then.
    tip2->setVisible(false);
}

void BasicView::flushGold(int v) {
    // With a render manager the text is written later, the amount travelling in the arguments;
    // without one it is written immediately, so the caption is set either way.
    if (App::render)
        App::render->callLater(rt::Handler(this, &BasicView::_flushGold), rt::Args{rt::Value(v)});
    else
        _flushGold(v);
}

void BasicView::_flushGold(int v) { gold->setText(formatGold(v) + "G"); }

void BasicView::_towerLb(int floor) { tower->setLabel(" 百人道场【" + rt::numberToString(floor) + " 层】 "); }

void BasicView::_flushMsg(const rt::Value&) {
    // While the setting is on, the box keeps the text it had.
    if (PlayerSet::HIDE_OFFLINE_LOG2) return;
    // The value passed in is ignored: the whole log is joined again on each change.
    info->setText(rt::join(Log::msg, "<br>"));
    // Must follow setText, because the last scroll position depends on the new text.
    info->scrollTo(info->maxScrollV());
}

std::string BasicView::formatGold(int32_t v) {
    // Widened to double before negating, since the lowest int32 has no positive counterpart in
    // that type.
    std::string digits = rt::numberToString(v < 0 ? -static_cast<double>(v) : v);
    std::string out;
    int n = static_cast<int>(digits.size());
    for (int i = 0; i < n; ++i) {
        // Groups four digits from the right: 123456789 becomes 1,2345,6789 and -12345 becomes
        // -1,2345. The i > 0 test keeps 1234 from starting with a comma.
        if (i > 0 && (n - i) % 4 == 0) out += ',';
        out += digits[i];
    }
    return v < 0 ? "-" + out : out;
}

void BasicView::openScreen(int id) {
    ViewControl::switchView(id, rt::Value(nullptr), true, false);
    // A switch that did not happen is noticed by comparing the current view with the one asked
    // for.
    if (ViewControl::cur_view() != id) Pop::pop("该功能暂未开放");
}

void BasicView::onClick(rt::Event& e) {
    // The object the listener was added to, not the child under the pointer, so a tap on a
    // button's inner part still matches below.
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
        openScreen(2);
    } else if (t == fightBtn.get()) {
        openScreen(ViewControl::VIEW_FIGHT);
    } else if (t == map2.get()) {
        openScreen(22);
    } else if (t == tower.get()) {
        // The dojo dialog comes with the dojo tower.
        Pop::pop("该功能暂未开放");
    } else if (t == setting.get()) {
        openScreen(10);
    } else if (t == bag.get()) {
        openScreen(14);
    } else if (t == pet.get()) {
        openScreen(15);
    } else if (t == shop.get()) {
        openScreen(7);
    } else if (t == ads.get()) {
        openScreen(13);
    } else if (t == pvp.get()) {
        // The hill asks the game server first; it comes with the server client.
        Pop::pop("该功能暂未开放");
    } else if (t == other.get()) {
        PopViewControll::call(PopViewControll::VIEW_OTHER, rt::Value(1));
        // As in openScreen, the result is checked afterwards: no cached pop-up means that nothing
        // was opened.
        if (!PopViewControll::cached(PopViewControll::VIEW_OTHER)) Pop::pop("该功能暂未开放");
    } else if (t == mtask.get()) {
        openScreen(31);
    }
}

void BasicView::_helpCb(const rt::Value&, int type) {
    // The cases follow the "dy" numbers of the help entries built in onClick, so both must change
    // together. Entry 2 has its own callback, _helpSkill.
    switch (type) {
        // The question keeps a plain pointer to this view, which must still exist when the player
        // confirms.
        case 1: AlertView::show("确定前往攻略网站?", [this] { urlToWeb(); }); break;
        case 3: ViewControl::switchTempView(30, rt::Value(nullptr)); break;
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
    // popBtn reuses the single shared menu, so these entries replace the help entries in it.
    SUIHelp::popBtn(entries, true, rt::Value(1), true);
}

void BasicView::_helpSkill_b2(const rt::Value&, int type) {
    // The entry number, 1 to 4, is handed on as the screen's parameter, so the numbering has to
    // agree with what that screen expects.
    ViewControl::switchTempView(ViewControl::VIEW_SKILL_DES, rt::Value(type));
}

// A page address from the settings that cannot be opened is a toast, not
// an error that ends the game.
static void basicViewOpenPage(const std::string& url) {
    try {
        rt::navigateToURL(url);
    } catch (const rt::ArgumentError&) {
        // Only an ArgumentError becomes a toast; other exceptions pass on to the caller.
        Pop::pop("无法打开网页");
    }
}

void BasicView::urlToWeb() { basicViewOpenPage(GameSettings::get("forum_url")); }

void BasicView::urlToTaptap() { basicViewOpenPage(GameSettings::get("platform_url")); }

void BasicView::changeToTower() {
    // The tower is made current first, so the fight screen opens with it in place.
    Advanture::switchAdvantureByType(Advanture::ADV_TYPE_TOWER, rt::Value(nullptr));
    ViewControl::switchView(ViewControl::VIEW_FIGHT, rt::Value(nullptr), true, false);
}

}  // namespace tw
