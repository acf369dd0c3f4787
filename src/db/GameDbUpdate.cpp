// GameDb::updateDb: the steps that bring a save of an older table structure
// to the current one, in their fixed order. Each step names the structures
// it applies to, so an old save passes through every later step.
#include <optional>
#include <string>

#include "db/CDbExt.h"
#include "db/GameDb.h"
#include "db/GameDbInternal.h"
#include "db/GameDbSysInt.h"
#include "db/GameDbSysObj.h"
#include "db/SaveEnv.h"
#include "db/XGameDbEquip.h"
#include "db/XGameDbMaterial.h"
#include "db/XGameDbPet.h"
#include "db/XGameDbPetEgg.h"
#include "db/XGameDbPetTotem.h"
#include "db/XGameDbPlayer.h"
#include "db/XGameDbProfession.h"
#include "db/XGameDbSysSolid.h"
#include "db/XGameDbTalent.h"
#include "db/XGameDbTask.h"
#include "db/XGameDbTimeEvent.h"
#include "rt/core/Error.h"
#include "rt/sql/SQLConnection.h"
#include "utl/TimeHelp.h"

namespace tw {
namespace {

// The tables of the oldest layout that are moved only when the file has them,
// taken in the file's schema order.
void gameDbUpdateOptionalOldTables(GameDbInternal& utl) {
    const rt::SQLSchemaResult& schema = utl.connection->loadSchema("main");
    std::vector<std::string> names;
    for (const auto& t : schema.tables) names.push_back(t.name);
    for (const std::string& name : names) {
        if (name == "GDBPetEggs") GameDb::petEgg->fromOldDb(name);
        else if (name == "GameDbTalent") GameDb::talent->fromOldDb(name);
        else if (name == "GameDbProfession") GameDb::pro->fromOldDb(name);
        else if (name == "GDBTimeEvent") GameDb::time->fromOldDb(name);
    }
}

// The manor's old flag word becomes three timed counters of today.
void gameDbUpdateTownTotemFlags() {
    int32_t flags = GameDb::ext_obj->getXInt(CDbExt::TOWN_TOTEM_FLAG, CDbExt::TOWN_TOTEM_FLAG);
    const std::pair<int32_t, int32_t> counters[] = {{1, 11101}, {2, 11201}, {4, 11202}};
    for (auto [bit, id] : counters) {
        if (flags & bit) {
            GameDb::time->updateObj(id, TimeHelp::getLocalTodayUTC(), 1);
        } else {
            GameDb::time->deleteTime(id);
        }
    }
}

void gameDbUpdateSteps(int32_t s, int32_t sSys) {
    std::optional<GameDbSysObj::SysValues> sysValues;
    if (s < 8) {
        auto moved = GameDb::ext_int->fromOldDb();
        sysValues = GameDb::ext_obj->fromOldDb(moved);
        GameDb::playerDb->fromOldDb();
        GameDb::eqpDb->fromOldDb();
        GameDb::petTotemDb->fromOldDb();
        GameDb::task->fromOldDb();
        GameDb::petDb->fromOldDb();
        GameDb::mtrDb->fromOldDb();
        gameDbUpdateOptionalOldTables(*GameDb::_utl);
    }
    if (s == 8) {
        sysValues = GameDb::ext_obj->fromOldDv();
        GameDb::playerDb->fromOldDv();
        GameDb::eqpDb->fromOldDv();
        GameDb::petTotemDb->fromOldDv();
        GameDb::task->fromOldDv();
        GameDb::petDb->fromOldDv();
        GameDb::mtrDb->fromOldDv();
        GameDb::petEgg->fromOldDv();
        GameDb::talent->fromOldDv();
        GameDb::pro->fromOldDv();
        GameDb::time->fromOldDv();
    }
    if (sSys <= 0) GameDb::sys->fromOldDb(sysValues ? &*sysValues : nullptr);
    if (s < 10) GameDb::pro->addExpColom();
    if (s <= 10 && SaveEnv::updateStampByDb) {
        rt::Value lastF = GameDb::playerDb->selectData()["last_f"];
        SaveEnv::updateStampByDb(lastF.isNullish() ? 0 : lastF.toNumber());
    }
    if (s >= 9 && s <= 11) {
        GameDb::ext_obj->fromOldDv2();
        GameDb::eqpDb->fromOldDv2();
        GameDb::mtrDb->fromOldDv2();
        GameDb::petDb->fromOldDv2();
        GameDb::petEgg->fromOldDv2();
        GameDb::petTotemDb->fromOldDv2();
        GameDb::playerDb->fromOldDv2();
        GameDb::pro->fromOldDv2();
        GameDb::talent->fromOldDv2();
        GameDb::task->fromOldDv2();
        GameDb::time->fromOldDv2();
    }
    if (s == 11 && SaveEnv::updateStampByDb2) SaveEnv::updateStampByDb2();
    if (s <= 11) {
        GameDb::petEgg->addGIdx();
        GameDb::mtrDb->clear10000();
    }
    if (s <= 12) GameDb::petEgg->addPos();
    if (s <= 14) gameDbUpdateTownTotemFlags();
    if (s <= 15) GameDb::petDb->updateTalent();
    if (s <= 16) GameDb::mtrDb->clearProUpItem();
    if (s <= 17) GameDb::petDb->updateDbExt();
    if (s <= 19) GameDb::petDb->changePosDb();
    if (s <= 21) GameDb::petDb->updateStoneType();
    if (s <= 24) GameDb::petEgg->fixLv();
    GameDb::sys->updateObj(CDbExt::SYS_DB_STRUCT, GameDb::_DB_STRUCT_NUM);
}

}  // namespace

void GameDb::updateDb() {
    int32_t sSys = sys->getTempExtVal(CDbExt::SYS_DB_STRUCT).toInt32();
    int32_t s = sSys > 0 ? sSys : ext_int->getTempExtVal(CDbExt::SYS_DB_STRUCT);
    if (s >= _DB_STRUCT_NUM) return;
    // Nothing was written since the slot opened, so the open transaction is
    // the upgrade's own: committed whole, or rolled back whole.
    auto fail = [] {
        if (_utl) _utl->rollbackAndClose();
        detachTables();
        damaged = true;
        SaveEnv::tell(TEXT_UPGRADE_FAILED);
    };
    try {
        gameDbUpdateSteps(s, sSys);
        // An old save carries its version marker in its old tables: known
        // only now. A save this build refuses is not rewritten: the upgrade
        // is rolled back with the file as it was.
        if (versionRefused()) {
            _refused = true;
            refuse();
            return;
        }
        _utl->onCommit();
    } catch (const rt::Error&) {
        fail();
    } catch (...) {
        fail();
        throw;
    }
}

}  // namespace tw
