// The main store of per-save values (table GDBSys): codes, texts, arrays and
// records by id, all loaded at construction and kept current by every write.
#pragma once

#include <cstdint>
#include <map>
#include <memory>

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

private:
    std::shared_ptr<rt::SQLStatement> _update_stmt;
    std::map<int32_t, rt::Value> _temp_list;
};

}  // namespace tw
