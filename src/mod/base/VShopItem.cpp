/*
 * Reads amounts through the offer's holders at each call, so a changed holder shows at once, and
 * takes the texts from CItem.
 */
#include "mod/base/VShopItem.h"

#include "iterface/IValue.h"
#include "mod/base/ItemObject.h"
#include "mod/conf/CItem.h"
#include "rt/core/Number.h"

namespace tw {

// The pointers are only stored, never freed here, so items and holders must outlive the offer.
VShopItem::VShopItem(const ItemObject* tar_item_, const IValue* tar_count, const ItemObject* cost_item1_,
                     const IValue* price1_, const ItemObject* cost_item2_, const IValue* price2_)
    : tar_item(tar_item_),
      cost_item1(cost_item1_),
      cost_item2(cost_item2_),
      _tar_count(tar_count),
      _price_item1(price1_),
      _price_item2(price2_) {}

// A null holder counts as 0, here and in both prices.
int32_t VShopItem::count() const { return _tar_count ? _tar_count->v() : 0; }
int32_t VShopItem::price1() const { return _price_item1 ? _price_item1->v() : 0; }
int32_t VShopItem::price2() const { return _price_item2 ? _price_item2->v() : 0; }

std::string VShopItem::getShowName() const {
    std::string name = CItem::getName(tar_item);
    // The rune item is sold one at a time and shows no count.
    if (tar_item != CItem::ITAG_AGE_PIECE) name += " x" + rt::numberToString(count());
    return name;
}

std::string VShopItem::getItemDes() const { return CItem::getDesByType(CItem::TYPE_ITEM_NORMAL, tar_item); }

}  // namespace tw
