// The adventure fixture with an open slot, the stock and a player, the
// equipment bag empty, and the screen switches recorded.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "AdvFixture.h"
#include "db/GameDb.h"
#include "db/XGameDbEquip.h"
#include "db/XGameDbMaterial.h"
#include "db/XGameDbTalent.h"
#include "db/XGameDbTask.h"
#include "mod/conf/CBoss.h"
#include "mod/conf/CEquipForge.h"
#include "mod/conf/CSkill.h"
#include "mod/core/GameUi.h"
#include "mod/player/Bag.h"

namespace progtest {

inline bool hasToast(const std::vector<std::string>& list, const std::string& text) {
    for (const auto& t : list)
        if (t == text) return true;
    return false;
}

class ProgTest : public advtest::AdvTest {
protected:
    void SetUp() override {
        AdvTest::SetUp();
        tw::CEquipForge::classInit();
        tw::CBoss::classInit();
        open();
        tw::GameUi::switchView = [this](int id, const rt::Value& param) {
            views.push_back(id);
            viewParams.push_back(param);
        };
    }
    void TearDown() override {
        tw::Advanture::resetAll();
        db.reset();
        AdvTest::TearDown();
    }
    void open() {
        db = openSlot();
        tw::Material::init(tw::GameDb::mtrDb->selectItemsArr());
        tw::GameDb::eqpDb->checkTable();
        tw::GameDb::task->checkTable();
        tw::GameDb::talent->checkTable();
        tw::Bag::init(rt::Value::array());
        tw::CSkill::init();
        makePlayer();
    }
    // The slot closed and opened again: a new run of the save.
    void reopen() {
        db.reset();
        tw::GameDb::close();
        tw::Global::player.reset();
        open();
    }
    std::unique_ptr<tw::GameDb> db;
    std::vector<int> views;
    // The parameter each switch carried.
    std::vector<rt::Value> viewParams;
};

}  // namespace progtest
