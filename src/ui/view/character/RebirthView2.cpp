/*
 * Drives the seal's tasks through SealBlack: the screen keeps no progress of its own and reads the
 * task list anew on each flush. show applies RebirthView's entry test before it fills the lines
 * and opens the dialogue. Handing in items, fighting the boss and the diamond purchase each end in
 * a flush, which decides between the hand-in controls and the boss button.
 */
#include "ui/view/character/RebirthView2.h"

#include <memory>

#include "kit/core/components/Button.h"
#include "kit/core/components/Image.h"
#include "kit/core/components/Label.h"
#include "mod/conf/CIcon.h"
#include "mod/log/Pop.h"
#include "mod/rebirth/SealBlack.h"
#include "mod/rebirth/VSealTask.h"
#include "mod/rshop/RShopLogic.h"
#include "ui/view/frame/AlertView.h"
#include "ui/view/frame/DiaView.h"
#include "ui/view/frame/NotOpenYet.h"
#include "ui/view/character/RebirthView.h"
#include "ui/view/frame/ViewRegistry.h"

namespace tw {

TW_SCREEN(ViewIds::VIEW_REBIRTH_2, RebirthView2)

RebirthView2::RebirthView2() {
    // Closing leads home.
    _pop_ = false;
}

void RebirthView2::initialize() {
    SRebirthUI::initialize();
    img->setXurl(CIcon::genIcon(SPIRIT_MST));
    for (const auto& b : {btn_quick, btn_reset, btn_sure, btnitem1, btnitem2, btnitem3}) on(b, "select", &RebirthView2::onClick);
    on(ckItem, "select", &RebirthView2::onClickChk);
    on(ckItem2, "select", &RebirthView2::onClickChk);
    // Tags from 1 up mark the hand-in buttons; onClick subtracts 1 to get the task's index and
    // tells the other buttons apart by pointer.
    btnitem1->setTag(rt::Value(1));
    btnitem2->setTag(rt::Value(2));
    btnitem3->setTag(rt::Value(3));
}

void RebirthView2::show(const rt::Value& param) {
    SRebirthUI::show(param);
    keepOpen();
    if (RebirthView::refuse()) {
        // Closed a frame later: the switch that opened it is still under way.
        closeNextFrame();
        return;
    }
    flush();
    DiaView::showByID(DIALOGUE);
}

void RebirthView2::flush(double) {
    const SealBlack::TaskList& tasks = SealBlack::inst().getTaskData();
    const std::shared_ptr<Label> lines[] = {k1, k2, k3};
    // All three lines are cleared first, because there may be fewer than three tasks and an old
    // text would otherwise remain.
    for (const auto& l : lines) l->setText("");
    // A null task counts as unmet, while an empty list leaves this true.
    bool allMet = true;
    for (size_t i = 0; i < tasks.size(); ++i) {
        const auto& t = tasks[i];
        // Once a task is short, the later ones are not asked.
        if (allMet) allMet = t && t->meet_demand();
        // Only the first three tasks have a line, but a later one would still count towards
        // allMet.
        if (i < 3 && t) lines[i]->setText(t->des());
    }
    for (const auto& c : {std::static_pointer_cast<Component>(ckItem), std::static_pointer_cast<Component>(btn_reset),
                          std::static_pointer_cast<Component>(btnitem1), std::static_pointer_cast<Component>(btnitem2),
                          std::static_pointer_cast<Component>(btnitem3)})
        c->setDisabled(allMet);
    // The opposite of the controls above: either something can still be handed in or the boss can
    // be fought, never both.
    btn_sure->setDisabled(!allMet);
}

void RebirthView2::onClick(rt::Event& e) {
    auto* t = dynamic_cast<Component*>(e.currentTarget());
    if (!t) return;
    const int32_t tag = t->tag().toInt32();
    if (tag >= 1) {
        // The order of the flags matters: the spirit stones' box goes first, the vouchers' box
        // second.
        SealBlack::inst().submitItem(tag - 1, ckItem2->selected(), ckItem->selected());
        flush();
    } else if (t == btn_quick.get()) {
        NotOpenYet::callPop(PopIds::EQP_SKILL_REBIRTH, rt::Value(1));
    } else if (t == btn_sure.get()) {
        SealBlack::inst().fightBoss();
        flush();
    } else if (t == btn_reset.get()) {
        // The dialog may be answered after the screen is gone, so the callback holds it weakly and
        // does nothing then.
        std::weak_ptr<RebirthView2> weak = selfAs<RebirthView2>();
        AlertView::show(ASK_RESET, [weak] {
            if (auto self = weak.lock()) self->diamondReset();
        });
    }
}

void RebirthView2::diamondReset() {
    std::weak_ptr<RebirthView2> weak = selfAs<RebirthView2>();
    // The screen is redrawn from the purchase's callback, not here, so an unfinished purchase
    // leaves the lines as they were.
    RShopLogic::getInst().buyDynamic(
        [weak] {
            if (auto self = weak.lock()) self->diamondFlush();
        },
        DIAMOND_ITEM);
}

void RebirthView2::diamondFlush() { flush(); }

void RebirthView2::onClickChk(rt::Event& e) {
    auto* t = e.currentTarget();
    if (t == ckItem2.get())
        Pop::pop(TEXT_STONES);
    else if (t == ckItem.get())
        Pop::pop(TEXT_VOUCHERS);
}

}  // namespace tw
