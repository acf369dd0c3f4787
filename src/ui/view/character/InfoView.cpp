/*
 * Shows the player's attributes beside a stack of four panels that the buttons switch. Bindings on
 * the player, and on the ridden pet if there is one, call the flush methods whenever a value
 * changes, so the texts follow without a new show. The pet is looked up at each show, and a change
 * of pet rebuilds the bindings. Hiding or showing the screen also hides or shows the selected
 * panel.
 */
#include "ui/view/character/InfoView.h"

#include "kit/core/components/Button.h"
#include "kit/core/components/Label.h"
#include "kit/core/managers/LangManager.h"
#include "mod/core/Global.h"
#include "mod/log/Pop.h"
#include "mod/pet/RiderEffect.h"
#include "mod/player/PlayerProfession.h"
#include "mod/rebirth/RebirthPlug.h"
#include "mod/role/Pet.h"
#include "mod/role/Player.h"
#include "mod/vip/VIPLogic.h"
#include "rt/core/Int32.h"
#include "rt/core/Number.h"
#include "ui/SubViewStack.h"
#include "ui/view/character/RoleBuffView.h"
#include "ui/view/character/RoleEquipView.h"
#include "ui/view/character/RolePointView.h"
#include "ui/view/character/RoleSoulView.h"
#include "ui/view/frame/ViewRegistry.h"
#include "utl/CAttrHelp.h"
#include "utl/StringUtlMine.h"

namespace tw {

TW_SCREEN(ViewIds::VIEW_INFO, InfoView)

namespace {

// Permanent VIP: more than 999 days left.
constexpr int32_t kInfoVipForever = 86313600;
// Up to two days (and a second) the time left is told in hours.
constexpr int32_t kInfoVipHours = 172801;

}  // namespace

void InfoView::initialize() {
    Info2UI::initialize();
    _view_stack = Component::create<SubViewStack>();
    addChild(_view_stack);
    _view_stack->setPosition(STACK_X, STACK_Y);
    // The class list selects the first panel (the worn equipment) at once.
    _view_stack->cls_array({SubViewStack::classOf<RoleEquipView>(), SubViewStack::classOf<RoleBuffView>(),
                            SubViewStack::classOf<RolePointView>(), SubViewStack::classOf<RoleSoulView>()});
    for (const auto& b : {washpoint, buff_info, soul, eqp, btn_rebirth, btn_job}) on(b, "select", &InfoView::onClick);
    watch();
}

// Clears all bindings and makes them again, so repeated calls do not stack up. From initialize no
// pet is known yet and only the player is bound; show calls it again once the pet differs.
void InfoView::watch() {
    _w->unbindAll();
    DgPropertyHost* player = Global::playerHost();
    if (!player) return;
    bindProperty(DgBindingUtils::Target(static_cast<rt::PropertyHost*>(mp.get())), "text", player, "mp");
    bindProperty(DgBindingUtils::Target(static_cast<rt::PropertyHost*>(lucky.get())), "text", player, "lucky");
    // The three critical setters use the value they are given, so they are bound to the player
    // alone.
    bindSetter(&InfoView::_flushCritSize, player, "crit_size");
    bindSetter(&InfoView::_flushCritRate, player, "crit_rate");
    bindSetter(&InfoView::_flushCritDef, player, "crit_def");
    bindSetter(&InfoView::_flushAtk, player, "atk");
    bindSetter(&InfoView::_flushDef, player, "def");
    bindSetter(&InfoView::_flushDex, player, "dex");
    bindSetter(&InfoView::_flushHp, player, "hp");
    // The pet's values are part of the same four texts, so its changes call the same setters as
    // the player's.
    if (_rider) {
        DgPropertyHost* rider = _rider.get();
        bindSetter(&InfoView::_flushAtk, rider, "atk");
        bindSetter(&InfoView::_flushDef, rider, "def");
        bindSetter(&InfoView::_flushDex, rider, "dex");
        bindSetter(&InfoView::_flushHp, rider, "hp");
    }
}

// Gives the player's own value and, when riding, the difference that the pet makes in brackets.
// With an own value of 100, scales of 1.2 and 0.5 and a pet value of 50, that is 120 + 25 - 100 =
// 45, shown as "100 ( +45 )".
std::string InfoView::getTxt(const std::string& prop, const BaseAttr* player, const BaseAttr* rider,
                             double playerScale, double riderScale) {
    if (!player) return "";
    const double own = player->getProperty(prop).toNumber();
    if (!rider) return rt::numberToString(own);
    // The difference is cut to a whole number. Zero gets no plus sign, and a negative one brings
    // its own minus.
    const int32_t d = rt::toInt32(own * playerScale + rider->getProperty(prop).toNumber() * riderScale - own);
    return rt::numberToString(own) + (d > 0 ? " ( +" : " ( ") + rt::numberToString(d) + " )";
}

namespace {

// The ridden pet's share of the player's attributes.
struct InfoRiderScales {
    double hp = 1, atk = 1, def = 1, dex = 1;
};

InfoRiderScales infoRiderScales(const Player& p) {
    InfoRiderScales s;
    // Without a rider effect the scales stay 1, so the bracket then holds just the pet's scaled
    // share.
    if (const auto& e = p.rider_effect) {
        s.hp = e->add_hp();
        s.atk = e->add_atk();
        s.def = e->add_def();
        s.dex = e->add_dex();
    }
    return s;
}

}  // namespace

// The passed number is ignored, because it may come from the player or from the pet and the text
// needs both. Health counts 0.7 of the pet's value, the other three attributes 0.5.
void InfoView::_flushHp(double) {
    Player* p = Global::player.ref().get();
    if (p) hp->setText(getTxt("hp", p, _rider.get(), infoRiderScales(*p).hp, 0.7));
}

void InfoView::_flushAtk(double) {
    Player* p = Global::player.ref().get();
    if (p) atk->setText(getTxt("atk", p, _rider.get(), infoRiderScales(*p).atk, 0.5));
}

void InfoView::_flushDef(double) {
    Player* p = Global::player.ref().get();
    if (p) def->setText(getTxt("def", p, _rider.get(), infoRiderScales(*p).def, 0.5));
}

void InfoView::_flushDex(double) {
    Player* p = Global::player.ref().get();
    if (p) dex->setText(getTxt("dex", p, _rider.get(), infoRiderScales(*p).dex, 0.5));
}

// Rate and defence are cut to whole numbers before the conversion, while the size below is passed
// on with its fraction.
void InfoView::_flushCritRate(double v) { crit_rate->setText(CAttrHelp::trans_crit_rate(rt::toInt32(v)) + "%"); }

void InfoView::_flushCritSize(double v) { crit_size->setText(CAttrHelp::trans_crit_size(v) + "%"); }

void InfoView::_flushCritDef(double v) { crit_def->setText(CAttrHelp::trans_crit_def(rt::toInt32(v)) + "%"); }

// The order of the tests matters: the time left is looked at only for an active VIP, and the
// permanent cases go before the hour and day texts.
std::string InfoView::vipText() {
    if (!VIPLogic::is_vip()) return TEXT_NO_VIP;
    const int32_t t = VIPLogic::vip_time();
    // The limit is 999 * 86400 seconds; exactly 999 days still shows as days unless SUPER_VIP is
    // set.
    if (VIPLogic::SUPER_VIP.ref().v() >= 1 || t > kInfoVipForever) return TEXT_VIP_FOREVER;
    // 172800 seconds, exactly two days, is still told in hours; 172801 is the first value told in
    // days.
    if (t < kInfoVipHours) return langFormat(TEXT_VIP_HOURS, StringUtlMine::hourText(t));
    return langFormat(TEXT_VIP_DAYS, StringUtlMine::dayText(t));
}

void InfoView::show(const rt::Value& param) {
    Info2UI::show(param);
    Player* p = Global::player.ref().get();
    if (p) info->setText("Lv." + rt::numberToString(p->lvl()) + " , " + rt::numberToString(p->age()) + " 转");
    vip->setText(vipText());
    std::shared_ptr<Pet> ridden = p ? p->ride_pet : nullptr;
    // Pets are compared by identity, so the same pet keeps its bindings. Getting off counts as a
    // change too and leaves the player's bindings alone.
    if (ridden != _rider) {
        _rider = ridden;
        watch();
    }
    if (auto s = _view_stack->selection()) s->setVisible(true);
}

void InfoView::hide() {
    Info2UI::hide();
    if (auto s = _view_stack->selection()) s->setVisible(false);
}

// The indexes follow the order of the class list in initialize; moving a class there means
// changing the numbers here.
void InfoView::onClick(rt::Event& e) {
    auto* t = e.currentTarget();
    if (t == eqp.get()) {
        _view_stack->setSelect_index(0);
    } else if (t == buff_info.get()) {
        _view_stack->setSelect_index(1);
    } else if (t == washpoint.get()) {
        _view_stack->setSelect_index(2);
    } else if (t == soul.get()) {
        // Below age 1 the hint appears and the panel shown before stays selected.
        if (Global::playerAge() < 1) {
            Pop::pop(langFormat(TEXT_SOUL_LOCKED, 1));
            return;
        }
        _view_stack->setSelect_index(3);
    } else if (t == btn_job.get()) {
        PlayerProfession::showSkill();
    } else if (t == btn_rebirth.get()) {
        // Without a rebirth plug the press does nothing.
        if (const auto& plug = RebirthPlug::inst.ref()) plug->rebirthView(false);
    }
}

}  // namespace tw
