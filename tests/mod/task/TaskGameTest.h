// The task tests' fixture: a new game in a data directory of its own (a
// real slot file, InGameTest), its task manager, and helpers to send game
// events and to read the task rows back from the save.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "InGameTest.h"
#include "db/CDbExt.h"
#include "db/GameDb.h"
#include "db/GameDbInternal.h"
#include "db/XGameDbTask.h"
#include "mod/core/Global.h"
#include "mod/gameevent/GameEventCenter.h"
#include "mod/role/Player.h"
#include "mod/task/TaskLogic.h"
#include "mod/task/VTaskKinds.h"
#include "rt/core/Random.h"
#include "utl/DBValueHelp.h"
#include "utl/TimeHelp.h"

namespace tw::test {

class TaskGameTest : public InGameTest {
protected:
    void SetUp() override {
        startNewGame(false);
        if (HasFatalFailure()) return;
        ASSERT_TRUE(TaskLogic::inst());
        rt::seedRandom(45);
    }

    static TaskLogic& logic() { return *TaskLogic::inst(); }
    static Player& player() { return *Global::player.ref(); }
    static void send(int32_t etype, const rt::Value& data) { GameEventCenter::inst().createEvent(etype, data); }
    static std::shared_ptr<VTask> append(int32_t family, int32_t key) { return logic().appendTask(family, key); }
    static int32_t positionOf(const std::shared_ptr<VTask>& t) {
        const auto& list = logic().tasks();
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i] == t) return static_cast<int32_t>(i);
        return -1;
    }
    // The stored task rows of the task system's families, as (family, key, progress).
    struct Row {
        int32_t id, family, key, prise, val;
    };
    static std::vector<Row> rows(std::initializer_list<int32_t> families = {102, 103, 106, 107}) {
        std::vector<Row> out;
        rt::Value r = GameDb::task->selectDataByTypes(families);
        for (size_t i = 0; i < r.length(); ++i) {
            auto dec = [&](const char* k) { return DBValueHelp::decodeInt(r[i][k], CDbExt::DMASK_TASK); };
            out.push_back({r[i]["id"].toInt32(), r[i]["type"].toInt32(), dec("stype"), dec("req1"), dec("val")});
        }
        return out;
    }
    // Runs the save's queued progress writes now.
    static void flushWrites() { GameDb::_utl.ref()->_delayTick(); }
    // A fight just now (free refreshes need one in the last ten minutes).
    static void fightNow() { TimeHelp::saveStampByAdv(); }
    // Quits and starts the game again on the same slot file.
    void reopen() {
        game->relaunch(60000);
        game->enterSlot(1);
        ASSERT_TRUE(Global::_inited);
        ASSERT_TRUE(TaskLogic::inst());
    }
};

}  // namespace tw::test
