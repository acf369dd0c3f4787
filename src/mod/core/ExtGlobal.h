// The game-wide modifiers that bonuses change and the rules read. They belong
// to the open save (rt::PerSave): apart from the saved bonus double-fight
// count they start from their defaults with every save opened and are rebuilt
// by the bonuses that apply themselves again.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "rt/core/SaveState.h"
#include "utl/FValueHelp.h"
#include "utl/ValueHelp.h"

namespace tw {

// Access point for the modifiers, never instantiated. Each private holder has a getter and a
// setter of the same name, told apart by the argument. The public members further down are used
// directly, without such a pair. A new member has to be declared here and also defined in
// ExtGlobal.cpp, where its starting value stands.
class ExtGlobal {
public:
    ExtGlobal() = delete;

    // Called by the load sequence after the player is loaded.
    static void init();

    // Setters replace the value and do not add to it. A bonus of 3 on top of 2 has to read 2 and
    // write 5.
    static int32_t skill_lvl() { return _skill_lvl.v(); }
    static void skill_lvl(int32_t v) { _skill_lvl.v(v); }
    static int32_t ex_player_exp() { return _ex_player_exp.v(); }
    static void ex_player_exp(int32_t v) { _ex_player_exp.v(v); }
    // Kept in an FValueHelp but passed as int32_t in both directions, so callers only exchange
    // whole numbers. The same holds for the other modifiers whose holder is an FValueHelp.
    static int32_t ex_white_rate() { return _ex_white_rate.v(); }
    static void ex_white_rate(int32_t v) { _ex_white_rate.v(v); }
    static int32_t ex_mst_atk() { return _ex_mst_atk.v(); }
    static void ex_mst_atk(int32_t v) { _ex_mst_atk.v(v); }
    static int32_t ex_mst_hp() { return _ex_mst_hp.v(); }
    static void ex_mst_hp(int32_t v) { _ex_mst_hp.v(v); }
    // What is read may differ from what was set: 500 comes back as 500, but 501 comes back as 1.
    // Only the upper side is limited, so negative values pass unchanged.
    static int32_t ex_mst_exp() { return _ex_mst_exp.v(); }
    // Any value above 500 is stored as 1.
    static void ex_mst_exp(int32_t v) { _ex_mst_exp.v(v > 500 ? 1 : v); }
    static int32_t ex_mst_gold() { return _ex_mst_gold.v(); }
    static void ex_mst_gold(int32_t v) { _ex_mst_gold.v(v); }
    // Starts at 5, not 0.
    static int32_t ex_mst_lvl_1() { return _ex_mst_lvl_1.v(); }
    static void ex_mst_lvl_1(int32_t v) { _ex_mst_lvl_1.v(v); }
    // Added to the daily pool in CoreGold::doubleFightTimesLocal(). It is not saved, unlike
    // ex_quick_fight(), so its bonus must set it again for each opened save.
    static int32_t ex_quick_fight_daily() { return _ex_quick_fight_daily.v(); }
    static void ex_quick_fight_daily(int32_t v) { _ex_quick_fight_daily.v(v); }
    // Saved: loaded from the save on first use, written at once on change.
    static int32_t ex_quick_fight();
    // Takes the new total, not a difference: CoreGold::costDoubleFight() reads the count,
    // subtracts 1 and passes the result.
    static void ex_quick_fight(int32_t v);
    static int32_t ex_store_pet() { return _ex_store_pet.v(); }
    static void ex_store_pet(int32_t v) { _ex_store_pet.v(v); }
    static int32_t ex_bag_pet() { return _ex_bag_pet.v(); }
    static void ex_bag_pet(int32_t v) { _ex_bag_pet.v(v); }
    // Starts at 1000, and map_mid_mp at 200, so a plain write discards that base.
    static int32_t map_mid_hp() { return _map_mid_hp.v(); }
    static void map_mid_hp(int32_t v) { _map_mid_hp.v(v); }
    static int32_t map_mid_mp() { return _map_mid_mp.v(); }
    static void map_mid_mp(int32_t v) { _map_mid_mp.v(v); }
    static int32_t map_special_rate_add() { return _map_special_rate_add.v(); }
    static void map_special_rate_add(int32_t v) { _map_special_rate_add.v(v); }
    static int32_t ex_store_equip() { return _ex_store_equip.v(); }
    static void ex_store_equip(int32_t v) { _ex_store_equip.v(v); }
    // Starts at 30; a bonus that adds 5 must write 35.
    static int32_t ex_soul_scale() { return _ex_soul_scale.v(); }
    static void ex_soul_scale(int32_t v) { _ex_soul_scale.v(v); }
    static int32_t ex_seal_skill1() { return _ex_seal_skill1.v(); }
    static void ex_seal_skill1(int32_t v) { _ex_seal_skill1.v(v); }
    static int32_t ex_seal_skill2() { return _ex_seal_skill2.v(); }
    static void ex_seal_skill2(int32_t v) { _ex_seal_skill2.v(v); }
    static int32_t ex_seal_skill3() { return _ex_seal_skill3.v(); }
    static void ex_seal_skill3(int32_t v) { _ex_seal_skill3.v(v); }
    static int32_t ex_seal_skill4() { return _ex_seal_skill4.v(); }
    static void ex_seal_skill4(int32_t v) { _ex_seal_skill4.v(v); }
    static int32_t ex_sl_luck() { return _ex_sl_luck.v(); }
    static void ex_sl_luck(int32_t v) { _ex_sl_luck.v(v); }

    // The default is given per call and is not stored, so two callers may see different values for
    // the same unset key.
    static int32_t getLowData(const std::string& pKey, int32_t pDef = 0);
    // Creates the key on first use and overwrites it later. Writing 0 does not remove the key, so
    // later reads return 0 and ignore their default.
    static void setLowData(const std::string& pKey, int32_t pVal);

    // Plain fields.
    static rt::PerSave<int32_t> max_task_id;
    // These flags and numbers are assigned directly; no setter checks or stores them.
    static rt::PerSave<bool> annoy_pvp;
    static rt::PerSave<bool> force_new_pet;
    // The bad-luck switch: blueprint drops pass one time in about three.
    static rt::PerSave<bool> low_lucky;
    static rt::PerSave<bool> equip_bag_C_unlock;
    static rt::PerSave<int32_t> tower_auto_luck;
    static rt::PerSave<bool> auto_rename_same_eqp;

    // Public holders and containers.
    static rt::PerSave<ValueHelp> freshman_task_add;
    // Read and written through the holder's v(), not by a pair of accessors as above.
    static rt::PerSave<ValueHelp> freshman_exp;
    static rt::PerSave<ValueHelp> freshman_exp3;
    // Empty at the start of a save, so check the size before indexing.
    static rt::PerSave<std::vector<int32_t>> ADV_TICKET_FREE;
    static rt::PerSave<ValueHelp> tour_mst_def;
    static rt::PerSave<ValueHelp> tour_mst_hp;
    static rt::PerSave<ValueHelp> tour_ex_ball1;
    static rt::PerSave<ValueHelp> tour_ex_ball2;
    static rt::PerSave<ValueHelp> tour_ex_ball3;
    static rt::PerSave<ValueHelp> tour_ex_ball4;
    static rt::PerSave<ValueHelp> eqp_totem_min;
    static rt::PerSave<ValueHelp> eqp_totem_add;
    static rt::PerSave<ValueHelp> tower_eqp_attr_type;
    static rt::PerSave<ValueHelp> tower_eqp_attr_type_add;
    static rt::PerSave<ValueHelp> tower_gold_reduce;
    static rt::PerSave<ValueHelp> auto_eat_low_egg;
    static rt::PerSave<ValueHelp> ex_pets_bag_cost;
    static rt::PerSave<ValueHelp> ex_drop_win_egg_map;
    static rt::PerSave<ValueHelp> ex_return_wood;
    // Also starts empty; an index is valid only after the list has been filled.
    static rt::PerSave<std::vector<int32_t>> poi_profession_skill_lv_add;
    // Every entry must own a non-null holder, because getLowData() dereferences what it finds. Add
    // keys through setLowData(); a bare operator[] on a new key leaves a null pointer behind.
    static rt::PerSave<std::map<std::string, std::unique_ptr<ValueHelp>>> __low_data;
    static rt::PerSave<FValueHelp> low_pet_color;
    static rt::PerSave<FValueHelp> tower_def_reduce_lvl;

private:
    // Reached only through the accessors above, which keeps the limit on _ex_mst_exp and the
    // database write of _ex_quick_fight from being bypassed.
    static rt::PerSave<ValueHelp> _skill_lvl;
    static rt::PerSave<ValueHelp> _ex_player_exp;
    static rt::PerSave<FValueHelp> _ex_white_rate;
    static rt::PerSave<FValueHelp> _ex_mst_atk;
    static rt::PerSave<FValueHelp> _ex_mst_hp;
    static rt::PerSave<ValueHelp> _ex_mst_exp;
    static rt::PerSave<FValueHelp> _ex_mst_gold;
    static rt::PerSave<FValueHelp> _ex_mst_lvl_1;
    static rt::PerSave<ValueHelp> _ex_quick_fight_daily;
    // The only holder behind a pointer, since it must show whether the saved count was loaded.
    // Even inside the class, call ex_quick_fight() before dereferencing it.
    static rt::PerSave<std::unique_ptr<ValueHelp>> _ex_quick_fight;
    static rt::PerSave<ValueHelp> _ex_store_pet;
    static rt::PerSave<ValueHelp> _ex_bag_pet;
    static rt::PerSave<ValueHelp> _map_mid_hp;
    static rt::PerSave<ValueHelp> _map_mid_mp;
    static rt::PerSave<ValueHelp> _map_special_rate_add;
    static rt::PerSave<ValueHelp> _ex_store_equip;
    static rt::PerSave<ValueHelp> _ex_soul_scale;
    static rt::PerSave<ValueHelp> _ex_seal_skill1;
    static rt::PerSave<ValueHelp> _ex_seal_skill2;
    static rt::PerSave<ValueHelp> _ex_seal_skill3;
    static rt::PerSave<ValueHelp> _ex_seal_skill4;
    static rt::PerSave<FValueHelp> _ex_sl_luck;
};

}  // namespace tw
