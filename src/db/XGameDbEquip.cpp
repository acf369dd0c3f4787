/*
 * Stores pieces of equipment as rows, turning numbers into codes on the way in. New and changed
 * pieces share one parameter builder, and each writer adds the few names its own statement needs.
 * Positions use a different, saltless encoder, which the lookup by position has to match. The
 * upgrades either move rows out of the oldest table or recode the rows in place, with one helper
 * treating the attribute lists for both.
 */
#include "db/XGameDbEquip.h"

#include "db/CDbExt.h"
#include "db/GameDbInternal.h"
#include "rt/core/Int32.h"
#include "utl/DBValueHelp.h"
#include "utl/XDBValueHelp.h"

namespace tw {
namespace {

// Used for the salted columns and for the attribute values, on writing and on reading. With
// another value here, codes already in a save would be decoded with a salt they were not written
// with.
constexpr int32_t kEquipSalt = CDbExt::DMASK_EQP;

rt::Value equipCode(int32_t v) { return DBValueHelp::encodeInt(v, kEquipSalt); }

// The first `limit` pairs of a list of plain numbers (or of old codes when
// codec is set) as current codes. A value that is not a list is kept as it
// stands: an upgrade must not lose what it cannot read.
rt::Value equipUpgradePairs(const rt::Value& list, size_t limit, const OldCodec* codec) {
    if (!list.isArray()) return list;
    rt::ValueArray out;
    // The index steps over key and value together, so i / 2 is the number of pairs already taken.
    // With a limit of 2, a list of six elements is read at i = 0 and i = 2 and stops at i = 4,
    // giving four elements. A list of three gives one pair and then its lone key, while in a list
    // of five the lone key falls beyond the limit and is dropped.
    for (size_t i = 0; i + 1 < list.length() && i / 2 < limit; i += 2) {
        out.push_back(list[i]);
        out.push_back(codec ? recodeOld(*codec, list[i + 1], kEquipSalt) : encodePlain(list[i + 1], kEquipSalt));
    }
    // A key without its value at the end stays too.
    if (list.length() % 2 == 1 && list.length() / 2 < limit) out.push_back(list[list.length() - 1]);
    return rt::Value::array(std::move(out));
}

// The largest size_t, so the pair limit is never reached and the list's own length ends the loop.
constexpr size_t kEquipAllPairs = static_cast<size_t>(-1);
// A generated piece has two base pairs; old rows give their first two.
constexpr size_t kEquipBasePairs = 2;

}  // namespace

XGameDbEquip::XGameDbEquip(std::shared_ptr<GameDbInternal> utl) : SaveTable(std::move(utl)) {
    // The insert sets part but not eqplock, and the update does the reverse: a piece's part stays
    // as first stored, and its lock is written by updateObj.
    _insert_stmt = prepare(
        "INSERT INTO XGameDbEquip ( part, pos, lvl, color, glvl, skill, skill_lvl, sub_type, growth, base_attr, "
        "ext_attr, nnickname )VALUES( :part,:pos,:lvl,:color,:glvl,:skill,:skill_lvl,:sub_type,:growth,:base_attr,"
        ":ext_attr,:nnickname )");
    _update_stmt = prepare(
        "UPDATE XGameDbEquip SET pos=:pos, lvl=:lvl, color=:color, glvl=:glvl, skill=:skill, skill_lvl=:skill_lvl, "
        "sub_type=:sub_type, growth=:growth, base_attr=:base_attr, ext_attr=:ext_attr, eqplock=:eqplock, "
        "nnickname=:nnickname WHERE id=:id");
    _delete_stmt = prepare("DELETE FROM XGameDbEquip WHERE id=:id");
}

// The list is stored flat, with keys in plain text and values as codes: atk 5 and def 3 become
// atk, code of 5, def, code of 3. decodeAttrs relies on this alternation.
rt::Value XGameDbEquip::encodeAttrs(const EquipAttrList& attrs) {
    rt::ValueArray out;
    for (auto& [key, v] : attrs) {
        out.emplace_back(key);
        out.push_back(equipCode(v));
    }
    return rt::Value::array(std::move(out));
}

EquipAttrList XGameDbEquip::decodeAttrs(const rt::Value& stored) {
    EquipAttrList out;
    // Testing i + 1 keeps a key without a value from being read as a pair; such a key is left out
    // of the result.
    for (size_t i = 0; i + 1 < stored.length(); i += 2)
        out.emplace_back(stored[i].toString(), DBValueHelp::decodeInt(stored[i + 1], kEquipSalt));
    return out;
}

rt::Value XGameDbEquip::selectEquipsArr(int32_t pos) {
    checkTable();
    // The lookup compares stored text, so it must use the same encoder as equipRowParams. Changing
    // one side alone would make existing rows impossible to find by position.
    return select(TABLE_NAME, " WHERE pos=:pos", rt::Value::object({{":pos", XDBValueHelp::encodeInt(pos)}}));
}

rt::Value XGameDbEquip::selectObjByID(int32_t id) {
    return select(TABLE_NAME, " WHERE id=:id", rt::Value::object({{":id", id}}));
}

namespace {

// The parameters insert and update share.
rt::Value equipRowParams(const EquipSaveRow& r) {
    // Holds just the names that both statements use; :part, :eqplock and :id are added by the
    // caller whose statement has them.
    return rt::Value::object({{":pos", XDBValueHelp::encodeInt(r.pos)},
                              {":lvl", equipCode(r.lvl)},
                              {":color", equipCode(r.color)},
                              {":glvl", equipCode(r.glvl)},
                              {":skill", equipCode(r.skill)},
                              {":skill_lvl", equipCode(r.skill_lvl)},
                              {":sub_type", equipCode(r.sub_type)},
                              {":growth", equipCode(r.growth)},
                              {":base_attr", XGameDbEquip::encodeAttrs(r.base_attr)},
                              {":ext_attr", XGameDbEquip::encodeAttrs(r.ext_attr)},
                              {":nnickname", r.nnickname}});
}

}  // namespace

void XGameDbEquip::insertObj(const rt::Value& equip) {
    EquipSaveSource& src = sourceOf<EquipSaveSource>(equip);
    EquipSaveRow r = src.equipSaveRow();
    rt::Value params = equipRowParams(r);
    params.set(":part", r.part);
    double id = run(_insert_stmt, params);
    // On a detached table run returns 0, and passing that on would overwrite the record's id with
    // 0.
    if (attached()) src.setSavedId(rt::toInt32(id));
}

void XGameDbEquip::updateObj(const rt::Value& equip) {
    EquipSaveRow r = sourceOf<EquipSaveSource>(equip).equipSaveRow();
    rt::Value params = equipRowParams(r);
    params.set(":eqplock", equipCode(r.eqplock));
    // The row is found by this id, so the record must carry the one it got from setSavedId or was
    // loaded with.
    params.set(":id", r.id);
    run(_update_stmt, params);
}

void XGameDbEquip::deleteObj(const rt::Value& equip) {
    run(_delete_stmt, rt::Value::object({{":id", sourceOf<EquipSaveSource>(equip).equipSaveRow().id}}));
}

void XGameDbEquip::fromOldDb() {
    checkTable();
    // The old ids are inserted explicitly, so each piece keeps its id in the new table. The new
    // table has to exist before the copy starts, hence checkTable first.
    copyOldTable(
        "GDBEquips",
        "INSERT INTO XGameDbEquip ( id,pos,part,color,glvl,lvl,skill,skill_lvl,sub_type,growth,eqplock,base_attr,"
        "ext_attr,nnickname )  VALUES ( :id,:pos,:part,:color,:glvl,:lvl,:skill,:skill_lvl,:sub_type,:growth,"
        ":eqplock,:base_attr,:ext_attr,:nnickname );",
        [](const rt::Value& row) {
            // The null codec tells equipUpgradePairs that the old lists hold plain numbers. Base
            // attributes are cut to two pairs, while the extra ones are all kept.
            rt::Value p = rt::Value::object({{":id", row["id"]},
                                             {":nnickname", row["nnickname"]},
                                             {":part", row["part"]},
                                             {":pos", XDBValueHelp::encodeInt(row["pos"].toInt32())},
                                             {":base_attr", equipUpgradePairs(row["base_attr"], kEquipBasePairs, nullptr)},
                                             {":ext_attr", equipUpgradePairs(row["ext_attr"], kEquipAllPairs, nullptr)}});
            // The parameter name is built from the column name, so each entry must match both a
            // column of the old table and a name in the insert text.
            for (const char* c : {"color", "glvl", "lvl", "skill", "skill_lvl", "sub_type", "growth", "eqplock"})
                p.set(std::string(":") + c, encodePlain(row[c], kEquipSalt));
            return p;
        });
}

void XGameDbEquip::fromOldDv() { recode(OldCodec::Gen1); }
void XGameDbEquip::fromOldDv2() { recode(OldCodec::Gen2); }

// The position is left out of the update because its code has the same form in old and current
// saves. Part and nickname are not codes and need no change either.
void XGameDbEquip::recode(OldCodec codec) {
    checkTable();
    rewriteRows(TABLE_NAME,
                "UPDATE XGameDbEquip SET  lvl=:lvl,  color=:color,  glvl=:glvl,  lvl=:lvl,  skill=:skill,  "
                "skill_lvl=:skill_lvl,  sub_type=:sub_type,  growth=:growth,  eqplock=:eqplock,  ext_attr=:ext_attr,  "
                "base_attr=:base_attr  WHERE id=:id;",
                [codec](const rt::Value& row) {
                    // The pointer refers to the lambda's own copy of codec, which lives as long as
                    // the callback does.
                    rt::Value p = rt::Value::object({{":id", row["id"]},
                                                     {":base_attr", equipUpgradePairs(row["base_attr"], kEquipBasePairs, &codec)},
                                                     {":ext_attr", equipUpgradePairs(row["ext_attr"], kEquipAllPairs, &codec)}});
                    // recodeOld passes null columns through as null and leaves unreadable codes as
                    // they are, so one bad column does not stop the rest of the row from being
                    // upgraded.
                    for (const char* c : {"color", "glvl", "lvl", "skill", "skill_lvl", "sub_type", "growth", "eqplock"})
                        p.set(std::string(":") + c, recodeOld(codec, row[c], kEquipSalt));
                    return p;
                });
}

}  // namespace tw
