/*
 * Reads and writes the pet egg table and upgrades older egg rows. As with pets, the writers ask
 * the egg for a snapshot of its values, code the numbers with one egg salt and bind them to a
 * statement; the insert gives the egg its row id and the delete resets it to 0. Level can be
 * derived from experience through the limits in CPetEgg, which fixLv uses to rebuild the level
 * column. That step decodes current codes, so rows in an older code have to be recoded before it.
 */
#include "db/XGameDbPetEgg.h"

#include "db/CDbExt.h"
#include "db/GameDbInternal.h"
#include "mod/conf/CPetEgg.h"
#include "rt/core/Int32.h"
#include "utl/DBValueHelp.h"

namespace tw {
namespace {

constexpr int32_t kPetEggSalt = CDbExt::DMASK_PETEGG;

rt::Value petEggCode(int32_t v) { return DBValueHelp::encodeInt(v, kPetEggSalt); }


// The marker "x" takes the place of the id list when auto_ready_egg is set, so the ids held at
// that moment are not written. Insert and update both go through here and store the same form.
rt::Value extIds(const PetEggSaveRow& r) { return r.auto_ready_egg ? rt::Value("x") : r.ext_ids; }

}  // namespace

XGameDbPetEgg::XGameDbPetEgg(std::shared_ptr<GameDbInternal> utl) : SaveTable(std::move(utl)) {
    _insert_stmt = prepare(
        "INSERT INTO XGameDbPetEgg ( eggid, color, exp, ext_val, gIdx, ext_ids )VALUES( :eggid, :color, :exp, "
        ":ext_val, :gIdx, :ext_ids );");
    // The update leaves out eggid, color and ext_val. A new eggid is written by changeMid; color
    // and ext_val keep what the insert or an upgrade stored.
    _update_stmt = prepare(
        "UPDATE XGameDbPetEgg SET pet_id=:pet_id, exp=:exp, lvl=:lvl, pos=:pos, ext_time=:ext_time, "
        "ext_ids=:ext_ids, ext_adds=:ext_adds, taddtemp=:taddtemp, gIdx=:gIdx, nnickname=:nnickname WHERE id=:id;");
    _delete_stmt = prepare("DELETE FROM XGameDbPetEgg WHERE id=:id;");
}

void XGameDbPetEgg::checkTable() {
    if (attached()) _utl->checkTable(TABLE_NAME, COLUMNS);
}

// The egg id is stored as it is and the first argument has no effect. Every writer here still goes
// through this function, so a different stored form would have to change both directions and
// convert the existing rows.
int32_t XGameDbPetEgg::encodeEggid(const rt::Value&, int32_t eggid) { return eggid; }
int32_t XGameDbPetEgg::decodeEggid(const rt::Value&, int32_t stored) { return stored; }

rt::Value XGameDbPetEgg::selectEquipsArr(int32_t pos) {
    checkTable();
    return select(TABLE_NAME, " WHERE pos=:pos", rt::Value::object({{":pos", pos}}));
}

rt::Value XGameDbPetEgg::selectObjByID(int32_t id) {
    checkTable();
    return select(TABLE_NAME, " WHERE id=:id", rt::Value::object({{":id", id}}));
}

void XGameDbPetEgg::insertObj(const rt::Value& egg) {
    PetEggSaveSource& src = sourceOf<PetEggSaveSource>(egg);
    PetEggSaveRow r = src.petEggSaveRow();
    double id = run(_insert_stmt, rt::Value::object({{":eggid", encodeEggid(r.ext_val, r.eggid)},
                                                     {":color", r.color},
                                                     {":exp", petEggCode(r.exp)},
                                                     {":ext_val", DBValueHelp::encodeArray(r.ext_val, kPetEggSalt)},
                                                     {":gIdx", petEggCode(r.gIdx)},
                                                     {":ext_ids", extIds(r)}}));
    // The generated row id goes back to the egg so that later updates and the delete can find the
    // row.
    if (attached()) src.setSavedId(rt::toInt32(id));
}

void XGameDbPetEgg::updateObj(const rt::Value& egg) {
    PetEggSaveRow r = sourceOf<PetEggSaveSource>(egg).petEggSaveRow();
    run(_update_stmt, rt::Value::object({{":pet_id", r.pet_id},
                                         {":exp", petEggCode(r.exp)},
                                         {":lvl", petEggCode(r.lvl)},
                                         {":ext_time", r.ext_time},
                                         {":ext_ids", extIds(r)},
                                         {":pos", r.pos},
                                         {":ext_adds", DBValueHelp::encodeArray(r.ext_add, kPetEggSalt)},
                                         {":taddtemp", r.addtemp},
                                         {":gIdx", petEggCode(r.gIdx)},
                                         {":nnickname", r.nnickname},
                                         {":id", r.id}}));
}

// Writes a changed egg id together with exp, lvl and gIdx in one statement, so the row cannot end
// up with the new id beside the old progress. Position, name and the other columns stay as stored.
void XGameDbPetEgg::changeMid(const rt::Value& egg) {
    PetEggSaveRow r = sourceOf<PetEggSaveSource>(egg).petEggSaveRow();
    auto stmt = prepare("UPDATE XGameDbPetEgg SET exp=:exp, lvl=:lvl, eggid=:eggid, gIdx=:gIdx WHERE id=:id;");
    run(stmt, rt::Value::object({{":eggid", encodeEggid(r.ext_val, r.eggid)},
                                 {":exp", petEggCode(r.exp)},
                                 {":lvl", petEggCode(r.lvl)},
                                 {":gIdx", petEggCode(r.gIdx)},
                                 {":id", r.id}}));
}

void XGameDbPetEgg::deleteObj(const rt::Value& egg) {
    PetEggSaveSource& src = sourceOf<PetEggSaveSource>(egg);
    // The id is read before setSavedId clears it; in the opposite order the delete would look for
    // id 0 and leave the row in place.
    run(_delete_stmt, rt::Value::object({{":id", src.petEggSaveRow().id}}));
    src.setSavedId(0);
}

void XGameDbPetEgg::addGIdx() {
    // The column is text because gIdx is stored as a code, not as a plain number.
    if (attached()) _utl->alertTable(TABLE_NAME, " [gIdx] String ");
}

void XGameDbPetEgg::addPos() {
    // The default lets rows from before this column be found by selectEquipsArr(0); a null
    // position would match no value of pos.
    if (attached()) _utl->alertTable(TABLE_NAME, " [pos] int DEFAULT 0 ");
}

// Returns the index of the first limit above exp, which relies on the limits rising. With limits
// 10, 30, 60 an exp of 9 gives 0, 10 gives 1 because reaching a limit already counts as the next
// level, and 60 or more gives 3, the number of limits.
int32_t XGameDbPetEgg::calEggLv(int32_t exp) {
    const auto& ends = CPetEgg::PET_EGG_LVL_EXP;
    for (size_t i = 0; i < ends.size(); ++i)
        if (ends[i].v() > exp) return static_cast<int32_t>(i);
    return static_cast<int32_t>(ends.size());
}

void XGameDbPetEgg::fromOldDb(const std::string& name) {
    checkTable();
    copyOldTable(name,
                 "INSERT INTO XGameDbPetEgg ( id, pet_id, eggid, color, lvl, exp, ext_time, ext_val, ext_ids, ext_adds, "
                 "taddtemp, nnickname )  VALUES ( :id, :pet_id, :eggid, :color, :lvl, :exp, :ext_time, :ext_val, "
                 ":ext_ids, :ext_adds, :taddtemp, :nnickname );",
                 [](const rt::Value& row) {
                     // The old table holds plain numbers, so they are coded directly, without an
                     // old codec. The insert names neither pos nor gIdx, which leaves both to the
                     // table.
                     rt::Value p = rt::Value::object(
                         {{":eggid", encodeEggid(row["ext_val"], row["eggid"].toInt32())},
                          {":lvl", encodePlain(row["lvl"], kPetEggSalt)},
                          {":exp", encodePlain(row["exp"], kPetEggSalt)},
                          {":ext_val", DBValueHelp::encodeArray(row["ext_val"], kPetEggSalt)},
                          {":ext_adds", DBValueHelp::encodeArray(row["ext_adds"], kPetEggSalt)}});
                     for (const char* c : {"id", "pet_id", "color", "ext_time", "ext_ids", "taddtemp", "nnickname"})
                         p.set(std::string(":") + c, row[c].isUndefined() ? rt::Value(nullptr) : row[c]);
                     // Columns the old row lacks keep the table's defaults.
                     if (row["pet_id"].isNullish()) p.set(":pet_id", 0);
                     // Bound nulls would override the column defaults because the insert names
                     // these columns, so 0 is set by hand for pet_id and ext_time.
                     if (row["ext_time"].isNullish()) p.set(":ext_time", 0);
                     return p;
                 });
}

void XGameDbPetEgg::fromOldDv() {
    recode(OldCodec::Gen1,
           "UPDATE XGameDbPetEgg SET  lvl=:lvl,  exp=:exp,  eggid=:eggid,  ext_val=:ext_val,  ext_adds=:ext_adds  WHERE "
           "id=:id;");
}

void XGameDbPetEgg::fromOldDv2() {
    recode(OldCodec::Gen2,
           "UPDATE XGameDbPetEgg SET  lvl=:lvl,  eggid=:eggid,  exp=:exp,  ext_val=:ext_val,  ext_adds=:ext_adds  WHERE "
           "id=:id;");
}

// Both generations share this conversion and differ in codec and SQL text. Parameters are bound by
// name, so the order of columns in the text does not matter, but a text has to use the same names
// as the record built below.
void XGameDbPetEgg::recode(OldCodec codec, const std::string& text) {
    checkTable();
    auto recodeArray = [codec](const rt::Value& list) {
        // A missing list stays as it is instead of turning into an empty one.
        if (!list.isArray()) return list;
        rt::ValueArray out;
        for (size_t i = 0; i < list.length(); ++i) out.push_back(recodeOld(codec, list[i], kPetEggSalt));
        return rt::Value::array(std::move(out));
    };
    rewriteRows(TABLE_NAME, text, [&](const rt::Value& row) {
        // The list is converted once and used twice, so the egg id is encoded against the same
        // values that are stored in ext_val.
        rt::Value values = recodeArray(row["ext_val"]);
        return rt::Value::object({{":id", row["id"]},
                                  {":eggid", encodeEggid(values, row["eggid"].toInt32())},
                                  {":lvl", recodeOld(codec, row["lvl"], kPetEggSalt)},
                                  {":exp", recodeOld(codec, row["exp"], kPetEggSalt)},
                                  {":ext_val", values},
                                  {":ext_adds", recodeArray(row["ext_adds"])}});
    });
}

void XGameDbPetEgg::fixLv() {
    checkTable();
    // Experience is the source here and the stored level is ignored, so running the step again
    // gives the same level. With the limits 10, 30, 60, a row with exp 35 gets level 2 whatever it
    // held before.
    rewriteRows(TABLE_NAME, "UPDATE XGameDbPetEgg SET  lvl=:lvl  WHERE id=:id;", [](const rt::Value& row) {
        return rt::Value::object(
            {{":id", row["id"]},
             {":lvl", petEggCode(calEggLv(DBValueHelp::decodeInt(row["exp"], kPetEggSalt)))}});
    });
}

}  // namespace tw
