/*
 * Lists the skill trainings of a manor and leads the player from a tapped offer through picking a
 * pet and a confirmation to Town::trainPet. show stores the manor in _data and calls flushUI,
 * which fills the list and opens the training pop-up if a training is running. The same flushUI
 * runs again from trainPet's callback, so a newly started training appears in that pop-up. Row
 * handlers find their offer through the index in the tag of the tapped label or button.
 */
#include "ui/view/town/TownShopPetView.h"

#include "kit/core/components/Box.h"
#include "kit/core/components/Button.h"
#include "kit/core/components/Label.h"
#include "kit/core/components/List.h"
#include "kit/core/handlers/Handler.h"
#include "mod/conf/CSkill.h"
#include "mod/log/Pop.h"
#include "mod/pet/PetOp.h"
#include "mod/role/Pet.h"
#include "mod/skill/CSkillDes.h"
#include "mod/town/Town.h"
#include "mod/town/VTown.h"
#include "rt/core/Number.h"
#include "ui/view/frame/AlertView.h"
#include "ui/view/frame/PopViewControll.h"
#include "ui/view/character/SkillTipView.h"
#include "ui/view/town/TownShopItemView.h"
#include "ui/view/frame/ViewControl.h"
#include "ui/view/frame/ViewRegistry.h"

namespace tw {

TW_SCREEN(ViewIds::VIEW_TOWN_PET, TownShopPetView)

void TownShopPetView::initialize() {
    TownShopPetUI::initialize();
    list->setRenderHandler(std::make_shared<Handler>(rt::Handler(this, &TownShopPetView::listRender)));
}

void TownShopPetView::show(const rt::Value& param) {
    _data = param.native<VTown>();
    if (!_data) {
        ViewControl::pop();
        return;
    }
    TownShopPetUI::show(param);
    flushUI();
}

void TownShopPetView::getPrice(Label& label, const ItemObject* priceType, int32_t price, int32_t reput) {
    // Shares the item shop's wording, so both shops show a price in the same form, including the
    // empty text for a price of 0 or less.
    TownShopItemView::getPrice(label, priceType, price, reput);
}

void TownShopPetView::listRender(const rt::Value& cellValue, int index) {
    auto cell = cellValue.native<Box>();
    if (!cell || index < 0 || index >= list->length()) return;
    auto vp = list->getItem(index).native<VTownShopPet>();
    auto lb = std::dynamic_pointer_cast<Label>(cell->getChildByName("lb"));
    auto lb1 = std::dynamic_pointer_cast<Label>(cell->getChildByName("lb1"));
    auto lb2 = std::dynamic_pointer_cast<Label>(cell->getChildByName("lb2"));
    auto lb3 = std::dynamic_pointer_cast<Label>(cell->getChildByName("lb3"));
    auto btn = std::dynamic_pointer_cast<Button>(cell->getChildByName("btn"));
    if (!lb || !lb1 || !lb2 || !lb3 || !btn) return;
    // Defaults come first, so a row without an offer shows dashes and no price instead of the
    // texts of the cell's previous row.
    lb->setText("-");
    lb1->setText("-");
    lb2->setText("-");
    lb3->setText("");
    if (vp && _data) {
        lb->setText(CSkill::getName(vp->skill()) + "(Lv.1~" + rt::numberToString(vp->skillLvl()) + ")");
        lb1->setText("已学: " + CSkill::getName(vp->reqSkill1()) + "Lv." + rt::numberToString(vp->reqSkill1Lv()));
        lb2->setText("已学: " + CSkill::getName(vp->reqSkill2()) + "Lv." + rt::numberToString(vp->reqSkill2Lv()));
        getPrice(*lb3, vp->priceType(), vp->price(), _data->reput());
    }
    // Tags and listeners are set even for a row without an offer; both handlers look the offer up
    // again and return when there is none.
    btn->setTag(rt::Value(index));
    // The label needs its own tag, since onTip reads the index from the label that was tapped and
    // not from the button.
    lb->setTag(rt::Value(index));
    on(lb, "click", &TownShopPetView::onTip);
    on(btn, "select", &TownShopPetView::onClickBuy);
}

void TownShopPetView::onTip(rt::Event& e) {
    auto* lb = dynamic_cast<Label*>(e.currentTarget());
    if (!lb || !_data) return;
    auto vp = list->getItem(lb->tag().toInt32()).native<VTownShopPet>();
    if (!vp) return;
    // The tip shows the skill at the offer's skillLvl, the upper end of the "Lv.1~" range in the
    // row. The local variable keeps the skill alive during the call, which gets only a raw
    // pointer.
    auto skill = CSkillDes::getSkillInst(vp->skill(), vp->skillLvl());
    SkillTipView::tipHandle(skill.get(), 100);
}

void TownShopPetView::onClickBuy(rt::Event& e) {
    auto* b = dynamic_cast<Button*>(e.currentTarget());
    if (!b || !_data) return;
    auto vp = list->getItem(b->tag().toInt32()).native<VTownShopPet>();
    if (!vp) return;
    // One training at a time: a running one ends the purchase here, before the player is asked to
    // pick a pet.
    if (!Town::getInst().getTrainPetState().isNullish()) {
        Pop::pop(TEXT_BUSY);
        return;
    }
    // The pick, the confirmation and the training callback may all come after the screen has gone,
    // so they hold it weakly. The offer is held by a shared pointer and stays valid even if the
    // list is filled again meanwhile.
    std::weak_ptr<TownShopPetView> weak = selfAs<TownShopPetView>();
    auto onPick = rt::Handler::fn([weak, vp](const rt::Value& v) {
        auto pet = v.native<Pet>();
        // A pick that carries no pet ends the purchase without a message.
        if (!pet) return;
        AlertView::show(pet->nickname + " 将开始学习 " + CSkill::getName(vp->skill()), [weak, pet, vp] {
            Town::getInst().trainPet(pet, vp, [weak](const std::shared_ptr<VTownShopPet>&) {
                // Only the redraw depends on the screen; the training itself is started through
                // the Town singleton, whether or not the view still exists.
                if (auto self = weak.lock()) self->flushUI();
            });
        });
    });
    PetOp::getIdlePetList(rt::Value(onPick), std::nullopt, std::nullopt);
}

void TownShopPetView::flushUI() {
    if (!_data) return;
    rt::Value state = Town::getInst().getTrainPetState();
    rt::ValueArray goods;
    for (const auto& g : _data->pet_shop) goods.push_back(rt::Value(g));
    list->setArray(rt::Value::array(std::move(goods)));
    // A null state means no training is running; otherwise the pop-up gets the state itself as its
    // parameter.
    if (!state.isNullish()) PopViewControll::call(PopIds::PET_TRAIN_TIP, state);
}

}  // namespace tw
