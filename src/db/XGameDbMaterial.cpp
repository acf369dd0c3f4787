/*
 * Keeps material counts in one table keyed by item id and upgrades the rows of older saves. A
 * change is queued as an id alone; when the delayed writer calls back, the inventory function
 * supplies the counts and the whole row is replaced. Each count code is salted with the id of its
 * row, so a code cannot simply be moved to another id: it is decoded with the old id and encoded
 * again with the new one.
 */
#include "db/XGameDbMaterial.h"

#include "db/GameDbInternal.h"
#include "rt/core/Int32.h"
#include "rt/sql/SQLConnection.h"
#include "utl/DBValueHelp.h"

namespace tw {

XGameDbMaterial::XGameDbMaterial(std::shared_ptr<GameDbInternal> utl) : SaveTable(std::move(utl)) {
    // REPLACE serves new and existing ids alike, so the writer need not know whether the row is
    // there. It has to name every column, because the old row is dropped and not merged.
    _update_stmt = prepare("REPLACE INTO XGameDbMaterial ( id, count, cost )VALUES( :id, :count, :cost )");
}

rt::Value XGameDbMaterial::selectItemsArr() {
    checkTable();
    return select(TABLE_NAME);
}

void XGameDbMaterial::updateObjDelay(int32_t itemId) {
    if (_utl) _utl->delayUpdate(rt::Value(itemId), rt::Handler(this, &XGameDbMaterial::_updateObj));
}

void XGameDbMaterial::_updateObj(int32_t itemId) {
    Counts c = inventory ? inventory(itemId) : Counts{};
    run(_update_stmt, rt::Value::object({{":id", itemId},
                                         {":count", DBValueHelp::encodeInt(c.count, itemId)},
                                         {":cost", c.cost}}));
}

void XGameDbMaterial::fromOldDb() {
    checkTable();
    copyOldTable("GDBMaterial", "INSERT INTO XGameDbMaterial ( id, count, cost )  VALUES ( :id, :count, :cost );",
                 [](const rt::Value& row) {
                     // The statement names cost, so a null bound here would be stored as null
                     // instead of giving way to the column default.
                     return rt::Value::object({{":id", row["id"]},
                                               {":cost", row["cost"].isNullish() ? rt::Value(0) : row["cost"]},
                                               {":count", encodePlain(row["count"], row["id"].toInt32())}});
                 });
}

void XGameDbMaterial::fromOldDv() { recode(OldCodec::Gen1); }
void XGameDbMaterial::fromOldDv2() { recode(OldCodec::Gen2); }

void XGameDbMaterial::recode(OldCodec codec) {
    checkTable();
    rewriteRows(TABLE_NAME, "UPDATE XGameDbMaterial SET  count=:count  WHERE id=:id;", [codec](const rt::Value& row) {
        return rt::Value::object(
            {{":id", row["id"]}, {":count", recodeOld(codec, row["count"], row["id"].toInt32())}});
    });
}

void XGameDbMaterial::clear10000() {
    checkTable();
    if (select(TABLE_NAME).isNull()) return;
    run(prepare("DELETE FROM XGameDbMaterial WHERE id>7000;"), rt::Value::object());
}

void XGameDbMaterial::clearProUpItem() {
    checkTable();
    rt::Value rows = select(TABLE_NAME, " WHERE id>6000 and id<6500 ");
    // A finished merge leaves no ids in this range, so running the step again stops here.
    if (rows.isNull()) return;
    // Rows already at 6501 to 6505 join the sums of their group instead of
    // colliding with the merged rows; ids 6506 to 6999 are left as they are.
    int32_t sums[5] = {0, 0, 0, 0, 0};
    auto add = [&sums](int32_t group, const rt::Value& row) {
        sums[group] = rt::add32(sums[group], DBValueHelp::decodeInt(row["count"], row["id"].toInt32()));
    };
    for (size_t i = 0; i < rows.length(); ++i) {
        int32_t id = rows[i]["id"].toInt32();
        // Id 6234 gives 234 / 100 = 2, which ends up in row 6503. The range 6001 to 6499 keeps the
        // group within 0 to 4, the bounds of sums.
        add((id % 6000) / 100, rows[i]);
    }
    int32_t costs[5] = {0, 0, 0, 0, 0};
    rt::Value merged = select(TABLE_NAME, " WHERE id>6500 and id<6506 ");
    for (size_t i = 0; i < merged.length(); ++i) {
        int32_t g = merged[i]["id"].toInt32() - 6501;
        add(g, merged[i]);
        costs[g] = merged[i]["cost"].toInt32();
    }
    // The counts are summed before this delete, and the delete precedes the inserts because ids
    // 6501 to 6505 may already exist and id is the primary key.
    run(prepare("DELETE FROM XGameDbMaterial WHERE id>6000 and id<6506;"), rt::Value::object());
    auto insert = prepare("INSERT INTO XGameDbMaterial ( id, count, cost )  VALUES ( :id, :count, :cost );");
    for (int32_t g = 0; g < 5; ++g)
        run(insert, rt::Value::object({{":id", 6501 + g},
                                       {":count", DBValueHelp::encodeInt(sums[g], 6501 + g)},
                                       {":cost", costs[g]}}));
}

}  // namespace tw
