// The main store of per-save values (table GDBSys): codes, texts, arrays and
// records by id, all loaded at construction and kept current by every write.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "db/SaveTable.h"

namespace tw {

class GameDbSysObj : public SaveTable {
public:
    static constexpr const char* TABLE_NAME = "GDBSys";
    static constexpr const char* COLUMNS = "[id] int PRIMARY KEY NOT NULL,[val] Object";

    // Detached: in memory only.
    GameDbSysObj() : SaveTable(nullptr) {}
    explicit GameDbSysObj(std::shared_ptr<GameDbInternal> utl);

    void checkTable() { ensureTable(TABLE_NAME, COLUMNS); }
    // The current value of id (any kind); null when none.
    rt::Value getTempExtVal(int32_t id) const;
    // Stores value under id, in memory and in the file.
    void updateObj(int32_t id, const rt::Value& value);
    // The code under id decoded; 0 when none or null.
    int32_t getXInt(int32_t id, int32_t salt) const;
    void updateXInt(int32_t id, int32_t value, int32_t salt);

    // The values of the save itself (network id, version, version date)
    // that older saves kept here, handed to GDBSysSolid by the upgrade.
    using SysValues = std::vector<std::pair<int32_t, rt::Value>>;
    // Upgrades: stores the values GDBExt gave up as codes (below 8), or
    // recodes them from the first generation (8); both give the system values.
    SysValues fromOldDb(const std::vector<std::pair<int32_t, int32_t>>& values);
    SysValues fromOldDv();
    // Recodes the moved ids and the shell bank's values from the second
    // generation (9 to 11).
    void fromOldDv2();

private:
    SysValues sysValues() const;
    void recodeId(int32_t id, int32_t salt, OldCodec codec);
    std::shared_ptr<rt::SQLStatement> _update_stmt;
    std::map<int32_t, rt::Value> _temp_list;
};

}  // namespace tw
