/*
 * Lists the goods of the manor handed to show and passes a tapped one to the Town model. The manor
 * record in _data is the shared state: show stores it before filling the list, listRender reads
 * the reputation from it, and onClickBuy takes the good from it by the index left in the button's
 * tag. After a purchase call the rows are drawn again from the same objects.
 */
#include "ui/view/town/TownShopItemView.h"

#include "kit/core/components/Box.h"
#include "kit/core/components/Button.h"
#include "kit/core/components/Label.h"
#include "kit/core/components/List.h"
#include "kit/core/handlers/Handler.h"
#include "mod/base/ItemObject.h"
#include "mod/conf/CItem.h"
#include "mod/conf/CPetEgg.h"
#include "mod/items/Material.h"
#include "mod/town/Town.h"
#include "mod/town/VTown.h"
#include "rt/core/Number.h"
#include "ui/view/frame/ViewControl.h"
#include "ui/view/frame/ViewRegistry.h"

namespace tw {

TW_SCREEN(ViewIds::VIEW_TOWN_ITEM, TownShopItemView)

void TownShopItemView::initialize() {
    TownShopItemUI::initialize();
    list->setRenderHandler(std::make_shared<Handler>(rt::Handler(this, &TownShopItemView::listRender)));
}

void TownShopItemView::show(const rt::Value& param) {
    _data = param.native<VTown>();
    if (!_data) {
        // Without a manor record the screen leaves before the base show runs, and the list is not
        // filled.
        ViewControl::pop();
        return;
    }
    TownShopItemUI::show(param);
    rt::ValueArray goods;
    // The rows keep the order of item_shop, because onClickBuy uses the row index directly as an
    // index into that vector.
    for (const auto& g : _data->item_shop) goods.push_back(rt::Value(g));
    list->setArray(rt::Value::array(std::move(goods)));
}

// A price of 0 or less gives an empty label, so a good with a single price shows nothing for the
// other. With an item type the text is held/asked: 3 held at a price of 5 reads "( 3/5 )" after
// the item's name. A null item type means the price is in reputation, and only then is reput used.
void TownShopItemView::getPrice(Label& label, const ItemObject* priceType, int32_t price, int32_t reput) {
    if (price <= 0) {
        label.setText("");
    } else if (priceType) {
        label.setText(CItem::getName(priceType) + " ( " + rt::numberToString(Material::getItemNum(priceType)) + "/" +
                      rt::numberToString(price) + " )");
    } else {
        label.setText("声望 ( " + rt::numberToString(reput) + "/" + rt::numberToString(price) + " )");
    }
}

void TownShopItemView::listRender(const rt::Value& cellValue, int index) {
    auto cell = cellValue.native<Box>();
    if (!cell || index < 0 || index >= list->length()) return;
    auto lb = std::dynamic_pointer_cast<Label>(cell->getChildByName("lb"));
    auto lb1 = std::dynamic_pointer_cast<Label>(cell->getChildByName("lb1"));
    auto lb2 = std::dynamic_pointer_cast<Label>(cell->getChildByName("lb2"));
    auto lb3 = std::dynamic_pointer_cast<Label>(cell->getChildByName("lb3"));
    auto btn = std::dynamic_pointer_cast<Button>(cell->getChildByName("btn"));
    if (!lb || !lb1 || !lb2 || !lb3 || !btn) return;
    // The cell is reset before the good is looked up, so a reused cell can't keep the texts or the
    // tooltip of the good it showed before.
    lb->setToolTip(rt::Value(nullptr));
    lb->setText("-");
    lb2->setText("-");
    lb3->setText("-");
    lb1->setText("");
    auto shop = list->getItem(index).native<VTownShopBase>();
    if (!shop || !_data) return;
    // The goods share a base class and are told apart by cast; a good of neither kind keeps the
    // "-" as its name but still gets its prices and count.
    if (auto egg = std::dynamic_pointer_cast<VTownShopEgg>(shop)) {
        lb->setText(CPetEgg::getConfig(egg->eggMid()).n.value_or("") + "幻化石图纸 (EXP." +
                    rt::numberToString(egg->eggExp()) + ")");
        lb->setToolTip(rt::Value("兑换后获得幻化石图纸, 默认经验值为" + rt::numberToString(egg->eggExp())));
    } else if (auto item = std::dynamic_pointer_cast<VTownShopItem>(shop)) {
        lb->setToolTip(rt::Value(CItem::getDesByType(CItem::TYPE_ITEM_NORMAL, item->item())));
        lb->setText(CItem::getName(item->item()) + " x" + rt::numberToString(item->count()));
    }
    getPrice(*lb2, shop->priceType1(), shop->price1(), _data->reput());
    getPrice(*lb3, shop->priceType2(), shop->price2(), _data->reput());
    // Purchases left over the daily maximum: with a maximum of 5 and 2 bought, it reads "3/5".
    lb1->setText(rt::numberToString(shop->dayMaxCount() - shop->dayCount()) + "/" +
                 rt::numberToString(shop->dayMaxCount()));
    // The tag is the only link from the button back to its good, so it must be set anew whenever a
    // cell is drawn for another row.
    btn->setTag(rt::Value(index));
    on(btn, "select", &TownShopItemView::onClickBuy);
}

void TownShopItemView::onClickBuy(rt::Event& e) {
    auto* b = dynamic_cast<Button*>(e.currentTarget());
    if (!b || !_data) return;
    const int index = b->tag().toInt32();
    // The tag is checked against the vector that is indexed next, not against the list's length.
    if (index < 0 || index >= static_cast<int>(_data->item_shop.size())) return;
    Town::getInst().buyItem(_data->item_shop[static_cast<size_t>(index)]);
    // Drawn again whatever buyItem decided, so the counts left and the amounts held match the
    // model's present state.
    list->refresh();
}

}  // namespace tw
