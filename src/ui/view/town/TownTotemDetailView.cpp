/*
 * Shows one manor's totem with its level, experience and effects, and offers feeding and a boss
 * challenge. show accepts a manor only if it has a totem table and the TownTotem model exists; it
 * then keeps the manor's id in _townid, from which flush and onClick work. A _townid of 0 means
 * that nothing is shown, and both return at once. The text itself is built by detailText, which
 * depends only on its arguments and the configuration.
 */
#include "ui/view/town/TownTotemDetailView.h"

#include <algorithm>

#include "kit/core/components/Button.h"
#include "kit/core/components/Label.h"
#include "mod/attr/AttrCenter.h"
#include "mod/conf/CTown.h"
#include "mod/core/GameUi.h"
#include "mod/town/TownTotem.h"
#include "mod/town/VTown.h"
#include "ui/view/frame/ViewRegistry.h"
#include "utl/StageClickUtl.h"

namespace tw {

TW_POPUP(PopIds::TOWN_TOTEM, TownTotemDetailView)

TownTotemDetailView::TownTotemDetailView() {
    // Closing leads home, not back.
    _pop_ = false;
    setY(PANEL_Y);
}

void TownTotemDetailView::initialize() {
    TownTotemUI::initialize();
    on(btn1, "select", &TownTotemDetailView::onClick);
    on(btn2, "select", &TownTotemDetailView::onClick);
}

void TownTotemDetailView::show(const rt::Value& param) {
    TownTotemUI::show(param);
    if (auto town = param.native<VTown>())
        _townid = town->tid.v();
    else
        _townid = 0;
    // All three conditions are needed: flush reads the level from the model, and detailText reads
    // the effects from the manor's table.
    if (_townid != 0 && CTown::totem_fight(_townid) && TownTotem::inst.ref()) {
        flush();
        return;
    }
    // Nothing to show: the pop-up goes and the player is taken home.
    _townid = 0;
    StageClickUtl::remove(selfAs<TownTotemDetailView>());
    // The close handler is called directly with an event made here, since no button was tapped.
    rt::Event none("close");
    onClose(none);
}

// Levels below lv are listed with their effects in green, the remaining ones as unknown lines in
// grey. With a table of 5 rows, a MAX_LVL of at least 5 and lv 2, that gives two effects and three
// unknown lines. At lv 0 nothing is gained yet and the help text is returned instead; with no
// level left to unlock, only the gained part appears.
std::string TownTotemDetailView::detailText(int32_t townId, int32_t lv) {
    const CTown::TotemLevels* rows = CTown::totem_fight(townId);
    const int32_t shown = rows ? std::min<int32_t>(TownTotem::MAX_LVL, static_cast<int32_t>(rows->size())) : 0;
    std::string gained;
    // rows is tested first in the condition, so a manor without a table never has its size read.
    // The cap by the table's size keeps a level above the last row from reading past the end.
    for (int32_t i = 0; rows && i < std::min(lv, static_cast<int32_t>(rows->size())); ++i) {
        const auto& e = (*rows)[static_cast<size_t>(i)].e;
        // An effect without a description still adds its line break, so gained is not empty once a
        // row has been counted.
        gained += AttrCenter::getInst()->getDes(e.kind, e.attr, e.value).value_or("") + "\n";
    }
    if (!gained.empty()) gained = "<font color='#00ee00'>" + gained + "</font>";
    std::string locked;
    for (int32_t i = lv; i < shown; ++i) locked += TEXT_LOCKED_LINE;
    // This case also takes a manor without a table, which yields the heading alone.
    if (locked.empty()) return std::string(TEXT_GAINED_HEAD) + gained;
    if (!gained.empty())
        return std::string(TEXT_GAINED_HEAD) + gained + TEXT_LOCKED_HEAD + "<font color='#8b8b8b'>" + locked + "</font>";
    return TEXT_HELP;
}

void TownTotemDetailView::flush() {
    // The model is fetched on each call and may be null, so it is tested here as well as in show.
    const auto& totem = TownTotem::inst.ref();
    if (!totem || _townid == 0) return;
    const int32_t lv = totem->getTotemLvl(_townid);
    lblv->setText("Lv." + std::to_string(lv) + " (" + std::to_string(totem->getTotemExp(_townid)) + " / " +
                  std::to_string(totem->getTotemExpMax(_townid, lv)) + ")");
    detail->setText(detailText(_townid, lv));
}

void TownTotemDetailView::onClick(rt::Event& e) {
    const auto& totem = TownTotem::inst.ref();
    if (!totem || _townid == 0) return;
    if (e.currentTarget() == btn1.get()) {
        std::weak_ptr<TownTotemDetailView> self = selfAs<TownTotemDetailView>();
        // Feeding reports back through the callback, which redraws the level and experience only
        // if the pop-up still exists.
        totem->addExp(_townid, [self] {
            if (auto v = self.lock()) v->flush();
        });
    }
    if (e.currentTarget() == btn2.get()) {
        // The question holds the model weakly: if the totem model is gone by the time the player
        // confirms, nothing is started.
        std::weak_ptr<TownTotem> model = totem;
        GameUi::showAlert(TownTotem::TEXT_ASK_FIGHT, [model] {
            if (auto t = model.lock()) t->fightTotemBoss();
        });
    }
}

}  // namespace tw
