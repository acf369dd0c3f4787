// Values that describe the save file itself (table GDBSysSolid): structure
// number, version, build-date stamp, creation time, network id.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "db/SaveTable.h"

namespace tw {

class XGameDbSysSolid : public SaveTable {
public:
    static constexpr const char* TABLE_NAME = "GDBSysSolid";
    static constexpr const char* COLUMNS = "[id] int PRIMARY KEY NOT NULL,[val] Object";

    XGameDbSysSolid() : SaveTable(nullptr) {}
    explicit XGameDbSysSolid(std::shared_ptr<GameDbInternal> utl);

    void checkTable() { ensureTable(TABLE_NAME, COLUMNS); }
    // The loaded value of id; null when none.
    rt::Value getTempExtVal(int32_t id) const;
    void updateObj(int32_t id, const rt::Value& value);
    // The value in the file; null when none.
    rt::Value gettest(int32_t id) const;
    // Upgrade: stores the values unchanged (those GDBSys held in older saves).
    void fromOldDb(const std::vector<std::pair<int32_t, rt::Value>>* values);

private:
    std::shared_ptr<rt::SQLStatement> _update_stmt;
    std::vector<std::pair<int32_t, rt::Value>> _temp_arr;
};

}  // namespace tw
