// The stone blueprints of a save: one row per blueprint, in the bag (pos 0),
// in the blueprint storage (pos 100) or trained into a stone on a pet.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "db/SaveTable.h"

namespace tw {

// What the blueprint writers read of a blueprint (VPetEgg).
struct PetEggSaveRow {
    int32_t id = 0, pet_id = 0, eggid = 0, color = 0;
    int32_t lvl = 0, exp = 0, gIdx = 0, pos = 0;
    double ext_time = 0;
    rt::Value ext_val;   // numbers, stored as codes
    rt::Value ext_ids;   // stored as it is ...
    bool auto_ready_egg = false;  // ... or as "x" when this is set
    rt::Value ext_add;   // numbers, stored as codes
    int32_t addtemp = 0;
    std::string nnickname;
};

// Implemented by the blueprint record.
class PetEggSaveSource {
public:
    virtual ~PetEggSaveSource() = default;
    virtual PetEggSaveRow petEggSaveRow() const = 0;
    // The row id given by insertObj, or 0 after deleteObj.
    virtual void setSavedId(int32_t id) = 0;
};

class XGameDbPetEgg : public SaveTable {
public:
    static constexpr const char* TABLE_NAME = "XGameDbPetEgg";
    static constexpr const char* COLUMNS =
        "[id] int PRIMARY KEY AUTOINCREMENT NOT NULL,[pet_id] int DEFAULT 0,[eggid] int,[color] int,[lvl] String,"
        "[exp] String,[gIdx] String,[pos] int DEFAULT 0,[ext_time] Number DEFAULT 0,[ext_val] Object,"
        "[ext_ids] Object,[ext_adds] Object,[taddtemp] int,[nnickname] String";

    explicit XGameDbPetEgg(std::shared_ptr<GameDbInternal> utl);

    // Issues its CREATE TABLE IF NOT EXISTS at every call.
    void checkTable();
    // Blueprints at a position (0 bag, 100 storage), or null.
    rt::Value selectEquipsArr(int32_t pos);
    rt::Value selectObjByID(int32_t id);
    // `egg` is a native record implementing PetEggSaveSource.
    void insertObj(const rt::Value& egg);
    void updateObj(const rt::Value& egg);
    void changeMid(const rt::Value& egg);
    void deleteObj(const rt::Value& egg);
    // Column additions of older tables (a column that exists is fine).
    void addGIdx();
    void addPos();
    // Upgrades of older saves; the old table's name comes from the schema.
    void fromOldDb(const std::string& name);
    void fromOldDv();
    void fromOldDv2();
    // Sets every stored level from the stored experience.
    void fixLv();
    // The level of a blueprint with this experience: the first level whose
    // threshold is above it, 10 past the last.
    static int32_t calEggLv(int32_t exp);

    static int32_t encodeEggid(const rt::Value& extVal, int32_t eggid);
    static int32_t decodeEggid(const rt::Value& extVal, int32_t stored);

private:
    void recode(OldCodec codec, const std::string& text);
    std::shared_ptr<rt::SQLStatement> _insert_stmt, _update_stmt, _delete_stmt;
};

}  // namespace tw
