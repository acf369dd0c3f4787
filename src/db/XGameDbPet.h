// The pets of a save, wherever they are (bag, storage, inside a stone, bound
// by the goblin totem); `pos` says where. Level, experience, rebirths,
// loyalty, attributes and skill levels are codes with the pet salt.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "db/SaveTable.h"

namespace tw {

// What the pet writers read of a pet when they run.
struct PetSaveRow {
    int32_t id = 0, mid = 0, color = 0, type = 0;
    std::string nnickname;
    int32_t lvl = 0, exp = 0, age = 0, loyal = 0;
    int32_t ext_lvl = 0, extLvFailBonus = 0;  // packed into one column
    int32_t out = 0;                          // the position
    std::vector<int32_t> base, growth;        // 11 values each
    rt::Value eskill;                         // the armed skill ids, stored as they are
    std::vector<std::pair<int32_t, int32_t>> skills;  // skill id, level
    rt::Value talent;                         // VPetTalent's stored form, or null
    rt::Value skillexp;                       // VPetSkillExp's stored form, or null
    int32_t skillBagLockTag = 0;
};

// Implemented by the pet record.
class PetSaveSource {
public:
    virtual ~PetSaveSource() = default;
    virtual PetSaveRow petSaveRow() const = 0;
    // The row id given by insertPet.
    virtual void setSavedId(int32_t id) = 0;
};

class XGameDbPet : public SaveTable {
public:
    static constexpr const char* TABLE_NAME = "XGameDbPet";
    static constexpr const char* COLUMNS =
        "[id] int PRIMARY KEY AUTOINCREMENT NOT NULL,[mid] int,[color] int,[nnickname] String,[lvl] String,"
        "[exp] String,[age] String,[loyal] String,[extLvl] String,[type] int,[pos] int DEFAULT 0,[skills] Object,"
        "[eskill] Object,[base] Object,[growth] Object,[ext] Object";

    explicit XGameDbPet(std::shared_ptr<GameDbInternal> utl);

    void checkTable() { ensureTable(TABLE_NAME, COLUMNS); }
    rt::Value selectPetsBag();     // pos below 100
    rt::Value selectPetsStore();   // pos 101
    rt::Value selectPetsList(int32_t pos);
    rt::Value selectPetByID(int32_t id);
    // `pet` is a native record implementing PetSaveSource.
    void insertPet(const rt::Value& pet);
    void updatePet(const rt::Value& pet);
    void updatePetFrq(const rt::Value& pet);
    void _updatePet(rt::Value pet);
    void updatePetExt(const rt::Value& pet);
    void deletePet(int32_t id);

    // Upgrades of older saves.
    void fromOldDb();
    void fromOldDv();
    void fromOldDv2();
    // Talent effects of kind 6 become kind 3 with parameter 318.
    void updateTalent();
    // Skill experience kept as "id$value$..." text becomes a pair list.
    void updateDbExt();
    // Position 21 becomes 201.
    void changePosDb();
    // Pets of the stone species get type 11.
    void updateStoneType();

    // The stored form of a pet's level-cap raises and their failure bonus.
    static int32_t packExtLvl(int32_t extLvl, int32_t failBonus);

private:
    void recode(OldCodec codec);
    std::shared_ptr<rt::SQLStatement> _insert_stmt, _update_stmt, _update_stmt_manual, _update_stmt_ext, _delete_stmt;
};

}  // namespace tw
