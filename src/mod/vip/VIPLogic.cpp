/*
 * Turns the stored VIP end time into remaining seconds and grants the matching bonuses. The save
 * holds an absolute end in milliseconds, memory a duration in seconds; init and the vip_time
 * setter convert between them.
 */
#include "mod/vip/VIPLogic.h"

#include <cmath>

#include "db/CDbExt.h"
#include "db/GameDb.h"
#include "db/GameDbSysObj.h"
#include "dragon/core/DgCache.h"
#include "mod/conf/CCV.h"
#include "mod/core/ExtGlobal.h"
#include "mod/mob/BaseAds.h"
#include "rt/core/Int32.h"
#include "utl/TimeHelp.h"

namespace tw {

void VIPLogic::init() {
    if (!GameDb::ext_obj) return;
    double end = GameDb::ext_obj->getTempExtVal(CDbExt::UVP_TIME).toNumber();
    if (std::isnan(end) || end == 0) return;
    double now = TimeHelp::now();
    // An end already passed leaves the time unset and grants nothing.
    if (end < now) return;
    _vip_time.ref().v(rt::toInt32((end - now) * 0.001));
    getBonus();
    getSuperBonus();
}

void VIPLogic::vip_time(int32_t seconds) {
    // Tests the old value, so it must run before the new time is written.
    if (seconds > 0 && _vip_time.ref().v() <= 0) {
        getBonus();
        DgCache::cSetData("enable_ads", rt::Value(false));
    }
    if (seconds == _vip_time.ref().v()) return;
    _vip_time.ref().v(seconds);
    // Reads the time just set, so it has to follow the write.
    getSuperBonus();
    if (GameDb::ext_obj)
        GameDb::ext_obj->updateObj(CDbExt::UVP_TIME, rt::Value(seconds * 1000.0 + TimeHelp::now()));
}

void VIPLogic::getBonus() {
    // The experience bonus is added to the current value, so a second run would count it twice.
    if (_inited_vip_bonus.ref()) return;
    _inited_vip_bonus.ref() = true;
    BaseAds::auto_hide_banner();
    ExtGlobal::ex_player_exp(rt::add32(ExtGlobal::ex_player_exp(), CCV::INT_20));
    BaseAds::vip_energy_bonus(3);
    ExtGlobal::ex_quick_fight_daily(4);
    ExtGlobal::ex_store_pet(10);
    ExtGlobal::ex_store_equip(5);
    ExtGlobal::equip_bag_C_unlock.ref() = true;
}

// Has no run-once guard: a changed time can switch the super state either way.
void VIPLogic::getSuperBonus() {
    double days = vip_time() * static_cast<double>(CCV::INT_1000) / CCV::HOUR / CCV::INT_24;
    if (days > CCV::INT_1000 - CCV::INT_1) {
        SUPER_VIP.ref().v(1);
        ExtGlobal::ex_bag_pet(15);
    } else {
        ExtGlobal::ex_bag_pet(10);
        SUPER_VIP.ref().v(0);
    }
}

}  // namespace tw
