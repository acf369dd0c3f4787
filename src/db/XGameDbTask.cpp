/*
 * Stores a save's tasks as table rows, with id and type as plain integers and the other columns
 * encoded with one shared salt. Progress is written either at once through updateObj or in
 * batches: dellayUpdateObj hands the task to _utl together with _dellayUpdateObj as handler, and
 * that handler ends in updateObj. The upgrade methods fill the same table from an older one or
 * re-encode its rows in place.
 */
#include "db/XGameDbTask.h"

#include <string>

#include "db/CDbExt.h"
#include "db/GameDbInternal.h"
#include "rt/core/Int32.h"
#include "utl/DBValueHelp.h"

namespace tw {
namespace {

constexpr int32_t kTaskSalt = CDbExt::DMASK_TASK;

rt::Value taskCode(int32_t v) { return DBValueHelp::encodeInt(v, kTaskSalt); }

// These names serve as row fields and, with a colon in front, as SQL parameters in both upgrade
// paths, so they must match the statements in fromOldDb and recode.
constexpr const char* kTaskCodeColumns[] = {"stype", "req1", "req2", "demand", "val"};

}  // namespace

XGameDbTask::XGameDbTask(std::shared_ptr<GameDbInternal> utl) : SaveTable(std::move(utl)) {
    // val is left out of the insert, so a new task has null progress until updateObj writes it.
    _insert_stmt = prepare(
        "INSERT INTO XGameDbTask ( type, stype, req1, req2, demand )VALUES( :type, :stype, :req1, :req2, :demand )");
    _update_stmt = prepare("UPDATE XGameDbTask SET val=:val WHERE id=:id");
    _delete_stmt = prepare("DELETE FROM XGameDbTask WHERE id=:id OR type=:type");
}

rt::Value XGameDbTask::selectDataByType(int32_t type) {
    checkTable();
    return select(TABLE_NAME, " WHERE type=:t0", rt::Value::object({{":t0", type}}));
}

rt::Value XGameDbTask::selectAll() {
    checkTable();
    return select(TABLE_NAME);
}

rt::Value XGameDbTask::selectDataByTypes(const std::vector<int32_t>& types) {
    if (types.empty()) return rt::Value(nullptr);
    checkTable();
    std::string where = " WHERE ";
    rt::Value params = rt::Value::object();
    // Parameters are numbered by position: types {102, 103} give " WHERE type=:t0 or type=:t1"
    // with :t0 = 102 and :t1 = 103. A type listed twice only repeats a condition.
    for (size_t i = 0; i < types.size(); ++i) {
        std::string name = ":t" + std::to_string(i);
        where += (i ? " or type=" : "type=") + name;
        params.set(name, types[i]);
    }
    return select(TABLE_NAME, where, params);
}

int32_t XGameDbTask::insertObj(int32_t type, int32_t stype, int32_t req1, int32_t req2, int32_t demand) {
    return rt::toInt32(run(_insert_stmt, rt::Value::object({{":type", type},
                                                            {":stype", taskCode(stype)},
                                                            {":req1", taskCode(req1)},
                                                            {":req2", taskCode(req2)},
                                                            {":demand", taskCode(demand)}})));
}

void XGameDbTask::updateObj(int32_t id, int32_t val) {
    run(_update_stmt, rt::Value::object({{":val", taskCode(val)}, {":id", id}}));
}

// The two keys are joined by OR: deleteTask(5, 102) removes row 5 whatever its type, and also
// every row of type 102. To delete by one key alone, the other must match no row.
void XGameDbTask::deleteTask(int32_t id, int32_t type) {
    checkTable();
    run(_delete_stmt, rt::Value::object({{":id", id}, {":type", type}}));
}

void XGameDbTask::dellayUpdateObj(const rt::Value& task) {
    if (_utl) _utl->delayUpdate(task, rt::Handler(this, &XGameDbTask::_dellayUpdateObj));
}

// Names the same object and method as dellayUpdateObj, since the pair of task and handler
// identifies the queued write.
void XGameDbTask::clearDellayUpdateObj(const rt::Value& task) {
    if (_utl) _utl->clearDelayUpdate(task, rt::Handler(this, &XGameDbTask::_dellayUpdateObj));
}

// Id and value are read here and not when the write was queued, so the row gets the progress the
// task has when the batch runs.
void XGameDbTask::_dellayUpdateObj(rt::Value task) {
    if (task.isNullish()) return;
    const TaskSaveSource& t = sourceOf<const TaskSaveSource>(task);
    updateObj(t.taskSaveId(), t.taskSaveValue());
}

void XGameDbTask::fromOldDb() {
    checkTable();
    copyOldTable("GDBTask",
                 "INSERT INTO XGameDbTask ( id, type, stype, req1, req2, demand, val )  VALUES ( :id, :type, :stype, "
                 ":req1, :req2, :demand, :val );",
                 [](const rt::Value& row) {
                     // The old id is kept, so whatever refers to a task by id still finds it after
                     // the copy.
                     rt::Value p = rt::Value::object({{":id", row["id"]}, {":type", row["type"]}});
                     for (const char* c : kTaskCodeColumns) p.set(std::string(":") + c, encodePlain(row[c], kTaskSalt));
                     return p;
                 });
}

void XGameDbTask::fromOldDv() { recode(OldCodec::Gen1); }
void XGameDbTask::fromOldDv2() { recode(OldCodec::Gen2); }

void XGameDbTask::recode(OldCodec codec) {
    checkTable();
    rewriteRows(TABLE_NAME,
                "UPDATE XGameDbTask SET  stype=:stype,  req1=:req1,  req2=:req2,  demand=:demand,  val=:val  WHERE "
                "id=:id;",
                [codec](const rt::Value& row) {
                    rt::Value p = rt::Value::object({{":id", row["id"]}});
                    for (const char* c : kTaskCodeColumns)
                        p.set(std::string(":") + c, recodeOld(codec, row[c], kTaskSalt));
                    return p;
                });
}

}  // namespace tw
