// Shared set-up of the character tests: a stage for toasts, a hand-stepped
// clock, fresh log, toasts, modifiers, coins and a player built from a row.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "App.h"
#include "GameHooks.h"
#include "dragon/core/DgObjectPool.h"
#include "mod/conf/CCVC.h"
#include "mod/conf/PlayerSet.h"
#include "mod/core/ExtGlobal.h"
#include "mod/core/Global.h"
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
#include "ui/view/AlertView.h"
#include "utl/DBValueHelp.h"
#include "db/CDbExt.h"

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

class CharTest : public ::testing::Test {
protected:
    void SetUp() override {
        rt::setClock(clock);
        tw::Tween::resetEngine();
        tw::TweenOverwrite::init(2);
        tw::App::stage = std::make_shared<rt::Stage>(640, 960);
        tw::App::initServices();  // toasts are toolkit components
        tw::GameHooks::install();  // alerts and the save's frame loops, as the shell wires them
        tw::Pop::resetAll();
        tw::Pop2NoBack::resetAll();
        tw::DgObjectPool::resetAll();
        tw::Log::resetAll();
        tw::ExtGlobal::resetAll();
        tw::Global::_gold.v(0);
        tw::Global::player.reset();
        tw::Global::pet_pos_skill_eft = std::make_shared<tw::PetPosSkillEffect>();
        tw::Material::counts.clear();
        tw::ShellBank::getInst()->_shell_gold = 0;
        tw::AlertView::queue.clear();
        tw::PlayerSet::POP_GOLD = true;
        tw::PlayerSet::HIDE_OFFLINE_LOG2 = false;
    }
    void TearDown() override {
        tw::Global::player.reset();
        tw::Global::pet_pos_skill_eft.reset();
        tw::Pop::resetAll();
        tw::Pop2NoBack::resetAll();
        tw::Tween::resetEngine();
        tw::App::disposeServices();
        tw::App::stage.reset();
        rt::setClock(std::make_shared<rt::SystemClock>());
    }
    std::shared_ptr<tw::Player> makePlayer(const rt::Value& row) {
        auto p = std::make_shared<tw::Player>(row);
        tw::Global::player = p;
        return p;
    }
    static std::vector<std::string> toasts() {
        std::vector<std::string> out;
        for (const auto& p : tw::Pop::_insts_list) out.push_back(p->t->textField()->text());  // as shown
        return out;
    }
    std::shared_ptr<rt::ManualClock> clock = std::make_shared<rt::ManualClock>(0);
};

}  // namespace chartest
