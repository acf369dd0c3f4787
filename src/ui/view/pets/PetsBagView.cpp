/*
 * Fills one list with either pets or stones and turns the selected entry into cards, button labels
 * and action keys. A change of the bag reaches _flushList, which rebuilds the list for the tab in
 * _state and ends in onChange; there the selection decides which helpers set labels and tags.
 * onClick later reads the tag back: five keys open a menu built in the constructor, other keys go
 * to PetOp::petUIOp, and onChange runs again to follow the result. tip2 holds the fighting pet and
 * takes turns with the list.
 */
#include "ui/view/pets/PetsBagView.h"

#include <algorithm>

#include "dragon/binding/DgStaticSide.h"
#include "kit/core/components/Box.h"
#include "kit/core/components/Button.h"
#include "kit/core/components/Image.h"
#include "kit/core/components/Label.h"
#include "kit/core/components/List.h"
#include "kit/core/handlers/Handler.h"
#include "mod/conf/CIcon.h"
#include "mod/conf/CPetEgg.h"
#include "mod/core/Global.h"
#include "mod/pet/PetOp.h"
#include "mod/pet/VPetEgg.h"
#include "mod/player/PetsBag.h"
#include "mod/role/Pet.h"
#include "mod/role/Player.h"
#include "rt/core/Number.h"
#include "ui/SUIHelp.h"
#include "ui/view/pets/PetEggTipView.h"
#include "ui/view/pets/PetTipView.h"
#include "ui/view/frame/ViewRegistry.h"
#include "utl/StringUtlMine.h"

namespace tw {

TW_SCREEN(ViewIds::VIEW_PETS, PetsBagView)

namespace {

rt::Value petsBagRow(const char* lb, const rt::Handler& cb) {
    return rt::Value::object({{"lb", lb}, {"cb", rt::Value(cb)}});
}

// Cell pictures are laid out as boxes; shown as creatures they stand on
// their foot point (the bottom middle of the box).
void petsBagFootPoint(const std::shared_ptr<Image>& icon) {
    // The flag doubles as a mark that the picture was already moved; without the check, each new
    // render of the cell would shift it again. At x 10, width 80 and scale 0.5 the foot lands at
    // 10 + 80 * 0.5 * 0.5 = 30; with the same y and height it lands at 10 + 80 * 0.5 * 0.9 = 46.
    if (!icon || icon->is_foot_point()) return;
    icon->set_is_foot_point(true);
    icon->setX(icon->x() + icon->width() * icon->scaleX() * 0.5);
    icon->setY(icon->y() + icon->height() * icon->scaleY() * 0.9);
}

// A button shows the label and carries the action key.
void petsBagButton(const std::shared_ptr<Button>& b, const char* label, const char* key) {
    b->setLabel(label);
    b->setTag(rt::Value(key));
}

}  // namespace

// The key on btn_ext picks one of the five menus: pet_ext, pet_aft_ext for type 2, poi_stone for
// type 11, egg_ext for an idle stone, egg_act for a ready one. A new menu key needs its own branch
// in onClick, or it is passed on to petUIOp.
PetsBagView::PetsBagView() {
    PetOp& op = PetOp::inst();
    const rt::Handler name(&op, &PetOp::petname1), store(&op, &PetOp::push2Store), loyal(&op, &PetOp::addLoyal),
        skill(&op, &PetOp::petskill), forge(&op, &PetOp::petforge), talent(&op, &PetOp::petTalent),
        eat(&op, &PetOp::eggEatLvl), eatX(&op, &PetOp::eggEatLvlX), upgrade(&op, &PetOp::upgradeEgg),
        storeEgg(&op, &PetOp::pushEgg2Store), inside(&op, &PetOp::findPetsInEgg), fuse(&op, &PetOp::poiStoneForge);
    _ext_config = rt::Value::array({petsBagRow("改名", name), petsBagRow("寄存", store), petsBagRow("忠诚丹", loyal),
                                    petsBagRow("技能", skill), petsBagRow("吞噬", forge), petsBagRow("天赋", talent)});
    _ext_config_aft_egg = rt::Value::array(
        {petsBagRow("改名", name), petsBagRow("寄存", store), petsBagRow("忠诚丹", loyal), petsBagRow("技能", skill),
         petsBagRow("吞噬", forge), petsBagRow("天赋", talent),
         petsBagRow("幻化石", rt::Handler(this, &PetsBagView::_show2DPetsEgg)), petsBagRow("升级幻化石", eat)});
    _ext_config_egg_idl = rt::Value::array({petsBagRow("改名", name), petsBagRow("升级幻化石", eat),
                                            petsBagRow("升级幻化石X", eatX), petsBagRow("进阶", upgrade),
                                            petsBagRow("寄存", storeEgg)});
    _ext_config_egg = rt::Value::array({petsBagRow("改名", name), petsBagRow("升级幻化石", eat),
                                        petsBagRow("升级幻化石X", eatX), petsBagRow("看宠物", inside),
                                        petsBagRow("进阶", upgrade), petsBagRow("寄存", storeEgg)});
    _ext_poi_stone = rt::Value::array({petsBagRow("改名", name), petsBagRow("寄存", store),
                                       petsBagRow("忠诚丹", loyal), petsBagRow("技能", skill),
                                       petsBagRow("融合", fuse)});
}

void PetsBagView::initialize() {
    petsBagUI::initialize();
    cntpet->setVisible(true);
    cntegg->setVisible(false);
    // onClickTag copies these tags into _state, so they must keep matching the 0 and 1 that
    // _flushList tests.
    tag_pet->setTag(rt::Value(0));
    tag_egg->setTag(rt::Value(1));
    bag_list->setRenderHandler(std::make_shared<Handler>(rt::Handler(this, &PetsBagView::listRender)));
    for (const auto& b : {btn_fight, btn_sell, btn_ext, btn_next}) on(b, "select", &PetsBagView::onClick);
    on(show_comp, "select", &PetsBagView::onClick);
    on(bag_list, "select", &PetsBagView::onSelect);
    for (const auto& b : {tag_pet, tag_egg}) on(b, "select", &PetsBagView::onClickTag);
    on(tip2, "click", &PetsBagView::onTip2Click);
    bindSetter(&PetsBagView::_flushList, &PetsBag::statics(), "data");
    bindSetter(&PetsBagView::_flushListPet, &PetOp::inst(), "petdata");
}

void PetsBagView::show(const rt::Value& param) {
    petsBagUI::show(param);
    // The cards follow their pets again (hide paused them).
    tip1->pause(false);
    tip2->pause(false);
    if (param.native<Pet>()) {
        bag_list->setSelectedItem(param);
        SUIHelp::keepInView(*bag_list, bag_list->selectedIndex());
        return;
    }
    if (bag_list->length() > 0) {
        const rt::Value sel = bag_list->selectedItem();
        bool inList = false;
        const rt::Value arr = bag_list->array();
        // An empty selection never enters the loop, so inList stays false and the first entry is
        // chosen. A selection still in the list is kept, and the cards only have their skill rows
        // drawn again.
        for (size_t i = 0; !sel.isNullish() && i < arr.length(); ++i) inList = inList || arr[i].strictEquals(sel);
        if (inList) {
            tip1->flushSkill();
            tip2->flushSkill();
        } else {
            bag_list->setSelectedIndex(0);
        }
    } else {
        bag_list->setSelectedIndex(-1);
        tip1->setVisible(false);
        tip2->setVisible(false);
    }
}

void PetsBagView::hide() {
    bag_list->setVisible(true);
    tip1->pause(true);
    tip2->pause(true);
    petsBagUI::hide();
}

// ---- the list --------------------------------------------------------------------------

void PetsBagView::_flushList(const rt::Value&) {
    bag_con->setText(rt::numberToString(PetsBag::count()) + "/" + rt::numberToString(PetsBag::MAX_BAS_CAP()));
    rt::ValueArray items;
    auto& eggs = PetsBag::show_egg_list.ref();
    if (!eggs.empty()) {
        tag_pet->setVisible(true);
        tag_egg->setVisible(true);
        if (_state != 0) {
            cntegg->setText(rt::numberToString(static_cast<double>(eggs.size())));
            // Sorts the bag's own list in place, lowest show_glvl first and the id breaking ties:
            // (glvl 3, id 9), (glvl 3, id 4), (glvl 1, id 12) come out as ids 12, 4, 9.
            std::stable_sort(eggs.begin(), eggs.end(), [](const auto& a, const auto& b) {
                if (a->show_glvl != b->show_glvl) return a->show_glvl < b->show_glvl;
                return a->id() < b->id();
            });
            for (const auto& e : eggs) items.push_back(rt::Value(e));
        } else {
            cntpet->setText(rt::numberToString(static_cast<double>(PetsBag::pets.ref().size())));
            for (const auto& p : PetsBag::pets.ref()) items.push_back(rt::Value(p));
        }
    } else {
        cntpet->setVisible(false);
        cntegg->setVisible(false);
        tag_pet->setVisible(false);
        tag_egg->setVisible(false);
        for (const auto& p : PetsBag::pets.ref()) items.push_back(rt::Value(p));
    }
    bag_list->setArray(rt::Value::array(std::move(items)));
    onChange(nullptr);
}

// Brings a given pet or stone into view. The order matters: _state picks the tab, _flushList then
// fills the list from it, and only after that can the item be found and scrolled to. An empty
// value leaves the screen as it is.
void PetsBagView::_flushListPet(const rt::Value& item) {
    if (item.isNullish()) return;
    const bool stone = item.native<VPetEgg>() != nullptr;
    _state = stone ? 1 : 0;
    cntpet->setVisible(!stone);
    cntegg->setVisible(stone);
    _flushList(rt::Value());
    bag_list->setSelectedItem(item);
    bag_list->scrollTo(bag_list->selectedIndex());
}

void PetsBagView::onClickTag(rt::Event& e) {
    auto* t = dynamic_cast<Component*>(e.currentTarget());
    if (!t) return;
    _state = t->tag().toInt32();
    cntpet->setVisible(_state != 1);
    cntegg->setVisible(_state == 1);
    _flushList(rt::Value());
}

void PetsBagView::listRender(const rt::Value& cellValue, int index) {
    auto cell = cellValue.native<Box>();
    if (!cell || index >= bag_list->length()) return;
    const rt::Value entry = bag_list->getItem(index);
    auto eqp = std::dynamic_pointer_cast<Label>(cell->getChildByName("eqp"));
    auto icon = std::dynamic_pointer_cast<Image>(cell->getChildByName("icon"));
    auto icon2 = std::dynamic_pointer_cast<Image>(cell->getChildByName("icon2"));
    petsBagFootPoint(icon);
    petsBagFootPoint(icon2);
    if (auto egg = entry.native<VPetEgg>()) {
        if (eqp) eqp->setText(egg->list_name());
        if (icon) icon->setXurl(CIcon::genIcon(egg->show_mid()));
        if (icon2) {
            icon2->setXurl(CIcon::genIcon(egg->egg_mid()));
            icon2->setVisible(true);
        }
    } else if (auto pet = entry.native<Pet>()) {
        if (eqp) eqp->setText(pet->list_name());
        if (icon) icon->setXurl(CIcon::genIcon(*pet));
        // A cell that showed a stone before can be handed a pet, so the second picture is switched
        // off here and on again for stones.
        if (icon2) icon2->setVisible(false);
    }
}

// ---- selection and buttons ------------------------------------------------------------

void PetsBagView::showFightingPet() {
    Pet* fighting = Global::player ? Global::player->fighting_pet() : nullptr;
    // fighting_pet gives a raw pointer while flush wants a shared one, so the owner is recovered
    // through shared_from_this. With no player or no fighting pet, tip2 gets null, which hides it.
    tip2->flush(fighting ? std::dynamic_pointer_cast<Pet>(fighting->shared_from_this()) : nullptr);
}

void PetsBagView::onChange(rt::Event*) {
    const rt::Value sel = bag_list->selectedItem();
    auto pet = sel.native<Pet>();
    auto egg = sel.native<VPetEgg>();
    // Starting visibility for the kind of selection; the helpers called below override it. btn_ext
    // starts hidden for a stone, and only the idle and ready cases turn it back on, so a stone in
    // training offers no menu.
    btn_fight->setVisible(!sel.isNullish());
    btn_sell->setVisible(!sel.isNullish());
    btn_ext->setVisible(pet != nullptr);
    if (pet) {
        _flushPetBtns(pet);
        // Must follow _flushPetBtns, which gives btn_sell the sale key and hides it for a pet that
        // is out; for type 2 both are replaced.
        if (pet->type == 2) _flush2DPetBtns(pet);
    } else if (egg) {
        const int32_t state = egg->getState();
        if (state == CPetEgg::STATE_READY)
            _flushActiveEggBtns(egg);
        else
            _flushEggBtns(state, egg);
    } else {
        // Nothing selected (the last entry was sold, an empty tab): no card
        // of an entry that is gone.
        tip1->flush(nullptr);
        if (_egg_tip) _egg_tip->setVisible(false);
    }
    // tip2 was filled by _flushPetBtns just above, so ready tells whether there is a fighting pet
    // to compare with. Without one the list stays, even with the comparison switched on.
    if (pet && show_comp->selected() && tip2->ready()) {
        bag_list->setVisible(false);
        tip2->setVisible(true);
    } else {
        onTipClick(nullptr);
    }
}

void PetsBagView::_flushPetBtns(const std::shared_ptr<Pet>& pet) {
    tip1->flush(pet);
    showFightingPet();
    btn_sell->setLabel("售." + StringUtlMine::money(pet->gold()));
    if (_egg_tip) _egg_tip->setVisible(false);
    if (static_cast<int32_t>(pet->out) != 0)
        petsBagButton(btn_fight, "休息", "pet_rest");
    else
        petsBagButton(btn_fight, "出战", "pet_fight");
    btn_sell->setVisible(static_cast<int32_t>(pet->out) == 0);
    btn_sell->setTag(rt::Value("pet_sell"));
    btn_ext->setTag(rt::Value(pet->type == 11 ? "poi_stone" : pet->type == 2 ? "pet_aft_ext" : "pet_ext"));
    btn_ext->setLabel("更多");
}

void PetsBagView::_flush2DPetBtns(const std::shared_ptr<Pet>&) {
    btn_sell->setVisible(true);
    petsBagButton(btn_sell, "还原", "egg_aft_unpack");
}

void PetsBagView::_flushEggBtns(int32_t state, const std::shared_ptr<VPetEgg>& egg) {
    petsBagButton(btn_sell, "出售", "egg_sell");
    tip1->setVisible(false);
    showFightingPet();
    // Has to come before the first use of _egg_tip, which is null until a stone card is first
    // needed. The card then takes the place of tip1, hidden above.
    _checkEggTip();
    _egg_tip->setX(tip1->x());
    _egg_tip->setY(tip1->y());
    switch (state) {
        case CPetEgg::STATE_IDLE:
            // auto_ready_egg splits the idle case: such a stone offers egg_equip, the key a ready
            // stone gets too, while the others offer egg_start.
            if (egg->auto_ready_egg)
                petsBagButton(btn_fight, "幻化", "egg_equip");
            else
                petsBagButton(btn_fight, "孵化", "egg_start");
            petsBagButton(btn_ext, "更多", "egg_ext");
            btn_ext->setVisible(true);
            break;
        case CPetEgg::STATE_TRAIN_ING:
            petsBagButton(btn_fight, "重置", "egg_clear");
            break;
        case CPetEgg::STATE_TRAIN_WAIT:
            // A training left waiting (its perfection never written) can
            // only be reset, which gives its pets back.
            petsBagButton(btn_fight, "重置", "egg_clear");
            break;
        case CPetEgg::STATE_TRAIN_END:
            petsBagButton(btn_fight, "完成", "egg_end");
            break;
        default:
            // No action for this state: no button.
            btn_fight->setVisible(false);
            break;
    }
    _egg_tip->flush(egg);
}

// Handles STATE_READY, which onChange sorts out beforehand; in the switch of _flushEggBtns it
// would fall into the default case and lose its first button.
void PetsBagView::_flushActiveEggBtns(const std::shared_ptr<VPetEgg>& egg) {
    petsBagButton(btn_sell, "拆分", "egg_unpack");
    tip1->setVisible(false);
    showFightingPet();
    _checkEggTip();
    _egg_tip->setX(tip1->x());
    _egg_tip->setY(tip1->y());
    petsBagButton(btn_fight, "幻化", "egg_equip");
    petsBagButton(btn_ext, "更多", "egg_act");
    btn_ext->setVisible(true);
    _egg_tip->flush(egg);
}

void PetsBagView::onClick(rt::Event& e) {
    auto* source = dynamic_cast<Button*>(e.currentTarget());
    // Next works without a selection, so it is handled before the check for one. The step wraps:
    // with 5 entries, index 4 gives 5, which is past 4 and becomes 0; with nothing selected, -1
    // gives 0.
    if (source == btn_next.get()) {
        const int len = bag_list->length();
        if (len == 0) return;
        int next = bag_list->selectedIndex() + 1;
        if (next < 0 || next > len - 1) next = 0;
        bag_list->setSelectedIndex(next);
        SUIHelp::keepInView(*bag_list, next);
        return;
    }
    const rt::Value sel = bag_list->selectedItem();
    if (sel.isNullish()) return;
    auto pet = sel.native<Pet>();
    auto egg = sel.native<VPetEgg>();
    const rt::Value tag = source ? source->tag() : rt::Value();
    const std::string key = tag.isString() ? tag.asString() : std::string();
    if (key == "pet_ext")
        SUIHelp::popBtn(_ext_config, false, sel, true);
    else if (key == "egg_ext")
        SUIHelp::popBtn(_ext_config_egg_idl, false, sel, true);
    else if (key == "egg_act")
        SUIHelp::popBtn(_ext_config_egg, false, sel, true);
    else if (key == "pet_aft_ext")
        SUIHelp::popBtn(_ext_config_aft_egg, false, sel, true);
    else if (key == "poi_stone")
        SUIHelp::popBtn(_ext_poi_stone, false, sel, true);
    else
        PetOp::inst().petUIOp(pet ? sel : rt::Value(nullptr), egg ? sel : rt::Value(nullptr), tag);
    onChange(nullptr);
}

// Leaves show_comp as it is, so the next onChange with a pet selected can bring the comparison
// card back.
void PetsBagView::onTipClick(rt::Event*) {
    bag_list->setVisible(true);
    tip2->setVisible(false);
}

// ---- the stone card ------------------------------------------------------------------

void PetsBagView::_show2DPetsEgg(const rt::Value& data) {
    auto pet = data.native<Pet>();
    if (!pet || pet->type != 2) return;
    // The stone card goes to the place of tip2 rather than tip1, which is showing the pet itself.
    // The next onChange for a pet hides it again.
    _checkEggTip();
    _egg_tip->flush(pet->equiped_egg);
    _egg_tip->setX(tip2->x());
    _egg_tip->setY(tip2->y());
}

void PetsBagView::_checkEggTip() {
    // Created once, on first need, so the click listener is attached a single time. Code that may
    // run earlier tests _egg_tip for null.
    if (_egg_tip) return;
    _egg_tip = Component::create<PetEggTipView>();
    addChild(_egg_tip);
    on(_egg_tip, "click", &PetsBagView::_eggTipClick);
}

void PetsBagView::_eggTipClick(rt::Event&) {
    // With a stone selected the card belongs to the selection and stays; opened for a pet, it
    // closes on a click.
    if (!bag_list->selectedItem().native<VPetEgg>()) _egg_tip->setVisible(false);
}

}  // namespace tw
