/*
 * Mirrors the whole table in memory: the constructor loads every row into _temp_arr, getTempExtVal
 * answers from there, and updateObj changes the copy and the file together. gettest bypasses the
 * copy and queries the file.
 */
#include "db/XGameDbSysSolid.h"

namespace tw {

XGameDbSysSolid::XGameDbSysSolid(std::shared_ptr<GameDbInternal> utl) : SaveTable(std::move(utl)) {
    _update_stmt = prepare("REPLACE INTO GDBSysSolid ( id, val )VALUES( :id, :val )");
    checkTable();
    rt::Value rows = select(TABLE_NAME);
    for (size_t i = 0; i < rows.length(); ++i) _temp_arr.emplace_back(rows[i]["id"].toInt32(), rows[i]["val"]);
}

rt::Value XGameDbSysSolid::getTempExtVal(int32_t id) const {
    for (auto& [k, v] : _temp_arr)
        if (k == id) return v;
    return rt::Value(nullptr);
}

void XGameDbSysSolid::updateObj(int32_t id, const rt::Value& value) {
    bool found = false;
    for (auto& [k, v] : _temp_arr) {
        if (k == id) {
            v = value;
            found = true;
        }
    }
    // An id must stay unique in the list, because getTempExtVal stops at the first match.
    if (!found) _temp_arr.emplace_back(id, value);
    run(_update_stmt, rt::Value::object({{":id", id}, {":val", value}}));
}

rt::Value XGameDbSysSolid::gettest(int32_t id) const {
    rt::Value row = firstRow(select(TABLE_NAME, " WHERE id=:id", rt::Value::object({{":id", id}})));
    return row.isNull() ? row : row["val"];
}

void XGameDbSysSolid::fromOldDb(const std::vector<std::pair<int32_t, rt::Value>>* values) {
    if (!values) return;
    // Going through updateObj keeps memory and file in step; for a repeated id the last value
    // wins.
    for (auto& [id, v] : *values) updateObj(id, v);
}

}  // namespace tw
