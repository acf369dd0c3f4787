// The boss monster of the boss and land-boss modes, and the enemy entry a
// feature describes it with: a species, its skills (a list of pairs or a
// skill-set number) and, optionally, an attribute record that replaces the
// species' values. Bosses are made new for every fight (not pooled).
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "mod/base/BaseMst.h"
#include "mod/conf/CBoss.h"

namespace tw {

// The optional attribute record of an enemy entry; 0 means "not given".
struct BossEntryAttr {
    int32_t hp = 0, atk = 0, def = 0, dex = 0, mp = 0, crit_size = 0, crit_rate = 0, crit_def = 0, hpr = 0;
    // Extra attributes, scaled by the boss level.
    std::vector<std::pair<std::string, int32_t>> ext;
    std::optional<std::array<int32_t, 4>> soul;
    std::optional<std::string> nickname;
};

struct BossEntry {
    int32_t mid = 0;
    // False for an entry too short to name a boss (no enemy there).
    bool valid = true;
    // Skills: flat (id, level) pairs when skillList is set, else the set
    // number skillSet (0 none, 1 one random boss set, other: a common set).
    std::optional<std::vector<int32_t>> skillList;
    int32_t skillSet = 0;
    std::optional<BossEntryAttr> attr;

    // An entry of a boss team of the world tables.
    static BossEntry fromTeamMember(const CBoss::Member& m);
    static std::vector<BossEntry> fromTeam(CBoss::Team team);
};

class BossMst : public BaseMst {
public:
    BossMst();
    std::string className() const override { return "BossMst"; }
    // Fills a new boss from an entry, its level and the strength factor.
    virtual void init(const BossEntry& e, int32_t lvl, double factor);
};

}  // namespace tw
