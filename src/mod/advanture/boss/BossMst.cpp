/*
 * Builds a boss monster from an entry, a level and a strength factor. init settles the skill list,
 * then computes the attributes either from the species' table values or from the entry's record
 * with the species as fallback, and finally adds the skills and works out the combat value. The
 * fromTeam helpers turn world-table teams into the same entries, so both sources go through one
 * init.
 */
#include "mod/advanture/boss/BossMst.h"

#include "mod/base/VSkillData.h"
#include "mod/conf/CBossSkill.h"
#include "mod/conf/CMst.h"
#include "mod/conf/CMstObj.h"
#include "rt/core/Int32.h"
#include "rt/core/Random.h"

namespace tw {

// Attributes the template is not asked for, such as mp and crit_def, stay 0 and so count as not
// given. Without a template attr stays unset, and init takes the species branch with its flat
// additions.
BossEntry BossEntry::fromTeamMember(const CBoss::Member& m) {
    BossEntry e;
    e.mid = m.mid;
    e.skillSet = m.skill;
    if (m.tpl) {
        BossEntryAttr a;
        a.atk = m.tpl->atk;
        a.def = m.tpl->def;
        a.dex = m.tpl->dex;
        a.hp = m.tpl->hp;
        a.crit_rate = m.tpl->crit_rate;
        a.crit_size = m.tpl->crit_size;
        a.nickname = m.tpl->nickname;
        e.attr = std::move(a);
    }
    return e;
}

std::vector<BossEntry> BossEntry::fromTeam(CBoss::Team team) {
    std::vector<BossEntry> out;
    for (const auto& m : team) out.push_back(fromTeamMember(m));
    return out;
}

BossMst::BossMst() { rtype = 4; }

void BossMst::init(const BossEntry& e, int32_t L, double factor) {
    // The skill list is settled first: a random set draws before anything
    // else of the boss.
    std::vector<int32_t> skills;
    if (e.skillList) {
        skills = *e.skillList;
    } else if (e.skillSet == 1) {
        const auto& sets = CBossSkill::rand_skill();
        if (!sets.empty()) {
            // Scales the draw to an index: with 4 sets, 0.6 gives 2.4 and so set 2. The clamp
            // below keeps the index inside the list.
            auto k = static_cast<size_t>(rt::toInt32(rt::random() * static_cast<double>(sets.size())));
            skills = sets[k < sets.size() ? k : sets.size() - 1];
        }
    } else if (e.skillSet != 0) {
        if (const auto* set = CBossSkill::common_skill(e.skillSet)) skills = *set;
    }
    _lvl.v(L);
    lvl(L);
    mid(e.mid);
    // An unknown species leaves the base values at 0 and the name empty instead of failing. The
    // modes filter such entries out before they get here.
    const CMstObj* cfg = CMst::getMstCfg(e.mid);
    const double chp = cfg ? cfg->hp() : 0, catk = cfg ? cfg->atk() : 0, cdef = cfg ? cfg->def() : 0,
                 cdex = cfg ? cfg->dex() : 0;
    const std::string cfgName = cfg && cfg->nickname ? *cfg->nickname : std::string();
    if (!e.attr) {
        // The factor scales the species' share but not the flat 10. At level 100 with factor 2, a
        // base hp of 50 gives 10000 and a base atk of 3 gives 10 + 600 = 610. The mp and crit
        // values depend on the level alone: mp is 7000 here.
        initAttr("hp", rt::toInt32(L * chp * factor));
        initAttr("atk", rt::toInt32(10 + L * catk * factor));
        initAttr("def", rt::toInt32(10 + L * cdef * factor));
        initAttr("dex", rt::toInt32(10 + L * cdex * factor));
        initAttr("mp", rt::toInt32(1000 + L * 60.0));
        initAttr("crit_size", rt::toInt32(L + 200.0));
        initAttr("crit_rate", rt::toInt32(100 + L * 5.0));
        initAttr("crit_def", rt::toInt32(100 + L * 5.0));
        if (cfg && cfg->ext) addAttrByObj(&*cfg->ext, L);
        nickname = cfgName;
    } else {
        const BossEntryAttr& o = *e.attr;
        auto either = [](int32_t given, double fallback) { return given != 0 ? static_cast<double>(given) : fallback; };
        // The factor multiplies hp even when the entry gives it, while a given atk, def or dex is
        // used as it stands. With factor 2, hp 5000 becomes 10000 but atk 200 stays 200. The
        // fallbacks here lack the flat 10 of the other branch.
        initAttr("hp", rt::toInt32(either(o.hp, L * chp) * factor));
        initAttr("atk", rt::toInt32(either(o.atk, L * catk * factor)));
        initAttr("def", rt::toInt32(either(o.def, L * cdef * factor)));
        initAttr("dex", rt::toInt32(either(o.dex, L * cdex * factor)));
        initAttr("mp", rt::toInt32(either(o.mp, 1000 + L * 60.0)));
        initAttr("crit_size", rt::toInt32(either(o.crit_size, L + 200.0)));
        initAttr("crit_rate", rt::toInt32(either(o.crit_rate, 100 + L * 5.0)));
        initAttr("crit_def", rt::toInt32(either(o.crit_def, 100 + L * 5.0)));
        if (o.hpr != 0) hpr(rt::toInt32(static_cast<double>(L) * o.hpr));
        for (const auto& [key, value] : o.ext) {
            // Keys that are no property of the role are skipped. The others are added on top of
            // the current value, times the level: 3 at level 100 adds 300.
            if (!hasProperty(key)) continue;
            setProperty(key, rt::Value(rt::toInt32(getProperty(key).toNumber() + static_cast<double>(value) * L)));
        }
        if (o.soul) soul(std::vector<double>(o.soul->begin(), o.soul->end()));
        nickname = o.nickname ? *o.nickname : cfgName;
    }
    // The species' elements win over the entry's.
    if (cfg && cfg->soul) soul(std::vector<double>(cfg->soul->begin(), cfg->soul->end()));
    // Reads two numbers at a time, so an odd one at the end is ignored, and a pair that yields no
    // skill is passed over.
    for (size_t k = 0; k + 1 < skills.size(); k += 2)
        if (auto s = VSkillData::getBossMstSkill(skills[k], skills[k + 1])) addSkill(s);
    win_exp = 10;
    // Comes last, once the attributes and skills are in place.
    calculateCombat();
}

}  // namespace tw
