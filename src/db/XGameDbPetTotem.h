// The progress of four kinds of totems, one number per totem: pet species
// totems (type null), stone totems ("101"), rune slots ("ep201") and manor
// totems ("to301", level in the bits from 26 up, experience below). The id
// alone is the key, so the kinds keep apart id ranges. Each row's number is a
// code salted with its id exclusive-or the totem mask.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "db/SaveTable.h"

namespace tw {

class XGameDbPetTotem : public SaveTable {
public:
    static constexpr const char* TABLE_NAME = "XGameDbPetTotem";
    static constexpr const char* COLUMNS = "[id] int PRIMARY KEY NOT NULL,[lvl] String,[type] String";
    static constexpr const char* TYPE_EGG = "101";
    static constexpr const char* TYPE_EQP = "ep201";
    static constexpr const char* TYPE_TOWN = "to301";

    // Creates the table.
    explicit XGameDbPetTotem(std::shared_ptr<GameDbInternal> utl);

    // Issues its CREATE TABLE IF NOT EXISTS at every call.
    void checkTable();
    // Replaces the row of id; no type: a species totem.
    void updateObj(int32_t id, int32_t lvl, const std::optional<std::string>& type = std::nullopt);
    void updateEggObj(int32_t id, int32_t lvl) { updateObj(id, lvl, std::string(TYPE_EGG)); }
    void updateEqpObj(int32_t id, int32_t lvl) { updateObj(id, lvl, std::string(TYPE_EQP)); }
    void updateTownObj(int32_t id, int32_t lvl) { updateObj(id, lvl, std::string(TYPE_TOWN)); }
    // The rows of one kind (number still a code), or null.
    rt::Value selectPetTotemArr();
    rt::Value selectEggTotemArr() { return selectKind(TYPE_EGG); }
    rt::Value selectEqpTotemArr() { return selectKind(TYPE_EQP); }
    rt::Value selectTownTotemArr() { return selectKind(TYPE_TOWN); }

    // The salt of a row's number, and its value.
    static int32_t saltOf(int32_t id);
    static int32_t decodeLvl(const rt::Value& row);
    // The manor totem's packed word.
    static int32_t packTown(int32_t lvl, int32_t exp);
    static int32_t townLvl(int32_t word);
    static int32_t townExp(int32_t word);

    // Upgrades of older saves.
    void fromOldDb();
    void fromOldDv();
    void fromOldDv2();

private:
    rt::Value selectKind(const char* type);
    void recode(OldCodec codec);
    std::shared_ptr<rt::SQLStatement> _update_stmt;
};

}  // namespace tw
