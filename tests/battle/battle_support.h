// Shared set-up of the battle tests: a clean log, pool, random source and
// fight hooks, fighters built with their fight copies, and the battle log
// read back as lines.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "dragon/binding/DgBindingUtils.h"
#include "dragon/core/DgObjectPool.h"
#include "mod/base/BaseRole.h"
#include "mod/base/VFightReport.h"
#include "mod/base/VSkillData.h"
#include "mod/conf/PlayerSet.h"
#include "mod/core/ExtGlobal.h"
#include "mod/core/Fight.h"
#include "mod/log/Log.h"
#include "rt/core/Random.h"

namespace tw::test {

struct FighterSpec {
    std::string name = "F";
    int32_t team = 1;
    int32_t hp = 1000;
    int32_t atk = 0;
    int32_t def = 0;
    int32_t dex = 0;
    int32_t mp = 0;
};

std::shared_ptr<BaseRole> fighter(const FighterSpec& s);

// The battle log, one entry per line, oldest first.
std::vector<std::string> fightLines();

// Records every report published on a fighter as "name|damage|type".
class ReportTap {
public:
    explicit ReportTap(BaseRole* role);
    ~ReportTap();
    std::vector<std::string> seen;

private:
    BaseRole* role_;
    rt::Handler h_;
};

class BattleTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
};

// The plain attack's log line for a hit, as the battle log writes it.
std::string hitLine(const std::string& from, const std::string& to, int32_t damage, bool crit = false);
std::string dodgeLine(const std::string& target, const std::string& attacker);

}  // namespace tw::test
