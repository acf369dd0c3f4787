/*
 * Shows the joined manor's name, level, reputation, task and pet training, and leads to its
 * sub-screens and its totem or NPC. initialize binds the buttons once, before it matters which
 * manor is shown, and each handler reads _data when tapped. show sets _data and flush paints from
 * it and from the Town singleton, which supplies the task's remaining time and the training state.
 */
#include "ui/view/town/TownView.h"

#include <cmath>

#include "kit/core/components/Button.h"
#include "kit/core/components/Label.h"
#include "kit/core/handlers/Handler.h"
#include "kit/core/managers/LangManager.h"
#include "mod/conf/CTown.h"
#include "mod/log/Pop.h"
#include "mod/town/Town.h"
#include "mod/town/TownNpcCenter.h"
#include "mod/town/VTown.h"
#include "rt/core/Number.h"
#include "ui/view/frame/AlertView.h"
#include "ui/view/frame/PopViewControll.h"
#include "ui/view/frame/ViewControl.h"
#include "ui/view/frame/ViewRegistry.h"
#include "utl/TimeHelp.h"

namespace tw {

TW_SCREEN(ViewIds::VIEW_TOWN, TownView)

void TownView::initialize() {
    TownUI::initialize();
    // The buttons belong to the view and keep their handlers, so a strong pointer in a handler
    // would form a cycle and the view would never be freed.
    std::weak_ptr<TownView> weak = selfAs<TownView>();
    // Wraps a member function without arguments as a click handler; it does nothing once the view
    // has gone.
    auto click = [weak](void (TownView::*m)()) {
        return std::make_shared<Handler>(rt::Handler::fn([weak, m] {
            if (auto self = weak.lock()) (self.get()->*m)();
        }));
    };
    // The manor is passed on as the sub-screen's parameter, because those screens leave at once
    // when they get none. It is read at the tap, so it is the one from the latest show.
    auto open = [weak](int id) {
        return std::make_shared<Handler>(rt::Handler::fn([weak, id] {
            auto self = weak.lock();
            if (self && self->_data) ViewControl::switchView(id, rt::Value(self->_data), true, false);
        }));
    };
    btn1->setClickHandler(click(&TownView::onLevel));
    btn2->setClickHandler(open(ViewIds::VIEW_TOWN_TASK));
    btn3->setClickHandler(open(ViewIds::VIEW_TOWN_PET));
    btn4->setClickHandler(open(ViewIds::VIEW_TOWN_ITEM));
    btnQ->setClickHandler(click(&TownView::onLeave));
    btn5->setClickHandler(click(&TownView::onTotem));
}

void TownView::show(const rt::Value& param) {
    // A null parameter keeps the manor from the previous show, so the screen can be shown again
    // without one. A parameter that is not a manor clears it, and the screen is left.
    if (!param.isNullish()) _data = param.native<VTown>();
    if (!_data) {
        ViewControl::pop();
        return;
    }
    TownUI::show(param);
    flush();
}

// Below one second there is no running task to show. Otherwise seconds are rounded up to minutes:
// 61 gives 2, and 1 gives 1 rather than 0.
std::string TownView::taskText(int32_t left) {
    if (left < 1) return TEXT_TASK_IDLE;
    return "声望任务中 (" + rt::numberToString(std::ceil(left / 60.0)) + "分钟)";
}

void TownView::flush() {
    if (!_data) return;
    const VTown& t = *_data;
    lbn->setText(t.nickname + " Lv." + rt::numberToString(t.lvl()));
    lb1->setText("声望: " + rt::numberToString(t.reput()));
    Town& town = Town::getInst();
    lb2->setText(taskText(town.getTaskTimeLeftSec()));
    rt::Value state = town.getTrainPetState();
    if (state.isNullish()) {
        lb3->setText(TEXT_PET_IDLE);
    } else {
        // The state's "time" is the moment the training ends, so it is compared with a duration of
        // 0; the remaining time below is worked out the same way.
        const int32_t end = state["time"].toInt32();
        if (TimeHelp::compareTimeStampSec(end, 0))
            lb3->setText(TEXT_PET_DONE);
        else
            lb3->setText("宠物训练中 ( 剩余" + TimeString::getLeftTimeMin(end, 0) + ")");
    }
    const int32_t tid = t.tid.v();
    // One button serves two purposes. A totem takes precedence over an NPC, and a manor with
    // neither hides it; onTotem tests in the same order, so a change here must be made there too
    // or the label and the action will differ.
    if (CTown::totem_fight(tid)) {
        btn5->setVisible(true);
        btn5->setLabel("图腾");
    } else if (auto npc = CTown::npc(tid)) {
        btn5->setVisible(true);
        btn5->setLabel(*npc);
    } else {
        btn5->setVisible(false);
    }
}

void TownView::onLevel() {
    if (!_data) return;
    std::weak_ptr<TownView> weak = selfAs<TownView>();
    // The manor is held by its own shared pointer, so the level-up acts on the manor the question
    // was about, even if the view has gone or shows another one by then.
    auto town = _data;
    AlertView::show(langFormat(ASK_LEVEL, _data->lvl_exp()), [weak, town] {
        town->levelupTown();
        if (auto self = weak.lock()) self->flush();
    });
}

void TownView::onLeave() {
    // Leaving takes two confirmations: the second question opens only when the first is accepted,
    // and exitTown runs only after both.
    AlertView::show(ASK_LEAVE, [] { AlertView::show(ASK_LEAVE2, [] { Town::getInst().exitTown(); }); });
}

void TownView::onTotem() {
    if (!_data) return;
    const int32_t tid = _data->tid.v();
    if (tid == 0) return;
    if (CTown::totem_fight(tid)) {
        PopViewControll::call(PopIds::TOWN_TOTEM, rt::Value(_data));
    } else if (CTown::npc(tid)) {
        // The table can name an NPC for which the centre returns none; the button then still shows
        // the name, and the tap gives the "not open" notice.
        if (auto npc = TownNpcCenter::getNpc(tid))
            npc->start(rt::Value(tid));
        else
            Pop::pop(TownNpcCenter::TEXT_NOT_OPEN);
    }
}

}  // namespace tw
