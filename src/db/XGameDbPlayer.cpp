/*
 * Creates, loads, saves and upgrades the single player row. Saving is split in two:
 * updatePlayerAll and updatePlayerFrequence queue the record, and the matching writer later asks
 * it for a PlayerSaveRow and updates row 1. Both writers are plain UPDATEs, so they depend on
 * checkTable having put that row in place. The name has its own immediate statement and is in
 * neither writer. Upgrades either copy the old table over the default row or recode the current
 * table in place, through one shared column list.
 */
#include "db/XGameDbPlayer.h"

#include "db/CDbExt.h"
#include "db/GameDbInternal.h"
#include "db/SaveEnv.h"
#include "utl/DBValueHelp.h"

namespace tw {
namespace {

// One salt serves all number columns of the player, unlike tables that mix the row id into it, so
// a code stays readable whichever of these columns holds it.
rt::Value playerCode(int32_t v) { return DBValueHelp::encodeInt(v, CDbExt::DMASK_PLY); }

// The single-number columns both upgrades convert. A name here must also appear as a parameter in
// the SQL of fromOldDb and recode, since the parameter is the name with a colon in front. The
// arrays soul and age_add are converted by playerArray, and fcount stays a plain number.
constexpr const char* kPlayerCodeColumns[] = {"bhp", "batk", "bdef", "bdex", "ghp", "gatk", "gdef",
                                              "gdex", "age", "lvl", "exp",  "pro",  "pro_exp", "gold"};

// An array of old numbers or codes as current codes; anything else as it is.
rt::Value playerArray(const rt::Value& list, const OldCodec* codec) {
    if (!list.isArray()) return list;
    rt::ValueArray out;
    // Elements are converted one by one in order, so length and positions survive. That matters
    // because a value is known by its position, as with soul_1 to soul_4. No codec means the old
    // save held plain numbers.
    for (size_t i = 0; i < list.length(); ++i)
        out.push_back(codec ? recodeOld(*codec, list[i], CDbExt::DMASK_PLY) : encodePlain(list[i], CDbExt::DMASK_PLY));
    return rt::Value::array(std::move(out));
}


}  // namespace

XGameDbPlayer::XGameDbPlayer(std::shared_ptr<GameDbInternal> utl) : SaveTable(std::move(utl)) {
    _update_frq_stmt =
        prepare("UPDATE XGameDbPlayer SET lvl=:lvl, exp=:exp, pro_exp=:pro_exp, gold=:gold, fcount=:fcount WHERE id=1");
    _update_stmt = prepare(
        "UPDATE XGameDbPlayer SET bhp=:bhp, batk=:batk, bdef=:bdef, bdex=:bdex, ghp=:ghp, gatk=:gatk, gdef=:gdef, "
        "gdex=:gdex, age=:age, lvl=:lvl, exp=:exp, pro=:pro, pro_exp=:pro_exp, gold=:gold, soul=:soul, "
        "age_add=:age_add WHERE id=1");
    checkTable();
}

void XGameDbPlayer::checkTable() {
    // Later calls end here once _ready is set, so selectData and the upgrades can call this
    // freely.
    if (_ready || !attached()) return;
    ensureTable(TABLE_NAME, COLUMNS);
    // Only a table created just now takes these values: the key ignores a
    // second row 1.
    auto stmt = prepare(
        "INSERT INTO XGameDbPlayer ( id, nnickname, bhp, batk, bdef, bdex, ghp, gatk, gdef, gdex, lvl, age, exp, "
        "pro, pro_exp )VALUES( 1, :nick, :bhp, :batk, :bdef, :bdex, :ghp, :gatk, :gdef, :gdex, :lvl, :age, :exp, "
        ":pro, :pro_exp )");
    // The name is asked for even when row 1 exists and the insert is then ignored, so the hook
    // must tolerate calls for an existing player. Without a hook the name is empty.
    std::string nick = SaveEnv::newPlayerName ? SaveEnv::newPlayerName() : std::string();
    // A new player starts at level 1 with these attributes. Gold, soul and age_add are not named
    // in the insert and start as null, while fcount takes its column default of 0.
    run(stmt, rt::Value::object({{":nick", nick},
                                 {":bhp", playerCode(300)},
                                 {":batk", playerCode(130)},
                                 {":bdef", playerCode(150)},
                                 {":bdex", playerCode(65)},
                                 {":ghp", playerCode(60)},
                                 {":gatk", playerCode(13)},
                                 {":gdef", playerCode(12)},
                                 {":gdex", playerCode(13)},
                                 {":lvl", playerCode(1)},
                                 {":age", nullptr},
                                 {":exp", nullptr},
                                 {":pro", nullptr},
                                 {":pro_exp", nullptr}}));
}

rt::Value XGameDbPlayer::selectData() {
    checkTable();
    return firstRow(select(TABLE_NAME));
}

// Nothing is read from the player yet: changes made between this call and the delayed run are
// still saved. Without a database object the request is dropped.
void XGameDbPlayer::updatePlayerAll(const rt::Value& player) {
    if (_utl) _utl->delayUpdate(player, rt::Handler(this, &XGameDbPlayer::_updatePlayerAll));
}

void XGameDbPlayer::updatePlayerFrequence(const rt::Value& player) {
    if (_utl) _utl->delayUpdate(player, rt::Handler(this, &XGameDbPlayer::_updatePlayer));
}

// Writes everything that belongs to the character but leaves fcount alone, so a changed fight
// count reaches the file through _updatePlayer.
void XGameDbPlayer::_updatePlayerAll(rt::Value player) {
    PlayerSaveRow r = sourceOf<const PlayerSaveSource>(player).playerSaveRow();
    run(_update_stmt, rt::Value::object({{":bhp", playerCode(r.bhp)},
                                         {":batk", playerCode(r.batk)},
                                         {":bdef", playerCode(r.bdef)},
                                         {":bdex", playerCode(r.bdex)},
                                         {":ghp", playerCode(r.ghp)},
                                         {":gatk", playerCode(r.gatk)},
                                         {":gdef", playerCode(r.gdef)},
                                         {":gdex", playerCode(r.gdex)},
                                         {":age", playerCode(r.age)},
                                         {":lvl", playerCode(r.lvl)},
                                         {":exp", playerCode(r.exp)},
                                         {":pro", playerCode(r.pro)},
                                         {":pro_exp", playerCode(r.pro_exp)},
                                         {":gold", playerCode(r.gold)},
                                         {":soul", DBValueHelp::encodeArray(intArray(r.soul), CDbExt::DMASK_PLY)},
                                         {":age_add", DBValueHelp::encodeArray(intArray(r.age_add), CDbExt::DMASK_PLY)}}));
}

// The short write for values that change often. Attributes, age, profession kind, soul and age_add
// keep what the last full write stored. fcount goes in as a plain number, matching its int column,
// and must not be decoded on load.
void XGameDbPlayer::_updatePlayer(rt::Value player) {
    PlayerSaveRow r = sourceOf<const PlayerSaveSource>(player).playerSaveRow();
    run(_update_frq_stmt, rt::Value::object({{":lvl", playerCode(r.lvl)},
                                             {":exp", playerCode(r.exp)},
                                             {":pro_exp", playerCode(r.pro_exp)},
                                             {":gold", playerCode(r.gold)},
                                             {":fcount", r.fcount}}));
    // Runs after the row is written, so a hook that looks at the table finds the new values.
    if (SaveEnv::saveFrequence) SaveEnv::saveFrequence();
}

void XGameDbPlayer::fromOldDb() {
    checkTable();
    // checkTable has already inserted the default row 1, and the key ignores a plain INSERT of a
    // second one. REPLACE overrides that conflict rule, so the old player takes the default's
    // place.
    copyOldTable("GDBPlayer",
                 "REPLACE INTO XGameDbPlayer ( id,nnickname,fcount,last_f,bhp,batk,bdef,bdex,ghp,gatk,gdef,gdex,age,lvl,"
                 "exp,pro,pro_exp,gold,age_add, soul )  VALUES ( :id,:nnickname,:fcount,:last_f,:bhp,:batk,:bdef,:bdex,"
                 ":ghp,:gatk,:gdef,:gdex,:age,:lvl,:exp,:pro,:pro_exp,:gold,:age_add,:soul );",
                 [](const rt::Value& row) {
                     // Older tables may lack some columns. A missing fight count becomes 0 and a
                     // missing last_f becomes null, so both parameters are bound to a real value.
                     rt::Value p = rt::Value::object({{":id", row["id"]},
                                                      {":nnickname", row["nnickname"]},
                                                      {":fcount", row["fcount"].isNullish() ? rt::Value(0) : row["fcount"]},
                                                      {":last_f", row["last_f"].isUndefined() ? rt::Value(nullptr) : row["last_f"]},
                                                      {":age_add", playerArray(row["age_add"], nullptr)},
                                                      {":soul", playerArray(row["soul"], nullptr)}});
                     for (const char* c : kPlayerCodeColumns)
                         p.set(std::string(":") + c, encodePlain(row[c], CDbExt::DMASK_PLY));
                     return p;
                 });
}

void XGameDbPlayer::fromOldDv() { recode(OldCodec::Gen1); }
void XGameDbPlayer::fromOldDv2() { recode(OldCodec::Gen2); }

void XGameDbPlayer::recode(OldCodec codec) {
    checkTable();
    // Name, fcount and last_f are absent from the SQL because they are not codes; decoding them
    // would destroy them.
    rewriteRows(TABLE_NAME,
                "UPDATE XGameDbPlayer SET  bhp=:bhp,  batk=:batk,  bdef=:bdef,  bdex=:bdex,  ghp=:ghp,  gatk=:gatk,  "
                "gdef=:gdef,  gdex=:gdex,  age=:age,  lvl=:lvl,  exp=:exp,  pro=:pro,  pro_exp=:pro_exp,  soul=:soul,  "
                "gold=:gold,  age_add=:age_add  WHERE id=:id;",
                [codec](const rt::Value& row) {
                    rt::Value p = rt::Value::object({{":id", row["id"]},
                                                     {":age_add", playerArray(row["age_add"], &codec)},
                                                     {":soul", playerArray(row["soul"], &codec)}});
                    for (const char* c : kPlayerCodeColumns)
                        p.set(std::string(":") + c, recodeOld(codec, row[c], CDbExt::DMASK_PLY));
                    return p;
                });
}

void XGameDbPlayer::changeNickname(const std::string& name) {
    // Prepared on first use, as renaming is rare next to the other writes.
    if (!_update_nickname) _update_nickname = prepare("UPDATE XGameDbPlayer SET nnickname=:nick WHERE id=1");
    run(_update_nickname, rt::Value::object({{":nick", name}}));
}

}  // namespace tw
