// A save slot in a temporary storage directory, with the frame scheduler on a
// hand-stepped clock, and stand-in records for the writers to read.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "App.h"
#include "GameHooks.h"
#include "TempDir.h"
#include "db/FileDbHelp.h"
#include "db/GameDb.h"
#include "db/GameDbInternal.h"
#include "db/SaveEnv.h"
#include "db/XGameDbEquip.h"
#include "db/XGameDbMaterial.h"
#include "db/XGameDbPet.h"
#include "db/XGameDbPetEgg.h"
#include "db/XGameDbPlayer.h"
#include "db/XGameDbTalent.h"
#include "dragon/core/DgSqlite.h"
#include "kit/core/managers/TimerManager.h"
#include "rt/sql/SQLConnection.h"
#include "rt/core/Clock.h"
#include "rt/core/Event.h"
#include "rt/core/Reset.h"

namespace dbtest {

inline constexpr const char* kKey = "7093815K264#5718";
inline constexpr double kBuild = 1765843200000.0;  // a build date stamp

// Stand-in for the player record: counts how often a writer read it.
struct TestPlayer : rt::NativeObject, tw::PlayerSaveSource {
    tw::PlayerSaveRow row;
    mutable int reads = 0;
    tw::PlayerSaveRow playerSaveRow() const override {
        ++reads;
        return row;
    }
};

// Stand-in for the pet record.
struct TestPet : rt::NativeObject, tw::PetSaveSource {
    tw::PetSaveRow row;
    mutable int reads = 0;
    tw::PetSaveRow petSaveRow() const override {
        ++reads;
        return row;
    }
    void setSavedId(int32_t id) override { row.id = id; }
};

// Stand-in for the blueprint record.
struct TestEgg : rt::NativeObject, tw::PetEggSaveSource {
    tw::PetEggSaveRow row;
    tw::PetEggSaveRow petEggSaveRow() const override { return row; }
    void setSavedId(int32_t id) override { row.id = id; }
};

// Stand-ins for the equipment and talent records.
struct TestEquip : rt::NativeObject, tw::EquipSaveSource {
    tw::EquipSaveRow row;
    tw::EquipSaveRow equipSaveRow() const override { return row; }
    void setSavedId(int32_t id) override { row.id = id; }
};

struct TestTalent : rt::NativeObject, tw::TalentSaveSource {
    tw::TalentSaveRow row;
    tw::TalentSaveRow talentSaveRow() const override { return row; }
    void setSavedId(int32_t id) override { row.id = id; }
};

// Reads the file through a connection of its own, as another process would.
inline rt::Value peekFile(const std::string& path, const std::string& sql, const std::string& key = kKey) {
    auto c = tw::DgSqlite::connect(path, key);
    auto s = rt::SQLStatement::make();
    s->sqlConnection = c;
    s->text = sql;
    s->execute();
    rt::Value rows = s->getResult()->data;
    c->close();
    return rows;
}

inline std::string fileBytes(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

class SaveTest : public ::testing::Test {
protected:
    void SetUp() override {
        clock = std::make_shared<rt::ManualClock>(1000);
        rt::setClock(clock);
        tw::App::initServices();
        tw::GameHooks::install();  // the save's frame loops run on the toolkit's scheduler
        tw::SaveEnv::reset();
        tw::SaveEnv::dataDir = dir.path();
        tw::SaveEnv::usingIndex = [this] { return slot; };
        tw::SaveEnv::newPlayerName = [this] { return nick; };
        tw::SaveEnv::buildDateStamp = [] { return kBuild; };
        tw::SaveEnv::startTime = [] { return 1700000000000.0; };
        tw::SaveEnv::notice = [this](const std::string& t) { notices.push_back(t); };
        tw::SaveEnv::onNewBuild = [this] { ++newBuilds; };
        tw::XGameDbMaterial::inventory = [this](int32_t id) { return counts[id]; };
    }
    void TearDown() override {
        rt::resetProgram();
        tw::App::disposeServices();
        rt::setClock(std::make_shared<rt::SystemClock>());
    }
    // Opens the slot (closing any open one) and checks its version.
    std::unique_ptr<tw::GameDb> openSlot(int s = 1) {
        slot = s;
        auto db = std::make_unique<tw::GameDb>();
        if (tw::GameDb::isOpen()) {
            EXPECT_TRUE(tw::GameDb::checkVerAccess());
        }
        return db;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            clock->advance(33);
            rt::broadcastEvent(rt::Event::ENTER_FRAME);
        }
    }
    std::string slotPath(int s = 1) const { return dir.file("os" + std::to_string(s) + ".m"); }

    tw::peers::TempDir dir;
    std::shared_ptr<rt::ManualClock> clock;
    int slot = 1;
    std::string nick = "阿宝";
    std::vector<std::string> notices;
    int newBuilds = 0;
    std::map<int32_t, tw::XGameDbMaterial::Counts> counts;
};

}  // namespace dbtest
