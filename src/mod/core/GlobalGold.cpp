/*
 * Keeps the stone-coin balance of the open save and routes item costs to the shell bank or to the
 * material store. A single balance, _gold, is read through gold(); the setter and consumableGold
 * change it by a difference, then log, queue the player row and notify bindings, while loadGold
 * only stores and notifies. The two spending methods also ask GameDb to commit when the action
 * ends, so a price and what it buys belong in the same action. Shell coins are recognised by
 * comparing the item pointer with CItem::ITAG_SHELL, and other items go to Material.
 */
#include "mod/core/GlobalGold.h"

#include <cmath>

#include "db/GameDb.h"
#include "db/XGameDbPlayer.h"
#include "dragon/binding/DgBindingUtils.h"
#include "dragon/binding/DgStaticSide.h"
#include "mod/conf/CCV.h"
#include "mod/conf/CItem.h"
#include "mod/conf/PlayerSet.h"
#include "mod/core/GameUi.h"
#include "mod/core/Global.h"
#include "mod/items/Material.h"
#include "mod/log/Log.h"
#include "mod/log/Pop.h"
#include "mod/role/Player.h"
#include "mod/shop/ShellBank.h"
#include "rt/core/Int32.h"
#include "rt/core/Number.h"

namespace tw {

namespace {

std::string goldNum(double v) { return rt::numberToString(v); }

// "gold" on Global's static side reads the current amount.
void defineGold() {
    // One definition serves the whole run: the getter calls gold() on each read and so follows
    // whichever save is open.
    static bool defined = false;
    if (defined) return;
    defined = true;
    Global::statics().define("gold", [] { return rt::Value(GlobalGold::gold()); });
}

}  // namespace

int32_t GlobalGold::gold() { return _gold.v(); }

void GlobalGold::announce() {
    // The property has to exist on the static side before its change is reported.
    defineGold();
    DgBindingUtils::propertyChanged(&Global::statics(), "gold");
}

void GlobalGold::savePlayerFrequent() {
    // Without an open player database or a loaded player there is no row to write, so the call
    // does nothing.
    if (GameDb::playerDb && Global::player) GameDb::playerDb->updatePlayerFrequence(rt::Value(Global::player.ref()));
}

void GlobalGold::gold(double value) {
    // Rounding up comes before the comparison, so a fraction taken off can vanish: with 100 held,
    // 99.5 becomes 100, the difference is 0 and nothing is logged, saved or announced.
    double v = std::ceil(value);
    if (std::isnan(v) || v < 0 || v > CCV::MAX_GOLD) return;
    double d = v - gold();
    if (d == 0) return;
    Log::addLog("<font color='#fd4300'>" + std::string(d > 0 ? "获得石币：" : "扣除石币：") + goldNum(d) + "</font>");
    _gold.change(rt::toInt32(d), CCV::INT_0);
    if (d > 0 && PlayerSet::POP_GOLD) Pop2NoBack::pop("+" + goldNum(d) + "G");
    savePlayerFrequent();
    announce();
}

// The value comes from the save, so it is neither logged nor queued for saving again, and no range
// is checked here.
void GlobalGold::loadGold(int32_t value) {
    _gold.v(value);
    announce();
}

bool GlobalGold::checkGoldMax(int32_t n) {
    // The sum is made in double because two large int32 values could overflow. Reaching the cap
    // exactly is still allowed.
    if (CCV::MAX_GOLD < static_cast<double>(n) + gold()) {
        Pop::pop("石币超过上限");
        return true;
    }
    return false;
}

bool GlobalGold::consumableGold(int32_t n) {
    int32_t amount = gold();
    if (amount < n) {
        Pop::pop("石币不足" + goldNum(n) + " / <font color='#ff0000'>" + goldNum(amount) + "</font>");
        return false;
    }
    // A negative price gets past the shortage test above; without this line -50 would be negated
    // into a gain of 50. A price of 0 goes through and counts as paid.
    if (n < CCV::INT_0) return false;
    Log::addLog("<font color='#fd4300'>扣除石币：" + goldNum(n) + "</font>");
    _gold.change(rt::neg32(n), CCV::INT_0);
    savePlayerFrequent();
    announce();
    // Committed with what it pays for, when the action ends.
    GameDb::commitAfterAction();
    return true;
}

void GlobalGold::forceConsumeGold(int32_t n) {
    int32_t amount = gold();
    // With 30 held and 50 asked, the setter receives 0 and logs a deduction of 30. The setter does
    // not request the commit, so that follows here.
    gold(amount < n ? 0.0 : static_cast<double>(amount) - n);
    GameDb::commitAfterAction();
}

bool GlobalGold::preConsumableMaterial(const ItemObject* item, int32_t n) {
    if (!item) return false;
    if (item == CItem::ITAG_SHELL) {
        // This only compares; nothing is reserved, so the spending call has to test again.
        if (ShellBank::getInst()->shell_gold() >= n) return true;
        Pop::pop("贝壳币不足\n请前往”贝壳银行“购买贝壳币");
        return false;
    }
    return Material::preCheckComsumable(item, n);
}

bool GlobalGold::consumableMaterial(const ItemObject* item, int32_t n) {
    if (!item) return false;
    if (item == CItem::ITAG_SHELL) return ShellBank::getInst()->checkConsume(n);
    return Material::checkComsumable(item, n);
}

void GlobalGold::alertConsumeMaterial(const ItemObject* item, int32_t n, std::function<void()> onOk,
                                      const std::string& title) {
    if (!item) return;
    if (item == CItem::ITAG_SHELL) {
        GameUi::showAlert("消耗 " + goldNum(n) + " 贝壳币\n当前持有:" + goldNum(ShellBank::getInst()->shell_gold()),
                          [n, onOk]() {
                              // The balance may have changed while the alert was open, so
                              // checkConsume decides again at confirmation, and onOk runs only if
                              // it succeeds. Both values are captured by copy because the lambda
                              // outlives this call.
                              if (ShellBank::getInst()->checkConsume(n) && onOk) onOk();
                          });
        return;
    }
    Material::alertItem(item, n, std::move(onOk), title);
}

}  // namespace tw
