#include "mod/soul/SoulUILogic.h"

#include "lang/LangFormat.h"
#include "mod/conf/CSoul.h"
#include "mod/core/Global.h"
#include "mod/items/Material.h"
#include "mod/log/Pop.h"
#include "mod/role/Player.h"
#include "mod/soul/SoulPlug.h"
#include "rt/core/Int32.h"
#include "rt/core/Number.h"

namespace tw {

namespace {

constexpr const char* kLabel[] = {"地属性", "水属性", "火属性", "风属性"};
constexpr int32_t kOpposite[] = {2, 3, 0, 1};

// The element (index) the hint names when a step towards `type` is refused:
// the first candidate that holds points, else the fallback (-1: no hint).
struct HintRule {
    int32_t first, second, fallback;
};
constexpr HintRule kHints[] = {
    {3, 2, 1},   // earth: wind, fire, else water
    {0, 2, 2},   // water: earth, fire, else fire
    {1, 3, 3},   // fire: water, wind, else wind
    {2, 0, -1},  // wind: fire, earth, else no hint
};

}  // namespace

void SoulUILogic::addSoul(int32_t type) {
    const ItemObject* item = CSoul::getSoulItemIdByType(type);
    if (!Material::preCheckComsumable(item, 1)) return;
    Player* player = Global::player.get();
    if (!player) return;
    if (SoulPlug::inst()->addSoul(player, type)) {
        Material::removeMaterial(item, 1);
        player->save();
        return;
    }
    const HintRule& rule = kHints[type - 1];
    auto holds = [player](int32_t index) { return SoulPlug::inst()->getSoulValue(index, player->soul0()) > 0; };
    int32_t x = holds(rule.first) ? rule.first : holds(rule.second) ? rule.second : rule.fallback;
    if (x < 0) return;
    Pop::pop(langFormat("相克属性属性已满10点\n点击【{0}】可以减少【{1}】属性", {kLabel[kOpposite[x]], kLabel[x]}));
}

std::string SoulUILogic::getSoulAddDes(int32_t type, int32_t value) const {
    const char* names[] = {"防御", "气力", "攻击", "敏捷"};
    if (type < 1 || type > 4) return "";
    return "+" + rt::numberToString(rt::mul32(value, 20)) + names[type - 1];
}

}  // namespace tw
