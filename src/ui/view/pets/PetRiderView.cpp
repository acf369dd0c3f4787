/*
 * Runs the screen on which a pet trains with a trainer NPC. The player opens a trainer's details,
 * picks a pet, waits out the countdown and collects the result. PetRiderTrain holds the training
 * itself; flushState() reads it and shows either the trainer list or the running training.
 * _last_select_idx carries the trainer from the detail panel to the start, and _tick_temp drives
 * the countdown, a negative value meaning that nothing is counted.
 */
#include "ui/view/pets/PetRiderView.h"

#include "kit/core/components/Box.h"
#include "kit/core/components/Button.h"
#include "kit/core/components/ComboBox.h"
#include "kit/core/components/Image.h"
#include "kit/core/components/Label.h"
#include "kit/core/components/List.h"
#include "kit/core/handlers/Handler.h"
#include "mod/conf/CPetRiderTrainer.h"
#include "mod/conf/CSkill.h"
#include "mod/core/Global.h"
#include "mod/log/Pop.h"
#include "mod/pet/PetRiderTrain.h"
#include "mod/player/PetsBag.h"
#include "mod/role/Pet.h"
#include "mod/role/Player.h"
#include "rt/core/Number.h"
#include "ui/view/frame/DiaView.h"
#include "ui/view/frame/PopViewControll.h"
#include "ui/view/frame/ViewRegistry.h"
#include "utl/StageClickUtl.h"

namespace tw {

TW_SCREEN(ViewIds::VIEW_PET_RIDER, PetRiderView)

PetRiderView::PetRiderView() {}

void PetRiderView::initialize() {
    PetRiderUI::initialize();
    bag_list->setRenderHandler(std::make_shared<Handler>(rt::Handler(this, &PetRiderView::listRender)));
    on(btnStart, "select", &PetRiderView::onClick);
    on(btnFlush, "select", &PetRiderView::onClick);
    on(btnQuick, "select", &PetRiderView::onClick);
    on(btnSure, "select", &PetRiderView::onClick);
    // The full width is the base for flushBonus() and is read before the bar is first clipped.
    _bar_w = static_cast<double>(rt::toInt32(failBonus->width()));
    failBonus->setScrollRect(rt::Rectangle{0, 0, _bar_w, failBonus->height()});
    // Once a second at the game's 30 frames a second, while shown.
    every(30, &PetRiderView::_tick);
}

void PetRiderView::show(const rt::Value& param) {
    PetRiderUI::show(param);
    PetRiderTrain& logic = PetRiderTrain::getInst();
    _last_select_idx = 0;
    _tick_time = logic.trainingTime();
    // A training found running (this run before the screen was first made,
    // or restored from the save) is counted down and settled like one
    // started here.
    if (logic.trainingPet() && !logic.settled() && _tick_temp < 0) _tick_temp = 0;
    // Ticks before drawing, so a training whose time ran out while the screen was hidden is
    // settled first and appears with its result.
    _tick();
    flushState();
    flushBonus();
    Player* p = Global::player.ref().get();
    // The dialogue appears only when the list is empty and a player below age 20 exists.
    if (bag_list->length() == 0 && p && p->age() < 20) DiaView::showByID(EMPTY_LIST_DIALOGUE);
}

// Picks the panel from the model alone, so it can be called after any change. The detail panel is
// closed first in every case.
void PetRiderView::flushState() {
    PetRiderTrain& logic = PetRiderTrain::getInst();
    _tick_time = logic.trainingTime();
    StageClickUtl::remove(state3);
    std::shared_ptr<Pet> pet = logic.trainingPet();
    if (!pet) {
        state1->setVisible(true);
        state2->setVisible(false);
        state3->setVisible(false);
        flushNpcList();
        sum_lvl->setText("Lv." + std::to_string(logic.sum_lvl()));
        return;
    }
    state1->setVisible(false);
    state2->setVisible(true);
    state3->setVisible(false);
    const int32_t n = logic.training_npc_id();
    l1->setText(logic.getNpcName(n) + " Lv." + std::to_string(logic.getNpcLlvl(n)));
    // A negative time means the training is over: the result is shown and btnSure opens. At 0 it
    // still counts as running, and _tick() writes the l3 line.
    if (_tick_time < 0) {
        btnQuick->setVisible(false);
        btnSure->setDisabled(false);
        l2->setText("训练 " + pet->nickname_html);
        l3->setText(logic.getResultString());
    } else {
        btnQuick->setVisible(true);
        btnSure->setDisabled(true);
        l2->setText("正在训练 : " + pet->nickname_html);
    }
}

// The list holds bare trainer ids; listRender() looks up the rest for each row.
void PetRiderView::flushNpcList() {
    rt::ValueArray ids;
    for (int32_t id : PetRiderTrain::getInst().getNpcList()) ids.push_back(rt::Value(id));
    bag_list->setArray(rt::Value::array(std::move(ids)));
    lbtip->setVisible(bag_list->length() == 0);
}

void PetRiderView::listRender(const rt::Value& cellValue, int index) {
    auto cell = cellValue.native<Box>();
    // A cell beyond the end of the list has no item to read.
    if (!cell || index >= bag_list->length()) return;
    PetRiderTrain& logic = PetRiderTrain::getInst();
    const int32_t id = bag_list->getItem(index).toInt32();
    const int32_t lvl = logic.getNpcLlvl(id);
    const int32_t max = logic.getNpcMaxLvl(id);
    if (auto lb0 = std::dynamic_pointer_cast<Label>(cell->getChildByName("lb0")))
        lb0->setText(logic.getNpcName(id) + " Lv." + std::to_string(lvl));
    if (auto lb1 = std::dynamic_pointer_cast<Label>(cell->getChildByName("lb1")))
        lb1->setText(lvl < max ? " (最高: " + std::to_string(max) + "级)" : std::string("( 已满级 )"));
    if (auto lb2 = std::dynamic_pointer_cast<Label>(cell->getChildByName("lb2"))) {
        // A trainer without a table entry gets an empty skill name.
        const auto& d = CPetRiderTrainer::data();
        auto it = d.find(id);
        lb2->setText(it == d.end() ? std::string() : CSkill::getName(it->second.skill));
    }
    if (auto btn = std::dynamic_pointer_cast<Button>(cell->getChildByName("btn"))) {
        // The tag is rewritten at each drawing, so a reused cell's button leads onClickBuy() to
        // the trainer it now shows.
        btn->setTag(rt::Value(id));
        // Cells are reused: one listener each.
        if (!btn->hasEventListener("select")) on(btn, "select", &PetRiderView::onClickBuy);
    }
}

void PetRiderView::onClickBuy(rt::Event& e) {
    auto* btn = dynamic_cast<Component*>(e.currentTarget());
    if (!btn) return;
    const int32_t id = btn->tag().toInt32();
    if (id > 0) flushDetail(id);
}

void PetRiderView::flushDetail(int32_t id) {
    if (id == 0) {
        Pop::pop(TEXT_NO_NPC);
        return;
    }
    PetRiderTrain& logic = PetRiderTrain::getInst();
    // Must be set before the panel is used: btnStart checks this trainer's requirement and
    // _selectPet() starts with it.
    _last_select_idx = id;
    state3->setVisible(true);
    const int32_t L = logic.getNpcLlvl(id);
    // The experience needed is twice the level, so a trainer at level 5 with 3 points shows
    // "3/10".
    d1->setText(logic.getNpcName(id) + " Lv." + std::to_string(L) + " ( exp: " + std::to_string(logic.getNpcExp(id)) +
                "/" + std::to_string(2 * L) + " )");
    d2->setText(logic.getNpcDes(id));
    d4->setText("");
    d3->setText("要求: 亲密度>=" + std::to_string(logic.getNpcReqLvl(id)));
    // The panel leaves its present parent before StageClickUtl takes it over; flushState() takes
    // it off there again.
    state3->remove();
    StageClickUtl::add(state3, rt::Value(1));
}

void PetRiderView::onClick(rt::Event& e) {
    PetRiderTrain& logic = PetRiderTrain::getInst();
    rt::EventDispatcher* t = e.currentTarget();
    if (t == btnStart.get()) {
        const int32_t req = logic.getNpcReqLvl(_last_select_idx);
        // Too low a sum stops here, before the picker opens, and skips the bonus redraw at the
        // end.
        if (logic.sum_lvl() < req) {
            Pop::pop(TEXT_REQ + std::to_string(req));
            return;
        }
        rt::ValueArray pets;
        // Empty places in the bag are left out, so the picker gets only real pets.
        for (const auto& p : PetsBag::pets.ref())
            if (p) pets.push_back(rt::Value(p));
        PopViewControll::call(PopIds::PET_SELECT,
                              rt::Value::object({{"cb", rt::Value(rt::Handler(this, &PetRiderView::_selectPet))},
                                                 {"arr", rt::Value::array(std::move(pets))}}));
    } else if (t == btnFlush.get()) {
        // The combo box counts from 0 and the model is given a number from 1. The list is redrawn
        // in the callback, once the model has answered.
        logic.getRandNpcList(flushType->selectedIndex() + 1, [this] { flushNpcList(); });
    } else if (t == btnQuick.get()) {
        logic.quickResult([this] { flushState(); });
    } else if (t == btnSure.get()) {
        logic.restPet();
        // Comes after restPet(), as the panel depends on the training pet the model reports then.
        flushState();
    }
    flushBonus();
}

void PetRiderView::_selectPet(const rt::Value& value) {
    PetRiderTrain::getInst().startTrain(_last_select_idx, value.native<Pet>());
    // Zero starts the countdown. If the start left no training pet, _tick() returns at once and
    // nothing is counted.
    _tick_temp = 0;
    flushState();
}

// Does nothing without a training pet or while _tick_temp is negative, so it may run all the time
// the screen is shown.
void PetRiderView::_tick() {
    PetRiderTrain& logic = PetRiderTrain::getInst();
    if (!logic.trainingPet() || _tick_temp < 0) return;
    const int32_t a = _tick_temp;
    _tick_time = logic.trainingTime();
    _tick_temp = a + 1;
    // The counter runs from 0 to 20 and then starts again at 0. It also restarts when it would
    // pass the remaining time, which keeps the difference shown below from going negative.
    if (a > 19 || a + 1 > _tick_time) _tick_temp = 0;
    if (_tick_time < 0) {
        logic.checkResult();
        // Stops the countdown, so checkResult() runs once per training and not every second.
        _tick_temp = -1;
        flushState();
    } else if (_tick_time >= 12) {
        // With 100 seconds reported and the counter raised from 4 to 5, the line shows 95. Below
        // 12 seconds a fixed text replaces the number.
        l3->setText("剩余 : " + std::to_string(_tick_time - _tick_temp) + "秒( 需要保持在线 )");
    } else {
        l3->setText(TEXT_SETTLING);
    }
}

void PetRiderView::flushBonus() {
    const int32_t b = PetRiderTrain::getInst().getNpcFailBonus();
    failBonusTxt->setText(std::to_string(b));
    // The bonus is in thousandths: 250 draws a quarter of the full width.
    failBonus->setScrollRect(rt::Rectangle{0, 0, b / 1000.0 * _bar_w, failBonus->height()});
}

// Gives the width actually drawn: that of the clip if there is one, else the bar's own.
double PetRiderView::barWidth() const {
    const auto& r = failBonus->scrollRect();
    return r ? r->width : failBonus->width();
}

}  // namespace tw
