/*
 * Makes one strengthening attempt per press and can then repeat it on a timer until a chosen level
 * is reached. `onClick` runs the first attempt and lets `autoStrength` start or stop the timer,
 * while `autoStrengthTick__` makes the later ones. "forgeevent" announcements refresh the price,
 * rate and gold labels.
 */
#include "ui/view/bag/EqpStrengthView.h"

#include "kit/core/components/Button.h"
#include "kit/core/components/ComboBox.h"
#include "kit/core/components/Label.h"
#include "mod/core/Global.h"
#include "mod/items/Equip.h"
#include "mod/items/Forge.h"
#include "mod/log/Pop.h"
#include "rt/core/Number.h"
#include "dragon/binding/DgStaticSide.h"
#include "ui/view/frame/ViewRegistry.h"

namespace tw {

TW_POPUP(PopIds::EQP_STRENGTH, EqpStrengthView)

EqpStrengthView::EqpStrengthView() {
    // Indexed by the combo box's selection, so both must keep the same order. Entry 0 is -1, a
    // target no level lies below; index 2 means level 15.
    _auto_arr = {-1, 10, 15, 18, 19, 20, 21};
    setY(400);
}

void EqpStrengthView::initialize() {
    EqpStrengthUI::initialize();
    on(btn_strength, "select", &EqpStrengthView::onClick);
    bindSetter(&EqpStrengthView::onForgeEvent, &Forge::statics(), "forgeevent");
}

void EqpStrengthView::show(const rt::Value& param) {
    // A falsy parameter keeps the piece from the previous opening.
    if (param.toBoolean()) _data = param.native<Equip>();
    EqpStrengthUI::show(param);
    refresh();
}

void EqpStrengthView::hide() {
    // The timer must not go on forging once the pop-up is hidden.
    stopAuto();
    EqpStrengthUI::hide();
}

void EqpStrengthView::onForgeEvent(const rt::Value&) { refresh(); }

void EqpStrengthView::refresh() {
    if (!_data) return;
    strength_gold->setText(rt::numberToString(_data->strength_gold()) + " g");
    strength_rate->setText(rt::toFixed(_data->strength_rate(), 1) + "%");
    gold->setText(rt::numberToString(Global::gold()) + "G");
}

void EqpStrengthView::onClick(rt::Event& e) {
    if (e.currentTarget() != btn_strength.get() || !_data) return;
    // The piece may be sold or destroyed by what the attempt announces.
    std::shared_ptr<Equip> piece = _data;
    Forge::forgeUp(piece.get());
    autoStrength();
}

void EqpStrengthView::autoStrength() {
    const int idx = autostr->selectedIndex();
    // Starts the timer only for a real target above the current level: with 15 chosen, level 14
    // starts it and level 15 does not.
    if (idx > 0 && idx < static_cast<int>(_auto_arr.size()) && _data && _data->lvl() < _auto_arr[static_cast<size_t>(idx)]) {
        Pop::pop(TEXT_AUTO);
        every(10, &EqpStrengthView::autoStrengthTick__);
        return;
    }
    stopAuto();
}

void EqpStrengthView::autoStrengthTick__() {
    // The target is read afresh: choosing another entry changes it, "手动"
    // stops the loop.
    const int idx = autostr->selectedIndex();
    const int32_t target = idx >= 0 && idx < static_cast<int>(_auto_arr.size()) ? _auto_arr[static_cast<size_t>(idx)] : -1;
    std::shared_ptr<Equip> piece = _data;
    // The level is tested before the attempt, so reaching the target costs no further try. A false
    // result from `forgeUp` also ends the loop.
    if (piece && piece->lvl() < target && Forge::forgeUp(piece.get())) return;
    stopAuto();
}

void EqpStrengthView::stopAuto() {
    // Setting the box back to entry 0 keeps the next manual press from starting the loop again.
    autostr->setSelectedIndex(0);
    stopEvery(&EqpStrengthView::autoStrengthTick__);
}

}  // namespace tw
