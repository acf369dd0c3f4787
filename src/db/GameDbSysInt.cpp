#include "db/GameDbSysInt.h"

namespace tw {

GameDbSysInt::GameDbSysInt(std::shared_ptr<GameDbInternal> utl) : SaveTable(std::move(utl)) {
    _update_stmt = prepare("REPLACE INTO GDBExt ( id, val )VALUES( :id, :val )");
    checkTable();
    rt::Value rows = select(TABLE_NAME);
    for (size_t i = 0; i < rows.length(); ++i) _temp_list[rows[i]["id"].toInt32()] = rows[i];
}

int32_t GameDbSysInt::getTempExtVal(int32_t id) const {
    auto it = _temp_list.find(id);
    return it == _temp_list.end() ? 0 : it->second["val"].toInt32();
}

int32_t GameDbSysInt::getValue(int32_t id) const {
    return firstRow(select(TABLE_NAME, " WHERE id=:id", rt::Value::object({{":id", id}})))["val"].toInt32();
}

void GameDbSysInt::updateObj(int32_t id, int32_t val) {
    run(_update_stmt, rt::Value::object({{":id", id}, {":val", val}}));
    // Later reads in this run see the value just saved.
    _temp_list[id] = rt::Value::object({{"id", id}, {"val", val}});
}

}  // namespace tw
