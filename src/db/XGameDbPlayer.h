// The player's row (id 1): name, base attributes and growth, rebirths, level,
// experience, profession, stone coins, souls, the rebirth bonus and the
// fights-won count. Numbers are codes of the current codec.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "db/SaveTable.h"

namespace tw {

// What the two player writers read of the live game when they run.
struct PlayerSaveRow {
    int32_t bhp = 0, batk = 0, bdef = 0, bdex = 0;  // base attributes, integer part
    int32_t ghp = 0, gatk = 0, gdef = 0, gdex = 0;  // growth per level
    int32_t age = 0, lvl = 0, exp = 0;
    int32_t pro = 0, pro_exp = 0;  // profession kind and experience, 0 without one
    int32_t gold = 0;              // Global.gold
    int32_t fcount = 0;            // Global.fight_count
    std::vector<int32_t> soul;     // soul_1 to soul_4
    std::vector<int32_t> age_add;  // the 11 values of the rebirth bonus
};

// Implemented by the player record (or an adapter of it).
class PlayerSaveSource {
public:
    virtual ~PlayerSaveSource() = default;
    virtual PlayerSaveRow playerSaveRow() const = 0;
};

class XGameDbPlayer : public SaveTable {
public:
    static constexpr const char* TABLE_NAME = "XGameDbPlayer";
    static constexpr const char* COLUMNS =
        "[id] int PRIMARY KEY ON CONFLICT IGNORE,[bhp] String,[batk] String,[bdef] String,[bdex] String,"
        "[ghp] String,[gatk] String,[gdef] String,[gdex] String,[nnickname] String,[age] String,[lvl] String,"
        "[exp] String,[pro] String,[fcount] int DEFAULT 0,[pro_exp] String,[gold] String,[last_f] Number,"
        "[age_add] Object,[soul] Object";

    // Creates the table and the default row when they are missing.
    explicit XGameDbPlayer(std::shared_ptr<GameDbInternal> utl);

    void checkTable();
    // The player row (codes as text), or null when there is none.
    rt::Value selectData();
    // Queue the full and the frequent write; `player` is a native record
    // implementing PlayerSaveSource, read when the delayed writer runs.
    void updatePlayerAll(const rt::Value& player);
    void updatePlayerFrequence(const rt::Value& player);
    // Writes the name at once.
    void changeNickname(const std::string& name);

    // Upgrades of older saves.
    void fromOldDb();
    void fromOldDv();
    void fromOldDv2();

    // The writers (run by the delayed-write tick).
    void _updatePlayerAll(rt::Value player);
    void _updatePlayer(rt::Value player);

private:
    void recode(OldCodec codec);
    std::shared_ptr<rt::SQLStatement> _update_stmt;
    std::shared_ptr<rt::SQLStatement> _update_frq_stmt;
    std::shared_ptr<rt::SQLStatement> _update_nickname;
};

}  // namespace tw
