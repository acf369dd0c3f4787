// Shared set-up of the character tests: the common fixture (a stage for
// toasts, a hand-stepped clock, the whole program reset) and a player built
// from a row.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "App.h"
#include "GameHooks.h"
#include "GameTest.h"
#include "MaterialStock.h"
#include "dragon/core/DgObjectPool.h"
#include "mod/conf/CCVC.h"
#include "mod/conf/PlayerSet.h"
#include "mod/core/ExtGlobal.h"
#include "mod/core/Global.h"
#include "mod/base/ItemObject.h"
#include "mod/items/Material.h"
#include "mod/log/Log.h"
#include "mod/log/Pop.h"
#include "mod/pet/PetPosSkillEffect.h"
#include "mod/role/Pet.h"
#include "mod/role/Player.h"
#include "mod/shop/ShellBank.h"
#include "motion/Tween.h"
#include "motion/TweenOverwrite.h"
#include "rt/core/Clock.h"
#include "rt/display/Stage.h"
#include "rt/display/TextField.h"
#include "ui/view/frame/AlertView.h"
#include "utl/DBValueHelp.h"
#include "db/CDbExt.h"
#include "rt/core/SaveState.h"

namespace chartest {

// A saved player row: every number a code of the save-value codec.
inline rt::Value playerRow(int32_t bhp, int32_t ghp, int32_t lvl, int32_t age, int32_t exp = 0,
                           const std::string& name = "阿宝") {
    auto c = [](int32_t v) { return tw::DBValueHelp::encodeInt(v, tw::CDbExt::DMASK_PLY); };
    return rt::Value::object({{"id", 1},
                              {"nnickname", name},
                              {"bhp", c(bhp)},
                              {"batk", c(30)},
                              {"bdef", c(20)},
                              {"bdex", c(10)},
                              {"ghp", c(ghp)},
                              {"gatk", c(3)},
                              {"gdef", c(2)},
                              {"gdex", c(1)},
                              {"age", c(age)},
                              {"lvl", c(lvl)},
                              {"exp", c(exp)},
                              {"soul", rt::Value()},
                              {"age_add", rt::Value()}});
}

class CharTest : public tw::test::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        tw::Global::pet_pos_skill_eft = std::make_shared<tw::PetPosSkillEffect>();
    }
    std::shared_ptr<tw::Player> makePlayer(const rt::Value& row) {
        auto p = std::make_shared<tw::Player>(row);
        tw::Global::player = p;
        return p;
    }
    // Sets the count held of an item as a loaded slot would (no toast, no log).
    void stock(const tw::ItemObject* item, int32_t n) { stockRows.set(item, n); }
    tw::test::MaterialStock stockRows;
    static std::vector<std::string> toasts() {
        std::vector<std::string> out;
        for (const auto& p : tw::Pop::_insts_list) out.push_back(p->t->textField()->text());  // as shown
        return out;
    }
};

}  // namespace chartest
