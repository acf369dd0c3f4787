#include "mod/mapnpc/MapNpcUpgradeNpc.h"

#include "db/CDbExt.h"
#include "db/GameDb.h"
#include "db/GameDbSysObj.h"
#include "mod/conf/CCV.h"
#include "mod/conf/CItem.h"
#include "mod/core/Global.h"
#include "mod/core/SolidGlobal.h"
#include "mod/items/Material.h"
#include "mod/log/Pop.h"

namespace tw {

namespace {

bool upgradeNpcCanPay() {
    return Material::preCheckComsumable(CItem::ITEM_GAMBLE, MapNpcUpgradeNpc::GAMBLE_COST) &&
           Material::preCheckComsumable(CItem::L5_STONE5, MapNpcUpgradeNpc::CORAL_COST);
}

bool upgradeNpcDone() { return Global::solid_global && Global::solid_global->gshop_u1.v() > 0; }

}  // namespace

void MapNpcUpgradeNpc::start(const rt::Value&) {
    if (upgradeNpcDone()) {
        Pop::pop(TEXT_DONE_BEFORE);
        return;
    }
    if (dialogue) dialogue(DIALOGUE_OFFER, &MapNpcUpgradeNpc::_unlockShop);
}

void MapNpcUpgradeNpc::_unlockShop() {
    // Dialogue 103 names the fee; its close spends it. A close that comes
    // after the unlock takes nothing more.
    if (upgradeNpcDone() || !Global::solid_global) return;
    if (!upgradeNpcCanPay()) return;
    Material::removeMaterial(CItem::ITEM_GAMBLE, GAMBLE_COST);
    Material::removeMaterial(CItem::L5_STONE5, CORAL_COST);
    Pop::pop(TEXT_UNLOCKED);
    Global::solid_global->gshop_u1.v(CCV::INT_1);
    if (GameDb::ext_obj)
        GameDb::ext_obj->updateXInt(CDbExt::MAPNPC_GSHOP_X, Global::solid_global->gshop_u1.v(), CDbExt::MAPNPC_GSHOP_X);
}

}  // namespace tw
