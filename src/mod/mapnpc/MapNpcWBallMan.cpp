#include "mod/mapnpc/MapNpcWBallMan.h"

#include "mod/conf/CItem.h"
#include "mod/core/ExtGlobal.h"
#include "mod/core/GlobalGold.h"
#include "mod/items/Material.h"
#include "mod/log/Pop.h"
#include "mod/mapnpc/MapNpcUi.h"
#include "mod/shop/ShellBank.h"
#include "rt/core/Handler.h"
#include "rt/core/Int32.h"
#include "rt/core/Random.h"

namespace tw {

namespace {

bool wballHeld(const MapNpcWBallMan::Recipe& r) {
    return Material::getItemNum(r.e) >= r.n && Material::getItemNum(r.d) >= r.c;
}

}  // namespace

std::optional<MapNpcWBallMan::Recipe> MapNpcWBallMan::recipe(int32_t dy) {
    // Read at each call: the item statics belong to the tables of the run.
    switch (dy) {
        case RECIPE_BALL1: return Recipe{CItem::ITEM_WOOD3, 10, CItem::ITEM_STONE4, 1, CItem::ITEM_WBALL1};
        case RECIPE_BALL2: return Recipe{CItem::ITEM_WBALL1, 3, CItem::ITEM_WOOD4, 10, CItem::ITEM_WBALL2};
        case RECIPE_BALL3: return Recipe{CItem::ITEM_WBALL2, 3, CItem::ITEM_WOOD5, 10, CItem::ITEM_WBALL3};
        default: return std::nullopt;
    }
}

MapNpcWBallMan::MapNpcWBallMan() {
    // The menu's callbacks craft with a crafter of their own: the crafter
    // keeps nothing between beads, and the menu may outlive the map screen.
    auto entry = [](const char* lb, int32_t dy) {
        return rt::Value::object({{"lb", rt::Value(lb)},
                                  {"cb", rt::Handler::fn([](const rt::Value& obj, const rt::Value& type) {
                                       MapNpcWBallMan()._forge(obj, type.toInt32());
                                   })},
                                  {"dy", rt::Value(dy)}});
    };
    _ext_config = rt::Value::array({entry("合成木珠子1", RECIPE_BALL1), entry("合成木珠子2", RECIPE_BALL2),
                                    entry("合成木珠子3", RECIPE_BALL3), entry("自动合木珠3", RECIPE_AUTO)});
}

void MapNpcWBallMan::start(const rt::Value&) {
    rt::Value menu = _ext_config;
    MapNpcUi::showByID(DIALOGUE_OFFER, [menu] { MapNpcUi::popBtnKept(menu); });
}

void MapNpcWBallMan::forgeShell() { MapNpcUi::popBtnKept(_ext_config); }

bool MapNpcWBallMan::_forge(const rt::Value& obj, int32_t dy, bool autoMode) {
    if (dy == RECIPE_AUTO) {
        // The chain's fee is charged up front and kept, whatever the chain
        // then manages to make.
        Pop::pop(TEXT_AUTO_FEE);
        if (!GlobalGold::consumableGold(AUTO_FEE)) return false;
        dy = RECIPE_BALL3;
        autoMode = true;
    }
    const std::optional<Recipe> r = recipe(dy);
    if (!r) return false;
    const bool chained = autoMode && dy != RECIPE_BALL1;
    if (chained && !wballHeld(*r)) {
        for (int i = 0; i < 3; ++i) _forge(obj, dy - 1, true);
        _forge(obj, dy, false);
        return false;
    }
    if (!chained) {
        if (!Material::preCheckComsumable(r->e, r->n)) return false;
        if (!Material::preCheckComsumable(r->d, r->c)) return false;
    }
    const auto bank = ShellBank::getInst();
    if (!bank || !bank->checkConsume(SHELL_FEE)) return false;
    Material::removeMaterial(r->e, r->n);
    Material::removeMaterial(r->d, r->c);
    Material::addMaterial(r->product, 1, false);
    const int32_t v = ExtGlobal::ex_return_wood.ref().v();
    if (v > 0) Material::addMaterial(CItem::ITEM_WOOD2, rt::toInt32(v + rt::random() * (v + 4)), true);
    return true;
}

}  // namespace tw
