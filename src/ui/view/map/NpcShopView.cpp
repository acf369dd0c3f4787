/*
 * Turns the open shop's stock into list rows and sends purchases and redraws back to NpcShop.
 * flushList puts the offers into the list, listRender fills a cell from its offer and hangs that
 * offer on the buy button, and onClickBuy reads it back from there. A purchase only renders the
 * present rows again.
 */
#include "ui/view/map/NpcShopView.h"

#include "kit/core/components/Box.h"
#include "kit/core/components/Button.h"
#include "kit/core/components/Label.h"
#include "kit/core/components/List.h"
#include "kit/core/handlers/Handler.h"
#include "mod/base/VShopItem.h"
#include "mod/conf/CItem.h"
#include "mod/core/GameUi.h"
#include "mod/shop/NpcShop.h"
#include "rt/core/Str.h"
#include "ui/view/frame/ViewRegistry.h"

namespace tw {

TW_POPUP(PopIds::NPC_SHOP, NpcShopView)

NpcShopView::NpcShopView() { setY(130); }

void NpcShopView::initialize() {
    NpcShopUI::initialize();
    bag_list->setRenderHandler(std::make_shared<Handler>(rt::Handler(this, &NpcShopView::listRender)));
    on(btn, "select", &NpcShopView::onClick);
    on(des, "click", &NpcShopView::onClickDes);
}

void NpcShopView::show(const rt::Value& param) {
    NpcShopUI::show(param);
    flushList();
}

void NpcShopView::flushList() {
    rt::ValueArray rows;
    for (const auto& item : NpcShop::getInst().getRandList()) rows.push_back(rt::Value(item));
    bag_list->setArray(rt::Value::array(std::move(rows)));
}

void NpcShopView::listRender(const rt::Value& cellValue, int index) {
    auto cell = cellValue.native<Box>();
    if (!cell || index < 0 || index >= bag_list->length()) return;
    auto item = bag_list->getItem(index).native<VNpcShopItem>();
    auto lb0 = std::dynamic_pointer_cast<Label>(cell->getChildByName("lb0"));
    auto lb1 = std::dynamic_pointer_cast<Label>(cell->getChildByName("lb1"));
    auto lb2 = std::dynamic_pointer_cast<Label>(cell->getChildByName("lb2"));
    auto lb3 = std::dynamic_pointer_cast<Label>(cell->getChildByName("lb3"));
    auto left = std::dynamic_pointer_cast<Label>(cell->getChildByName("lbleft"));
    auto buy = std::dynamic_pointer_cast<Button>(cell->getChildByName("btn"));
    if (!item || !lb0 || !lb1 || !lb2 || !lb3 || !left || !buy) return;
    // Names come from the item table; escaped all the same, as the row is markup.
    lb0->setText(rt::escapeMarkup(item->getShowName()));
    lb0->setToolTip(rt::Value(item->getItemDes()));
    const auto& si = item->si;
    // A missing cost sets an empty text instead of skipping the label, so a cell that showed
    // another offer before keeps nothing of it.
    lb1->setText(si && si->cost_item1 ? CItem::getName(si->cost_item1) + " x" + std::to_string(si->price1()) : "");
    left->setText("库存: " + std::to_string(item->left_count()));
    lb3->setText(si && si->cost_item2 ? CItem::getName(si->cost_item2) + " x" + std::to_string(si->price2()) : "");
    lb2->setText(std::to_string(item->gold()) + "G");
    // The click event brings only the button, so the tag is what tells onClickBuy which offer was
    // meant.
    buy->setTag(rt::Value(item));
    on(buy, "select", &NpcShopView::onClickBuy);
}

void NpcShopView::onClickBuy(rt::Event& e) {
    auto* b = dynamic_cast<Button*>(e.currentTarget());
    if (!b) return;
    auto item = b->tag().native<VNpcShopItem>();
    // The rows hold the offer objects themselves, so rendering them again after a successful
    // purchase is enough to show the new count and price.
    if (item && NpcShop::getInst().buy(item)) bag_list->refresh();
}

void NpcShopView::onClick(rt::Event&) {
    auto self = selfAs<NpcShopView>();
    // The answer may come after the panel is gone, so the callback holds it weakly. The stock is
    // redrawn all the same; only the list update is skipped then.
    std::weak_ptr<NpcShopView> weak = self;
    GameUi::showAlert("是否消费" + std::to_string(NpcShop::getInst().flush_price()) + "G 换一批商品?", [weak] {
        // A new batch is new goods: the rows are read again (a refresh would
        // show the old batch, whose goods can no longer be bought).
        if (NpcShop::getInst().randList(false))
            if (auto v = weak.lock()) v->flushList();
    });
}

void NpcShopView::onClickDes(rt::Event&) { NpcShop::getInst().showDes(); }

}  // namespace tw
