// The equipment a save holds, wherever it is (bag, worn sets, storage pages,
// rune slots): one row per piece. The position is kept as a first-generation
// code in every save, so a position's rows are found by comparing that text;
// levels, quality, skill, suit, growth, lock and attribute values are codes
// with the equipment salt. Ids are never handed out twice: the key counts on
// past deleted rows.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "db/SaveTable.h"

namespace tw {

// An attribute list: key ("atk", ...) and value, in order.
using EquipAttrList = std::vector<std::pair<std::string, int32_t>>;

// What the equipment writers read of a piece (Equip).
struct EquipSaveRow {
    int32_t id = 0, pos = 0, part = 0;
    int32_t color = 0, glvl = 0, lvl = 0, skill = 0, skill_lvl = 0, sub_type = 0, growth = 0, eqplock = 0;
    EquipAttrList base_attr, ext_attr;
    std::string nnickname;
};

// Implemented by the equipment record.
class EquipSaveSource {
public:
    virtual ~EquipSaveSource() = default;
    virtual EquipSaveRow equipSaveRow() const = 0;
    // The row id given by insertObj.
    virtual void setSavedId(int32_t id) = 0;
};

class XGameDbEquip : public SaveTable {
public:
    static constexpr const char* TABLE_NAME = "XGameDbEquip";
    static constexpr const char* COLUMNS =
        "[id] int PRIMARY KEY AUTOINCREMENT NOT NULL,[pos] String,[part] int,[color] String,[glvl] String,"
        "[lvl] String,[skill] String,[skill_lvl] String,[sub_type] String,[growth] String,[eqplock] String,"
        "[base_attr] Object,[ext_attr] Object,[nnickname] String";

    explicit XGameDbEquip(std::shared_ptr<GameDbInternal> utl);

    void checkTable() { ensureTable(TABLE_NAME, COLUMNS); }
    // The rows at a position code, or null.
    rt::Value selectEquipsArr(int32_t pos);
    // The row of id (in an array), or null. Does not create the table.
    rt::Value selectObjByID(int32_t id);
    // `equip` is a native record implementing EquipSaveSource.
    void insertObj(const rt::Value& equip);
    void updateObj(const rt::Value& equip);
    void deleteObj(const rt::Value& equip);

    // Upgrades of older saves.
    void fromOldDb();
    void fromOldDv();
    void fromOldDv2();

    // The stored form of an attribute list and back.
    static rt::Value encodeAttrs(const EquipAttrList& attrs);
    static EquipAttrList decodeAttrs(const rt::Value& stored);

private:
    void recode(OldCodec codec);
    std::shared_ptr<rt::SQLStatement> _insert_stmt, _update_stmt, _delete_stmt;
};

}  // namespace tw
