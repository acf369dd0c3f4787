// Per-save integers by id (table GDBExt), read once at load. Writes go to the
// file at once but leave the loaded copy as it was (getValue reads the file).
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "db/SaveTable.h"

namespace tw {

class GameDbSysInt : public SaveTable {
public:
    static constexpr const char* TABLE_NAME = "GDBExt";
    static constexpr const char* COLUMNS = "[id] int PRIMARY KEY NOT NULL,[val] int";

    // Detached: in memory only.
    GameDbSysInt() : SaveTable(nullptr) {}
    explicit GameDbSysInt(std::shared_ptr<GameDbInternal> utl);

    void checkTable() { ensureTable(TABLE_NAME, COLUMNS); }
    // The value loaded for id; 0 when none.
    int32_t getTempExtVal(int32_t id) const;
    // The value in the file; 0 when none.
    int32_t getValue(int32_t id) const;
    void updateObj(int32_t id, int32_t val);

    // The ids older saves kept here and later ones keep in GDBSys.
    static const std::vector<int32_t>& movedIds();
    // Upgrade of saves below structure 8: takes the moved ids out of the
    // table and gives their values (0 where none was stored), in order.
    std::vector<std::pair<int32_t, int32_t>> fromOldDb();

private:
    std::shared_ptr<rt::SQLStatement> _update_stmt;
    std::map<int32_t, rt::Value> _temp_list;
};

}  // namespace tw
