// A profession and its talents survive quitting the game and entering the
// slot again: the load sequence reads them back from the save file.
#include <gtest/gtest.h>

#include <algorithm>

#include "GameRun.h"
#include "mod/advanture/map/MapIncident.h"
#include "mod/base/BaseProfession.h"
#include "mod/base/VSkillData.h"
#include "mod/conf/CItem.h"
#include "mod/conf/CProTalent.h"
#include "mod/conf/CProfession.h"
#include "mod/core/Global.h"
#include "mod/items/Material.h"
#include "mod/role/Player.h"
#include "mod/skill/CSkillCommon.h"
#include "mod/talent/ProTalentCtl.h"
#include "ui/view/frame/AlertView.h"

using namespace tw;

namespace {

class ProfessionSaveTest : public ::testing::Test {
protected:
    peers::TempDir dir;
    std::unique_ptr<shell2::GameRun> game = std::make_unique<shell2::GameRun>(dir.path());

    static std::shared_ptr<VProTalent> talent(int32_t id) {
        for (auto& t : *ProTalentCtl::inst->getRoleTalent(0))
            if (t->talent_id() == id) return t;
        return nullptr;
    }
    static void levelUp(int32_t id) {
        ProTalentCtl::inst->levelUp(talent(id));
        ASSERT_TRUE(AlertView::confirm());
    }
};

TEST_F(ProfessionSaveTest, AProfessionAndItsTalentsSurviveReopeningTheSlot) {
    game->newGame();
    ASSERT_TRUE(Global::_inited);
    AlertView::queue.clear();  // the hints of a first start, by the machine's locale
    auto& player = *Global::player;
    player.profession = CProfession::getInst(CProfession::TYPE_FIGHT, 0, true);
    auto pro = player.profession;
    for (int32_t e : {200000, 390000, 760500}) pro->acquireExp(e);
    ASSERT_EQ(pro->lvl(), 3);
    pro->acquireExp(1000);
    pro->addPoints(pro->data()[3], false);
    pro->addPoints(pro->data()[3], false);
    pro->addPoints(pro->data()[0], false);
    pro->changePause(pro->data()[3], true);
    // The advance (as its map NPC does it): the grade, the talents, a save.
    pro->glvl(1);
    pro->initProfessionChallenge();
    pro->save();
    player.save();

    // Advanced: the warrior's talents, two of them levelled (and so equipped).
    ProTalentCtl::inst->createNewTalentByArray(*CProTalent::getProInit(CProfession::TYPE_FIGHT));
    Material::addMaterial(CItem::RTALENT_FIT, 100);
    levelUp(203);
    levelUp(203);
    levelUp(201);
    const int32_t ext1 = player.skill_common->fighter_hurt_ext1.v();
    EXPECT_EQ(ext1, 10 + 5 * 2);

    game->relaunch();
    game->enterSlot(1);
    ASSERT_TRUE(Global::_inited);
    auto loaded = Global::player->profession;
    ASSERT_TRUE(loaded);
    EXPECT_NE(loaded, pro);
    EXPECT_EQ(loaded->type, CProfession::TYPE_FIGHT);
    EXPECT_EQ(loaded->name, "战士");
    EXPECT_EQ(loaded->lvl(), 3);
    EXPECT_EQ(loaded->ap(), 0);
    EXPECT_EQ(loaded->exp(), 1482975 - 1000);  // kept with the player
    std::vector<int32_t> lv;
    for (auto& s : loaded->data()) lv.push_back(s->lvl());
    EXPECT_EQ(lv, (std::vector<int32_t>{1, 0, 0, 2}));
    EXPECT_TRUE(loaded->data()[3]->pause());
    const auto& rolled = Global::player->skill_arr;
    EXPECT_NE(std::find(rolled.begin(), rolled.end(), loaded->data()[3]), rolled.end());
    EXPECT_EQ(loaded->glvl(), 1);
    ASSERT_TRUE(loaded->_job_adv);
    EXPECT_EQ(loaded->_job_adv->name(), "战士的试炼");
    EXPECT_EQ(MapIncident::inst()->state(1002), 1);

    ASSERT_NE(ProTalentCtl::inst->getRoleTalent(0), nullptr);
    EXPECT_EQ(ProTalentCtl::inst->getRoleTalent(0)->size(), 7u);
    EXPECT_EQ(talent(203)->lvl(), 2);
    EXPECT_EQ(talent(203)->equiped(), 1);
    EXPECT_EQ(talent(201)->lvl(), 1);
    EXPECT_EQ(talent(201)->equiped(), 1);
    EXPECT_EQ(talent(202)->equiped(), 0);
    // The equipped talents work again.
    EXPECT_EQ(Global::player->skill_common->fighter_hurt_ext1.v(), ext1);
    EXPECT_EQ(Material::getItemNum(CItem::RTALENT_FIT), 100 - 5 - 10 - 5);
}

}  // namespace
