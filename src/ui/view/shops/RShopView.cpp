/*
 * Shows one category of the goods list at a time and opens a shared detail dialog for the row
 * tapped. _data keeps the whole list, and _select_idx the type whose rows are now in bag_list,
 * with 0 meaning that none is valid and the next _flushList must rebuild. The balance label is fed
 * by a binding that show moves whenever the server data object changes.
 */
#include "ui/view/shops/RShopView.h"

#include "kit/core/components/Box.h"
#include "kit/core/components/Button.h"
#include "kit/core/components/Label.h"
#include "kit/core/components/List.h"
#include "kit/core/handlers/Handler.h"
#include "kit/core/managers/DialogManager.h"
#include "kit/core/managers/LangManager.h"
#include "mod/core/Global.h"
#include "mod/ddata/ServerData.h"
#include "rt/core/Number.h"
#include "rt/core/Str.h"
#include "ui/view/shops/RShopDetailView.h"
#include "ui/view/frame/ViewRegistry.h"

namespace tw {

TW_SCREEN(ViewIds::VIEW_DONATE, RShopView)

void RShopView::initialize() {
    RShopUI::initialize();
    btn_charge->setVisible(false);
    bag_list->setRenderHandler(std::make_shared<Handler>(rt::Handler(this, &RShopView::listRender)));
    on(bag_list, rt::Event::SELECT, &RShopView::onChange);
    // Clicks are heard on the whole view, and onClick picks the category by the name of the node
    // that was hit.
    on(selfAs<RShopView>(), "click", &RShopView::onClick);
}

void RShopView::show(const rt::Value& param) {
    RShopUI::show(param);
    // The balance follows the open save's server data.
    const auto& data = Global::server_data.ref();
    // The old bindings go first, or the former save's balance would still write to the label. With
    // no server data nothing is bound.
    if (data != _gold_src.lock()) {
        _w->unbindAll();
        _gold_src = data;
        if (data) bindSetter(&RShopView::flushGold, data.get(), "rgold");
    }
    const rt::Value goods = param.isArray() ? param : rt::Value::array({});
    // Another list (the server's newer prices) is shown from its first
    // category; the same list keeps its rows.
    if (!goods.strictEquals(_data)) _select_idx = 0;
    _data = goods;
    // Each show returns to category 1. If that category of the same list is already shown, the
    // call returns at once and the rows stay.
    _flushList(1);
    bag_list->setSelectedIndex(-1);
}

void RShopView::_flushList(int32_t type) {
    if (type == _select_idx) return;
    _select_idx = type;
    rt::ValueArray rows;
    for (size_t i = 0; i < _data.length(); ++i) {
        const rt::Value& good = _data[i];
        // Null entries are skipped, and the goods keep their order from _data.
        if (!good.isNullish() && good["type"].toNumber() == type) rows.push_back(good);
    }
    bag_list->setArray(rt::Value::array(std::move(rows)));
    // Each category is a list of its own, shown from its first good (the
    // list kept the last category's scroll).
    bag_list->scrollTo(0);
}

void RShopView::onClick(rt::Event& e) {
    auto* t = dynamic_cast<rt::DisplayObject*>(e.target());
    if (!t) return;
    const std::string& name = t->name();
    int32_t type = 0;
    if (name == "m1")
        type = 1;
    else if (name == "m2")
        type = 2;
    else if (name == "m3")
        type = 3;
    else if (name == "m4")
        type = 4;
    else
        return;
    _flushList(type);
}

void RShopView::onChange(rt::Event&) {
    // The dialog is made at the first tap and used again for later ones.
    if (!_pop_view) {
        _pop_view = Component::create<RShopDetailView>();
        _pop_view->setPopupCenter(true);
    }
    const rt::Value good = bag_list->selectedItem();
    if (good.isNullish()) return;
    svc().dialog->popup(_pop_view, false);
    _pop_view->flush(good);
    // Clearing the selection lets the same row be tapped again as a new selection; the null check
    // above covers an event with nothing selected.
    bag_list->setSelectedIndex(-1);
}

void RShopView::flushGold(int32_t n) { rleft->setText(langFormat("剩余: {0} 钻 ", n)); }

void RShopView::listRender(const rt::Value& cellValue, int index) {
    auto cell = cellValue.native<Box>();
    if (!cell || index < 0 || index >= bag_list->length()) return;
    // The index counts the rows of the current category, not the entries of _data, so the good is
    // taken from bag_list.
    const rt::Value good = bag_list->getItem(index);
    if (auto eqp = std::dynamic_pointer_cast<Label>(cell->getChildByName("eqp")))
        eqp->setText(rt::escapeMarkup(good["name"].toString()));
    if (auto pri = std::dynamic_pointer_cast<Label>(cell->getChildByName("pri")))
        pri->setText(rt::numberToString(good["price"].toNumber()));
}

}  // namespace tw
