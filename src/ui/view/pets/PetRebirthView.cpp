/*
 * Shows how far a pet has come through its rebirths and passes the wish for the next one to the
 * NPC. show() stores both as weak references and flushUI() derives colours, button place and texts
 * from the pet's age. hide() drops the pet and pauses the node, which show() resumes.
 */
#include "ui/view/pets/PetRebirthView.h"

#include "kit/core/components/Button.h"
#include "kit/core/components/Label.h"
#include "mod/mapnpc/MapNpcPetRebirth.h"
#include "mod/role/Pet.h"
#include "rt/core/Int32.h"
#include "rt/core/Number.h"
#include "ui/view/frame/ViewRegistry.h"
#include "utl/StageClickUtl.h"

namespace tw {

TW_POPUP(PopIds::PET_REBIRTH, PetRebirthView)

PetRebirthView::PetRebirthView() : ScreenNode(this) { setY(PANEL_Y); }

std::string PetRebirthView::age4Line(int32_t age, int32_t id) {
    // Up to age 2 the line stays general; from 3 on the id picks the variant.
    if (age <= 2) return AGE4_ANY;
    // Id 12 gives 13.2, cut to 13, so k is 1. A negative id can leave a negative remainder, which
    // the next line lifts into 0 to 2.
    const int32_t k = rt::toInt32(id + id / 10.0) % 3;
    return AGE4_BY_ID[k < 0 ? k + 3 : k];
}

void PetRebirthView::show(const rt::Value& param) {
    resumeNode();
    if (param.isObject()) {
        _npc = param["ctl"].native<MapNpcPetRebirth>();
        _select_pet = param["pet"].native<Pet>();
    }
    flushUI(nullptr);
}

void PetRebirthView::initialize() {
    petrebirthUI::initialize();
    // The node takes the listener off while the pop-up is hidden: one per
    // showing.
    on(btn1, "select", &PetRebirthView::onRebirthBtn);
}

void PetRebirthView::hide() {
    _select_pet.reset();
    pauseNode();
}

void PetRebirthView::flushUI(const std::shared_ptr<Pet>& x) {
    // Null keeps the pet already chosen.
    if (x) _select_pet = x;
    const std::shared_ptr<Label> rows[] = {t0, t1, t2, t3};
    for (const auto& t : rows) t->setColor(rt::Value(static_cast<double>(COLOR_OPEN)));
    btn1->setVisible(false);
    auto pet = select_pet();
    if (!pet) {
        lb0->setText(TITLE);
        return;
    }
    const int32_t a = pet->age();
    lb0->setText(pet->nickname_html + "( " + rt::numberToString(a) + "转 )");
    // At age 2 the first two rows turn green and the button stands beside the third, reading
    // "确定3转". From age 4 on all four are green and the button stays hidden.
    for (int32_t i = 0; i < a && i < 4; ++i) rows[i]->setColor(rt::Value(static_cast<double>(COLOR_DONE)));
    if (a >= 0 && a <= 3) {
        btn1->setVisible(true);
        btn1->setY(rows[a]->y() + 25);
    }
    btn1->setLabel("确定" + rt::numberToString(a + 1) + "转");
    t3->setText(age4Line(a, pet->id()));
}

void PetRebirthView::onRebirthBtn(rt::Event&) {
    auto pet = select_pet();
    if (!pet) return;
    // The local pointer keeps the pet alive through the call and the closing. If the NPC is gone,
    // the pop-up just closes.
    if (auto npc = _npc.lock()) npc->petRebirth(pet);
    StageClickUtl::remove(selfAs<PetRebirthView>());
}

}  // namespace tw
