// The player's professions: level, points, grade, experience, and the level
// and pause flag of up to four skills, one row per profession kind.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "db/SaveTable.h"

namespace tw {

// What the profession writer reads of a profession (BaseProfession).
struct ProfessionSaveRow {
    int32_t type = 0, lvl = 0, ap = 0, glvl = 0, exp = 0;
    std::vector<std::pair<int32_t, bool>> skills;  // level, paused; at most four
};

class XGameDbProfession : public SaveTable {
public:
    static constexpr const char* TABLE_NAME = "XGameDbProfession";
    static constexpr const char* COLUMNS =
        "[id] int PRIMARY KEY NOT NULL,[lvl] String,[ap] String,[s0] String,[s1] String,[s2] String,[s3] String,"
        "[ps0] int,[ps1] int,[ps2] int,[ps3] int,[exp] String,[glv] String";

    explicit XGameDbProfession(std::shared_ptr<GameDbInternal> utl);

    void checkTable() { ensureTable(TABLE_NAME, COLUMNS); }
    // The row of profession id, or a new empty object when it has none.
    rt::Value selectItemsArr(int32_t id);
    void updateObj(const ProfessionSaveRow& profession);
    // Adds the experience column of older tables (a column that exists is fine).
    void addExpColom();

    // Upgrades of older saves; the old table's name comes from the schema.
    void fromOldDb(const std::string& name);
    void fromOldDv();
    void fromOldDv2();

private:
    std::shared_ptr<rt::SQLStatement> _update_stmt;
};

}  // namespace tw
