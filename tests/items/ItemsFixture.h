// A save slot in a temporary folder with a stage for toasts and the item
// tables built: the items and equipment tests open, write and reopen it.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../characters/CharFixture.h"
#include "../db/SaveFixture.h"
#include "mod/buffs/ExtBuffsLogic.h"
#include "mod/core/Global.h"
#include "mod/pet/PetPosSkillEffect.h"
#include "mod/player/ArmsCtl.h"
#include "mod/player/Bag.h"
#include "mod/player/BasicSuit.h"
#include "mod/role/Player.h"
#include "App.h"
#include "dragon/core/DgObjectPool.h"
#include "mod/conf/CEquip.h"
#include "mod/conf/CEquipForge.h"
#include "mod/conf/CItem.h"
#include "mod/conf/CMst.h"
#include "mod/conf/PlayerSet.h"
#include "mod/items/Material.h"
#include "mod/log/Log.h"
#include "mod/log/Pop.h"
#include "motion/Tween.h"
#include "motion/TweenOverwrite.h"
#include "rt/display/Stage.h"
#include "rt/display/TextField.h"
#include "ui/view/frame/AlertView.h"

namespace itemstest {

class ItemsTest : public dbtest::SaveTest {
protected:
    void SetUp() override {
        dbtest::SaveTest::SetUp();
        tw::Tween::resetEngine();
        tw::TweenOverwrite::init(2);
        tw::App::stage = std::make_shared<rt::Stage>(640, 960);
        tw::CItem::classInit();
        tw::CMst::classInit();
        tw::CEquip::classInit();
        tw::CEquipForge::classInit();
        tw::PlayerSet::bag_count_dirty = true;
        tw::PlayerSet::AUTO_SELL_EQP1 = tw::PlayerSet::AUTO_SELL_EQP2 = 0;
        tw::PlayerSet::SELL_EQP_2 = false;
    }
    void TearDown() override {
        dbtest::SaveTest::TearDown();
        tw::Tween::resetEngine();
        tw::App::stage.reset();
    }
    // The player record, the bonus list and the sets of an opened save.
    void makePlayer(int32_t age = 0) {
        tw::Global::pet_pos_skill_eft = std::make_shared<tw::PetPosSkillEffect>();
        tw::ExtBuffsLogic::inst = std::make_shared<tw::ExtBuffsLogic>();
        tw::Global::player = std::make_shared<tw::Player>(chartest::playerRow(300, 20, 10, age));
    }
    void makeSets() {
        tw::Global::armsCtl = std::make_shared<tw::ArmsCtl>();
        tw::Global::armsCtl->initSwitch(false);
    }
    // Opens the slot and loads the stock from it, as the start of a save does.
    std::unique_ptr<tw::GameDb> openAndLoad(int s = 1) {
        auto db = openSlot(s);
        tw::Material::init(tw::GameDb::mtrDb->selectItemsArr());
        tw::GameDb::eqpDb->checkTable();
        return db;
    }
    // Flushes the pending writes, closes the slot and opens it again.
    std::unique_ptr<tw::GameDb> reopen() {
        tw::GameDb::flushUpdate();
        tw::GameDb::close();
        auto db = openAndLoad();
        tw::Bag::init(tw::GameDb::eqpDb->selectEquipsArr(tw::CEquip::EQUIP_POS_BAG));
        return db;
    }
    static std::vector<std::string> toasts() {
        // The messages set aside from the short toasts (shown or waiting)
        // first: the last is the latest short toast.
        std::vector<std::string> out = tw::Pop::asideTexts();
        for (const auto& p : tw::Pop::_insts_list) out.push_back(p->t->textField()->text());
        return out;
    }
};

}  // namespace itemstest
