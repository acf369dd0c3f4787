// The real executable on a save whose pet holds a skill that has no skill
// class in this build: the game starts, opens the slot and keeps running.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "ItemsFixture.h"
#include "db/XGameDbPet.h"
#include "rt/core/Clock.h"
#include "mod/role/Pet.h"

using namespace tw;
namespace fs = std::filesystem;

namespace {

std::string headlessSlurp(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

struct HeadlessTest : itemstest::ItemsTest {
    fs::path run = fs::path(dir.path()) / "run";
    std::string exe = std::string(TW_BINARY_DIR) + "/app/tarnwick";
    int start(const std::string& name, int frames, const std::string& script, const std::string& options = "") {
        std::string input;
        if (!script.empty()) {
            std::ofstream(run / (name + ".txt")) << script;
            input = " --input " + name + ".txt";
        }
        std::string cmd = "cd '" + run.string() + "' && '" + exe + "' --headless --seed 5 --frames " +
                          std::to_string(frames) + " --data-dir data" + input + " " + options + " > " + name +
                          ".log 2>&1";
        return std::system(cmd.c_str());
    }
};

}  // namespace

TEST_F(HeadlessTest, ASavedPetSkillWithoutAClassDoesNotStopTheGame) {
    ASSERT_TRUE(fs::exists(exe)) << exe;
    fs::create_directories(run);
    // A new save: consent, the player's name, the home screen.
    ASSERT_EQ(start("new", 150, "60 tap-text 我已阅读并同意:\n60 tap-text 确定\n90 tap 240 455\n90 type 小明\n90 tap-text 确定\n"),
              0)
        << headlessSlurp(run / "new.log");
    ASSERT_TRUE(fs::exists(run / "data" / "os1.m"));

    // Its pet learns a skill no registry knows (a save from a later version)
    // and arms it first.
    SaveEnv::dataDir = (run / "data").string();
    // The build stamp the executable writes, so the save stays its own.
    SaveEnv::buildDateStamp = [] {
        double d = PlayerSet::N_DATE();
        return d - rt::toLocalTime(d).timezoneOffsetMin * 60000.0;
    };
    {
        auto db = openSlot();
        makePlayer();
        auto pet = std::make_shared<Pet>(1, 0);
        pet->init();
        pet->skills = {{99201, 4}, {2, 3}};
        pet->equiped_skills = rt::Value::array({0, 1});
        GameDb::petDb->checkTable();
        GameDb::petDb->insertPet(rt::Value(std::static_pointer_cast<rt::NativeObject>(pet)));
        GameDb::flushUpdate();
        GameDb::close();
    }
    rt::Value pets = dbtest::peekFile((run / "data" / "os1.m").string(), "SELECT id, skills, eskill FROM XGameDbPet");
    ASSERT_EQ(pets.length(), 1u);

    EXPECT_EQ(std::system(("cd '" + run.string() + "' && '" + exe +
                           "' --headless --frames 60 --data-dir data > plain.log 2>&1")
                              .c_str()),
              0)
        << headlessSlurp(run / "plain.log");
    EXPECT_FALSE(fs::exists(run / "data" / "crash.log"));

    // Into the slot: the pet is loaded with the skill kept and left out.
    ASSERT_EQ(start("again", 150, "60 tap 521 181\n", "--suspend 0:3600000"), 0) << headlessSlurp(run / "again.log");
    EXPECT_FALSE(fs::exists(run / "data" / "crash.log")) << headlessSlurp(run / "data" / "crash.log");
    // The pair stays in the save as it was (the hour of fights since may
    // have caught other pets).
    rt::Value after = dbtest::peekFile((run / "data" / "os1.m").string(),
                                       "SELECT id, skills, eskill FROM XGameDbPet WHERE id = " +
                                           std::to_string(pets[0]["id"].toInt32()));
    ASSERT_EQ(after.length(), 1u);
    EXPECT_EQ(after[0]["skills"].toString(), pets[0]["skills"].toString());
    EXPECT_EQ(after[0]["eskill"].toString(), pets[0]["eskill"].toString());
}
