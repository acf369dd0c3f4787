/*
 * Shows the attribute bonus a rebirth would bring and sends the player's choices to RebirthPlug,
 * which holds the numbers. show first asks refuse whether the screen may stay; only then does it
 * fill the labels, through flush for the attributes and _flushAgeRange for the band. A re-roll
 * changes the plug's new bonus and is followed by another flush, while the rebirth itself runs
 * only from the confirmation dialog.
 */
#include "ui/view/character/RebirthView.h"

#include <cmath>

#include "kit/core/components/Button.h"
#include "kit/core/components/Label.h"
#include "kit/core/managers/LangManager.h"
#include "mod/base/BaseAttr.h"
#include "mod/core/Global.h"
#include "mod/log/Pop.h"
#include "mod/pplug/PlayerBaseAttrPlug.h"
#include "mod/rebirth/RebirthPlug.h"
#include "mod/role/Player.h"
#include "rt/core/Number.h"
#include "ui/view/frame/AlertView.h"
#include "ui/view/frame/ViewRegistry.h"

namespace tw {

TW_SCREEN(ViewIds::VIEW_REBIRTH, RebirthView)

// The level a rebirth needs.
static constexpr int32_t kRebirthViewLevel = 80;

RebirthView::RebirthView() {
    // Closing leads home.
    _pop_ = false;
}

void RebirthView::initialize() {
    RebirthUI::initialize();
    for (const auto& b : {btnSure, btnRand1, btnRand2, btnRand3}) on(b, "select", &RebirthView::onClick);
}

bool RebirthView::refuse() {
    Player* p = Global::player.ref().get();
    // A missing player or plug refuses silently; only a level below 80 gives a message, so level
    // 79 is turned away and level 80 passes. RebirthView2 uses the same test.
    if (!p || !RebirthPlug::inst.ref()) return true;
    if (p->lvl() < kRebirthViewLevel) {
        Pop::pop(RebirthPlug::TEXT_LOW_LEVEL);
        return true;
    }
    return false;
}

void RebirthView::show(const rt::Value& param) {
    RebirthUI::show(param);
    keepOpen();
    if (refuse()) {
        // Closed a frame later: the switch that opened it is still under way.
        closeNextFrame();
        return;
    }
    // refuse has just established that the player and the plug exist, so both are used unchecked
    // from here on. The label names the rebirth to come: at age 4 it reads 5.
    btnSure->setLabel(langFormat(TEXT_SURE, Global::player->age() + 1.0));
    flush();
    _flushAgeRange();
    costlb->setText(langFormat(TEXT_COST, RebirthPlug::inst->soul_cost_count()));
}

void RebirthView::flush() {
    const auto& plug = RebirthPlug::inst.ref();
    Player* p = Global::player.ref().get();
    if (!plug || !p) return;
    const BaseAttr& o = *plug->old_att();
    const BaseAttr& n = *plug->now_att();
    // A kept bonus of 12 and a new one of 5 give "(12)  +5".
    const auto line = [](int32_t kept, int32_t added) {
        return "(" + rt::numberToString(kept) + ")  +" + rt::numberToString(added);
    };
    atk->setText(line(o.atk(), n.atk()));
    def->setText(line(o.def(), n.def()));
    dex->setText(line(o.dex(), n.dex()));
    // A re-roll is offered only for an attribute whose new bonus is at least 2, so these states
    // have to be renewed after every roll.
    btnRand1->setDisabled(n.atk() < 2);
    btnRand2->setDisabled(n.def() < 2);
    btnRand3->setDisabled(n.dex() < 2);
    const double sum = plug->getPlayerSumAttr();
    // While checkRest holds, the line shows the sum and 30 % of the kept bonus: 10, 20 and 30 kept
    // give +18. The product is not rounded.
    if (plug->checkRest()) {
        const double kept = (static_cast<double>(o.atk()) + o.def() + o.dex()) * 0.3;
        sum_attr->setText("固定属性: " + rt::numberToString(sum) + " ( +" + rt::numberToString(kept) + " )");
        return;
    }
    PlayerBaseAttrPlug* mins = PlayerBaseAttrPlug::getInst();
    // The minimums of attack, defence and dexterity are taken off both the sum and the single
    // values, so only the points above them are shown: a base attack of 30 with a minimum of 10
    // appears as 20. Without the plug the minimums count as 0.
    const double mA = mins ? mins->getAttrMin(3) : 0;
    const double mD = mins ? mins->getAttrMin(4) : 0;
    const double mX = mins ? mins->getAttrMin(5) : 0;
    const BaseAttr* base = p->base();
    const double bA = base ? base->atk() : 0, bD = base ? base->def() : 0, bX = base ? base->dex() : 0;
    sum_attr->setText("固定属性: " + rt::numberToString(sum - mA - mD - mX) + "(" + rt::numberToString(bA - mA) + "/" +
                      rt::numberToString(bD - mD) + "/" + rt::numberToString(bX - mX) + ")");
}

std::string RebirthView::ageRange(int32_t age) {
    // Ages 1 to 5 truncate to 0 and give 1 to 5; age 6 gives 5 * 1 + 1 = 6, so 6 to 10. Age 0 also
    // lands in the first band, because truncation goes towards zero.
    const double lo = 5 * std::trunc((age - 1) * 0.2) + 1;
    return "( " + rt::numberToString(lo) + "转 ~ " + rt::numberToString(lo + 4) + "转 )";
}

void RebirthView::_flushAgeRange() { l0->setText(ageRange(Global::playerAge())); }

void RebirthView::onClick(rt::Event& e) {
    const auto& plug = RebirthPlug::inst.ref();
    auto* t = e.target();
    if (!plug || !Global::player.ref()) return;
    if (t == btnSure.get()) {
        // The callback captures nothing and looks the plug up again, since the answer comes later
        // than the tap.
        AlertView::show(langFormat(TEXT_SURE, Global::player->age() + 1.0), [] {
            if (const auto& p = RebirthPlug::inst.ref()) p->rebirth();
        });
        return;
    }
    if (t == btnRand1.get())
        plug->rand("atk");
    else if (t == btnRand2.get())
        plug->rand("def");
    else if (t == btnRand3.get())
        plug->rand("dex");
    else
        return;
    flush();
}

}  // namespace tw
