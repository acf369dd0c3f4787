#include "db/XGameDbPetEgg.h"

#include "db/CDbExt.h"
#include "db/GameDbInternal.h"
#include "rt/core/Int32.h"
#include "utl/DBValueHelp.h"

namespace tw {
namespace {

constexpr int32_t kPetEggSalt = CDbExt::DMASK_PETEGG;

rt::Value petEggCode(int32_t v) { return DBValueHelp::encodeInt(v, kPetEggSalt); }


rt::Value extIds(const PetEggSaveRow& r) { return r.auto_ready_egg ? rt::Value("x") : r.ext_ids; }

}  // namespace

XGameDbPetEgg::XGameDbPetEgg(std::shared_ptr<GameDbInternal> utl) : SaveTable(std::move(utl)) {
    _insert_stmt = prepare(
        "INSERT INTO XGameDbPetEgg ( eggid, color, exp, ext_val, gIdx, ext_ids )VALUES( :eggid, :color, :exp, "
        ":ext_val, :gIdx, :ext_ids );");
    _update_stmt = prepare(
        "UPDATE XGameDbPetEgg SET pet_id=:pet_id, exp=:exp, lvl=:lvl, pos=:pos, ext_time=:ext_time, "
        "ext_ids=:ext_ids, ext_adds=:ext_adds, taddtemp=:taddtemp, gIdx=:gIdx, nnickname=:nnickname WHERE id=:id;");
    _delete_stmt = prepare("DELETE FROM XGameDbPetEgg WHERE id=:id;");
}

void XGameDbPetEgg::checkTable() {
    if (attached()) _utl->checkTable(TABLE_NAME, COLUMNS);
}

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
    run(_delete_stmt, rt::Value::object({{":id", src.petEggSaveRow().id}}));
    src.setSavedId(0);
}

void XGameDbPetEgg::addGIdx() {
    if (attached()) _utl->alertTable(TABLE_NAME, " [gIdx] String ");
}

void XGameDbPetEgg::addPos() {
    if (attached()) _utl->alertTable(TABLE_NAME, " [pos] int DEFAULT 0 ");
}

}  // namespace tw
