/*
 * Shows the points and the orbs of the four elements and spends orbs through the soul logic when a
 * button is pressed. The two halves refresh differently: the orb labels follow bindings on the
 * material counts, while the button labels are rewritten by flushUI on showing and after a press.
 */
#include "ui/view/character/RoleSoulView.h"

#include "dragon/binding/DgStaticSide.h"
#include "kit/core/components/Button.h"
#include "kit/core/components/Label.h"
#include "mod/base/ItemObject.h"
#include "mod/conf/CSoul.h"
#include "mod/core/Global.h"
#include "mod/items/Material.h"
#include "mod/role/Player.h"
#include "mod/soul/SoulUILogic.h"
#include "rt/core/Number.h"

namespace tw {

RoleSoulView::RoleSoulView() : _ui_logic(std::make_unique<SoulUILogic>()) {}

RoleSoulView::~RoleSoulView() = default;

void RoleSoulView::initialize() {
    RoleSoulUI::initialize();
    // The orb counts follow every change of the four orbs.
    for (int32_t k = 1; k <= 4; ++k)
        if (const ItemObject* item = CSoul::getSoulItemIdByType(k))
            bindSetter(&RoleSoulView::flushItems, &Material::bind_data(), rt::numberToString(item->v()));
    const std::shared_ptr<Button> buttons[] = {btn1, btn2, btn3, btn4};
    // The array counts from 0, the elements from 1: btn3 sits at index 2 and carries tag 3, which
    // onClick hands to addSoul.
    for (int32_t k = 0; k < 4; ++k) {
        buttons[k]->setTag(rt::Value(k + 1));
        on(buttons[k], "select", &RoleSoulView::onClick);
    }
    des->setText(TEXT_DES);
}

void RoleSoulView::setVisible(bool v) {
    RoleSoulUI::setVisible(v);
    if (!v) {
        pauseNode();
        return;
    }
    resumeNode();
    flushUI();
}

void RoleSoulView::flushUI() {
    // Without a player the buttons keep the labels they had.
    Player* p = Global::player.ref().get();
    if (!p) return;
    btn1->setLabel("地" + rt::numberToString(p->soul_1()));
    btn2->setLabel("水" + rt::numberToString(p->soul_2()));
    btn3->setLabel("火" + rt::numberToString(p->soul_3()));
    btn4->setLabel("风" + rt::numberToString(p->soul_4()));
}

// The number a binding passes belongs to one orb and does not say which, so it is ignored and all
// four counts are read again.
void RoleSoulView::flushItems(double) {
    const std::shared_ptr<Label> labels[] = {item1, item2, item3, item4};
    for (int32_t k = 1; k <= 4; ++k)
        labels[k - 1]->setText(rt::numberToString(Material::getItemNum(CSoul::getSoulItemIdByType(k))));
}

void RoleSoulView::onClick(rt::Event& e) {
    auto* b = dynamic_cast<Button*>(e.currentTarget());
    if (!b || b->tag().isNullish()) return;
    _ui_logic->addSoul(b->tag().toInt32());
    flushUI();
}

}  // namespace tw
