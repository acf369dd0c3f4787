#include "mod/core/Global.h"

#include "db/CDbExt.h"
#include "dragon/binding/DgStaticSide.h"
#include "mod/conf/CAgeSkill.h"
#include "mod/conf/CAttr.h"
#include "mod/conf/CCV.h"
#include "mod/conf/CCVC.h"
#include "mod/conf/CItem.h"
#include "mod/conf/CMap.h"
#include "mod/conf/CMst.h"
#include "mod/conf/CPetTalent.h"
#include "mod/conf/CProTalent.h"
#include "mod/core/SolidGlobal.h"
#include "mod/role/Player.h"
#include "rt/core/Clock.h"

namespace tw {

DgStaticSide& Global::statics() {
    static DgStaticSide* side = new DgStaticSide();
    return *side;
}

void Global::preInitConfig() {
    // The tables of later layers join this order as they land.
    CDbExt::init();
    CAttr::init();
    CCV::init();
    CCVC::init();
    CItem::classInit();
    CMst::classInit();
    CMap::classInit();
    solid_global = std::make_shared<SolidGlobal>();
    CProTalent::classInit();
    CPetTalent::classInit();
    CAgeSkill::classInit();
    start_time = rt::dateNow() - static_cast<double>(rt::getTimer());
}

void Global::initGlobal() {
    // STAND-IN: the consent check and the first screen follow with the
    // screens; the stage stays empty.
    preInitConfig();
}

int32_t Global::playerAge() { return player ? player->age() : player_age_standin; }

DgPropertyHost* Global::playerHost() { return player ? static_cast<DgPropertyHost*>(player.get()) : player_host_standin; }

}  // namespace tw
