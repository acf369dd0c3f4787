// Counters valid for a period, each stamped with the start of the period it
// belongs to (the daily counters keep the local day's key). Reading for a
// later period gives 0, so nothing ever has to be cleared; reading with the
// stamp 0 gets every stored count.
#pragma once

#include <cstdint>
#include <memory>

#include "db/SaveTable.h"

namespace tw {

class XGameDbTimeEvent : public SaveTable {
public:
    static constexpr const char* TABLE_NAME = "XGameDbTimeEvent";
    static constexpr const char* COLUMNS = "[id] int PRIMARY KEY NOT NULL,[count] String,[t] Number";

    explicit XGameDbTimeEvent(std::shared_ptr<GameDbInternal> utl);

    void checkTable() { ensureTable(TABLE_NAME, COLUMNS); }
    // The row of id (count still a code), or null.
    rt::Value getData(int32_t id);
    // The count stored for id when its stamp is not before t; else 0.
    int32_t getDataX(int32_t id, double t);
    // Writes the row now, replacing any earlier row of id.
    void updateObj(int32_t id, double t, int32_t count);
    void deleteTime(int32_t id);

    // Upgrades of older saves; the old table's name comes from the schema.
    void fromOldDb(const std::string& name);
    void fromOldDv();
    void fromOldDv2();

private:
    void recode(OldCodec codec);
    std::shared_ptr<rt::SQLStatement> _update_stmt, _delete_stmt;
};

}  // namespace tw
