/*
 * Keeps one row per id holding a time stamp and a count, where the count is encoded with the row's
 * own id as salt. Writing replaces the whole row, and getDataX decides by the stamp whether the
 * stored count still applies. The upgrade methods follow the same salt rule, so a count code is
 * only meaningful together with its id.
 */
#include "db/XGameDbTimeEvent.h"

#include "utl/DBValueHelp.h"

namespace tw {

XGameDbTimeEvent::XGameDbTimeEvent(std::shared_ptr<GameDbInternal> utl) : SaveTable(std::move(utl)) {
    _update_stmt = prepare("REPLACE INTO XGameDbTimeEvent ( id, count, t )VALUES( :id, :count, :t )");
    _delete_stmt = prepare("DELETE from XGameDbTimeEvent WHERE id=:id");
}

rt::Value XGameDbTimeEvent::getData(int32_t id) {
    checkTable();
    return firstRow(select(TABLE_NAME, " WHERE id=:id", rt::Value::object({{":id", id}})));
}

// With a stored stamp of 20, asking with t = 21 gives 0, while t = 20 or t = 0 gives the stored
// count. An id without a row also gives 0.
int32_t XGameDbTimeEvent::getDataX(int32_t id, double t) {
    rt::Value row = getData(id);
    if (row.isNullish()) return 0;
    // A stamp that is not a number is not "before" t and counts.
    if (row["t"].toNumber() < t) return 0;
    return DBValueHelp::decodeInt(row["count"], id);
}

// The count is stored as given and not added to the old one, so a caller that wants to increase it
// must read it first.
void XGameDbTimeEvent::updateObj(int32_t id, double t, int32_t count) {
    // The table may not exist yet in a new save: make sure before writing.
    checkTable();
    run(_update_stmt, rt::Value::object({{":id", id}, {":count", DBValueHelp::encodeInt(count, id)}, {":t", t}}));
}

void XGameDbTimeEvent::deleteTime(int32_t id) {
    checkTable();
    run(_delete_stmt, rt::Value::object({{":id", id}}));
}

void XGameDbTimeEvent::fromOldDb(const std::string& name) {
    checkTable();
    copyOldTable(name, "INSERT INTO XGameDbTimeEvent ( id, count, t )  VALUES ( :id, :count, :t );",
                 [](const rt::Value& row) {
                     // The id is needed twice, as the key and as the salt. A row without a t field
                     // gets a null stamp.
                     return rt::Value::object({{":id", row["id"]},
                                               {":t", row["t"].isUndefined() ? rt::Value(nullptr) : row["t"]},
                                               {":count", encodePlain(row["count"], row["id"].toInt32())}});
                 });
}

void XGameDbTimeEvent::fromOldDv() { recode(OldCodec::Gen1); }
void XGameDbTimeEvent::fromOldDv2() { recode(OldCodec::Gen2); }

void XGameDbTimeEvent::recode(OldCodec codec) {
    checkTable();
    rewriteRows(TABLE_NAME, "UPDATE XGameDbTimeEvent SET  count=:count  WHERE id=:id;", [codec](const rt::Value& row) {
        return rt::Value::object(
            {{":id", row["id"]}, {":count", recodeOld(codec, row["count"], row["id"].toInt32())}});
    });
}

}  // namespace tw
