#include "db/XGameDbPet.h"

#include "db/CDbExt.h"
#include "db/GameDbInternal.h"
#include "rt/core/Int32.h"
#include "utl/DBValueHelp.h"

namespace tw {
namespace {

constexpr int32_t kSalt = CDbExt::DMASK_PET;

rt::Value code(int32_t v) { return DBValueHelp::encodeInt(v, kSalt); }


rt::Value skillPairs(const std::vector<std::pair<int32_t, int32_t>>& skills) {
    rt::ValueArray out;
    for (auto& [id, lvl] : skills) {
        out.emplace_back(static_cast<double>(id));
        out.push_back(DBValueHelp::encodeInt(lvl, rt::add32(kSalt, id)));
    }
    return rt::Value::array(std::move(out));
}

rt::Value attrs(const std::vector<int32_t>& v) { return DBValueHelp::encodeArray(intArray(v), kSalt); }

}  // namespace

XGameDbPet::XGameDbPet(std::shared_ptr<GameDbInternal> utl) : SaveTable(std::move(utl)) {
    _insert_stmt = prepare(
        "INSERT INTO XGameDbPet ( mid, nnickname, color, type, loyal, lvl, skills, base, growth )VALUES( :mid, "
        ":nnickname, :color, :type, :loyal, :lvl, :skills, :base, :growth )");
    _update_stmt = prepare("UPDATE XGameDbPet SET lvl=:lvl, exp=:exp, loyal=:loyal WHERE id=:id");
    _update_stmt_manual = prepare(
        "UPDATE XGameDbPet SET nnickname=:nnickname, lvl=:lvl, exp=:exp, age=:age, color=:color, loyal=:loyal, "
        "extLvl=:extLvl, pos=:pos, skills=:skills, eskill=:eskill, base=:base, growth=:growth WHERE id=:id");
    _update_stmt_ext = prepare("UPDATE XGameDbPet SET ext=:ext WHERE id=:id");
    _delete_stmt = prepare("DELETE FROM XGameDbPet WHERE id=:id");
}

int32_t XGameDbPet::packExtLvl(int32_t extLvl, int32_t failBonus) {
    // ext_lvl takes only the low 16 bits: a negative level cap must not fill
    // the high half, where it would read back as the failure bonus.
    return static_cast<int32_t>((static_cast<uint32_t>(extLvl) & 0xFFFFu) |
                                static_cast<uint32_t>(rt::shl32(failBonus, 16)));
}

rt::Value XGameDbPet::selectPetsBag() {
    checkTable();
    return select(TABLE_NAME, " WHERE pos<100");
}

rt::Value XGameDbPet::selectPetsStore() {
    checkTable();
    return select(TABLE_NAME, " WHERE pos=101");
}

rt::Value XGameDbPet::selectPetsList(int32_t pos) {
    checkTable();
    return select(TABLE_NAME, " WHERE pos=:pos", rt::Value::object({{":pos", pos}}));
}

rt::Value XGameDbPet::selectPetByID(int32_t id) {
    return select(TABLE_NAME, " WHERE id=:id", rt::Value::object({{":id", id}}));
}

void XGameDbPet::insertPet(const rt::Value& pet) {
    PetSaveSource& src = sourceOf<PetSaveSource>(pet);
    PetSaveRow r = src.petSaveRow();
    double id = run(_insert_stmt, rt::Value::object({{":mid", r.mid},
                                                     {":nnickname", r.nnickname},
                                                     {":color", r.color},
                                                     {":type", r.type},
                                                     {":loyal", code(r.loyal)},
                                                     {":lvl", code(r.lvl)},
                                                     {":skills", skillPairs(r.skills)},
                                                     {":base", attrs(r.base)},
                                                     {":growth", attrs(r.growth)}}));
    if (attached()) src.setSavedId(rt::toInt32(id));
}

void XGameDbPet::updatePet(const rt::Value& pet) {
    PetSaveRow r = sourceOf<PetSaveSource>(pet).petSaveRow();
    run(_update_stmt_manual, rt::Value::object({{":nnickname", r.nnickname},
                                                {":lvl", code(r.lvl)},
                                                {":exp", code(r.exp)},
                                                {":age", code(r.age)},
                                                {":color", r.color},
                                                {":loyal", code(r.loyal)},
                                                {":extLvl", code(packExtLvl(r.ext_lvl, r.extLvFailBonus))},
                                                {":pos", r.out},
                                                {":skills", skillPairs(r.skills)},
                                                {":eskill", r.eskill},
                                                {":base", attrs(r.base)},
                                                {":growth", attrs(r.growth)},
                                                {":id", r.id}}));
}

void XGameDbPet::updatePetFrq(const rt::Value& pet) {
    if (_utl) _utl->delayUpdate(pet, rt::Handler(this, &XGameDbPet::_updatePet));
}

void XGameDbPet::_updatePet(rt::Value pet) {
    PetSaveRow r = sourceOf<PetSaveSource>(pet).petSaveRow();
    run(_update_stmt,
        rt::Value::object({{":lvl", code(r.lvl)}, {":exp", code(r.exp)}, {":loyal", code(r.loyal)}, {":id", r.id}}));
}

void XGameDbPet::updatePetExt(const rt::Value& pet) {
    PetSaveRow r = sourceOf<PetSaveSource>(pet).petSaveRow();
    rt::Value ext = rt::Value::object();
    if (!r.talent.isNullish()) ext.set("talent", r.talent);
    if (!r.skillexp.isNullish()) ext.set("skillexp", r.skillexp);
    if (r.skillBagLockTag != 0) ext.set("sbe", code(r.skillBagLockTag));
    run(_update_stmt_ext, rt::Value::object({{":ext", ext}, {":id", r.id}}));
}

void XGameDbPet::deletePet(int32_t id) { run(_delete_stmt, rt::Value::object({{":id", id}})); }

}  // namespace tw
