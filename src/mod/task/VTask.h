// One task the player holds: progress against one record of the task table.
// The kinds (VTaskKinds.h) set it up from the record, count it from game
// events or re-read the player's state, and the task manager (TaskLogic)
// drives every kind only through the operations here. The task is a native
// object so that game event 16 can carry it to whoever listens.
#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>

#include "db/XGameDbTask.h"
#include "mod/conf/CTask.h"
#include "rt/core/Value.h"
#include "utl/ValueHelp.h"

namespace tw {

// A target text; none where a kind has no text without a record.
using TaskText = std::optional<std::string>;

class VTask : public rt::NativeObject, public TaskSaveSource {
public:
    VTask() = default;
    ~VTask() override = default;
    VTask(const VTask&) = delete;
    VTask& operator=(const VTask&) = delete;
    std::string className() const override { return "VTask"; }

    // Save-row id (0 until stored; tree tasks carry 100 + their chain).
    int32_t id = 0;
    int32_t config_type = 0;
    int32_t config_subtype = 0;
    // The kind (ttype of the record).
    int32_t type = 0;
    // The target text (markup: the kill kinds underline and colour).
    std::string task_name;
    ValueHelp cur_val{0};
    ValueHelp demand_main{0};
    ValueHelp prise_add{0};
    // End of the slot's cool-down in game-clock ms; NaN when none.
    double cdtime = std::numeric_limits<double>::quiet_NaN();
    // Still taking events (event kinds) and written after each.
    bool need_save = false;
    // The kind's argument: the item a material kind counts, the suit or the
    // grade holder of an equipment kind; null otherwise.
    const IValue* arg1 = nullptr;

    // Sets the task up from its record (kinds set their target first).
    virtual void init(const TaskConf* conf);
    // Counts from an event's data, or re-reads the state (called with null).
    virtual void update(const rt::Value& data);
    virtual bool checkDemand() const { return cur_val.v() >= demand_main.v(); }
    // Completion: the special-task counter, then game event 16 with the task.
    virtual void submitTask();
    // Releases what the kind holds (a map incident).
    virtual void shutdown() {}
    // Back to a blank task for a new record; id, type and task_name stay.
    virtual void reset();
    // What a hand-in kind takes from the player before the prize is paid
    // (items, shell coins); false when the player no longer has it, after
    // the owner's own message. Other kinds take nothing.
    virtual bool takeHandIn() { return true; }

    bool is_main_task() const { return _task_config && _task_config->dlen.has_value(); }
    // The record's prize; null without a record.
    const TaskPrise* prise_obj() const;
    // The prize text; nullopt without a record.
    std::optional<std::string> prise_str() const;
    // Daily records multiply their prize by prise_add + 1.
    bool enabel_mul_prise() const;
    const TaskConf* task_config() const { return _task_config; }

    // TaskSaveSource: what the batched progress write stores.
    int32_t taskSaveId() const override { return id; }
    int32_t taskSaveValue() const override { return cur_val.v(); }

    // Whether the cool-down ends after `now` (ms of the game clock).
    bool inCooldown(double now) const { return cdtime > now; }

protected:
    const TaskConf* _task_config = nullptr;
};

}  // namespace tw
