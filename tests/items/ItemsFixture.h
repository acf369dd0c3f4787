// A save slot in a temporary folder with a stage for toasts and the item
// tables built: the items and equipment tests open, write and reopen it.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../db/SaveFixture.h"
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
#include "ui/view/AlertView.h"

namespace itemstest {

class ItemsTest : public dbtest::SaveTest {
protected:
    void SetUp() override {
        tw::Tween::resetEngine();
        tw::TweenOverwrite::init(2);
        tw::App::stage = std::make_shared<rt::Stage>(640, 960);
        dbtest::SaveTest::SetUp();
        tw::CItem::classInit();
        tw::CMst::classInit();
        tw::CEquip::classInit();
        tw::CEquipForge::classInit();
        tw::Pop::resetAll();
        tw::Pop2NoBack::resetAll();
        tw::DgObjectPool::resetAll();
        tw::Log::resetAll();
        tw::Material::resetAll();
        tw::AlertView::queue.clear();
    }
    void TearDown() override {
        tw::Material::resetAll();
        tw::AlertView::queue.clear();
        tw::Pop::resetAll();
        tw::Pop2NoBack::resetAll();
        dbtest::SaveTest::TearDown();
        tw::Tween::resetEngine();
        tw::App::stage.reset();
    }
    // Opens the slot and loads the stock from it, as the start of a save does.
    std::unique_ptr<tw::GameDb> openAndLoad(int s = 1) {
        auto db = openSlot(s);
        tw::Material::init(tw::GameDb::mtrDb->selectItemsArr());
        return db;
    }
    // Flushes the pending writes, closes the slot and opens it again.
    std::unique_ptr<tw::GameDb> reopen() {
        tw::GameDb::flushUpdate();
        tw::GameDb::close();
        tw::Material::resetAll();
        return openAndLoad();
    }
    static std::vector<std::string> toasts() {
        std::vector<std::string> out;
        for (const auto& p : tw::Pop::_insts_list) out.push_back(p->t->textField()->text());
        return out;
    }
};

}  // namespace itemstest
