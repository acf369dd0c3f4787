/*
 * Holds the storage and starting values of the modifiers, and the few accessors that need more
 * than a plain read or write. init() derives the age bands and one shop value once the player is
 * known. The stored quick-fight count is loaded on first use and written through on change. Low
 * data is a map of named integers that grows as keys are set.
 */
#include "mod/core/ExtGlobal.h"

#include "db/CDbExt.h"
#include "db/GameDb.h"
#include "db/GameDbSysObj.h"
#include "mod/conf/PlayerSet.h"
#include "mod/core/Global.h"
#include "mod/core/SolidGlobal.h"
#include "utl/DBValueHelp.h"

namespace tw {

// The number in braces is the starting value. Some are not 0, such as 4, 5, 1000, 200 and 30, so a
// bonus that adds to one must read it first; the setters replace the value.
rt::PerSave<ValueHelp> ExtGlobal::_skill_lvl{0};
rt::PerSave<ValueHelp> ExtGlobal::_ex_player_exp{0};
rt::PerSave<FValueHelp> ExtGlobal::_ex_white_rate{4};
rt::PerSave<FValueHelp> ExtGlobal::_ex_mst_atk{0};
rt::PerSave<FValueHelp> ExtGlobal::_ex_mst_hp{0};
rt::PerSave<ValueHelp> ExtGlobal::_ex_mst_exp{0};
rt::PerSave<FValueHelp> ExtGlobal::_ex_mst_gold{0};
rt::PerSave<FValueHelp> ExtGlobal::_ex_mst_lvl_1{5};
rt::PerSave<ValueHelp> ExtGlobal::_ex_quick_fight_daily{0};
// Starts as a null pointer, which means not loaded yet and so differs from a loaded count of 0.
rt::PerSave<std::unique_ptr<ValueHelp>> ExtGlobal::_ex_quick_fight;
rt::PerSave<ValueHelp> ExtGlobal::_ex_store_pet{0};
rt::PerSave<ValueHelp> ExtGlobal::_ex_bag_pet{0};
rt::PerSave<ValueHelp> ExtGlobal::_map_mid_hp{1000};
rt::PerSave<ValueHelp> ExtGlobal::_map_mid_mp{200};
rt::PerSave<ValueHelp> ExtGlobal::_map_special_rate_add{0};
rt::PerSave<ValueHelp> ExtGlobal::_ex_store_equip{0};
rt::PerSave<ValueHelp> ExtGlobal::_ex_soul_scale{30};
rt::PerSave<ValueHelp> ExtGlobal::_ex_seal_skill1{0};
rt::PerSave<ValueHelp> ExtGlobal::_ex_seal_skill2{0};
rt::PerSave<ValueHelp> ExtGlobal::_ex_seal_skill3{0};
rt::PerSave<ValueHelp> ExtGlobal::_ex_seal_skill4{0};
rt::PerSave<FValueHelp> ExtGlobal::_ex_sl_luck{0};

rt::PerSave<int32_t> ExtGlobal::max_task_id{0};
rt::PerSave<bool> ExtGlobal::annoy_pvp{false};
rt::PerSave<bool> ExtGlobal::force_new_pet{false};
rt::PerSave<bool> ExtGlobal::low_lucky{false};
rt::PerSave<bool> ExtGlobal::equip_bag_C_unlock{false};
rt::PerSave<int32_t> ExtGlobal::tower_auto_luck{0};
rt::PerSave<bool> ExtGlobal::auto_rename_same_eqp{false};

rt::PerSave<ValueHelp> ExtGlobal::freshman_task_add{0};
rt::PerSave<ValueHelp> ExtGlobal::freshman_exp{0};
rt::PerSave<ValueHelp> ExtGlobal::freshman_exp3{0};
rt::PerSave<std::vector<int32_t>> ExtGlobal::ADV_TICKET_FREE;
rt::PerSave<ValueHelp> ExtGlobal::tour_mst_def{0};
rt::PerSave<ValueHelp> ExtGlobal::tour_mst_hp{0};
rt::PerSave<ValueHelp> ExtGlobal::tour_ex_ball1{0};
rt::PerSave<ValueHelp> ExtGlobal::tour_ex_ball2{0};
rt::PerSave<ValueHelp> ExtGlobal::tour_ex_ball3{0};
rt::PerSave<ValueHelp> ExtGlobal::tour_ex_ball4{0};
rt::PerSave<ValueHelp> ExtGlobal::eqp_totem_min{0};
rt::PerSave<ValueHelp> ExtGlobal::eqp_totem_add{0};
rt::PerSave<ValueHelp> ExtGlobal::tower_eqp_attr_type{0};
rt::PerSave<ValueHelp> ExtGlobal::tower_eqp_attr_type_add{0};
rt::PerSave<ValueHelp> ExtGlobal::tower_gold_reduce{0};
rt::PerSave<ValueHelp> ExtGlobal::auto_eat_low_egg{0};
rt::PerSave<ValueHelp> ExtGlobal::ex_pets_bag_cost{0};
rt::PerSave<ValueHelp> ExtGlobal::ex_drop_win_egg_map{0};
rt::PerSave<ValueHelp> ExtGlobal::ex_return_wood{0};
rt::PerSave<std::vector<int32_t>> ExtGlobal::poi_profession_skill_lv_add;
rt::PerSave<std::map<std::string, std::unique_ptr<ValueHelp>>> ExtGlobal::__low_data;
rt::PerSave<FValueHelp> ExtGlobal::low_pet_color{0};
rt::PerSave<FValueHelp> ExtGlobal::tower_def_reduce_lvl{0};

void ExtGlobal::init() {
    int32_t age = Global::playerAge();
    // Both limits are inclusive and the bands overlap: age 50 sets both flags, 51 only the second,
    // 201 neither.
    PlayerSet::under_50_age = age <= 50;
    PlayerSet::under_200_age = age <= 200;
    // Needs both the solid globals and the save database; without either, gshop_u1 keeps its
    // value.
    if (Global::solid_global && GameDb::ext_obj) {
        Global::solid_global->gshop_u1.v(GameDb::ext_obj->getXInt(CDbExt::MAPNPC_GSHOP_X, CDbExt::MAPNPC_GSHOP_X));
    }
}

// The database is asked only while the holder is empty, and later reads use the holder. The first
// read therefore has to come after the save database is open, or the decoded null value is kept as
// the count.
int32_t ExtGlobal::ex_quick_fight() {
    if (!_ex_quick_fight) {
        rt::Value text = GameDb::ext_obj ? GameDb::ext_obj->getTempExtVal(CDbExt::V_EX_QUICK) : rt::Value(nullptr);
        _ex_quick_fight = std::make_unique<ValueHelp>(DBValueHelp::decodeInt(text, CDbExt::V_EX_QUICK));
    }
    return _ex_quick_fight->v();
}

void ExtGlobal::ex_quick_fight(int32_t v) {
    // A write before the first read loads the holder first, so it exists.
    ex_quick_fight();
    _ex_quick_fight->v(v);
    // Encoded with the same id that the load decodes with. Without a database the new count lives
    // in the holder alone.
    if (GameDb::ext_obj) {
        GameDb::ext_obj->updateObj(CDbExt::V_EX_QUICK, DBValueHelp::encodeInt(v, CDbExt::V_EX_QUICK));
    }
}

// Uses find() because operator[] would insert a null pointer for an unknown key. pDef stands in
// only for a missing key; a stored 0 is returned as 0.
int32_t ExtGlobal::getLowData(const std::string& pKey, int32_t pDef) {
    auto it = __low_data.find(pKey);
    return it == __low_data.end() ? pDef : it->second->v();
}

void ExtGlobal::setLowData(const std::string& pKey, int32_t pVal) {
    // operator[] creates a null entry for a new key, which must be filled before returning because
    // getLowData() dereferences it untested. A known key keeps its holder and only changes its
    // value.
    auto& slot = __low_data[pKey];
    if (!slot) {
        slot = std::make_unique<ValueHelp>(pVal);
    } else {
        slot->v(pVal);
    }
}

}  // namespace tw
