// The profession talents the characters of a save have learnt: one row per
// talent of one character, with its level and equipped flag as codes of the
// profession salt (0, so an unequipped talent, is stored as null).
#pragma once

#include <cstdint>
#include <memory>

#include "db/SaveTable.h"

namespace tw {

// What the talent writers read of a talent.
struct TalentSaveRow {
    int32_t id = 0, talent_id = 0, role_id = 0, lvl = 0, equiped = 0;
};

// Implemented by the talent record.
class TalentSaveSource {
public:
    virtual ~TalentSaveSource() = default;
    virtual TalentSaveRow talentSaveRow() const = 0;
    // The row id given by insertObj.
    virtual void setSavedId(int32_t id) = 0;
};

class XGameDbTalent : public SaveTable {
public:
    static constexpr const char* TABLE_NAME = "XGameDbTalent";
    static constexpr const char* COLUMNS =
        "[id] int PRIMARY KEY NOT NULL,[tId] int,[roleId] int,[lvl] String,[equiped] String";

    explicit XGameDbTalent(std::shared_ptr<GameDbInternal> utl);

    void checkTable() { ensureTable(TABLE_NAME, COLUMNS); }
    // Every row, or null.
    rt::Value selectItemsArr();
    // `talent` is a native record implementing TalentSaveSource.
    void insertObj(const rt::Value& talent);
    void updateObj(const rt::Value& talent);
    void deleteObj(const rt::Value& talent);
    // The level of a character's talent; 0 when it has none.
    int32_t getTalentLvl(int32_t tId, int32_t roleId);

    // Upgrades of older saves; the old table's name comes from the schema.
    void fromOldDb(const std::string& name);
    void fromOldDv();
    void fromOldDv2();

private:
    void recode(OldCodec codec);
    std::shared_ptr<rt::SQLStatement> _insert_stmt, _update_stmt, _delete_stmt;
};

}  // namespace tw
