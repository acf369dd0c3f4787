/*
 * Fills a reusable pick list from the caller's parameter and returns the chosen entry through the
 * caller's callback. show() stores the key and callback before it sets the array, since
 * listRender() needs the key for its row texts; the entry then travels on the row button's tag to
 * onClickBtn().
 */
#include "ui/view/frame/MsgListView.h"

#include "kit/core/components/Box.h"
#include "kit/core/components/Button.h"
#include "kit/core/components/Label.h"
#include "kit/core/components/List.h"
#include "kit/core/handlers/Handler.h"
#include "rt/core/Str.h"
#include "ui/view/frame/ViewRegistry.h"
#include "utl/StageClickUtl.h"

namespace tw {

TW_POPUP(PopIds::MSG_LIST, MsgListView)

void MsgListView::initialize() {
    MsgListUI::initialize();
    // The pop-up is as tall as its title and list, where they show: a tap
    // outside them closes it.
    fitToContent();
    bag_list->setRenderHandler(std::make_shared<Handler>(rt::Handler(this, &MsgListView::listRender)));
}

void MsgListView::show(const rt::Value& param) {
    MsgListUI::show(param);
    const rt::Value& arr = param["arr"];
    // Once removed, the pop-up may still have a parent; hide() covers that case.
    if (!param.isObject() || !param["cb"].isFunction() || !arr.isArray() || arr.length() == 0) {
        StageClickUtl::remove(selfAs<MsgListView>());
        if (parent()) hide();
        return;
    }
    title->setText(param["title"].isNullish() ? std::string() : rt::escapeMarkup(param["title"].toString()));
    _key = param["key"].isNullish() ? std::string() : param["key"].toString();
    _cb = param["cb"];
    bag_list->setArray(arr);
}

// With key "name" an entry {name: "A"} gives "A"; a plain value is shown itself even when a key is
// set. A nullish result gives an empty row.
std::string MsgListView::rowText(const rt::Value& entry) const {
    const rt::Value& v = _key.empty() || !entry.isObject() ? entry : entry[_key];
    return v.isNullish() ? std::string() : rt::escapeMarkup(v.toString());
}

void MsgListView::listRender(const rt::Value& cellValue, int index) {
    auto cell = cellValue.native<Box>();
    if (!cell || index >= bag_list->length()) return;
    rt::Value entry = bag_list->getItem(index);
    if (auto eqp = std::dynamic_pointer_cast<Label>(cell->getChildByName("eqp"))) eqp->setText(rowText(entry));
    if (auto btn = std::dynamic_pointer_cast<Button>(cell->getChildByName("btn"))) {
        // Set on every render, because a reused cell would otherwise hand over the entry it showed
        // before.
        btn->setTag(entry);
        // Cells are reused: one listener per button (naming it again adds none).
        on(btn, "select", &MsgListView::onClickBtn);
    }
}

void MsgListView::onClickBtn(rt::Event& e) {
    auto* btn = dynamic_cast<Button*>(e.currentTarget());
    if (!btn || !_cb.isFunction()) return;
    // Callback and entry are copied first and the pop-up closes before the call, so the callback
    // may open this list again without having it closed afterwards.
    rt::Value cb = _cb;
    rt::Value entry = btn->tag();
    StageClickUtl::remove(selfAs<MsgListView>());
    cb.call({entry});
}

}  // namespace tw
