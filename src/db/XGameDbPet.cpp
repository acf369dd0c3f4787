/*
 * Reads and writes the pet table and upgrades its rows from older saves. The writers take a native
 * pet record, ask it for a PetSaveRow when they run, and bind that snapshot to a prepared
 * statement; an insert hands the new row id back to the pet, and later updates find the row by it.
 * Single numbers are coded with one pet salt, skill levels with that salt plus the skill id.
 * Upgrades rebuild rows through the petUp helpers, where a null codec means plain numbers. The
 * talent step decodes current codes, so rows in an older code have to be recoded first.
 */
#include "db/XGameDbPet.h"

#include "db/CDbExt.h"
#include "db/GameDbInternal.h"
#include "rt/core/Int32.h"
#include "utl/DBValueHelp.h"

namespace tw {
namespace {

// Stored codes depend on this value: changing it would make the existing rows decode wrongly.
constexpr int32_t kSalt = CDbExt::DMASK_PET;

rt::Value code(int32_t v) { return DBValueHelp::encodeInt(v, kSalt); }


// Flattens the pairs into id, level, id, level. The id stays a plain number because a reader needs
// it to work out the salt of the level behind it: skill 12 at level 3 becomes 12 followed by the
// code of 3 under kSalt + 12.
rt::Value skillPairs(const std::vector<std::pair<int32_t, int32_t>>& skills) {
    rt::ValueArray out;
    for (auto& [id, lvl] : skills) {
        out.emplace_back(static_cast<double>(id));
        out.push_back(DBValueHelp::encodeInt(lvl, rt::add32(kSalt, id)));
    }
    return rt::Value::array(std::move(out));
}

// One salt serves the whole list, so an attribute's place in the list does not enter its salt.
// petUpArray relies on the same rule when it converts element by element.
rt::Value attrs(const std::vector<int32_t>& v) { return DBValueHelp::encodeArray(intArray(v), kSalt); }

// An old value (a plain number, or a code of the given generation) as the
// current code; old codes the codec cannot read are kept as they stand.
rt::Value petUp(const rt::Value& v, const OldCodec* codec, int32_t salt = kSalt) {
    return codec ? recodeOld(*codec, v, salt) : encodePlain(v, salt);
}

rt::Value petUpArray(const rt::Value& list, const OldCodec* codec) {
    if (!list.isArray()) return list;
    rt::ValueArray out;
    for (size_t i = 0; i < list.length(); ++i) out.push_back(petUp(list[i], codec));
    return rt::Value::array(std::move(out));
}

// Skill pairs: each id kept, each level coded with the pet salt plus the id.
// The second generation coded levels with the pet salt alone.
rt::Value petUpSkills(const rt::Value& list, const OldCodec* codec) {
    // A value that is not a list, such as null, passes through unchanged, so a pet without stored
    // skills does not gain an empty list.
    if (!list.isArray()) return list;
    rt::ValueArray out;
    for (size_t i = 0; i < list.length(); i += 2) {
        out.push_back(list[i]);
        // A list of odd length ends in an id without a level; the id is kept and nothing is made
        // up for the level.
        if (i + 1 >= list.length()) break;
        int32_t salt = rt::add32(kSalt, list[i].toInt32());
        // The old code is read with the pet salt alone, while the new one is written with the salt
        // that includes the skill id. Using the same salt for both would break either the reading
        // here or later loads.
        int32_t lvl = !codec ? list[i + 1].toInt32() : decodeOld(*codec, list[i + 1], kSalt);
        bool unreadable = codec && lvl == 0 && !recodeOld(*codec, list[i + 1], kSalt).isNull();
        out.push_back(unreadable ? list[i + 1] : DBValueHelp::encodeInt(lvl, salt));
    }
    return rt::Value::array(std::move(out));
}

// The "id$value$..." text of skill experience as a pair list; a value of
// another form (already a list, or something unknown) is kept as it is.
rt::Value petSkillExpList(const rt::Value& v) {
    // Passing lists through makes the conversion repeatable: updateTalent may already have
    // converted a row that updateDbExt visits later.
    if (!v.isString() || v.asString().empty()) return v;
    rt::ValueArray pieces;
    const std::string& s = v.asString();
    size_t start = 0;
    for (;;) {
        size_t end = s.find('$', start);
        // "5$120$7$30" yields the pieces 5, 120, 7 and 30, ids and values in turn. The last piece
        // has no '$' behind it, so it is pushed before the loop ends; text that ends in '$' gives
        // a final empty piece.
        pieces.emplace_back(s.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return DBValueHelp::encodeArray0103FromDbString(rt::Value::array(std::move(pieces)), kSalt);
}

// A copy of a record's properties (records are shared by reference).
rt::Value petCopyRecord(const rt::Value& rec) {
    // Only the top level is copied; nested records remain shared with the source. A caller that
    // changes a nested record, as updateTalent does with the talent, has to copy that one as well.
    // Anything but a record gives an empty record.
    rt::Value out = rt::Value::object();
    if (!rec.isObject()) return out;
    for (const auto& [k, v] : rec.asObject()->entries()) out.set(k, v);
    return out;
}

// The talent record with its numbers in current codes.
rt::Value petUpTalent(const rt::Value& talent, const OldCodec* codec) {
    if (!talent.isObject()) return talent;
    rt::Value t = petCopyRecord(talent);
    // The values are read from the original talent and written to the copy, so the row's own
    // record stays unchanged while the new one is built.
    for (const char* k : {"lvl", "s0", "s1", "s2", "s3"}) t.set(k, petUp(talent[k], codec));
    rt::Value attrList = talent["lvl_attr"];
    if (attrList.isArray()) {
        // The first generation kept these as plain numbers; the second as codes.
        OldCodec gen2 = OldCodec::Gen2;
        bool coded = codec && *codec == OldCodec::Gen2;
        // A null codec makes petUpArray treat the entries as plain numbers. That covers both the
        // plain old table and the first generation, even though the other talent numbers of that
        // generation are codes.
        t.set("lvl_attr", petUpArray(attrList, coded ? &gen2 : nullptr));
    }
    return t;
}

// The ext record of an old row: talent and "sbe" recoded, skill experience
// as a pair list, every other key kept.
rt::Value petUpExt(const rt::Value& ext, const OldCodec* codec) {
    if (!ext.isObject()) return ext;
    rt::Value out = petCopyRecord(ext);
    if (ext.has("talent")) out.set("talent", petUpTalent(ext["talent"], codec));
    if (ext.has("skillexp")) out.set("skillexp", petSkillExpList(ext["skillexp"]));
    if (codec && ext.has("sbe")) out.set("sbe", petUp(ext["sbe"], codec));
    return out;
}

// Single-number columns coded with the bare pet salt. fromOldDb and recode both loop over this
// list to fill parameters, so a column added here must also appear in both of their SQL texts.
constexpr const char* kPetCodeColumns[] = {"age", "exp", "lvl", "extLvl", "loyal"};

}  // namespace

XGameDbPet::XGameDbPet(std::shared_ptr<GameDbInternal> utl) : SaveTable(std::move(utl)) {
    // The insert leaves out exp, age, extLvl, eskill and ext, which stay null until an update
    // writes them, and pos, which takes its default of 0 and so puts a new pet in the bag
    // selection.
    _insert_stmt = prepare(
        "INSERT INTO XGameDbPet ( mid, nnickname, color, type, loyal, lvl, skills, base, growth )VALUES( :mid, "
        ":nnickname, :color, :type, :loyal, :lvl, :skills, :base, :growth )");
    // Three updates split the row by use: this one for the frequent values, the manual one for
    // nearly everything else, and one for ext. The manual update does not touch ext, so a talent
    // change needs updatePetExt.
    _update_stmt = prepare("UPDATE XGameDbPet SET lvl=:lvl, exp=:exp, loyal=:loyal WHERE id=:id");
    _update_stmt_manual = prepare(
        "UPDATE XGameDbPet SET nnickname=:nnickname, lvl=:lvl, exp=:exp, age=:age, color=:color, loyal=:loyal, "
        "extLvl=:extLvl, pos=:pos, skills=:skills, eskill=:eskill, base=:base, growth=:growth WHERE id=:id");
    _update_stmt_ext = prepare("UPDATE XGameDbPet SET ext=:ext WHERE id=:id");
    _delete_stmt = prepare("DELETE FROM XGameDbPet WHERE id=:id");
}

// A cap of 5 with bonus 2 packs to 5 + 2 * 65536 = 131077. A cap of -1 with bonus 2 keeps 65535 in
// the low half and still leaves 2 in the high half. The shift is done on 32 bits, so only the low
// 16 bits of the bonus survive.
int32_t XGameDbPet::packExtLvl(int32_t extLvl, int32_t failBonus) {
    // ext_lvl takes only the low 16 bits: a negative level cap must not fill
    // the high half, where it would read back as the failure bonus.
    return static_cast<int32_t>((static_cast<uint32_t>(extLvl) & 0xFFFFu) |
                                static_cast<uint32_t>(rt::shl32(failBonus, 16)));
}

rt::Value XGameDbPet::selectPetsBag() {
    checkTable();
    // Rows at position 21 also match this condition until changePosDb has moved them to 201.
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
    // The row id is generated by the insert, and the later updates and the delete select by it.
    // Without this call the pet would keep its earlier id and those statements would miss the new
    // row.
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
    // The pet itself is queued, not its numbers. _updatePet asks for the row when the handler
    // runs, so changes made in between are saved too.
    if (_utl) _utl->delayUpdate(pet, rt::Handler(this, &XGameDbPet::_updatePet));
}

void XGameDbPet::_updatePet(rt::Value pet) {
    PetSaveRow r = sourceOf<PetSaveSource>(pet).petSaveRow();
    run(_update_stmt,
        rt::Value::object({{":lvl", code(r.lvl)}, {":exp", code(r.exp)}, {":loyal", code(r.loyal)}, {":id", r.id}}));
}

void XGameDbPet::updatePetExt(const rt::Value& pet) {
    PetSaveRow r = sourceOf<PetSaveSource>(pet).petSaveRow();
    // The ext column is replaced as a whole, so the record is built anew and must hold everything
    // worth keeping. Absent parts and a lock tag of 0 are left out, which also removes them from
    // the stored record.
    rt::Value ext = rt::Value::object();
    // Talent and skill experience arrive in their stored form and go in as they are; coding them
    // here would code them twice. The lock tag is a raw number and is coded below.
    if (!r.talent.isNullish()) ext.set("talent", r.talent);
    if (!r.skillexp.isNullish()) ext.set("skillexp", r.skillexp);
    if (r.skillBagLockTag != 0) ext.set("sbe", code(r.skillBagLockTag));
    run(_update_stmt_ext, rt::Value::object({{":ext", ext}, {":id", r.id}}));
}

void XGameDbPet::deletePet(int32_t id) { run(_delete_stmt, rt::Value::object({{":id", id}})); }

void XGameDbPet::fromOldDb() {
    checkTable();
    copyOldTable("GDBPets",
                 "INSERT INTO XGameDbPet ( id, mid, color, nnickname, lvl, exp, age, loyal, extLvl, type, pos, skills, "
                 "eskill, base, growth, ext )  VALUES ( :id, :mid, :color, :nnickname, :lvl, :exp, :age, :loyal, "
                 ":extLvl, :type, :pos, :skills, :eskill, :base, :growth, :ext );",
                 [](const rt::Value& row) {
                     rt::Value p = rt::Value::object({{":base", petUpArray(row["base"], nullptr)},
                                                      {":growth", petUpArray(row["growth"], nullptr)},
                                                      {":skills", petUpSkills(row["skills"], nullptr)},
                                                      {":ext", row["ext"].isNullish() ? rt::Value(nullptr)
                                                                                      : petUpExt(row["ext"], nullptr)}});
                     // A column missing from the old row reads as undefined; binding null gives
                     // the named parameter a defined value. The row id is carried over, so pets
                     // keep their ids.
                     for (const char* c : {"id", "mid", "color", "type", "nnickname", "eskill", "pos"})
                         p.set(std::string(":") + c, row[c].isUndefined() ? rt::Value(nullptr) : row[c]);
                     // The insert names pos, so the column default would not apply to a null. A
                     // null position matches neither pos<100 nor pos=101, and the pet would drop
                     // out of both selections.
                     if (row["pos"].isNullish()) p.set(":pos", 0);
                     for (const char* c : kPetCodeColumns) p.set(std::string(":") + c, encodePlain(row[c], kSalt));
                     return p;
                 });
}

void XGameDbPet::fromOldDv() { recode(OldCodec::Gen1); }
void XGameDbPet::fromOldDv2() { recode(OldCodec::Gen2); }

void XGameDbPet::recode(OldCodec codec) {
    checkTable();
    rewriteRows(TABLE_NAME,
                "UPDATE XGameDbPet SET  age=:age,  exp=:exp,  lvl=:lvl,  extLvl=:extLvl,  loyal=:loyal,  base=:base,  "
                "growth=:growth,  ext=:ext,  skills=:skills  WHERE id=:id;",
                [codec](const rt::Value& row) {
                    // The helpers receive a pointer to the lambda's own copy of the codec, which
                    // lives as long as the lambda and tells them to read codes instead of plain
                    // numbers.
                    rt::Value p = rt::Value::object({{":id", row["id"]},
                                                     {":base", petUpArray(row["base"], &codec)},
                                                     {":growth", petUpArray(row["growth"], &codec)},
                                                     {":skills", petUpSkills(row["skills"], &codec)},
                                                     {":ext", petUpExt(row["ext"], &codec)}});
                    for (const char* c : kPetCodeColumns) p.set(std::string(":") + c, petUp(row[c], &codec));
                    return p;
                });
}

void XGameDbPet::updateTalent() {
    checkTable();
    rewriteRows(TABLE_NAME, "UPDATE XGameDbPet SET ext=:ext WHERE id=:id", [](const rt::Value& row) {
        rt::Value ext = row["ext"];
        if (!ext.isObject() || !ext["talent"].isObject()) return rt::Value();
        rt::Value list = ext["talent"]["lvl_attr"];
        if (!list.isArray() || list.length() == 0) return rt::Value();
        std::vector<int32_t> v;
        // The entries are decoded with the current codec and the pet salt, so they must already be
        // in that form when this step runs.
        for (size_t i = 0; i < list.length(); ++i) v.push_back(DBValueHelp::decodeInt(list[i], kSalt));
        bool changed = false;
        // The values are read in threes, the first being the kind and the second its parameter.
        // With six values k runs 2, 1 and looks at indexes 3 and 0: 6, 100, 2, 1, 5, 9 becomes 3,
        // 318, 2, 1, 5, 9. Stopping at 1 keeps the unsigned index from wrapping, and values beyond
        // the last full three are left alone.
        for (size_t k = v.size() / 3; k >= 1; --k) {
            if (v[3 * k - 3] != 6) continue;
            v[3 * k - 3] = 3;
            v[3 * k - 2] = 318;
            changed = true;
        }
        if (!changed) return rt::Value();
        // Both levels are copied before the change because records are shared by reference;
        // setting the list directly would also alter the record held by the row.
        rt::Value talent = petCopyRecord(ext["talent"]);
        talent.set("lvl_attr", DBValueHelp::encodeArray(intArray(v), kSalt));
        rt::Value out = petCopyRecord(ext);
        out.set("talent", talent);
        if (ext.has("skillexp")) out.set("skillexp", petSkillExpList(ext["skillexp"]));
        return rt::Value::object({{":ext", out}, {":id", row["id"]}});
    });
}

void XGameDbPet::updateDbExt() {
    checkTable();
    rewriteRows(TABLE_NAME, "UPDATE XGameDbPet SET ext=:ext WHERE id=:id", [](const rt::Value& row) {
        rt::Value ext = row["ext"];
        if (!ext.isObject()) return rt::Value();
        rt::Value out = petCopyRecord(ext);
        // Text is converted; a list (converted by the talent step) and a value
        // of any other form are kept, never removed.
        if (ext.has("skillexp")) out.set("skillexp", petSkillExpList(ext["skillexp"]));
        return rt::Value::object({{":ext", out}, {":id", row["id"]}});
    });
}

void XGameDbPet::changePosDb() {
    checkTable();
    // The new position lies above 100, so these pets leave the bag selection and are reached
    // through selectPetsList(201).
    if (attached()) _utl->updateTable(TABLE_NAME, " SET pos=201 WHERE pos=21");
}

void XGameDbPet::updateStoneType() {
    checkTable();
    rewriteRows(TABLE_NAME, "UPDATE XGameDbPet SET  type=:type  WHERE id=:id;", [](const rt::Value& row) {
        int32_t mid = row["mid"].toInt32();
        // The species are listed one by one because they are not a full range: 214 and 215 keep
        // their type.
        if (mid != 211 && mid != 212 && mid != 213 && mid != 216) return rt::Value();
        return rt::Value::object({{":type", 11}, {":id", row["id"]}});
    });
}

}  // namespace tw
