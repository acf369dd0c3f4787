// The profession base: experience curves, gaining experience, spending and
// buying points, pausing, loading a saved row (with damaged values bounded),
// the trial skill and giving every point back when the profession is left.
#include <gtest/gtest.h>

#include <algorithm>

#include "ProFixture.h"
#include "dragon/binding/DgBindingUtils.h"
#include "rt/core/Handler.h"
#include "mod/advanture/map/MapIncident.h"
#include "mod/skill/PDexFighter.h"
#include "mod/skill/PFighter.h"
#include "mod/skill/PMagic.h"
#include "mod/skill/PPetTrainer.h"
#include "mod/skill/PPoiFighter.h"
#include "mod/skill/PSealMan.h"
#include "mod/skill/SNorAttrEftSkills.h"

using namespace tw;

namespace {

class ProfessionTest : public protest::ProTest {
protected:
    static int countIn(const SkillList& list, const VSkillData* s) {
        return static_cast<int>(std::count_if(list.begin(), list.end(), [s](const auto& x) { return x.get() == s; }));
    }
    int held(const VSkillData* s) const {
        return countIn(player->skills_nor, s) + countIn(player->skill_arr, s) + countIn(player->skill_lazy, s);
    }
    static void saveRow(int32_t type, int32_t lvl, int32_t ap, int32_t glvl, int32_t exp,
                        std::vector<std::pair<int32_t, bool>> skills) {
        ProfessionSaveRow r;
        r.type = type;
        r.lvl = lvl;
        r.ap = ap;
        r.glvl = glvl;
        r.exp = exp;
        r.skills = std::move(skills);
        GameDb::pro->updateObj(r);
    }
};

TEST_F(ProfessionTest, TheSixProfessionsAndTheirSkills) {
    struct Row {
        int32_t type;
        const char* name;
        std::vector<std::string> skills;
    };
    const Row rows[] = {
        {1, "驯兽师", {"宠物攻击加强", "经验加成", "宠物护盾", "宠物祈福"}},
        {2, "战士", {"HP天赋", "战士反伤(群)", "伤害减免", "双刃剑"}},
        {3, "魔法师", {"闪电跳跃", "静电场", "雷击", "气力充沛"}},
        {4, "原始猎人", {"双重攻击", "弱点洞察", CSkill::getName(63), CSkill::getName(64)}},
        {5, "苦修者", {"苦修之心", "苦修之心2"}},
        {6, "乌鲁鲁战士", {"大地恩赐", "地裂斩", "泰坦装甲", "聚力一击"}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.type);
        auto p = takeProfession(r.type);
        EXPECT_EQ(p->type, r.type);
        EXPECT_EQ(p->name, r.name);
        ASSERT_EQ(p->data().size(), r.skills.size());
        for (size_t i = 0; i < r.skills.size(); ++i) {
            EXPECT_EQ(p->data()[i]->name(), r.skills[i]);
            EXPECT_EQ(p->data()[i]->profession_type, r.type);
            EXPECT_EQ(p->data()[i]->lvl(), 0);
        }
        // A new profession: level 0, no points, the first level's cost ahead.
        EXPECT_EQ(p->lvl(), 0);
        EXPECT_EQ(p->ap(), 0);
        EXPECT_EQ(p->glvl(), 0);
        EXPECT_EQ(p->exp(), r.type == 5 ? 36 : 200000);
        // Slots a profession does not have are saved as null, unpaused.
        for (auto& s : p->data()) s->lvl(1);
        p->save();
        auto saved = savedPro(r.type);
        for (size_t i = 0; i < 4; ++i) {
            EXPECT_EQ(saved.sNull[i], i >= r.skills.size()) << i;
            EXPECT_EQ(saved.ps[i], 0) << i;
        }
    }
    EXPECT_FALSE(std::dynamic_pointer_cast<IPauseSkill>(takeProfession(5)->data()[0])->enablePause());
    EXPECT_TRUE(std::dynamic_pointer_cast<IPauseSkill>(takeProfession(2)->data()[0])->enablePause());
}

TEST_F(ProfessionTest, ExperiencePerLevel) {
    // int(200000 * Math.pow(1.95, L)) and int(36 * Math.pow(1.6, L)) as
    // ECMAScript computes them (node); the rules name 200000, 390000, 36, 57
    // and 1546.
    const int32_t base[] = {200000,   390000,   760500,    1482975,   2891801,   5639012,   10996074,
                            21442344, 41812572, 81534516,  158992306, 310034997, 604568244, 1178908077};
    const int32_t seal[] = {36,     57,     92,     147,    235,     377,     603,     966,     1546,
                            2473,   3958,   6333,   10133,  16212,   25940,   41505,   66408,   106253,
                            170005, 272008, 435213, 696341, 1114146, 1782633, 2852213, 4563542, 7301667};
    auto fighter = CProfession::getInst(2, 0, false);
    for (int32_t l = 0; l < 14; ++l) {
        fighter->_lvl.v(l);
        EXPECT_EQ(fighter->lvl_exp(), base[l]) << l;
    }
    auto sealMan = CProfession::getInst(5, 0, false);
    for (int32_t l = 0; l <= 26; ++l) {
        sealMan->_lvl.v(l);
        EXPECT_EQ(sealMan->lvl_exp(), seal[l]) << l;
    }
}

TEST_F(ProfessionTest, GainingExperienceRaisesOneLevelAtMost) {
    auto p = takeProfession(2);
    EXPECT_EQ(p->exp_str(), "200000");
    p->acquireExp(200000);
    EXPECT_EQ(p->lvl(), 1);
    EXPECT_EQ(p->ap(), 1);
    EXPECT_EQ(p->exp(), 390000);
    EXPECT_EQ(lastLog(), "职业成长经验：200000");
    auto saved = savedPro(2);  // a level-up saves the row
    EXPECT_EQ(saved.lvl, 1);
    EXPECT_EQ(saved.ap, 1);
    EXPECT_EQ(saved.exp, 390000);
    // Twice what the level needs: still one level, the rest lost.
    p->acquireExp(2 * 390000);
    EXPECT_EQ(p->lvl(), 2);
    EXPECT_EQ(p->exp(), 760500);
    // 0 changes nothing but is logged; a plain gain is not saved.
    p->acquireExp(0);
    EXPECT_EQ(p->exp(), 760500);
    EXPECT_EQ(lastLog(), "职业成长经验：0");
    p->acquireExp(500);
    EXPECT_EQ(p->exp(), 760000);
    EXPECT_EQ(savedPro(2).exp, 760500);
    // From level 12 experience no longer counts: nothing changes or is logged.
    p->_lvl.v(12);
    const size_t logs = Log::msg.size();
    p->acquireExp(100000000);
    EXPECT_EQ(p->lvl(), 12);
    EXPECT_EQ(p->exp(), 760000);
    EXPECT_EQ(Log::msg.size(), logs);
    EXPECT_EQ(p->exp_str(), "-");
    EXPECT_TRUE(p->need_item());
}

TEST_F(ProfessionTest, TheSealMasterCountsAThousandthWhileNoPointIsLeft) {
    struct Row {
        int32_t lvl, ap, exp, gain;
        int32_t lvlAfter, apAfter, expAfter;
        const char* log;  // null: nothing logged
    };
    const Row rows[] = {
        {1, 1, 57, 57000, 1, 1, 57, "苦修者有剩余技能点没加, 无法获得经验"},
        {1, 0, 57, 999, 1, 0, 57, "职业成长经验：0"},
        {1, 0, 57, 57000, 2, 1, 92, "职业成长经验：57"},
        {25, 0, 10, 10000, 26, 1, 7301667, "职业成长经验：10"},
        {26, 0, 100, 57000000, 26, 0, 100, nullptr},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.lvl * 1000 + r.gain);
        auto p = CProfession::getInst(5, 0, false);
        p->_lvl.v(r.lvl);
        p->_ap.v(r.ap);
        p->_exp.v(r.exp);
        Log::msg.clear();
        p->acquireExp(r.gain);
        EXPECT_EQ(p->lvl(), r.lvlAfter);
        EXPECT_EQ(p->ap(), r.apAfter);
        EXPECT_EQ(p->exp(), r.expAfter);
        if (r.log)
            EXPECT_EQ(lastLog(), r.log);
        else
            EXPECT_TRUE(Log::msg.empty());
        // Never "-", never items.
        EXPECT_EQ(p->exp_str(), std::to_string(r.expAfter));
        EXPECT_FALSE(p->need_item());
    }
}

TEST_F(ProfessionTest, MayASkillRise) {
    struct Row {
        int32_t type, lvl, ap, skillLvl;
        bool ok;
        const char* toast;
    };
    const Row rows[] = {
        {2, 5, 1, 13, false, "达到技能等级上限"},
        {2, 5, 1, 12, true, nullptr},
        {2, 26, 0, 3, false, "已达到当前职业技能上限"},
        {2, 5, 0, 3, false, "点数不足"},
        {5, 26, 0, 3, false, "已达到当前职业技能上限"},
        {5, 20, 0, 3, false, "点数不足"},  // the seal master never buys
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.type * 100 + r.lvl);
        auto p = CProfession::getInst(r.type, 0, false);
        p->_lvl.v(r.lvl);
        p->_ap.v(r.ap);
        p->data()[0]->lvl(r.skillLvl);
        const size_t before = toasts().size();
        EXPECT_EQ(p->checkUpSkill(p->data()[0]), r.ok);
        if (r.toast)
            EXPECT_EQ(lastToast(), r.toast);
        else
            EXPECT_EQ(toasts().size(), before);
        EXPECT_TRUE(AlertView::queue.empty());
    }
    // The trial skill never rises, points or not.
    auto p = takeProfession(2);
    p->_ap.v(3);
    p->_glvl.v(1);
    p->initProfessionChallenge();
    ASSERT_TRUE(p->_job_adv);
    EXPECT_FALSE(p->checkUpSkill(p->_job_adv));
    EXPECT_EQ(lastToast(), "达到技能等级上限");
}

TEST_F(ProfessionTest, PointsBoughtWithItemsFromLevelTwelve) {
    const int32_t cost[] = {10, 13, 34, 91, 202, 385, 658, 1039, 1546, 2197, 3010, 4003, 5194, 6601};
    for (int32_t l = 12; l <= 25; ++l) EXPECT_EQ(CProfession::getUpdateSkillCost(l), cost[l - 12]) << l;

    const ItemObject* item = CItem::ITEM_PROFESSION_UPGRADE;
    auto p = takeProfession(2);
    p->_lvl.v(12);
    auto skill = p->data()[3];
    skill->lvl(2);
    // Too few items: the shortage is told, no offer.
    stock(item, 9);
    EXPECT_FALSE(p->checkUpSkill(skill));
    EXPECT_EQ(lastToast(), "需要职业进阶符 x10");
    EXPECT_TRUE(AlertView::queue.empty());
    // Enough: the offer, and nothing changes until it is confirmed.
    stock(item, 10);
    EXPECT_FALSE(p->checkUpSkill(skill));
    ASSERT_EQ(AlertView::queue.size(), 1u);
    EXPECT_EQ(AlertView::queue.front().text, "升级消耗职业进阶符 x10\n(100级地图有概率获得)");
    EXPECT_EQ(p->lvl(), 12);
    EXPECT_EQ(Material::getItemNum(item), 10);
    EXPECT_TRUE(confirmAlert());
    EXPECT_EQ(p->lvl(), 13);
    EXPECT_EQ(p->ap(), 0);
    EXPECT_EQ(skill->lvl(), 3);
    EXPECT_EQ(Material::getItemNum(item), 0);
    auto saved = savedPro(2);
    EXPECT_EQ(saved.lvl, 13);
    EXPECT_EQ(saved.s[3], 3);
}

// Mend: the confirm checks the state again before taking anything; an
// offer made for another state is refused with a toast.
TEST_F(ProfessionTest, AStaleOfferIsRefusedAndTakesNothing) {
    const ItemObject* item = CItem::ITEM_PROFESSION_UPGRADE;
    auto p = takeProfession(2);
    p->_lvl.v(12);
    auto skill = p->data()[1];
    stock(item, 30);
    // Two offers at level 12 (10 items each): the second, confirmed at
    // level 13, would charge 13 for a text that said 10.
    p->checkUpSkill(skill);
    p->checkUpSkill(skill);
    ASSERT_EQ(AlertView::queue.size(), 2u);
    confirmAlert();
    EXPECT_EQ(p->lvl(), 13);
    confirmAlert();
    EXPECT_EQ(lastToast(), BaseProfession::TEXT_STALE_OFFER);
    EXPECT_EQ(p->lvl(), 13);
    EXPECT_EQ(skill->lvl(), 1);
    EXPECT_EQ(Material::getItemNum(item), 20);

    // The items gone by the time of the confirm: nothing changes.
    p->checkUpSkill(skill);
    stock(item, 0);
    confirmAlert();
    EXPECT_EQ(lastToast(), "需要职业进阶符 x13");
    EXPECT_EQ(p->lvl(), 13);
    EXPECT_EQ(skill->lvl(), 1);

    // The profession left while the offer was open.
    stock(item, 30);
    p->checkUpSkill(skill);
    p->shutdown(player.get());
    confirmAlert();
    EXPECT_EQ(lastToast(), BaseProfession::TEXT_STALE_OFFER);
    EXPECT_EQ(p->lvl(), 13);
    EXPECT_EQ(Material::getItemNum(item), 30);
}

TEST_F(ProfessionTest, APointHandsTheSkillToThePlayerOnce) {
    auto p = takeProfession(2);
    p->_lvl.v(5);
    p->_ap.v(3);
    auto strike = p->data()[3];  // rolled in turn
    auto hp = p->data()[0];      // works outside fights
    p->addPoints(strike, false);
    p->addPoints(strike, false);
    p->addPoints(hp, false);
    EXPECT_EQ(strike->lvl(), 2);
    EXPECT_EQ(p->ap(), 0);
    EXPECT_EQ(countIn(player->skill_arr, strike.get()), 1);
    EXPECT_EQ(countIn(player->skills_nor, hp.get()), 1);
    auto saved = savedPro(2);
    EXPECT_EQ(saved.ap, 0);
    EXPECT_EQ(saved.s, (std::vector<int32_t>{1, 0, 0, 2}));
    // Refused: nothing changes.
    p->addPoints(strike, false);
    EXPECT_EQ(lastToast(), "点数不足");
    EXPECT_EQ(strike->lvl(), 2);
    EXPECT_EQ(p->ap(), 0);
}

TEST_F(ProfessionTest, PausingTheTrialWritesTheSystemValueOnly) {
    auto p = takeProfession(2);
    p->_glvl.v(1);
    p->initProfessionChallenge();
    ASSERT_TRUE(p->_job_adv);
    EXPECT_EQ(MapIncident::inst()->state(1002), 1);
    p->_ap.v(7);  // in memory only
    p->changePause(p->_job_adv, true);
    EXPECT_EQ(GameDb::ext_int->getValue(CDbExt::ADV_JOB_EXT), 1);
    EXPECT_EQ(MapIncident::inst()->state(1002), 0);
    EXPECT_EQ(savedPro(2).ap, 0);  // the row was not written
    p->changePause(p->_job_adv, false);
    EXPECT_EQ(GameDb::ext_int->getValue(CDbExt::ADV_JOB_EXT), 0);
    EXPECT_EQ(MapIncident::inst()->state(1002), 1);

    // Any other skill: the row is saved with its pause flag, and a paused
    // rolled skill leaves the roll.
    auto strike = p->data()[3];
    p->addPoints(strike, true);
    const int32_t rate = player->skill_arr_max_rate();
    p->changePause(strike, true);
    EXPECT_EQ(savedPro(2).ps, (std::vector<int32_t>{0, 0, 0, 1}));
    EXPECT_EQ(player->skill_arr_max_rate(), rate - strike->triger_rate);
    p->changePause(strike, false);
    EXPECT_EQ(savedPro(2).ps, (std::vector<int32_t>{0, 0, 0, 0}));
}

TEST_F(ProfessionTest, LoadingAFullRow) {
    // Levels summing to 30: loaded up to the skill that makes the sum pass
    // 26; that one and the rest stay at 0.
    saveRow(2, 20, 0, 0, 0, {{10, false}, {10, true}, {8, false}, {2, false}});
    auto p = takeProfession(2);
    std::vector<int32_t> lv;
    for (auto& s : p->data()) lv.push_back(s->lvl());
    EXPECT_EQ(lv, (std::vector<int32_t>{10, 10, 0, 0}));
    EXPECT_TRUE(p->data()[1]->pause());
    EXPECT_EQ(held(p->data()[0].get()), 1);
    EXPECT_EQ(held(p->data()[1].get()), 1);
    EXPECT_EQ(held(p->data()[2].get()), 0);
    EXPECT_EQ(p->lvl(), 20);
    EXPECT_EQ(p->exp_str(), "-");
}

// Mend: values read from the save are bounded to their ranges (a level or
// point count past the top becomes the top, not 0).
TEST_F(ProfessionTest, SavedValuesAreClampedToTheirRanges) {
    struct Row {
        int32_t lvl, ap, glvl, exp, s0, expArg;
        int32_t lvlAfter, apAfter, glvlAfter, expAfter, s0After;
    };
    const Row rows[] = {
        {27, 27, 0, 0, 0, 0, 26, 26, 0, 0, 0},
        {30, 40, 5, 0, 20, 0, 26, 26, 1, 0, 13},
        {-3, -1, -2, 0, -5, 0, 0, 0, 0, 200000, 0},
        {3, 1, 0, 0, 0, 0, 3, 1, 0, 1482975, 0},    // no experience saved: the level's full cost
        {3, 1, 0, 5, 0, 0, 3, 1, 0, 5, 0},          // the row's own
        {3, 1, 0, 5, 0, 7, 3, 1, 0, 7, 0},          // the player's, when kept
        {1, 0, 0, 99999999, 0, 0, 1, 0, 0, 390000, 0},  // never more than the level costs
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.lvl * 1000 + r.exp);
        saveRow(2, r.lvl, r.ap, r.glvl, r.exp, {{r.s0, false}, {0, false}, {0, false}, {0, false}});
        auto p = takeProfession(2, r.expArg);
        EXPECT_EQ(p->lvl(), r.lvlAfter);
        EXPECT_EQ(p->ap(), r.apAfter);
        EXPECT_EQ(p->glvl(), r.glvlAfter);
        if (r.lvlAfter < 12) {
            EXPECT_EQ(p->exp(), r.expAfter);
        }
        EXPECT_EQ(p->data()[0]->lvl(), r.s0After);
        p->shutdown(player.get());
    }
    // Levels from elsewhere: above 13 reads as 1, missing as 0.
    auto p = CProfession::getInst(2, 0, false);
    p->getSkillByObj({5, 14, 0});
    EXPECT_EQ(p->data()[0]->lvl(), 5);
    EXPECT_EQ(p->data()[1]->lvl(), 1);
    EXPECT_EQ(p->data()[2]->lvl(), 0);
    EXPECT_EQ(p->data()[3]->lvl(), 0);
}

// Mend: leaving a profession gives back every point, and they are all there
// when the profession is taken again.
TEST_F(ProfessionTest, LeavingAProfessionRefundsEveryPoint) {
    auto p = takeProfession(2);
    p->_lvl.v(10);
    p->_ap.v(10);
    p->_glvl.v(1);
    p->initProfessionChallenge();
    const int32_t spend[] = {3, 3, 2, 1};
    for (size_t i = 0; i < 4; ++i)
        for (int32_t k = 0; k < spend[i]; ++k) p->addPoints(p->data()[i], false);
    EXPECT_EQ(p->ap(), 1);
    auto skills = p->data();
    p->shutdown(player.get());
    EXPECT_EQ(p->ap(), 10);
    EXPECT_TRUE(p->data().empty());
    EXPECT_EQ(p->glvl(), 0);
    EXPECT_EQ(MapIncident::inst()->state(1002), 0);
    for (auto& s : skills) {
        EXPECT_EQ(s->lvl(), 0);
        EXPECT_EQ(held(s.get()), 0);
    }
    auto saved = savedPro(2);
    EXPECT_EQ(saved.lvl, 10);
    EXPECT_EQ(saved.ap, 10);
    EXPECT_EQ(saved.glv, 1);  // the trial stays open
    EXPECT_EQ(saved.s, (std::vector<int32_t>{0, 0, 0, 0}));

    auto again = takeProfession(2);
    EXPECT_EQ(again->lvl(), 10);
    EXPECT_EQ(again->ap(), 10);
    EXPECT_EQ(again->glvl(), 1);
    ASSERT_TRUE(again->_job_adv);
    EXPECT_EQ(MapIncident::inst()->state(1002), 1);

    // The seal master's effects go with its points.
    const int32_t def0 = all().def(), dex0 = all().dex();
    auto seal = takeProfession(5);
    seal->_lvl.v(26);
    seal->_ap.v(26);
    for (int32_t k = 0; k < 13; ++k) {
        seal->addPoints(seal->data()[0], false);
        seal->addPoints(seal->data()[1], false);
    }
    EXPECT_EQ(all().def() - def0, -1800 * 13);
    EXPECT_EQ(all().dex() - dex0, -500 * 13);
    EXPECT_FALSE(seal->checkUpSkill(seal->data()[0]));
    EXPECT_EQ(lastToast(), "达到技能等级上限");
    seal->shutdown(player.get());
    EXPECT_EQ(all().def(), def0);
    EXPECT_EQ(all().dex(), dex0);
    EXPECT_EQ(takeProfession(5)->ap(), 26);
}

TEST_F(ProfessionTest, TheTrialOfEachProfession) {
    struct Row {
        int32_t type;
        const char* name;
        int32_t incident;
    };
    const Row rows[] = {{1, "驯兽师的试炼", 1001}, {2, "战士的试炼", 1002}, {3, "法师的试炼", 1003},
                        {4, "猎人的试炼", 1004},   {5, "苦修者的试炼", 1005}, {6, nullptr, 0}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.type);
        saveRow(r.type, 3, 3, 1, 0, {});
        auto p = takeProfession(r.type);
        EXPECT_EQ(p->glvl(), 1);
        if (!r.name) {
            EXPECT_FALSE(p->_job_adv);
            EXPECT_EQ(p->show_data(), p->data());
            continue;
        }
        ASSERT_TRUE(p->_job_adv);
        auto shown = p->show_data();
        ASSERT_EQ(shown.size(), p->data().size() + 1);
        EXPECT_EQ(shown[0], p->_job_adv);
        EXPECT_EQ(shown[0]->name(), r.name);
        EXPECT_EQ(shown[0]->lvl_max, 1);
        EXPECT_EQ(held(shown[0].get()), 0);  // never in the player's lists
        EXPECT_EQ(MapIncident::inst()->state(r.incident), 1);
        p->removeProfessionChallenge();
        EXPECT_EQ(MapIncident::inst()->state(r.incident), 0);
        // A second call does not make a second trial.
        auto trial = p->_job_adv;
        p->initProfessionChallenge();
        EXPECT_EQ(p->_job_adv, trial);
    }
    // Paused in the system table: loaded paused, the incident stays off.
    GameDb::ext_int->updateObj(CDbExt::ADV_JOB_EXT, 1);
    saveRow(2, 3, 3, 1, 0, {});
    reopen();
    auto p = takeProfession(2);
    ASSERT_TRUE(p->_job_adv);
    EXPECT_TRUE(p->_job_adv->pause());
    EXPECT_EQ(MapIncident::inst()->state(1002), 0);
}

TEST_F(ProfessionTest, ScreenValuesAreAnnouncedByName) {
    auto p = takeProfession(2);
    std::vector<std::string> seen;
    for (const char* name : {"exp", "ap", "lvl"}) {
        DgBindingUtils::bindSetter(rt::Handler::fn([&seen, name](const rt::Value&) { seen.push_back(name); }), p.get(),
                                   name);
    }
    seen.clear();
    p->acquireExp(200000);
    EXPECT_EQ(seen, (std::vector<std::string>{"exp", "ap"}));
    EXPECT_EQ(p->getProperty("exp_str").toString(), "390000");
    EXPECT_EQ(p->getProperty("lvl").toInt32(), 1);
}

}  // namespace
