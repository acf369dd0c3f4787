// STAND-IN: see Material.h.
#include "mod/items/Material.h"

#include "mod/conf/CItem.h"
#include "mod/core/GameUi.h"
#include "mod/log/Pop.h"
#include "rt/core/Number.h"

namespace tw {

int32_t Material::count(const ItemObject* item) {
    auto it = counts.find(item);
    return it == counts.end() ? 0 : it->second;
}

bool Material::preCheckComsumable(const ItemObject* item, int32_t n) {
    if (!item || n <= 0) return false;
    if (count(item) >= n) return true;
    Pop::pop("需要" + CItem::getName(item) + " x" + rt::numberToString(n));
    return false;
}

bool Material::checkComsumable(const ItemObject* item, int32_t n) {
    if (!preCheckComsumable(item, n)) return false;
    removeMaterial(item, n);
    return true;
}

void Material::removeMaterial(const ItemObject* item, int32_t n) {
    if (!item) return;
    counts[item] = count(item) - n;
}

void Material::alertItem(const ItemObject* item, int32_t n, std::function<void()> onOk, const std::string& title) {
    if (!item) return;
    GameUi::showAlert(title + "\n消耗 " + CItem::getName(item) + " x" + rt::numberToString(n), [item, n, onOk]() {
        if (checkComsumable(item, n) && onOk) onOk();
    });
}

}  // namespace tw
