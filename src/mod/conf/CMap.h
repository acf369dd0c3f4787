// The adventure world: six zones and 72 maps, compiled in and built once.
// Normal maps (ids below 10001) and event maps are looked up apart; records
// are handed out by reference and never copied. Monster lists and drop lists
// are flat (a, b) pairs as the sub-modes read them.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "rt/core/Value.h"
#include "utl/ValueHelpConst.h"

#include "rt/core/Reset.h"

namespace tw {

class ItemObject;

class CMap {
public:
    CMap() = delete;
    static void classInit();
    // Drops the built table (benchmarks rebuild it).
    static void classReset();
    static inline rt::ResetHook resetHook_{rt::ResetPhase::Tables, &classReset};

    static constexpr int32_t XLAND1 = 10001;
    static constexpr int32_t XLAND2 = 10002;
    static constexpr const char* TYPE_NOR = "f1";
    static constexpr const char* TYPE_TIGER = "f2";
    static constexpr const char* TYPE_MID = "f3";
    static constexpr const char* TYPE_MID_BOSS = "f4";
    static constexpr const char* TYPE_MID_EGG = "f5";
    static constexpr const char* TYPE_INCIDENT = "f6";
    static constexpr const char* TYPE_NOR_05 = "N05";
    static constexpr const char* TYPE_EGG_05 = "E05";
    static constexpr const char* TYPE_CAVE_05 = "CA05";
    static constexpr const char* TYPE_TOT03_X = "T03X";
    static constexpr const char* TYPE_TOT03_X2 = "T03X2";
    static constexpr const char* TYPE_POISON1_EGG = "PX1E";
    static constexpr const char* TYPE_POISON1_NOR = "PX1N";

    // (threshold in ten-thousandths, item) of a material list.
    using MaterialList = std::vector<std::pair<double, const ItemObject*>>;
    // (threshold, id) pairs of the egg and effect lists.
    using IdPairs = std::vector<std::pair<double, int32_t>>;

    // A map's extra settings; absent keys are empty / unset.
    struct MapExt {
        std::optional<std::string> max;
        IdPairs eggid;
        std::optional<int32_t> eslv, eglv, esuits, po, pl, sk, sklvl, maxLv, extdef;
        std::optional<std::string> sub_type;
        IdPairs eft_rate;
        std::optional<int32_t> s0, s1;
        // Written at run time by an incident that leads here (null otherwise).
        rt::Value tmp;
    };

    struct MapZone {
        std::string name;
        int32_t map_boss_step = 0;
        int32_t zone_index = 0;
        std::optional<ValueHelpConst> boss_lvl;
        double boss_str = std::numeric_limits<double>::quiet_NaN();
        std::optional<ValueHelpConst> price;
        int32_t type = 0;
    };

    struct MapObj {
        std::string name;
        std::vector<int32_t> mst;
        // Null (no list) when has_materials is false.
        MaterialList materials;
        bool has_materials = false;
        ValueHelpConst _lvl{0};
        std::string type;
        bool normal = false;
        int32_t index = 0;
        ValueHelpConst zone{0};
        bool auto_heal = false;
        ValueHelpConst _strength_scale{0};
        int32_t special_type = 0;
        // Null when the map has no extra settings; stays writable ("tmp").
        std::shared_ptr<MapExt> ext;

        int32_t lvl() const { return _lvl.v(); }
        double strength_scale() const { return _strength_scale.v() / 1000.0; }
        // A boss-kind map's floor count: ten per letter of "max", 10 without.
        int32_t floors() const;
    };

    // The normal map with that id, or null.
    static const MapObj* getMapObj(int32_t index);
    // The event map (id 10001 or more) with that id, or null.
    static const MapObj* getDynamicMapObj(int32_t index);
    // The zone at that position, or null.
    static const MapZone* getMapZoneObj(int32_t index);
    static int32_t zoneCount();
    // Every map in registration order (tests, map screens).
    static const std::vector<const MapObj*>& allMaps();
    // The player-facing text of a type code ("" for codes without one).
    static std::string getTypeDes(const std::string& pType);
};

}  // namespace tw
