/*
 * Lists the held materials whose membership in `_useable_items` matches `_filter`, and opens a
 * material's pop-up when its image is clicked. `show` sets the filter and calls `flush`, which
 * rebuilds the rows; the "getInst" binding calls the same `flush` when counts change. Rows and
 * image tags carry item ids, which `listRender` and `onClickTip` turn back into items.
 */
#include "ui/view/bag/BagMatView.h"

#include <algorithm>
#include <cmath>

#include "dragon/binding/DgStaticSide.h"
#include "kit/core/components/Box.h"
#include "kit/core/components/Image.h"
#include "kit/core/components/Label.h"
#include "kit/core/components/List.h"
#include "kit/core/components/ScrollBar.h"
#include "kit/core/handlers/Handler.h"
#include "mod/base/ItemObject.h"
#include "mod/conf/CItem.h"
#include "mod/items/Material.h"
#include "mod/items/MaterialLogic.h"
#include "rt/core/Number.h"
#include "ui/view/bag/MaterialPopView.h"

namespace tw {

// A held material not named here falls into the other tab, so a new usable item must be added to
// appear among the usable ones. The table only decides membership: row order comes from
// `Material::getArray`.
BagMatView::BagMatView()
    : _useable_items{CItem::ITEM_ADS_ENERGY,  CItem::ITEM_PET_TRAIN1,   CItem::ITEM_EXP_BEAN1A, CItem::ITEM_EXP_BEAN1B,
                     CItem::ITEM_EXP_BEAN1C,  CItem::ITEM_EXP_BEAN1D,   CItem::ITEM_EXP_BEAN1E, CItem::ITEM_PVP_ANNOY,
                     CItem::ITEM_EXP_BEAN2,   CItem::ITEM_PET_LVL_MAX,  CItem::ITEM_SOUL_DOWN,  CItem::ITEM_SOUL_UP,
                     CItem::ITEM_STONE,       CItem::ITEM_STONE1,       CItem::ITEM_STONE2,     CItem::ITEM_STONE3,
                     CItem::ITEM_STONE4,      CItem::ITEM_STONE5,       CItem::ITEM_STONE6,     CItem::ITEM_STONE7,
                     CItem::ITEM_STONE8,      CItem::ITEM_STONE9,       CItem::ITEM_FUR1,       CItem::ITEM_FUR2,
                     CItem::ITEM_FUR3,        CItem::ITEM_FUR4,         CItem::ITEM_FUR5,       CItem::TOWN_F3,
                     CItem::SRS_STONE0,       CItem::TOWN_PETTALENT0,   CItem::ITEM_WOODTOWN_EXP,
                     CItem::ITEM_WASH_DEX_DEF, CItem::ITEM_WASH_DEF_DEX} {}

void BagMatView::initialize() {
    BagMatUI::initialize();
    // A change channel: the item menu announces "getInst" after it changed
    // counts.
    bindSetter(&BagMatView::flush, &MaterialLogic::statics(), "getInst");
    bag_list->setRenderHandler(std::make_shared<Handler>(rt::Handler(this, &BagMatView::listRender)));
}

void BagMatView::show(const rt::Value& param) {
    BagMatUI::show(param);
    // Must be set before `flush`, which reads it to choose the rows.
    _filter = param.toBoolean();
    flush();
    if (auto bar = bag_list->scrollBar()) bar->setScrollTick(0.2);
}

void BagMatView::setVisible(bool v) {
    BagMatUI::setVisible(v);
    if (v)
        resumeNode();
    else
        pauseNode();
}

void BagMatView::flush(const rt::Value&) {
    auto bar = bag_list->scrollBar();
    // Read before `setArray` replaces the rows, so that it can be put back afterwards. NaN stands
    // for a list without a scroll bar.
    double at = bar ? bar->value() : std::nan("");
    rt::Value arr = rt::Value::array();
    for (const ItemObject* item : Material::getArray()) {
        bool usable = std::find(_useable_items.begin(), _useable_items.end(), item) != _useable_items.end();
        // One comparison serves both tabs: a usable item passes when `_filter` is true, any other
        // item when it is false.
        if (usable == _filter) arr.push(rt::Value(item->v()));
    }
    bag_list->setArray(arr);
    // Counts changing keep the list where it was.
    if (bar && !std::isnan(at)) bar->setValue(at);
}

void BagMatView::listRender(const rt::Value& cellValue, int index) {
    auto cell = cellValue.native<Box>();
    if (!cell || index >= bag_list->length()) return;
    // The row holds only the id, so name and count are looked up at render time. An unknown id
    // leaves the cell as it was.
    const ItemObject* item = CItem::getItemById(bag_list->getItem(index).toInt32());
    if (!item) return;
    if (auto l = std::dynamic_pointer_cast<Label>(cell->getChildByName("eqp"))) l->setText(CItem::getName(item));
    if (auto l = std::dynamic_pointer_cast<Label>(cell->getChildByName("count")))
        l->setText(" x" + rt::numberToString(Material::getItemNum(item)));
    if (auto ibg = std::dynamic_pointer_cast<Image>(cell->getChildByName("ibg"))) {
        // Set again on each render, because a reused cell may now show another item; `onClickTip`
        // relies on this id rather than on the list's selection.
        ibg->setTag(rt::Value(item->v()));
        // Cells are reused: naming the listener again adds none.
        on(ibg, "click", &BagMatView::onClickTip);
    }
}

void BagMatView::onClickTip(rt::Event& e) {
    auto* c = dynamic_cast<Component*>(e.currentTarget());
    // Without a tag there is no id to look up, so the click is ignored.
    if (!c || c->tag().isNullish()) return;
    if (const ItemObject* item = CItem::getItemById(c->tag().toInt32())) MaterialPopView::checkPop(item);
}

}  // namespace tw
