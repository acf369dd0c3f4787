// Profession talents: passive upgrades of the player's profession, each
// owned by one profession, raised with a profession item, with effects that
// grow linearly with the talent's level.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "rt/core/Reset.h"

namespace tw {

class IValue;
class ItemObject;
class ValueHelpConst;

// One effect of the attribute effect centre: type, sub-type and a value
// holder (whose v is the amount).
struct AttrEft {
    int32_t type;
    int32_t type2;
    const IValue* value;
};

class CProTalent {
public:
    CProTalent() = delete;
    static void classInit();
    // Drops the built table (benchmarks rebuild it).
    static void classReset();
    static inline rt::ResetHook resetHook_{rt::ResetPhase::Tables, &classReset};

    static constexpr int32_t MAX_EQUIPED_NUM = 2;
    static constexpr int32_t MAX_LVL = 10;
    static constexpr int32_t SEAL_SKILL_1 = 501;
    static constexpr int32_t SEAL_SKILL_2 = 502;
    static constexpr int32_t SEAL_SKILL_3 = 503;
    static constexpr int32_t SEAL_SKILL_4 = 504;

    struct Record {
        int32_t id = 0;
        std::string name;
        std::string desc;
        int32_t pro = 0;
        const ItemObject* cost = nullptr;
        // Multiplier of the upgrade cost; absent counts as 1.
        std::optional<int32_t> mult;
        // Effect formulas: type, parameter, base, per level.
        struct Formula {
            int32_t type;
            int32_t param;
            double base;
            double perLvl;
        };
        std::vector<Formula> eft_f;
        // Per-level effects built on demand (level 0 included), shared by
        // every caller: never modify them.
        std::map<int32_t, std::vector<AttrEft>> eft;
        std::deque<ValueHelpConst> holders;
    };

    // The talent record; the record of id 0 for an unknown id.
    static const Record& getConfig(int32_t id);
    // The talent ids of a profession (a new list each call); none for 6 and others.
    static std::optional<std::vector<int32_t>> getProInit(int32_t pro);
    // The effects of talent id at level lvl, or null (level 0 without
    // allowZero, or a talent without formulas).
    static const std::vector<AttrEft>* getProtalentEft(int32_t id, int32_t lvl, bool allowZero);

    // Materials of the profession advance: items A, B, C and the count of C.
    struct UpgradeCfg {
        const ItemObject* a;
        const ItemObject* b;
        const ItemObject* c;
        int32_t countC;
    };
    static const UpgradeCfg* pro_upgrade_cfg(int32_t pro);
};

}  // namespace tw
