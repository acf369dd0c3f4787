/*
 * Turns announced values of the fight, the map and the player into labels and cards, and shows the
 * fight log in a pop-up. initialize() binds the setters; a later change of round, round_flag, exp
 * or map runs the matching one, which reads the current state afresh, and only flush() uses its
 * argument. show() and hide() resume and pause the cards and switch fight logging on and off, so
 * they belong in pairs.
 */
#include "ui/view/frame/FightView.h"

#include "dragon/binding/DgStaticSide.h"
#include "kit/core/managers/LangManager.h"
#include "mod/advanture/AdvCount.h"
#include "mod/advanture/AdvanturePlus.h"
#include "mod/advanture/Advanture.h"
#include "mod/advanture/BaseAdvanture.h"
#include "mod/advanture/tower/TowerAdvanture.h"
#include "mod/conf/PlayerSet.h"
#include "mod/core/Global.h"
#include "mod/log/Log.h"
#include "mod/log/Pop.h"
#include "mod/role/Player.h"
#include "rt/core/Number.h"
#include "rt/display/DisplayObjectContainer.h"
#include "rt/display/TextField.h"
#include "ui/view/frame/FightRoleView.h"
#include "ui/view/frame/ViewRegistry.h"
#include "utl/StageClickUtl.h"
#include "utl/StringUtlMine.h"

namespace tw {

namespace {

// These must match the names flushtext() builds from "i" and "ei" with 1 to 4: a card left out
// here would not pause and resume with the screen.
const char* const kFightViewCards[] = {"i1", "i2", "i3", "i4", "ei1", "ei2", "ei3", "ei4"};

}  // namespace

TW_SCREEN(ViewIds::VIEW_FIGHT, FightView)
TW_POPUP(PopIds::VIEW_FIGHT_REPORT, FightReportView)

void FightView::initialize() {
    fightUI::initialize();
    for (const auto& b : {std::static_pointer_cast<Button>(escape), std::static_pointer_cast<Button>(lvl),
                          std::static_pointer_cast<Button>(pstate), std::static_pointer_cast<Button>(fightreport)})
        on(b, "select", &FightView::onClick);
    bindSetter(&FightView::_curState, &Advanture::statics(), "cur_type");
    // In the dojo the map name follows its floor.
    bindSetter(&FightView::_curState, &TowerAdvanture::statics(), "cur_level");
    if (Global::player) bindSetter(&FightView::_expChange, Global::playerHost(), "exp");
    bindSetter(&FightView::flushRound, &Fight::statics(), "round");
    bindSetter(&FightView::flush, &Fight::statics(), "round_flag");
}

void FightView::show(const rt::Value& param) {
    fightUI::show(param);
    _curState(0);
    for (const char* n : kFightViewCards)
        if (auto c = getProperty(n).native<FightRoleView>()) c->pause(false);
    PlayerSet::ENABLE_LOG_FIGHT = true;
    Log::addFightResult("...");
}

void FightView::hide() {
    fightUI::hide();
    for (const char* n : kFightViewCards)
        if (auto c = getProperty(n).native<FightRoleView>()) c->pause(true);
    PlayerSet::ENABLE_LOG_FIGHT = false;
}

void FightView::_curState(int) {
    pstate->setLabel(std::string("地图: ") + (Advanture::cur_type() != 0 ? Advanture::map_name() : "休息"));
}

void FightView::_expChange(int) {
    if (!Global::player) return;
    lvl->setLabel("Lv." + rt::numberToString(Global::player->lvl()) + " ( 剩余经验 :  " +
                  rt::numberToString(Global::player->exp()) + " )");
}

void FightView::flushRound(int) {
    round->setText(rt::numberToString(Fight::round()) + " / " + rt::numberToString(Fight::max_round()));
}

// A nonzero flag means a fight: both teams show only members on the field, and the counter starts
// at 1. Zero means rest: the own team shows on the field or not, and the null list empties the
// four enemy cards. The rest label gets a new text only when fight_time_check() fails.
void FightView::flush(int flag) {
    _curState(0);
    const RoleList& a = Fight::a_team;
    if (flag != 0) {
        round->setText("1 / " + rt::numberToString(Fight::max_round()));
        restlb->setVisible(false);
        flushtext(&a, "i", true, 4);
        const RoleList& b = Fight::b_team;
        flushtext(&b, "ei", true, 4);
    } else {
        flushtext(&a, "i", false, 4);
        flushtext(nullptr, "ei", true, 4);
        restlb->setVisible(true);
        if (!BaseAdvanture::fight_time_check()) restlb->setText(Global::TEXT_CLOCK_BACK);
        round->setText("-");
    }
}

// Card n takes list entry n - 1, so a fighter off the field leaves its card empty and nobody moves
// up. Two enemies with "ei" and count 4 fill ei1 and ei2, while ei3 and ei4 get null, which clears
// the previous fight's fighters.
void FightView::flushtext(const RoleList* roles, const std::string& prefix, bool onlyOnField, int count) {
    for (int i = 0; i < count; ++i) {
        BaseRole* r = nullptr;
        if (roles && static_cast<size_t>(i) < roles->size()) {
            r = (*roles)[i];
            if (r && onlyOnField && !r->f_ground()) r = nullptr;
        }
        if (auto c = getProperty(prefix + std::to_string(i + 1)).native<FightRoleView>()) c->role_data(r);
    }
}

// Without a counter both speed and win rate read 0. A scale of 3 appends " x3 " to the speed; a
// scale of 1 appends nothing.
std::string FightView::statsText() {
    AdvCount* c = Advanture::count_plug();
    std::string speed = StringUtlMine::money(c ? c->exp_speed() : 0);
    // Quick fight runs the fights faster: its factor follows the speed.
    if (AdvanturePlus::scale() > 1) speed += " x" + std::to_string(AdvanturePlus::scale()) + " ";
    int32_t rate = c ? c->win_rate() : 0;
    return langFormat("经验: {0} /小时\n胜率：{1}%", speed, rate);
}

void FightView::onClick(rt::Event& e) {
    auto* t = e.target();
    if (t == pstate.get()) {
        if (Advanture::cur_type() == Advanture::ADV_TYPE_MAP) ViewControl::switchView(ViewIds::VIEW_MAP, rt::Value(nullptr), false, false);
    } else if (t == fightreport.get()) {
        PopViewControll::call(PopViewControll::VIEW_FIGHT_REPORT, rt::Value(1));
    } else if (t == escape.get()) {
        Advanture::escape();
    } else if (t == lvl.get()) {
        Pop::pop(statsText());
    }
}

// ---- FightReportView ----

void FightReportView::initialize() {
    FightReportUI::initialize();
    bindSetter(&FightReportView::_flushMsg, &Log::statics(), "fight_msg_log");
    on(btnClose, "select", &FightReportView::onClick);
    info->setEditable(false);
    info->setSelectable(false);
}

void FightReportView::show(const rt::Value&) { resumeNode(); }

void FightReportView::hide() { pauseNode(); }

void FightReportView::onClick(rt::Event&) { StageClickUtl::remove(selfAs<FightReportView>()); }

void FightReportView::_flushMsg(const rt::Value&) {
    // Measured before setText(), which changes the scroll range. With a maximum of 40, position 36
    // is 4 lines up and the text stays untouched; position 37 still counts as the end. Skipped
    // messages are not lost, as a later update sets the whole log.
    if (info->maxScrollV() - info->textField()->scrollV() > 3) return;
    info->setText(Log::fight_msg_log());
    info->scrollTo(info->maxScrollV());
}

}  // namespace tw
