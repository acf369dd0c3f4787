/*
 * Lists the pieces of one of two stores straight from their database rows, and lets the player
 * view one or take it out. _store_id names the store shown, and the rows, the count, the lookup
 * and the removal all use it. Rows are addressed by their position in that store, so flushList
 * rebuilds the list after a switch or a removal. Viewing loads the record into one reused Equip
 * for the tip.
 */
#include "ui/view/bag/StoreEquipView.h"

#include "db/CDbExt.h"
#include "kit/core/components/Box.h"
#include "kit/core/components/Button.h"
#include "kit/core/components/Label.h"
#include "kit/core/components/List.h"
#include "kit/core/handlers/Handler.h"
#include "mod/conf/CColor.h"
#include "mod/conf/CEquip.h"
#include "mod/conf/CSkill.h"
#include "mod/items/Equip.h"
#include "mod/store/StoreEquip.h"
#include "rt/core/Number.h"
#include "rt/core/Str.h"
#include "rt/display/Events.h"
#include "ui/view/bag/EqpTipView.h"
#include "ui/view/frame/ViewRegistry.h"
#include "utl/DBValueHelp.h"
#include "utl/StageClickUtl.h"

namespace tw {

TW_SCREEN(ViewIds::VIEW_STORE_EQUIP, StoreEquipView)

namespace {

// Number columns read through here are stored encoded and need this mask; "part" and "nnickname"
// are read as they are.
int32_t storeEquipViewDecoded(const rt::Value& row, const char* key) {
    return DBValueHelp::decodeInt(row[key], CDbExt::DMASK_EQP);
}

}  // namespace

void StoreEquipView::initialize() {
    StoreEquipUI::initialize();
    // Set before the first show, because flushList needs a store to read.
    _store_id = CEquip::EQUIP_POS_STORE;
    // Each button carries its store id as its tag, and onClick takes the new store from there.
    btna->setTag(rt::Value(CEquip::EQUIP_POS_STORE));
    btnb->setTag(rt::Value(CEquip::EQUIP_POS_STORE2));
    bag_list->setRenderHandler(std::make_shared<Handler>(rt::Handler(this, &StoreEquipView::listRender)));
    bag_list->setMouseHandler(std::make_shared<Handler>(rt::Handler(this, &StoreEquipView::onChange)));
    on(btna, "select", &StoreEquipView::onClick);
    on(btnb, "select", &StoreEquipView::onClick);
    _tip = Component::create<EqpTipView>();
    _tip->setX(250);
    _tip->setY(200);
    _temp_eqp = std::make_shared<Equip>();
}

void StoreEquipView::show(const rt::Value& param) {
    StoreEquipUI::show(param);
    flushList();
}

void StoreEquipView::flushList() {
    StoreEquip& store = StoreEquip::Inst();
    rt::Value rows = rt::Value::array();
    for (const rt::Value& row : store.getSource(_store_id)) rows.push(row);
    bag_list->setArray(rows);
    // With 12 of 50 places used in the first store this reads "A. 12/50".
    bag_con->setText(std::string(_store_id == CEquip::EQUIP_POS_STORE ? "A. " : "B. ") +
                     rt::numberToString(store.getCount(_store_id)) + "/" + rt::numberToString(store.max_count()));
}

std::string StoreEquipView::rowText(const rt::Value& row) {
    std::string skill = CSkill::getHtmlLabel(storeEquipViewDecoded(row, "skill")) + " ";
    const rt::Value& nick = row["nnickname"];
    // The player's own name is text: escaped before it is coloured.
    std::string name = nick.isString() && !nick.toString().empty()
                           ? rt::escapeMarkup(nick.toString())
                           : CEquip::getName(row["part"].toInt32(), storeEquipViewDecoded(row, "sub_type")).value_or("");
    std::string text = skill + CColor::getColorText(name, storeEquipViewDecoded(row, "color")) + " " +
                       rt::numberToString(storeEquipViewDecoded(row, "glvl"));
    const int32_t lvl = storeEquipViewDecoded(row, "lvl");
    // The strengthening level appears from 1 upwards: glvl 30 with lvl 5 ends in "30( +5 )", with
    // lvl 0 in "30".
    if (lvl >= 1) text += "( +" + rt::numberToString(lvl) + " )";
    return text;
}

void StoreEquipView::listRender(const rt::Value& cellValue, int index) {
    auto cell = cellValue.native<Box>();
    if (!cell || index >= bag_list->length()) return;
    if (auto l = std::dynamic_pointer_cast<Label>(cell->getChildByName("eqp"))) l->setText(rowText(bag_list->getItem(index)));
    if (auto b = std::dynamic_pointer_cast<Button>(cell->getChildByName("btn"))) {
        on(b, rt::MouseEvent::CLICK, &StoreEquipView::onPopPet);
        // Written at each rendering, since a cell can be given another row. onPopPet relies on it
        // to know which piece is meant.
        b->setTag(rt::Value(index));
    }
}

void StoreEquipView::onClick(rt::Event& e) {
    auto* c = dynamic_cast<Component*>(e.currentTarget());
    if (!c || (c != btna.get() && c != btnb.get())) return;
    const int32_t id = c->tag().toInt32();
    // Pressing the button of the store already shown does not rebuild the list.
    if (id == _store_id) return;
    _store_id = id;
    flushList();
}

void StoreEquipView::onChange(const rt::Value& e, int index) {
    auto ev = e.native<rt::Event>();
    // Other mouse events on a row are ignored, so moving over it opens no tip.
    if (!ev || ev->type() != rt::MouseEvent::CLICK) return;
    rt::Value rec = StoreEquip::Inst().getCache(index, _store_id);
    // Nothing is shown when the store has no record at this position.
    if (rec.isNullish()) return;
    _temp_eqp->cache_obj(rec);
    // Cleared after loading, so the temporary piece ends with id 0 whatever the record held.
    _temp_eqp->id(0);
    _tip->flush(_temp_eqp, false);
    StageClickUtl::add(_tip, rt::Value(1));
}

void StoreEquipView::onPopPet(rt::Event& e) {
    auto* c = dynamic_cast<Component*>(e.currentTarget());
    if (!c) return;
    StoreEquip::Inst().pop(c->tag().toInt32(), _store_id);
    // Taking out row 2 moves the former row 3 to position 2, so the tags have to be written anew
    // before the next press.
    flushList();
    // Keeps the press from going on to the button's parents, where it could also count as a tap on
    // the row and open the tip for the piece that moved up.
    e.stopImmediatePropagation();
}

}  // namespace tw
