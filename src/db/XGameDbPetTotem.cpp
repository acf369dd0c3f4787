/*
 * Keeps totem numbers as salted codes and reads them back by kind. updateObj replaces a row,
 * encoding the number under saltOf(id) and naming the kind in type; the selects filter on type and
 * return rows still encoded, which decodeLvl turns into numbers. For manor totems that number is
 * itself a packed word, built by packTown before the write and split by townLvl and townExp after
 * decoding. The upgrades bring both the number and the kind of old rows to this form.
 */
#include "db/XGameDbPetTotem.h"

#include <string>

#include "db/CDbExt.h"
#include "db/GameDbInternal.h"
#include "rt/core/Int32.h"
#include "utl/DBValueHelp.h"

namespace tw {
namespace {

// Six bits remain from the shift up, the sign bit among them, so levels 0 to 31 come back from
// townLvl unchanged. The mask holds experience up to 67108863.
constexpr int32_t kTownLvlShift = 26;
constexpr int32_t kTownExpMask = (1 << kTownLvlShift) - 1;

bool petTotemIsMarker(const rt::Value& type) {
    if (!type.isString()) return false;
    const std::string& t = type.asString();
    return t == XGameDbPetTotem::TYPE_EGG || t == XGameDbPetTotem::TYPE_EQP || t == XGameDbPetTotem::TYPE_TOWN;
}

// The kind of an old row. Null and 0 are species totems; the current
// markers stay; any other number becomes its decimal text, the form the
// kind's marker takes, so the row keeps its kind instead of becoming a code
// no select finds. Text that reads as no number is kept as it stands.
rt::Value petTotemOldType(const rt::Value& type, const OldCodec* codec, int32_t salt) {
    // Markers are tested before any decoding, because "101" also reads as a number and must not be
    // treated as an old code.
    if (type.isNullish() || petTotemIsMarker(type)) return type;
    if (!codec) {
        double n = type.toNumber();
        if (n == 0) return rt::Value(nullptr);
        if (n != n) return type;
        return rt::Value(std::to_string(type.toInt32()));
    }
    int32_t v = decodeOld(*codec, type, salt);
    if (v != 0) return rt::Value(std::to_string(v));
    // A readable 0 recodes to null; unreadable text comes back unchanged.
    return recodeOld(*codec, type, salt).isNull() ? rt::Value(nullptr) : type;
}

}  // namespace

XGameDbPetTotem::XGameDbPetTotem(std::shared_ptr<GameDbInternal> utl) : SaveTable(std::move(utl)) {
    _update_stmt = prepare("REPLACE INTO XGameDbPetTotem ( id, lvl, type )VALUES( :id, :lvl, :type )");
    checkTable();
}

void XGameDbPetTotem::checkTable() {
    if (attached()) _utl->checkTable(TABLE_NAME, COLUMNS);
}

// The salt depends on the id, so a code is readable only together with its own id; a row moved to
// another id needs its number encoded again.
int32_t XGameDbPetTotem::saltOf(int32_t id) { return id ^ CDbExt::DMASK_PETTOTEM; }

int32_t XGameDbPetTotem::decodeLvl(const rt::Value& row) {
    return DBValueHelp::decodeInt(row["lvl"], saltOf(row["id"].toInt32()));
}

// Level 3 with experience 1000 packs to 3 * 67108864 + 1000 = 201327592; shifting gives back 3 and
// masking gives back 1000. Masking exp here keeps a negative or too large value out of the level
// bits.
int32_t XGameDbPetTotem::packTown(int32_t lvl, int32_t exp) {
    return static_cast<int32_t>(static_cast<uint32_t>(rt::shl32(lvl, kTownLvlShift)) |
                                (static_cast<uint32_t>(exp) & kTownExpMask));
}
int32_t XGameDbPetTotem::townLvl(int32_t word) { return word >> kTownLvlShift; }
int32_t XGameDbPetTotem::townExp(int32_t word) { return word & kTownExpMask; }

void XGameDbPetTotem::updateObj(int32_t id, int32_t lvl, const std::optional<std::string>& type) {
    run(_update_stmt, rt::Value::object({{":id", id},
                                         {":lvl", DBValueHelp::encodeInt(lvl, saltOf(id))},
                                         {":type", type ? rt::Value(*type) : rt::Value(nullptr)}}));
}

// In SQL nothing equals null, so species totems need IS NULL and can't go through selectKind.
rt::Value XGameDbPetTotem::selectPetTotemArr() { return select(TABLE_NAME, " WHERE type IS NULL "); }

rt::Value XGameDbPetTotem::selectKind(const char* type) {
    return select(TABLE_NAME, " WHERE type = :type ", rt::Value::object({{":type", type}}));
}

void XGameDbPetTotem::fromOldDb() {
    checkTable();
    copyOldTable("GDBPetTotem", "INSERT INTO XGameDbPetTotem ( id, lvl, type )  VALUES  (:id,:lvl,:type );",
                 [](const rt::Value& row) {
                     int32_t salt = saltOf(row["id"].toInt32());
                     return rt::Value::object({{":id", row["id"]},
                                               {":lvl", encodePlain(row["lvl"], salt)},
                                               {":type", petTotemOldType(row["type"], nullptr, salt)}});
                 });
}

void XGameDbPetTotem::fromOldDv() { recode(OldCodec::Gen1); }
void XGameDbPetTotem::fromOldDv2() { recode(OldCodec::Gen2); }

void XGameDbPetTotem::recode(OldCodec codec) {
    checkTable();
    rewriteRows(TABLE_NAME, "UPDATE XGameDbPetTotem SET  lvl=:lvl,  type=:type  WHERE id=:id;",
                [codec](const rt::Value& row) {
                    int32_t salt = saltOf(row["id"].toInt32());
                    return rt::Value::object({{":id", row["id"]},
                                              {":lvl", recodeOld(codec, row["lvl"], salt)},
                                              {":type", petTotemOldType(row["type"], &codec, salt)}});
                });
}

}  // namespace tw
