/*
 * Saves each profession as one row keyed by its kind, with numbers as codes under a common salt
 * and pause flags as plain 0 or 1. The constructor prepares the writer but does not create the
 * table; selectItemsArr and the upgrades do that through checkTable, so one of them, or checkTable
 * itself, has to come before updateObj on a new save. The upgrades differ in how they treat exp, a
 * column that older tables lack.
 */
#include "db/XGameDbProfession.h"

#include <string>

#include "db/CDbExt.h"
#include "db/GameDbInternal.h"
#include "utl/DBValueHelp.h"

namespace tw {

XGameDbProfession::XGameDbProfession(std::shared_ptr<GameDbInternal> utl) : SaveTable(std::move(utl)) {
    _update_stmt = prepare(
        "REPLACE INTO XGameDbProfession ( id, lvl, ap, s0, s1, s2, s3, ps0, ps1, ps2, ps3, glv, exp )VALUES( :id, "
        ":lvl, :ap, :s0, :s1, :s2, :s3, :ps0, :ps1, :ps2, :ps3, :glv, :exp )");
}

rt::Value XGameDbProfession::selectItemsArr(int32_t id) {
    checkTable();
    rt::Value row = firstRow(select(TABLE_NAME, " WHERE id=:id", rt::Value::object({{":id", id}})));
    // An empty object lets the caller read fields from the result without testing for null first.
    return row.isNull() ? rt::Value::object() : row;
}

void XGameDbProfession::updateObj(const ProfessionSaveRow& p) {
    constexpr int32_t salt = CDbExt::DMASK_PRO;
    rt::Value params = rt::Value::object({{":id", p.type},
                                          {":lvl", DBValueHelp::encodeInt(p.lvl, salt)},
                                          {":ap", DBValueHelp::encodeInt(p.ap, salt)},
                                          {":glv", DBValueHelp::encodeInt(p.glvl, salt)},
                                          {":exp", DBValueHelp::encodeInt(p.exp, salt)}});
    // Binds all four slots whatever the list's length, since REPLACE rewrites the whole row. With
    // skills {5, running} and {3, paused}, s0 and s1 hold the codes of 5 and 3, ps0 is 0 and ps1
    // is 1; s2 and s3 become null with flags 0. Entries past the fourth are not stored.
    for (size_t i = 0; i < 4; ++i) {
        std::string n = std::to_string(i);
        bool has = i < p.skills.size();
        params.set(":s" + n, has ? DBValueHelp::encodeInt(p.skills[i].first, salt) : rt::Value(nullptr));
        params.set(":ps" + n, has && p.skills[i].second ? 1 : 0);
    }
    run(_update_stmt, params);
}

void XGameDbProfession::addExpColom() {
    if (attached()) _utl->alertTable(TABLE_NAME, " [exp] String ");
}

void XGameDbProfession::fromOldDb(const std::string& name) {
    checkTable();
    // exp is not among the copied columns, so it is null in the new rows.
    copyOldTable(name,
                 "INSERT INTO XGameDbProfession ( id, lvl, ap, s0, s1, s2, s3, ps0, ps1, ps2, ps3, glv )  VALUES  "
                 "(:id,:lvl,:ap,:s0,:s1,:s2,:s3,:ps0,:ps1,:ps2,:ps3,:glv );",
                 [](const rt::Value& row) {
                     rt::Value p = rt::Value::object({{":id", row["id"]}});
                     for (const char* c : {"lvl", "ap", "s0", "s1", "s2", "s3", "glv"})
                         p.set(std::string(":") + c, encodePlain(row[c], CDbExt::DMASK_PRO));
                     // Pause flags are not codes and are copied as they stand; a column the old
                     // table lacks becomes null.
                     for (const char* c : {"ps0", "ps1", "ps2", "ps3"})
                         p.set(std::string(":") + c, row[c].isUndefined() ? rt::Value(nullptr) : row[c]);
                     return p;
                 });
}

void XGameDbProfession::fromOldDv() {
    checkTable();
    // Leaves exp as it is, so this also works on a table without that column.
    rewriteRows(TABLE_NAME,
                "UPDATE XGameDbProfession SET  lvl=:lvl,  ap=:ap,  s0=:s0,  s1=:s1,  s2=:s2,  s3=:s3,  glv=:glv  WHERE "
                "id=:id;",
                [](const rt::Value& row) {
                    rt::Value p = rt::Value::object({{":id", row["id"]}});
                    for (const char* c : {"lvl", "ap", "s0", "s1", "s2", "s3", "glv"})
                        p.set(std::string(":") + c, recodeOld(OldCodec::Gen1, row[c], CDbExt::DMASK_PRO));
                    return p;
                });
}

void XGameDbProfession::fromOldDv2() {
    checkTable();
    // Names exp in the UPDATE, so a table that predates the column needs addExpColom before this
    // runs.
    rewriteRows(TABLE_NAME,
                "UPDATE XGameDbProfession SET  lvl=:lvl,  ap=:ap,  s0=:s0,  s1=:s1,  s2=:s2,  s3=:s3,  exp=:exp,  "
                "glv=:glv  WHERE id=:id;",
                [](const rt::Value& row) {
                    rt::Value p = rt::Value::object({{":id", row["id"]}});
                    for (const char* c : {"lvl", "ap", "s0", "s1", "s2", "s3", "exp", "glv"})
                        p.set(std::string(":") + c, recodeOld(OldCodec::Gen2, row[c], CDbExt::DMASK_PRO));
                    return p;
                });
}

}  // namespace tw
