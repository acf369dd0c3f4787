// A player with each profession's four skills and two pets fights a seeded
// fight against three monsters: it runs to its end and replays identically.
#include "mod/conf/CProfession.h"
#include "mod/core/Fight.h"
#include "mod/base/BaseProfession.h"
#include "mod/skill/CSkillCommon.h"
#include "skill_families_support.h"

namespace tw::test {
namespace {

class ProfessionFightTest : public BattleTest {};

// The skills as the profession makes them, every one at level 6.
std::vector<std::shared_ptr<VSkillData>> profFightSkills(int32_t type) {
    auto pro = CProfession::getInst(type, 0, false);
    std::vector<std::shared_ptr<VSkillData>> kit = pro->data();
    for (auto& s : kit) s->lvl(6);
    return kit;
}

std::shared_ptr<BaseRole> profFightMember(const std::string& name, int32_t team, int32_t i, int32_t rtype) {
    auto r = fighter({.name = name, .team = team, .hp = 15000 + 1000 * i, .atk = 1400 + 100 * i, .def = 300 + 40 * i,
                      .dex = 400 + 60 * i, .mp = 2000});
    r->rtype = rtype;
    r->atk(1200);
    r->mp(2000);
    r->lucky(200);
    r->f_crit_size.v(900);
    r->f_base_hit.v(20);
    r->f_mpr.v(60);
    r->skill_common = std::make_shared<CSkillCommon>();
    r->skill_common->ppet_atk_ext1.v(5);
    r->skill_common->fighter_hurt_ext2.v(3);
    r->skill_common->pdex_trap.v(2);
    r->skill_common->magic_light_ext1.v(20);
    return r;
}

std::pair<int32_t, std::string> profFight(int32_t type, uint64_t seed) {
    Team a, b;
    a.add(profFightMember("主角", 1, 0, 1));
    for (auto& s : profFightSkills(type)) a.roles[0]->addSkill(s);
    a.add(profFightMember("宠1", 1, 1, 2));
    a.add(profFightMember("宠2", 1, 2, 2));
    for (int32_t i = 0; i < 3; ++i) b.add(profFightMember("怪" + std::to_string(i), -1, i, 4));
    Log::resetAll();
    rt::seedRandom(seed);
    int32_t flag = 0;
    Fight::start(a.list, b.list,
                 [&flag](int32_t f, const IValue&, int32_t, int32_t, const std::vector<int32_t>&, int32_t) { flag = f; },
                 {}, 100);
    for (int steps = 0; Fight::round_flag() == 1 && steps < 100000; ++steps) Fight::update();
    std::string log = Log::fight_msg_log();
    for (auto& r : a.roles) r->shutDown();
    for (auto& r : b.roles) r->shutDown();
    return {flag, log};
}

TEST_F(ProfessionFightTest, EachProfessionFightsASeededFightToItsEnd) {
    // A text each profession's skills leave in the log (the seal master's
    // skills act outside fights only).
    const char* marks[] = {"宠物攻击加强", "伤害减免", "静电场", "弱点洞察", "", "所有宠物命中提高了"};
    for (int32_t type = 1; type <= 6; ++type) {
        SCOPED_TRACE(type);
        const auto first = profFight(type, 4242u + type);
        EXPECT_NE(first.first, 0);
        EXPECT_NE(first.second.find(marks[type - 1]), std::string::npos);
        EXPECT_EQ(Fight::round_flag(), 0);
        EXPECT_FALSE(first.second.empty());
        EXPECT_EQ(profFight(type, 4242u + type), first);
    }
}

}  // namespace
}  // namespace tw::test
