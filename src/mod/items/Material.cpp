/*
 * Keeps item counts and spent counters in memory and pushes each change to the database row and
 * the bound screens. init fills two parallel maps, one for the stock and one for the spent
 * counters, and giveHolders sets an item's entry in both at once. A change sets the holder first
 * and then calls flushCache, because the table reads its values back through the inventory hook
 * set in init. flushCache also marks the sorted list stale, and getArray rebuilds it on the next
 * request.
 */
#include "mod/items/Material.h"

#include <algorithm>
#include <set>

#include "App.h"
#include "db/GameDb.h"
#include "db/XGameDbMaterial.h"
#include "dragon/binding/DgBindingUtils.h"
#include "dragon/binding/DgStaticSide.h"
#include "kit/core/managers/LangManager.h"
#include "mod/base/ItemObject.h"
#include "mod/conf/CItem.h"
#include "mod/log/Log.h"
#include "mod/log/Pop.h"
#include "rt/core/Number.h"
#include "mod/core/GameUi.h"
#include "utl/DBValueHelp.h"

namespace tw {

namespace {
std::string materialNum(int32_t n) { return rt::numberToString(n); }
}  // namespace

DgStaticSide& Material::bind_data() {
    static DgStaticSide* side = new DgStaticSide();
    return *side;
}

bool Material::inCatalogue(const ItemObject* item) {
    if (!item) return false;
    const auto& items = CItem::ITEMS();
    return std::find(items.begin(), items.end(), item) != items.end();
}

// Overwrites both entries, so calling it on an item that already has holders resets its numbers to
// those given. The bound property returns a constant 1: it serves as a change signal, not as the
// count.
void Material::giveHolders(const ItemObject* item, int32_t count, int32_t cost) {
    _list.ref().insert_or_assign(item, ValueHelpLock(count));
    _cost_list.ref().insert_or_assign(item, ValueHelp(cost));
    bind_data().define(materialNum(item->v()), [] { return rt::Value(1); });
}

void Material::init(const rt::Value& rows) {
    _list.clear();
    _cost_list.clear();
    std::map<int32_t, int32_t> counts;
    std::map<int32_t, int32_t> costs;
    for (size_t i = 0; rows.isArray() && i < rows.length(); ++i) {
        const rt::Value& row = rows[i];
        int32_t id = row["id"].toInt32();
        // The row's id takes part in decoding the count, so it must be read first.
        int32_t count = DBValueHelp::decodeInt(row["count"], id);
        costs[id] = row["cost"].toInt32();
        // A count of 0 or less is left out, but the cost was stored above, so a fully spent item
        // still gets holders below.
        if (count < 0) count = 0;
        if (count >= 1) counts[id] = count;
    }
    for (const ItemObject* item : CItem::ITEMS()) {
        int32_t id = item->v();
        auto c = counts.find(id);
        auto k = costs.find(id);
        int32_t count = c == counts.end() ? 0 : c->second;
        int32_t cost = k == costs.end() ? 0 : k->second;
        if (count > 0 || cost > 0) giveHolders(item, count, cost);
    }
    _dirty = true;
    // Looks the holders up at call time, so the table gets the current numbers, not those loaded
    // here.
    XGameDbMaterial::inventory = [](int32_t id) {
        const ItemObject* item = CItem::getItemById(id);
        XGameDbMaterial::Counts c;
        auto l = _list.find(item);
        auto k = _cost_list.find(item);
        if (l != _list.ref().end()) c.count = l->second.getV();
        if (k != _cost_list.ref().end()) c.cost = k->second.v();
        return c;
    };
}

void Material::addMaterial(const ItemObject* item, int32_t n, bool delayed) {
    if (!item || n <= 0 || !inCatalogue(item)) return;
    std::string name = CItem::getName(item);
    if (!hasHolders(item)) lazyInit(item);
    ValueHelpLock& count = _list.at(item);
    // Added in 64 bits so that the sum can't overflow before the cap: 4999998 + 5 gives 5000000.
    count.v(static_cast<int32_t>(std::min<int64_t>(static_cast<int64_t>(count.getV()) + n, MAX_COUNT)));
    flushCache(item, delayed);
    Pop2NoBack::pop(name + " x" + materialNum(n));
    std::string line = langFormat("获得【{0}】x{1}", name, n);
    Log::addLog(line, 0);
}

// Takes n without asking whether that much is held: the count stops at 0, so callers check first.
// An item without holders gets empty ones and nothing is counted as spent.
void Material::removeMaterial(const ItemObject* item, int32_t n) {
    if (!item) return;
    if (!hasHolders(item)) {
        lazyInit(item);
        return;
    }
    if (n < 1) return;
    ValueHelpLock& count = _list.at(item);
    count.v(std::max(count.getV() - n, 0));
    _cost_list.at(item).change(n);
    flushCache(item, false);
    // Spent items are committed with what they pay for.
    GameDb::commitAfterAction();
}

bool Material::checkComsumable(const ItemObject* item, int32_t n) {
    if (n <= 0) return false;
    // lazyInit returns false, so an item without holders falls through to the shortage message.
    bool held = hasHolders(item) || lazyInit(item);
    if (held && _list.at(item).getV() >= n) {
        ValueHelpLock& count = _list.at(item);
        count.v(std::max(count.getV() - n, 0));
        _cost_list.at(item).change(n);
        flushCache(item, false);
        GameDb::commitAfterAction();
        return true;
    }
    Pop::pop("需要" + CItem::getName(item) + " x" + materialNum(n));
    return false;
}

// The test of checkComsumable without the payment; it reads the map directly and creates no
// holders.
bool Material::preCheckComsumable(const ItemObject* item, int32_t n) {
    if (!item || n <= 0) return false;
    auto it = _list.find(item);
    if (it != _list.ref().end() && it->second.getV() >= n) return true;
    Pop::pop("需要" + CItem::getName(item) + " x" + materialNum(n));
    return false;
}

int32_t Material::checkForceConsum(const ItemObject* item, int32_t n) {
    // Spends what is there up to n: with 3 held and 5 asked, 3 go and 3 is returned.
    int32_t k = std::min(getItemNum(item), n);
    if (k < 1) return k;
    removeMaterial(item, k);
    return k;
}

int32_t Material::getItemNum(const ItemObject* item) {
    if (!item) return 0;
    auto it = _list.find(item);
    // A first read creates holders, so even this getter can add to the maps.
    if (it == _list.ref().end()) return lazyInit(item) ? 1 : 0;
    return it->second.getV();
}

int32_t Material::getItemCostNum(const ItemObject* item) {
    if (!item) return 0;
    auto it = _cost_list.find(item);
    if (it == _cost_list.ref().end()) return lazyInit(item) ? 1 : 0;
    return it->second.v();
}

namespace {

std::string materialAlertText(const ItemObject* item, int32_t n, const std::string& extra) {
    return "消耗" + CItem::getName(item) + " x" + materialNum(n) + extra + "\n当前持有:" +
           materialNum(Material::getItemNum(item));
}

}  // namespace

void Material::alertItem(const ItemObject* item, int32_t n, std::function<void()> onOk, const std::string& extra) {
    if (!item) return;
    GameUi::showAlert(materialAlertText(item, n, extra), [item, n, onOk = std::move(onOk)]() {
        // The stock may have changed while the dialog was open, so the payment checks it again.
        if (checkComsumable(item, n) && onOk) onOk();
    });
}

void Material::alertItemIf(const ItemObject* item, int32_t n, std::function<bool()> stillValid,
                           std::function<void()> onOk) {
    if (!item) return;
    GameUi::showAlert(materialAlertText(item, n, ""),
                      [item, n, stillValid = std::move(stillValid), onOk = std::move(onOk)]() {
                          if (stillValid && !stillValid()) return;
                          if (checkComsumable(item, n) && onOk) onOk();
                      });
}

int32_t Material::_order(const ItemObject* a, const ItemObject* b) { return a->v() - b->v(); }

const std::vector<const ItemObject*>& Material::getArray() {
    if (_dirty.ref()) {
        _array.clear();
        for (const auto& [item, count] : _list)
            if (count.getV() > 0) _array.push_back(item);
        // The map is ordered by pointer, so the id order has to be made here.
        std::stable_sort(_array.ref().begin(), _array.ref().end(),
                         [](const ItemObject* a, const ItemObject* b) { return _order(a, b) < 0; });
        _dirty = false;
    }
    return _array.ref();
}

void Material::flushCache(const ItemObject* item, bool delayed) {
    if (!item) return;
    if (GameDb::mtrDb) {
        if (delayed)
            GameDb::mtrDb->updateObjDelay(item->v());
        else
            GameDb::mtrDb->_updateObj(item->v());
    }
    _dirty = true;
    DgBindingUtils::propertyChanged(&bind_data(), materialNum(item->v()));
}

bool Material::lazyInit(const ItemObject* item) {
    giveHolders(item, 0, 0);
    return false;
}

}  // namespace tw
