// Shared set-up of the profession and talent tests: an open save slot (a
// real SQLCipher file in a temporary folder), a stage for toasts and alerts,
// the tables and the skill registry, a player with a stock of items.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "../shell2/CharShell.h"
#include "MaterialStock.h"
#include "db/GameDb.h"
#include "db/GameDbSysInt.h"
#include "db/XGameDbMaterial.h"
#include "db/XGameDbProfession.h"
#include "mod/attr/AttrCenter.h"
#include "mod/base/ItemObject.h"
#include "mod/base/BaseProfession.h"
#include "mod/base/VSkillData.h"
#include "mod/conf/CProTalent.h"
#include "mod/conf/CProfession.h"
#include "mod/conf/CSkill.h"
#include "mod/items/Material.h"
#include "mod/talent/ProTalentCtl.h"
#include "ui/view/frame/AlertView.h"

namespace protest {

class ProTest : public shell2::CharShellTest {
protected:
    void SetUp() override {
        CharShellTest::SetUp();
        tw::CSkill::classInit();
        tw::VSkillData::init();
        tw::CProTalent::classInit();
        open();
        tw::AlertView::queue.clear();
    }
    // Opens the slot as a load does as far as these tests need: the tables,
    // the stock and a player.
    void open() {
        db = openSlot();
        tw::GameDb::pro->checkTable();
        tw::GameDb::talent->checkTable();
        tw::Material::init(tw::GameDb::mtrDb->selectItemsArr());
        player = makePlayer();
        tw::ExtAttrs::inst = std::make_shared<tw::ExtAttrs>();
    }
    // Writes what is pending, closes the slot and opens it again.
    void reopen() {
        tw::GameDb::flushUpdate();
        tw::GameDb::close();
        db.reset();
        stockRows.clear();
        open();
    }
    void TearDown() override {
        db.reset();
        CharShellTest::TearDown();
    }
    // Sets the count held of an item as a loaded slot would.
    void stock(const tw::ItemObject* item, int32_t n) { stockRows.set(item, n); }
    // The player's profession of a type, loaded from the save.
    std::shared_ptr<tw::BaseProfession> takeProfession(int32_t type, int32_t exp = 0) {
        player->profession = tw::CProfession::getInst(type, exp, true);
        return player->profession;
    }
    // The saved row of a profession, decoded.
    struct SavedPro {
        int32_t lvl, ap, glv, exp;
        std::vector<int32_t> s, ps;
        bool sNull[4];
    };
    static SavedPro savedPro(int32_t type) {
        rt::Value row = tw::GameDb::pro->selectItemsArr(type);
        auto d = [&row](const std::string& k) { return tw::DBValueHelp::decodeInt(row[k], tw::CDbExt::DMASK_PRO); };
        SavedPro r{d("lvl"), d("ap"), d("glv"), d("exp"), {}, {}, {}};
        for (int i = 0; i < 4; ++i) {
            const std::string n = std::to_string(i);
            r.s.push_back(d("s" + n));
            r.ps.push_back(row["ps" + n].toInt32());
            r.sNull[i] = row["s" + n].isNullish();
        }
        return r;
    }
    static bool confirmAlert() { return tw::AlertView::confirm(); }
    static std::string lastToast() {
        auto t = toasts();
        return t.empty() ? "" : t.back();
    }
    static std::string lastLog() { return tw::Log::msg.empty() ? "" : tw::Log::msg.back(); }
    static tw::BaseAttr& all() { return tw::AttrCenter::getInst()->all_attr(); }

    std::unique_ptr<tw::GameDb> db;
    std::shared_ptr<tw::Player> player;
    tw::test::MaterialStock stockRows;
};

}  // namespace protest
