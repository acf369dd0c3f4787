/*
 * Moves the player's options and bag levels between static fields and two stores: options through
 * DgCache, bag levels through GameDb::ext_obj. init() fills the fields. The options return to
 * their store only when save() runs, while each bag level is written by its own setter at once.
 * checkLvl() then adjusts what init() loaded, in memory only. resetAll() covers just the build
 * switches.
 */
#include "mod/conf/PlayerSet.h"

#include "db/CDbExt.h"
#include "db/GameDb.h"
#include "db/GameDbSysObj.h"
#include "dragon/core/DgCache.h"
#include "mod/conf/CCV.h"
#include "mod/conf/CShop.h"
#include "mod/core/GameSettings.h"
#include "mod/core/Global.h"
#include "mod/log/Log.h"
#include "rt/core/Clock.h"
#include "rt/platform/Capabilities.h"
#include "utl/DBValueHelp.h"

namespace tw {

namespace {

// The id names the row and is also passed to the encoding, so loadBagLevel() must decode with the
// same id. With no save database open the level stays in its holder only.
void saveBagLevel(int32_t id, int32_t v) {
    if (GameDb::ext_obj) GameDb::ext_obj->updateObj(id, DBValueHelp::encodeInt(v, id));
}

int32_t loadBagLevel(int32_t id) {
    return GameDb::ext_obj ? DBValueHelp::decodeInt(GameDb::ext_obj->getTempExtVal(id), id) : 0;
}

// The three reading groups of stored options.
bool onUnlessFalse(const char* key) { return !DgCache::getData(key).looseEquals(rt::Value(false)); }
int32_t integer(const char* key) { return DgCache::getData(key).toInt32(); }
bool truth(const char* key) { return DgCache::getData(key).toBoolean(); }


}  // namespace

// The four setters differ in holder, database id and whether the item bag's capacity is marked for
// recounting.
void PlayerSet::BAG_LVL(int32_t v) { setBagLevel(_BAG_LVL, CDbExt::BAG_LVL, v, true); }
void PlayerSet::PET_BAG_LVL(int32_t v) { setBagLevel(_PET_BAG_LVL, CDbExt::PETS_BAG_LVL, v, false); }
void PlayerSet::BAG_ZLVL(int32_t v) { setBagLevel(_BAG_ZLVL, CDbExt::BAG_ZLVL, v, true); }
void PlayerSet::PET_BAG_ZLVL(int32_t v) { setBagLevel(_PET_BAG_ZLVL, CDbExt::PETS_BAG_ZLVL, v, false); }

void PlayerSet::setBagLevel(ValueHelp& holder, int32_t id, int32_t v, bool marksBag) {
    // Only the item bag's levels change the bag's capacity.
    if (marksBag) bag_count_dirty = true;
    holder.v(v);
    saveBagLevel(id, v);
}

// Months count from 0 here, so 11 is December.
double PlayerSet::N_DATE() { return rt::fromLocalTime(2025, 11, 15); }

std::string PlayerSet::ENABLE_QQ() { return GameSettings::get("chat_group_url"); }
std::string PlayerSet::UPDATE_URL() { return GameSettings::get("update_url"); }
std::string PlayerSet::ads_config_url() { return GameSettings::get("ads_config_url"); }

// Sets the index and its fraction together; assigning AUTO_HP_IDX alone would leave AUTO_HP_VALUE
// stale. Index 2 gives 0.4 and index 5 gives 1.0. Until the first call the fraction is NaN, and
// every ordering comparison with it is false.
void PlayerSet::AUTO_HP_VALUE_(const rt::Value& value) {
    int32_t idx = value.isNullish() ? 2 : value.toInt32();
    AUTO_HP_IDX = idx;
    AUTO_HP_VALUE = idx * 0.2;
}

void PlayerSet::init() {
    // The holders are filled directly, since the public setters would write the levels straight
    // back and raise bag_count_dirty.
    _BAG_LVL.v(loadBagLevel(CDbExt::BAG_LVL));
    _PET_BAG_LVL.v(loadBagLevel(CDbExt::PETS_BAG_LVL));
    _BAG_ZLVL.v(loadBagLevel(CDbExt::BAG_ZLVL));
    _PET_BAG_ZLVL.v(loadBagLevel(CDbExt::PETS_BAG_ZLVL));

    POP_GOLD = onUnlessFalse("POP_GOLD");
    AUTO_SELL_PET = integer("AUTO_SELL_PET");
    AUTO_SELL_EGG = integer("AUTO_SELL_EGG");
    AUTO_SELL_EQP1 = integer("AUTO_SELL_EQP1");
    AUTO_SELL_EQP2 = integer("AUTO_SELL_EQP2");
    // Not read with integer(), because a missing index has to become 2 and the fraction has to be
    // derived as well.
    AUTO_HP_VALUE_(DgCache::getData("AUTO_HP_IDX"));
    HIDE_OFFLINE_LOG = truth("HIDE_OFFLINE_LOG");
    AUTO_RENAME_PET4 = onUnlessFalse("AUTO_RENAME_PET4");
    AUTO_RENAME_PET5 = onUnlessFalse("AUTO_RENAME_PET5");
    SHOW_PET_EGG = onUnlessFalse("SHOW_PET_EGG");
    SELL_EQP_2 = onUnlessFalse("SELL_EQP_2");
    SELL_PET_2 = onUnlessFalse("SELL_PET_2");
    SELL_X4_PET(truth("SELL_X4_PET"));
    // These four fields are stored under keys of another name; save() has to use the same pairs.
    AUTO_NOTSELL_EQP_SKILL = truth("AUTO_SELL_EQP3");
    AUTO_NOTSELL_EQP_SKILL2 = truth("AUTO_SELL_EQP4");
    AUTO_NOTSELL_EQP_SKILL3 = truth("AUTO_SELL_EQP5");
    AUTO_NOTSELL_EQP_SKILL4 = truth("AUTO_SELL_EQP6");
    EQP_FORGE_ITEM = truth("EQP_FORGE_ITEM");
    OFF_SCALE.v(integer("OFF_SCALE"));
    AUTO_SORT_PET = truth("SORTPET");

    DEBUG = false;
    std::string os = rt::Capabilities::os();
    // An empty system name counts as iPhone. init() only raises the switch; resetAll() lowers it.
    if (os.empty() || os.find("iPhone") != std::string::npos) IOS_VER = true;
}

// A level above its maximum drops to CCV::INT_1 instead of being cut to the maximum; a level equal
// to it stays. Only the holders change, so this has to follow each init().
void PlayerSet::checkLvl() {
    if (BAG_LVL() > CShop::BAG_NUM_LVL_MAX_2.v()) _BAG_LVL.v(CCV::INT_1);
    if (PET_BAG_LVL() > CShop::BAG_NUM_LVL_MAX_2.v()) _PET_BAG_LVL.v(CCV::INT_1);
    if (BAG_ZLVL() > CShop::BAG_NUM_LVL_MAX_Z3.v()) _BAG_ZLVL.v(CCV::INT_1);
    if (PET_BAG_ZLVL() > CShop::BAG_NUM_LVL_MAX_Z3.v()) _PET_BAG_ZLVL.v(CCV::INT_1);
    // Age 79 still turns the option off, 80 keeps it.
    if (Global::playerAge() <= 79) SELL_X4_PET(false);
}

// The keys must match those read in init(). Bag levels are absent because their setters store
// them, and AUTO_HP_VALUE because it is derived from the index.
void PlayerSet::save() {
    DgCache::setData("POP_GOLD", POP_GOLD);
    DgCache::setData("AUTO_SELL_PET", AUTO_SELL_PET);
    DgCache::setData("AUTO_SELL_EGG", AUTO_SELL_EGG);
    DgCache::setData("AUTO_SELL_EQP1", AUTO_SELL_EQP1);
    DgCache::setData("AUTO_SELL_EQP2", AUTO_SELL_EQP2);
    DgCache::setData("AUTO_SELL_EQP3", AUTO_NOTSELL_EQP_SKILL);
    DgCache::setData("AUTO_SELL_EQP4", AUTO_NOTSELL_EQP_SKILL2);
    DgCache::setData("AUTO_SELL_EQP5", AUTO_NOTSELL_EQP_SKILL3);
    DgCache::setData("AUTO_SELL_EQP6", AUTO_NOTSELL_EQP_SKILL4);
    DgCache::setData("HIDE_OFFLINE_LOG", HIDE_OFFLINE_LOG);
    DgCache::setData("AUTO_RENAME_PET4", AUTO_RENAME_PET4);
    DgCache::setData("AUTO_RENAME_PET5", AUTO_RENAME_PET5);
    DgCache::setData("SHOW_PET_EGG", SHOW_PET_EGG);
    DgCache::setData("SELL_EQP_2", SELL_EQP_2);
    DgCache::setData("SELL_PET_2", SELL_PET_2);
    DgCache::setData("AUTO_HP_IDX", AUTO_HP_IDX);
    DgCache::setData("EQP_FORGE_ITEM", EQP_FORGE_ITEM);
    DgCache::setData("SELL_X4_PET", SELL_X4_PET());
    DgCache::setData("SORTPET", AUTO_SORT_PET);
    DgCache::setData("OFF_SCALE", OFF_SCALE.v());
}

void PlayerSet::flushSet() { Log::addPlayerLog(); }

// Repeats the initial values from the header, so a new switch needs its value in both places.
void PlayerSet::resetAll() {
    IOS_VER = false;
    VER_STR = "AND";
    VERSTRING = "26/02/15";
    DEBUG = DEBUG_TEST = PET_FORGE_DEBUG = OLD_D_VER = new_update = NEED_UPDATE = false;
    ENABLE_EXP = true;
    ENABLE_LOG_FIGHT = false;
    HIDE_OFFLINE_LOG2 = false;
    AUTO_CATCH_PET = true;
    ENABLE_GIFT = true;
    GOLD_HP_LVL = 0;
    bag_count_dirty = false;
    nick.clear();
    ENABLE_TAOBAO.clear();
}

}  // namespace tw
