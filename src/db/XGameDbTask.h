// The tasks a save holds: the task system's active tasks (families 102, 103,
// 106, 107) and the rebirth seal's tasks (family 101). Family and id are
// plain; sub-kind, parameters, demand and progress are codes of the task salt.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <vector>

#include "db/SaveTable.h"

namespace tw {

// What the batched task writer reads of a task when it runs.
class TaskSaveSource {
public:
    virtual ~TaskSaveSource() = default;
    virtual int32_t taskSaveId() const = 0;
    virtual int32_t taskSaveValue() const = 0;  // cur_val
};

class XGameDbTask : public SaveTable {
public:
    static constexpr const char* TABLE_NAME = "XGameDbTask";
    static constexpr const char* COLUMNS =
        "[id] int PRIMARY KEY AUTOINCREMENT NOT NULL,[type] int,[stype] String,[req1] String,[req2] String,"
        "[demand] String,[val] String";

    explicit XGameDbTask(std::shared_ptr<GameDbInternal> utl);

    void checkTable() { ensureTable(TABLE_NAME, COLUMNS); }
    // The rows of one family, or null.
    rt::Value selectDataByType(int32_t type);
    // The rows of any of the families, or null; no family: null, nothing done.
    rt::Value selectDataByTypes(const std::vector<int32_t>& types);
    rt::Value selectDataByTypes(std::initializer_list<int32_t> types) {
        return selectDataByTypes(std::vector<int32_t>(types));
    }
    // Every row of every family, in the table's order, or null.
    rt::Value selectAll();
    // Inserts a row (progress null) and returns its id.
    int32_t insertObj(int32_t type, int32_t stype, int32_t req1, int32_t req2, int32_t demand);
    void updateObj(int32_t id, int32_t val);
    // Deletes every row whose id is id or whose family is type.
    void deleteTask(int32_t id, int32_t type);
    // Batched progress writes; `task` is a native record implementing
    // TaskSaveSource, read when the batch runs.
    void dellayUpdateObj(const rt::Value& task);
    void clearDellayUpdateObj(const rt::Value& task);
    void _dellayUpdateObj(rt::Value task);

    // Upgrades of older saves.
    void fromOldDb();
    void fromOldDv();
    void fromOldDv2();

private:
    void recode(OldCodec codec);
    std::shared_ptr<rt::SQLStatement> _insert_stmt, _update_stmt, _delete_stmt;
};

}  // namespace tw
