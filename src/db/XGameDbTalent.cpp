/*
 * Stores learnt talents, one row each, and ties a live record to its row by id. insertObj hands
 * the new row's id to the record, and updateObj and deleteObj later find the row through it, so a
 * record must be inserted or loaded with its id before either is called. The constructor does not
 * create the table; selectItemsArr and the upgrades do. Level and equipped flag are codes, while
 * tId and roleId stay plain so that queries can match them.
 */
#include "db/XGameDbTalent.h"

#include "db/CDbExt.h"
#include "rt/core/Int32.h"
#include "utl/DBValueHelp.h"

namespace tw {
namespace {

// The same salt as the profession table; changing it would make stored levels and flags of both
// unreadable.
constexpr int32_t kTalentSalt = CDbExt::DMASK_PRO;

rt::Value talentCode(int32_t v) { return DBValueHelp::encodeInt(v, kTalentSalt); }

}  // namespace

XGameDbTalent::XGameDbTalent(std::shared_ptr<GameDbInternal> utl) : SaveTable(std::move(utl)) {
    _insert_stmt =
        prepare("INSERT INTO XGameDbTalent ( tId, roleId, lvl, equiped ) VALUES ( :tId, :roleId, :lvl, :equiped )");
    _update_stmt = prepare("UPDATE XGameDbTalent SET lvl=:lvl, equiped=:equiped WHERE id=:id");
    _delete_stmt = prepare("DELETE FROM XGameDbTalent WHERE id=:id");
}

rt::Value XGameDbTalent::selectItemsArr() {
    checkTable();
    return select(TABLE_NAME);
}

void XGameDbTalent::insertObj(const rt::Value& talent) {
    TalentSaveSource& src = sourceOf<TalentSaveSource>(talent);
    TalentSaveRow r = src.talentSaveRow();
    double id = run(_insert_stmt, rt::Value::object({{":tId", r.talent_id},
                                                     {":roleId", r.role_id},
                                                     {":lvl", talentCode(r.lvl)},
                                                     {":equiped", talentCode(r.equiped)}}));
    // Without an attached database no row was written, so the record keeps the id it had.
    if (attached()) src.setSavedId(rt::toInt32(id));
}

// Only level and equipped flag can change; the talent and its owner are fixed at insertion.
void XGameDbTalent::updateObj(const rt::Value& talent) {
    TalentSaveRow r = sourceOf<TalentSaveSource>(talent).talentSaveRow();
    run(_update_stmt,
        rt::Value::object({{":lvl", talentCode(r.lvl)}, {":equiped", talentCode(r.equiped)}, {":id", r.id}}));
}

// The record's own id is not reset, so a later updateObj with it matches no row.
void XGameDbTalent::deleteObj(const rt::Value& talent) {
    run(_delete_stmt, rt::Value::object({{":id", sourceOf<TalentSaveSource>(talent).talentSaveRow().id}}));
}

// Asks the table rather than the live records, so a level not yet written by updateObj is not
// seen.
int32_t XGameDbTalent::getTalentLvl(int32_t tId, int32_t roleId) {
    rt::Value row = firstRow(
        select(TABLE_NAME, " WHERE tId=:tId AND roleId=:roleId", rt::Value::object({{":tId", tId}, {":roleId", roleId}})));
    return row.isNull() ? 0 : DBValueHelp::decodeInt(row["lvl"], kTalentSalt);
}

void XGameDbTalent::fromOldDb(const std::string& name) {
    checkTable();
    copyOldTable(name,
                 "INSERT INTO XGameDbTalent ( id, tId, roleId, lvl, equiped )  VALUES ( :id, :tId, :roleId, :lvl, "
                 ":equiped );",
                 [](const rt::Value& row) {
                     // Row ids are carried over unchanged, so references by id still hold after
                     // the upgrade.
                     return rt::Value::object({{":id", row["id"]},
                                               {":tId", row["tId"]},
                                               {":roleId", row["roleId"]},
                                               {":lvl", encodePlain(row["lvl"], kTalentSalt)},
                                               {":equiped", encodePlain(row["equiped"], kTalentSalt)}});
                 });
}

void XGameDbTalent::fromOldDv() { recode(OldCodec::Gen1); }
void XGameDbTalent::fromOldDv2() { recode(OldCodec::Gen2); }

void XGameDbTalent::recode(OldCodec codec) {
    checkTable();
    // Ids are plain in both formats, so just the two coded columns are rewritten.
    rewriteRows(TABLE_NAME, "UPDATE XGameDbTalent SET  lvl=:lvl,  equiped=:equiped  WHERE id=:id;",
                [codec](const rt::Value& row) {
                    return rt::Value::object({{":id", row["id"]},
                                              {":lvl", recodeOld(codec, row["lvl"], kTalentSalt)},
                                              {":equiped", recodeOld(codec, row["equiped"], kTalentSalt)}});
                });
}

}  // namespace tw
