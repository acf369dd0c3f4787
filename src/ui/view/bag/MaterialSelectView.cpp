/*
 * Offers a list of materials and passes the chosen entry to a callback. The buttons and the row
 * renderer are connected once in initialize, so show has only to check the parameter, store the
 * callback and fill the list. onClick then delivers the entry or simply closes.
 */
#include "ui/view/bag/MaterialSelectView.h"

#include "kit/core/components/Box.h"
#include "kit/core/components/Button.h"
#include "kit/core/components/Label.h"
#include "kit/core/components/List.h"
#include "kit/core/handlers/Handler.h"
#include "mod/base/ItemObject.h"
#include "mod/conf/CItem.h"
#include "mod/items/Material.h"
#include "rt/core/Number.h"
#include "ui/view/frame/ViewRegistry.h"
#include "utl/StageClickUtl.h"

namespace tw {

TW_POPUP(PopIds::MAT_SELECT, MaterialSelectView)

namespace {

// An entry of the list: an item id, or an object whose "v" is one.
const ItemObject* matSelectItem(const rt::Value& v) {
    // An entry of another form gives null, and its row shows an empty name and " x0".
    if (v.isNumber()) return CItem::getItemById(v.toInt32());
    if (v.isObject() && v.has("v")) return CItem::getItemById(v["v"].toInt32());
    return nullptr;
}

}  // namespace

MaterialSelectView::MaterialSelectView() { setY(100); }

void MaterialSelectView::initialize() {
    MatSelectUI::initialize();
    on(btnClose2, "select", &MaterialSelectView::onClick);
    on(btn_sure, "select", &MaterialSelectView::onClick);
    bag_list->setRenderHandler(std::make_shared<Handler>(rt::Handler(this, &MaterialSelectView::listRender)));
}

void MaterialSelectView::close() { StageClickUtl::remove(selfAs<MaterialSelectView>()); }

void MaterialSelectView::show(const rt::Value& param) {
    MatSelectUI::show(param);
    const bool valid = param.toBoolean() && param.isObject() && param["cb"].toBoolean() &&
                       param["arr"].isArray() && param["arr"].length() != 0;
    if (!valid) {
        close();
        return;
    }
    _cb = param["cb"];
    bag_list->setArray(param["arr"]);
    // With nothing selected the index is -1, so confirming without a choice only closes the
    // pop-up.
    bag_list->setSelectedIndex(-1);
}

void MaterialSelectView::listRender(const rt::Value& cellValue, int index) {
    auto cell = cellValue.native<Box>();
    if (!cell || index >= bag_list->length()) return;
    const ItemObject* item = matSelectItem(bag_list->getItem(index));
    if (auto l = std::dynamic_pointer_cast<Label>(cell->getChildByName("eqp")))
        l->setText(item ? CItem::getName(item) : std::string());
    if (auto l = std::dynamic_pointer_cast<Label>(cell->getChildByName("count")))
        l->setText(" x" + rt::numberToString(item ? Material::getItemNum(item) : 0));
}

void MaterialSelectView::onClick(rt::Event& e) {
    // The type is tested here because show lets through a callback that is merely truthy.
    if (e.currentTarget() == btn_sure.get() && bag_list->selectedIndex() >= 0 && _cb.isFunction()) {
        rt::Value cb = _cb;
        // Read before close, while the list still has its selection. The entry is passed on in the
        // form it had in the list, so an object stays an object.
        rt::Value chosen = bag_list->selectedItem();
        // Emptied before the call, so a second press finds no function and cannot deliver twice.
        _cb = rt::Value(nullptr);
        close();
        cb.call({chosen});
        return;
    }
    close();
}

}  // namespace tw
