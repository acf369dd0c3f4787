// The build switches and the player's saved options. Options are kept per
// save slot in the settings store; the four bag levels in the save database.
#pragma once

#include <cstdint>
#include <limits>
#include <string>

#include "rt/core/Reset.h"
#include "rt/core/SaveState.h"
#include "rt/core/Value.h"
#include "utl/ValueHelp.h"

namespace tw {

class PlayerSet {
public:
    PlayerSet() = delete;

    // Saved options of the open save (settings keys in the comments where
    // they differ).
    static inline rt::PerSave<bool> POP_GOLD{true};
    static inline rt::PerSave<bool> HIDE_OFFLINE_LOG{false};
    static inline rt::PerSave<bool> AUTO_RENAME_PET4{false};
    static inline rt::PerSave<bool> AUTO_RENAME_PET5{false};
    static inline rt::PerSave<bool> SELL_PET_2{false};
    static inline rt::PerSave<bool> SELL_EQP_2{false};
    static inline rt::PerSave<bool> SHOW_PET_EGG{true};
    static inline rt::PerSave<int32_t> AUTO_SELL_PET{0};
    static inline rt::PerSave<int32_t> AUTO_SELL_EGG{0};
    static inline rt::PerSave<int32_t> AUTO_SELL_EQP1{0};
    static inline rt::PerSave<int32_t> AUTO_SELL_EQP2{0};
    static inline rt::PerSave<bool> AUTO_NOTSELL_EQP_SKILL{false};   // "AUTO_SELL_EQP3"
    static inline rt::PerSave<bool> AUTO_NOTSELL_EQP_SKILL2{false};  // "AUTO_SELL_EQP4"
    static inline rt::PerSave<bool> AUTO_NOTSELL_EQP_SKILL3{false};  // "AUTO_SELL_EQP5"
    static inline rt::PerSave<bool> AUTO_NOTSELL_EQP_SKILL4{false};  // "AUTO_SELL_EQP6"
    static inline rt::PerSave<bool> EQP_FORGE_ITEM{false};
    static inline rt::PerSave<bool> AUTO_SORT_PET{false};  // "SORTPET"
    static bool SELL_X4_PET() { return _SELL_X4_PET; }
    static void SELL_X4_PET(bool v) { _SELL_X4_PET = v; }
    static inline rt::PerSave<int32_t> AUTO_HP_IDX{2};
    static inline rt::PerSave<double> AUTO_HP_VALUE{std::numeric_limits<double>::quiet_NaN()};
    // Index of the offline speed-up.
    static inline rt::PerSave<ValueHelp> OFF_SCALE{0};
    // idx = 2 for null or undefined, else the value as an integer.
    static void AUTO_HP_VALUE_(const rt::Value& value);

    // Bag levels (saved in the save database).
    static int32_t BAG_LVL() { return _BAG_LVL.v(); }
    static void BAG_LVL(int32_t v);
    static int32_t PET_BAG_LVL() { return _PET_BAG_LVL.v(); }
    static void PET_BAG_LVL(int32_t v);
    static int32_t BAG_ZLVL() { return _BAG_ZLVL.v(); }
    static void BAG_ZLVL(int32_t v);
    static int32_t PET_BAG_ZLVL() { return _PET_BAG_ZLVL.v(); }
    static void PET_BAG_ZLVL(int32_t v);

    // Switches.
    static inline bool IOS_VER = false;
    static inline std::string VER_STR = "AND";
    static constexpr int32_t VER = 3;
    static constexpr const char* VER_FLAG = "atk";
    static inline std::string VERSTRING = "26/02/15";
    // Reference date of the build: 15 December 2025, local midnight (ms).
    static double N_DATE();
    static inline bool DEBUG = false;
    static inline bool DEBUG_TEST = false;
    static inline bool PET_FORGE_DEBUG = false;
    static inline bool OLD_D_VER = false;
    static inline bool new_update = false;
    static inline bool NEED_UPDATE = false;
    static inline bool ENABLE_EXP = true;
    static inline bool ENABLE_LOG_FIGHT = false;
    static inline bool HIDE_OFFLINE_LOG2 = false;
    static inline bool AUTO_CATCH_PET = true;
    static inline bool ENABLE_GIFT = true;
    static inline int32_t GOLD_HP_LVL = 0;
    static inline bool bag_count_dirty = false;
    // The open save's player's age bands.
    static inline rt::PerSave<bool> under_50_age{false};
    static inline rt::PerSave<bool> under_200_age{false};
    static inline std::string nick;
    static inline std::string ENABLE_TAOBAO;
    // Addresses: settings of the build (see GameSettings).
    static std::string ENABLE_QQ();
    static std::string UPDATE_URL();
    static std::string ads_config_url();

    // Restores the bag levels and the options (after the save slot is open).
    static void init();
    // Corrects stored bag levels and the x4 option.
    static void checkLvl();
    // Writes the 20 option keys to the slot's settings.
    static void save();
    static void flushSet();

    // The build switches back to the values of class initialisation (tests,
    // a new start); the saved options go with the save's state.
    static void resetAll();
    static inline rt::ResetHook resetHook_{rt::ResetPhase::Game, &resetAll};

private:
    static void setBagLevel(ValueHelp& holder, int32_t id, int32_t v, bool marksBag);
    static inline rt::PerSave<bool> _SELL_X4_PET{false};
    static inline rt::PerSave<ValueHelp> _BAG_LVL{0};
    static inline rt::PerSave<ValueHelp> _PET_BAG_LVL{0};
    static inline rt::PerSave<ValueHelp> _BAG_ZLVL{0};
    static inline rt::PerSave<ValueHelp> _PET_BAG_ZLVL{0};
};

}  // namespace tw
