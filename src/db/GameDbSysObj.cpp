#include "db/GameDbSysObj.h"

#include "db/CDbExt.h"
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

void GameDbSysObj::updateObj(int32_t id, const rt::Value& value) {
    _temp_list[id] = value;
    run(_update_stmt, rt::Value::object({{":id", id}, {":val", value}}));
}

int32_t GameDbSysObj::getXInt(int32_t id, int32_t salt) const {
    rt::Value v = getTempExtVal(id);
    if (v.isNullish()) return 0;
    return DBValueHelp::decodeInt(v, salt ^ CDbExt::DBEXT_MASK);
}

void GameDbSysObj::updateXInt(int32_t id, int32_t value, int32_t salt) {
    updateObj(id, DBValueHelp::encodeInt(value, salt ^ CDbExt::DBEXT_MASK));
}

}  // namespace tw
