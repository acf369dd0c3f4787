/*
 * Lowers the skill level of one piece by an amount chosen through the pressed button's tag. `show`
 * stores the piece; each press passes it with `deltaOf` to `SkillLogic`, redraws the labels and
 * announces the bag's data as changed.
 */
#include "ui/view/bag/EqpSkillDownView.h"

#include "dragon/binding/DgBindingUtils.h"
#include "dragon/binding/DgStaticSide.h"
#include "kit/core/components/Button.h"
#include "kit/core/components/Label.h"
#include "mod/conf/CSkill.h"
#include "mod/items/Equip.h"
#include "mod/player/Bag.h"
#include "mod/shop/ShellBank.h"
#include "mod/skill/SkillLogic.h"
#include "rt/core/Int32.h"
#include "rt/core/Number.h"
#include "rt/core/Random.h"
#include "ui/view/frame/ViewRegistry.h"

namespace tw {

TW_POPUP(PopIds::EQP_DOWN, EqpSkillDownView)

EqpSkillDownView::EqpSkillDownView() {
    setX(2);
    setY(310);
}

void EqpSkillDownView::initialize() {
    EqpSkillDownUI::initialize();
    // Tags start at 1 because 0 means "no button" in both `onClick` and `deltaOf`.
    btn1->setTag(rt::Value(1));
    btn2->setTag(rt::Value(2));
    btn3->setTag(rt::Value(3));
    for (const auto& b : {btn1, btn2, btn3}) on(b, "select", &EqpSkillDownView::onClick);
}

void EqpSkillDownView::show(const rt::Value& param) {
    EqpSkillDownUI::show(param);
    _data = param.native<Equip>();
    if (_data) flush();
}

void EqpSkillDownView::flush() {
    if (!_data) return;
    lb1->setText(CSkill::getLabel(_data->skill(), _data->skill_lvl()));
    auto bank = ShellBank::getInst();
    // Without a bank the label shows 0.
    lb2->setText(rt::numberToString(bank ? bank->shell_gold() : 0));
}

int32_t EqpSkillDownView::deltaOf(int32_t tag) {
    switch (tag) {
        case 1: return -1;
        case 2: return -1 * 5;
        // `toInt32` cuts towards zero: a random value of 0 gives -5, 0.5 gives -8, and 0.99 gives
        // -10.94, cut to -10.
        case 3: return rt::toInt32(-1 * (5 + 6 * rt::random()));
        default: return 0;
    }
}

void EqpSkillDownView::onClick(rt::Event& e) {
    auto* c = dynamic_cast<Component*>(e.currentTarget());
    const int32_t tag = c ? c->tag().toInt32() : 0;
    if (tag == 0 || !_data) return;
    std::shared_ptr<Equip> piece = _data;
    SkillLogic::getInst().downSkillLvl(piece, deltaOf(tag));
    flush();
    // The level changes inside the piece, not in the bag's array, so the announcement is made by
    // hand; the equipment bag's list is bound to this property.
    DgBindingUtils::propertyChanged(&Bag::statics(), "data");
}

}  // namespace tw
