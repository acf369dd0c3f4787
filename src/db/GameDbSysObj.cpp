/*
 * Mirrors one id-to-value table in a map that is filled in the constructor. Reads are answered
 * from the map, and writes change the map first and then the row, so the two stay in step while
 * the save is attached. Integers are stored as salted codes on top of that, and the upgrade steps
 * go through the same write path.
 */
#include "db/GameDbSysObj.h"

#include "db/CDbExt.h"
#include "db/GameDbSysInt.h"
#include "utl/DBValueHelp.h"

namespace tw {

GameDbSysObj::GameDbSysObj(std::shared_ptr<GameDbInternal> utl) : SaveTable(std::move(utl)) {
    _update_stmt = prepare("REPLACE INTO GDBSys ( id, val )VALUES( :id, :val )");
    checkTable();
    rt::Value rows = select(TABLE_NAME);
    for (size_t i = 0; i < rows.length(); ++i) _temp_list[rows[i]["id"].toInt32()] = rows[i]["val"];
}

rt::Value GameDbSysObj::getTempExtVal(int32_t id) const {
    auto it = _temp_list.find(id);
    return it == _temp_list.end() ? rt::Value(nullptr) : it->second;
}

// The map is changed even when the table is detached: run then does nothing and the value lives in
// memory alone. REPLACE overwrites the row with the same id, so no separate insert is needed.
void GameDbSysObj::updateObj(int32_t id, const rt::Value& value) {
    _temp_list[id] = value;
    run(_update_stmt, rt::Value::object({{":id", id}, {":val", value}}));
}

// The salt must be the one given to updateXInt for this id, since both mix it with the same mask
// before using the codec.
int32_t GameDbSysObj::getXInt(int32_t id, int32_t salt) const {
    rt::Value v = getTempExtVal(id);
    if (v.isNullish()) return 0;
    return DBValueHelp::decodeInt(v, salt ^ CDbExt::DBEXT_MASK);
}

void GameDbSysObj::updateXInt(int32_t id, int32_t value, int32_t salt) {
    updateObj(id, DBValueHelp::encodeInt(value, salt ^ CDbExt::DBEXT_MASK));
}

GameDbSysObj::SysValues GameDbSysObj::sysValues() const {
    return {{CDbExt::SYS_NID, getTempExtVal(CDbExt::SYS_NID)},
            {CDbExt::SYS_VER, getTempExtVal(CDbExt::SYS_VER)},
            {CDbExt::SYS_VER_D, getTempExtVal(CDbExt::SYS_VER_D)}};
}

GameDbSysObj::SysValues GameDbSysObj::fromOldDb(const std::vector<std::pair<int32_t, int32_t>>& values) {
    for (auto& [id, v] : values) updateObj(id, DBValueHelp::encodeInt(v, id));
    return sysValues();
}

// An id with no row reads as null, recodes to null and is written back as a null row, which
// getXInt still reads as 0.
void GameDbSysObj::recodeId(int32_t id, int32_t salt, OldCodec codec) {
    updateObj(id, recodeOld(codec, getTempExtVal(id), salt));
}

GameDbSysObj::SysValues GameDbSysObj::fromOldDv() {
    for (int32_t id : GameDbSysInt::movedIds()) recodeId(id, id, OldCodec::Gen1);
    return sysValues();
}

void GameDbSysObj::fromOldDv2() {
    for (int32_t id : GameDbSysInt::movedIds()) recodeId(id, id, OldCodec::Gen2);
    for (int32_t id : {CDbExt::SHELL_BANK_LVL, CDbExt::SHELL_BONUS, CDbExt::SHELL_GOLD, CDbExt::SHELL_BONUS_TIME})
        recodeId(id, id, OldCodec::Gen2);
    // This value is coded with a salt of its own instead of its id, so it cannot join the loop
    // above.
    recodeId(CDbExt::SHELL_CHECK, CDbExt::SHELL_CHECK_SALT, OldCodec::Gen2);
}

}  // namespace tw
