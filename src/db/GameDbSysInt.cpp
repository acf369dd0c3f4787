/*
 * Keeps integers by id in the GDBExt table, with a copy of all rows read once at construction.
 * getTempExtVal answers from that copy, while getValue queries the table and updateObj writes to
 * it without changing the copy. fromOldDb takes a fixed set of ids out of the table and hands
 * their values to the caller.
 */
#include "db/GameDbSysInt.h"

#include "db/CDbExt.h"
#include "db/GameDbInternal.h"
#include "rt/sql/SQLConnection.h"

namespace tw {

GameDbSysInt::GameDbSysInt(std::shared_ptr<GameDbInternal> utl) : SaveTable(std::move(utl)) {
    _update_stmt = prepare("REPLACE INTO GDBExt ( id, val )VALUES( :id, :val )");
    checkTable();
    rt::Value rows = select(TABLE_NAME);
    for (size_t i = 0; i < rows.length(); ++i) _temp_list[rows[i]["id"].toInt32()] = rows[i];
}

// After updateObj changes an id from 2 to 3, this still gives 2 and getValue gives 3. An id
// without a row gives 0.
int32_t GameDbSysInt::getTempExtVal(int32_t id) const {
    auto it = _temp_list.find(id);
    return it == _temp_list.end() ? 0 : it->second["val"].toInt32();
}

int32_t GameDbSysInt::getValue(int32_t id) const {
    return firstRow(select(TABLE_NAME, " WHERE id=:id", rt::Value::object({{":id", id}})))["val"].toInt32();
}

void GameDbSysInt::updateObj(int32_t id, int32_t val) {
    run(_update_stmt, rt::Value::object({{":id", id}, {":val", val}}));
}

// fromOldDb deletes the rows of these ids and returns its pairs in this order.
const std::vector<int32_t>& GameDbSysInt::movedIds() {
    static const std::vector<int32_t> ids = {
        CDbExt::TIME_QUICK_FIGHT_SEC, CDbExt::ADV_EGG_TOWER_LVL, CDbExt::ADV_EGG_TOWER_RESET, CDbExt::ADV_TOWER_LVL,
        CDbExt::ADV_TOWER_MAXLVL,     CDbExt::ADV_TOWER_RESET,   CDbExt::PETS_BAG_LVL,        CDbExt::BAG_LVL,
        CDbExt::PETS_BAG_ZLVL,        CDbExt::BAG_ZLVL,          CDbExt::V_EX_QUICK};
    return ids;
}

// Values are read before the rows are deleted, and a second call finds only zeros, so the caller
// must store the result. An id without a row is returned as 0.
std::vector<std::pair<int32_t, int32_t>> GameDbSysInt::fromOldDb() {
    std::vector<std::pair<int32_t, int32_t>> out;
    for (int32_t id : movedIds()) out.emplace_back(id, 0);
    checkTable();
    rt::Value rows = select(TABLE_NAME);
    for (size_t i = 0; i < rows.length(); ++i)
        for (auto& [id, v] : out)
            if (rows[i]["id"].toInt32() == id) v = rows[i]["val"].toInt32();
    auto stmt = prepare("DELETE FROM GDBExt  WHERE id=:id;");
    for (auto& [id, v] : out) run(stmt, rt::Value::object({{":id", id}}));
    return out;
}

}  // namespace tw
