/*
 * Links the store's buttons to GoldShop and keeps its labels in step with the open save. The two
 * bag upgrades are paid for and stored here, while draws, the quick fight and the storage
 * extensions are handed to _logic. Prices and levels are read afresh from CShop and PlayerSet by
 * flushBagPrice, which runs at set-up, on each show, after an upgrade made here and whenever
 * GoldShop calls ui_cb. The stone coin label has its own path, a binding on Global's "gold".
 */
#include "ui/view/shops/GoldShopView.h"

#include "Config.h"
#include "dragon/binding/DgStaticSide.h"
#include "kit/core/components/Box.h"
#include "kit/core/components/Button.h"
#include "kit/core/components/Label.h"
#include "kit/core/components/SelectGroup.h"
#include "kit/core/managers/LangManager.h"
#include "mod/advanture/AdvanturePlus.h"
#include "mod/conf/CItem.h"
#include "mod/conf/CShop.h"
#include "mod/conf/PlayerSet.h"
#include "mod/core/CoreGold.h"
#include "mod/core/Global.h"
#include "mod/core/SolidGlobal.h"
#include "mod/log/Pop.h"
#include "mod/player/Bag.h"
#include "mod/player/PetsBag.h"
#include "rt/core/Number.h"
#include "ui/SUIHelp.h"
#include "ui/view/frame/AlertView.h"
#include "ui/view/frame/ViewRegistry.h"
#include "utl/StringUtlMine.h"

namespace tw {

TW_SCREEN(ViewIds::VIEW_SHOP, GoldShopView)

void GoldShopView::initialize() {
    GoldShopUI::initialize();
    // One handler serves all six buttons and tells them apart by the event's target. btn11 is not
    // among them: click150w is reached only through the interval click below.
    for (const auto& b : {bagbtn1, bagbtn2, bagbtn3, bagbtn4, btn3, btn4}) on(b, rt::Event::SELECT, &GoldShopView::onClick);
    on(shopSwitcher, rt::Event::SELECT, &GoldShopView::onClickGroup);
    // The callback holds a plain this: _logic is a member, so it goes away together with the view.
    _logic.ui_cb = [this] { flushBagPrice(); };
    flushBagPrice();
    SUIHelp::addIntervalClick(btn3, HOLD_FRAMES, rt::Handler(this, &GoldShopView::click10w));
    SUIHelp::addIntervalClick(btn11, HOLD_FRAMES, rt::Handler(this, &GoldShopView::click150w));
    bindSetter(&GoldShopView::gset, &Global::statics(), "gold");
}

void GoldShopView::show(const rt::Value& param) {
    GoldShopUI::show(param);
    flushDoubleFightBtn();
    // The bag levels belong to the open save.
    flushBagPrice();
    // Without solid_global the label stays hidden, as it does at level 0.
    lv2->setVisible(Global::solid_global && Global::solid_global->gshop_u1.v() > 0);
    // The quick fight's minutes run down while the screen is shown.
    every(Config::GAME_FPS, &GoldShopView::flushDoubleFightBtn);
}

void GoldShopView::gset(int32_t gold) { g->setText("剩余: " + rt::numberToString(gold) + "G"); }

// Index 0 shows shop1 and index 1 shows shop2; with any other index, such as -1 for no selection,
// both are hidden.
void GoldShopView::onClickGroup(rt::Event&) {
    shop1->setVisible(shopSwitcher->selectedIndex() == 0);
    shop2->setVisible(shopSwitcher->selectedIndex() == 1);
}

// The first two prices are in stone coins, the last two in pieces of the item ITEM_BAG_NUM. Both
// storage levels are shown against the same limit, BAG_NUM_LVL_MAX_Z3.
void GoldShopView::flushBagPrice() {
    bagp1->setText(rt::numberToString(CShop::BAG_UP_PRICE()) + "G");
    bagp2->setText(rt::numberToString(CShop::PET_BAG_UP_PRICE()) + "G");
    const std::string item = CItem::getName(CItem::ITEM_BAG_NUM);
    bagp3->setText(item + " x" + rt::numberToString(CShop::zbag_price()));
    bagp4->setText(item + " x" + rt::numberToString(CShop::zpet_bag_price()));
    baglb3->setText(langFormat("{0} / {1}", PlayerSet::BAG_ZLVL(), CShop::BAG_NUM_LVL_MAX_Z3.v()));
    baglb4->setText(langFormat("{0} / {1}", PlayerSet::PET_BAG_ZLVL(), CShop::BAG_NUM_LVL_MAX_Z3.v()));
}

std::string GoldShopView::quickUses(int32_t local, int32_t extra) {
    // With 3 local uses, an extra of 0 gives "(3次)" and an extra of 2 gives "(3+2次)".
    if (extra <= 0) return "(" + rt::numberToString(local) + "次)";
    return "(" + rt::numberToString(local) + "+" + rt::numberToString(extra) + "次)";
}

// While minutes are left the button is disabled and the price label counts them; at 0 or below it
// can be pressed again for "0 G". Without a core_gold the uses label keeps its last text.
void GoldShopView::flushDoubleFightBtn() {
    const int32_t t = AdvanturePlus::time();
    if (t <= 0) {
        btn4->setDisabled(false);
        p4->setText("0 G");
    } else {
        btn4->setDisabled(true);
        p4->setText("剩余" + StringUtlMine::minText(t) + "分钟");
    }
    if (auto gold = Global::core_gold.ref()) quick->setText(quickUses(gold->doubleFightTimesLocal(), gold->doubleFightTimesExt()));
}

void GoldShopView::onClick(rt::Event& e) {
    auto* t = e.target();
    if (t == bagbtn1.get()) {
        if (!CShop::BAG_IS_MAX()) AlertView::show(ASK_BAG, [this] { _buyEqpBag(); });
    } else if (t == bagbtn2.get()) {
        if (!CShop::PET_BAG_IS_MAX()) AlertView::show(ASK_PET_BAG, [this] { _buyPetBag(); });
    } else if (t == bagbtn3.get()) {
        // The limit is checked again when the player confirms: two questions
        // asked at the last level would otherwise raise it past the limit.
        if (!CShop::ZBAG_IS_MAX())
            AlertView::show(langFormat(ASK_STORAGE, CShop::zbag_price()), [this] {
                if (!CShop::ZBAG_IS_MAX()) _logic.buyEqpBagZ();
            });
    } else if (t == bagbtn4.get()) {
        if (!CShop::ZPET_BAG_IS_MAX())
            AlertView::show(langFormat(ASK_STORAGE, CShop::zpet_bag_price()), [this] {
                if (!CShop::ZPET_BAG_IS_MAX()) _logic.buyPetBagZ();
            });
    } else if (t == btn3.get()) {
        click10w();
    } else if (t == btn4.get()) {
        _logic.quickFight();
        // Shows the new state at once instead of waiting for the next timer tick.
        flushDoubleFightBtn();
    }
}

// Runs for a tap and for every repeat of a held button, so the space is checked before each draw.
// Both bags need room here, while click150w asks only for the equipment bag.
void GoldShopView::click10w() {
    if (Bag::avail() && PetsBag::aval())
        _logic.rand();
    else
        Pop::pop(TEXT_BAG_FULL);
}

void GoldShopView::click150w() {
    if (Bag::avail())
        _logic.rand200w();
    else
        Pop::pop(TEXT_BAG_FULL);
}

// Called when the player confirms, which may be long after onClick looked at the limit, hence the
// second look. A refused payment leaves the level as it was.
void GoldShopView::_buyEqpBag() {
    // A stored level past the limit is set back to 1 at the next load.
    if (CShop::BAG_IS_MAX()) return;
    if (!Global::consumableGold(CShop::BAG_UP_PRICE())) return;
    Pop::pop(GoldShop::TEXT_BAG_UP);
    // BAG_LVL reads without an argument and stores with one: a level of 4 becomes 5. The prices
    // are flushed after this so that they are read with the new level in place.
    PlayerSet::BAG_LVL(PlayerSet::BAG_LVL() + 1);
    flushBagPrice();
}

// The same order as _buyEqpBag, with the pet bag's own limit, price and level: limit, payment,
// level, labels.
void GoldShopView::_buyPetBag() {
    if (CShop::PET_BAG_IS_MAX()) return;
    if (!Global::consumableGold(CShop::PET_BAG_UP_PRICE())) return;
    Pop::pop(GoldShop::TEXT_PET_BAG_UP);
    PlayerSet::PET_BAG_LVL(PlayerSet::PET_BAG_LVL() + 1);
    flushBagPrice();
}

}  // namespace tw
