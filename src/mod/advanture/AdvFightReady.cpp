/*
 * Turns lasting attributes into the copies that one fight works with. setAdvType looks up a
 * routine and a mark from the mode and sub type, and fightReady then applies that routine to each
 * team member, while enemies get the normal one. Every routine first calls opening, then either
 * hands a player with a ride pet to calPlayer or computes the stats directly. The cure step
 * follows because it reads the maxima the routine has written. Until setAdvType has run,
 * fightReady does nothing and returns false.
 */
#include "mod/advanture/AdvFightReady.h"

#include <algorithm>

#include "mod/advanture/boss/BossAdditionAttr.h"
#include "mod/attr/AttrCenter.h"
#include "mod/base/BaseAttr.h"
#include "mod/base/BaseUserRole.h"
#include "mod/conf/PlayerSet.h"
#include "mod/pet/RiderEffect.h"
#include "mod/role/Pet.h"
#include "mod/role/Player.h"
#include "mod/skill/CSkillCommon.h"
#include "rt/core/Int32.h"

namespace tw {

namespace {

// A set's attribute, 0 for no set.
int32_t advReadyAttr(const BaseAttr* s, int32_t (BaseAttr::*get)() const) { return s ? (s->*get)() : 0; }

// Gives null for a fighter that is not a BaseUserRole. The routines then go on with a null growth
// set, which advReadyAttr counts as 0.
BaseUserRole* advReadyUser(BaseRole* r) { return dynamic_cast<BaseUserRole*>(r); }

}  // namespace

AdvFightReady::AdvFightReady() {
    // The outer key is the mode type, the inner one the sub type. "def" serves the sub types a
    // mode does not list; without it they would fall back to Normal.
    _adv_type_map[1] = {{"def", Routine::Normal},    {"f1", Routine::Normal},       {"f2", Routine::Normal},
                        {"f3", Routine::Normal},     {"f4", Routine::Boss},         {"f5", Routine::Boss},
                        {"N05", Routine::Land05},    {"E05", Routine::Land05},      {"CA05", Routine::Land05},
                        {"PX1E", Routine::PoiLandX1}, {"PX1N", Routine::PoiLandX1}, {"T03X", Routine::Land03TX}};
    for (int32_t t : {2, 3, 5, 6}) _adv_type_map[t] = {{"def", Routine::Normal}};
    _adv_type_map[4] = {{"def", Routine::Boss}};
    _adv_type_map[101] = {{"def", Routine::Normal}, {"N05", Routine::Land05}, {"f4", Routine::Boss}};
    _mst_buff[1] = {{"N05", 3001}, {"E05", 3001}, {"CA05", 3001}, {"T03X", 3002}, {"PX1E", 3003}, {"PX1N", 3003}};
    // Holds for the whole mode whatever its sub type, and is looked up before _mst_buff.
    _mst_buff_plain[3] = 3004;
}

// Type 1 with "N05" gives Land05 and mark 3001; type 1 with "f4" gives Boss and mark 0, as
// _mst_buff has no such key; type 3 gives Normal and 3004 for any sub type. An unknown type ends
// with Normal and mark 0, so None exists only before the first call.
void AdvFightReady::setAdvType(int32_t type, const std::string& subType) {
    // Cleared first, so that a mode without a mark does not keep the one of the mode before.
    _mst_type_tag = 0;
    if (auto p = _mst_buff_plain.find(type); p != _mst_buff_plain.end()) {
        _mst_type_tag = p->second;
    } else if (auto t = _mst_buff.find(type); t != _mst_buff.end() && !subType.empty()) {
        auto k = t->second.find(subType);
        if (k != t->second.end()) _mst_type_tag = k->second;
    }
    _fight_ready_cb = Routine::Normal;
    auto m = _adv_type_map.find(type);
    if (m == _adv_type_map.end()) return;
    auto k = subType.empty() ? m->second.end() : m->second.find(subType);
    if (k == m->second.end()) k = m->second.find("def");
    if (k != m->second.end()) _fight_ready_cb = k->second;
}

bool AdvFightReady::fightReady(bool autoCure, const RoleList& team, const RoleList& enemies) {
    if (_fight_ready_cb == Routine::None) return false;
    // Without auto cure the team keeps the health and mana left from earlier fights, only capped
    // to the new maxima.
    auto cure = autoCure ? &AdvFightReady::_cureReadyNormal : &AdvFightReady::_cureReadyCheck;
    // The first enemy's reductions stand for the whole enemy side. An empty list, or a first enemy
    // without skill_common, falls back to the shared nobody set; teamRed below is chosen the same
    // way.
    const CSkillCommon& enemyRed =
        !enemies.empty() && enemies[0]->skill_common ? *enemies[0]->skill_common : *CSkillCommon::nobody();
    for (BaseRole* r : team) {
        // Has to run before cure, which reads the f_hp_max and f_mp_max written here.
        run(_fight_ready_cb, r, enemyRed);
        r->f_hp_percent = PlayerSet::AUTO_HP_VALUE;
        r->f_team_id(1);
        cure(r);
        r->buff_state_count.clear();
        // The clear above leaves this mark as the only entry. A mode without a mark still gets
        // one, under key 0.
        r->buff_state_count[_mst_type_tag] = 1;
    }
    const CSkillCommon& teamRed =
        !team.empty() && team[0]->skill_common ? *team[0]->skill_common : *CSkillCommon::nobody();
    for (BaseRole* r : enemies) {
        // Enemies skip the mode's routine, so growth sets and environment change the team only.
        // They also start at full health whatever autoCure says.
        _fightReadyNormal(r, teamRed);
        _cureReadyNormal(r);
        r->f_team_id(-1);
        r->buff_state_count.clear();
        r->buff_state_count[_mst_type_tag] = 1;
        r->f_hp_percent = 0.5;
    }
    return true;
}

void AdvFightReady::run(Routine routine, BaseRole* r, const CSkillCommon& red) {
    switch (routine) {
        case Routine::Boss: _fightReadyBoss(r, red); break;
        case Routine::Land05: _fightReadyLand05(r, red); break;
        case Routine::Land03TX: _fightReadyLand03TX(r, red); break;
        case Routine::PoiLandX1: _fightReadyPoiLandX1(r, red); break;
        // Also takes None, though fightReady returns before it could pass that in.
        default: _fightReadyNormal(r, red); break;
    }
}

// Resets what the stat formulas leave alone. It must come before calPlayer, which sets f_ride_mid
// again for riders. Regeneration is rebuilt from the lasting value at each fight, so the
// environment's share does not pile up; a null env adds nothing.
void AdvFightReady::opening(BaseRole* r, int32_t baseHit, const BaseAttr* env) {
    r->f_ride_mid = 0;
    r->f_atk2.v(0);
    r->f_def2.v(0);
    r->f_crit_rate_def.v(0);
    r->f_enmity_add.v(100);
    r->f_base_hit.v(baseHit);
    r->f_hpr.v(rt::add32(r->hpr(), advReadyAttr(env, &BaseAttr::hpr)));
    r->f_mpr.v(rt::add32(r->mpr(), advReadyAttr(env, &BaseAttr::mpr)));
    r->f_eqp_skill_miss.v(r->skill_common ? r->skill_common->ex_eqp_skill_miss() : 0);
}

namespace {

// Null for anyone but a player with a ride pet, so a player on foot takes the same formulas as
// other fighters.
Player* advReadyRider(BaseRole* r) {
    auto* p = dynamic_cast<Player*>(r);
    return p && p->ride_pet ? p : nullptr;
}

}  // namespace

void AdvFightReady::_fightReadyNormal(BaseRole* r, const CSkillCommon& red) {
    opening(r, 6, nullptr);
    if (Player* p = advReadyRider(r)) {
        calPlayer(p, red, nullptr, nullptr, nullptr, nullptr);
        return;
    }
    r->f_hp_max.v(r->hp());
    r->f_mp_max.v(r->mp());
    // The opponents' reductions touch attack, defence, dex and crit rate only; health, mana, crit
    // size and crit defence pass through whole.
    r->f_atk.v(rt::sub32(r->atk(), red.reduce_atk.v()));
    r->f_def.v(rt::sub32(r->def(), red.reduce_def.v()));
    r->f_dex.v(rt::sub32(r->dex(), red.reduce_dex.v()));
    r->f_crit_rate.v(rt::sub32(r->crit_rate(), red.reduce_crit.v()));
    r->f_crit_size.v(r->crit_size());
    r->f_crit_def.v(r->crit_def());
}

// Here the environment set works in percent, except for the regeneration that opening adds flat.
// Own 200 and growth 50 with an environment of 20 give 250 * 1.2 = 300; a reduction of 30 then
// leaves 270.
void AdvFightReady::_fightReadyBoss(BaseRole* r, const CSkillCommon& red) {
    const BaseAttr* e = BossAdditionAttr::getInst().get();
    opening(r, 6, e);
    BaseUserRole* u = advReadyUser(r);
    const BaseAttr* g = u ? u->cal_attr_growth_boss() : nullptr;
    if (Player* p = advReadyRider(r)) {
        calPlayer(p, red, g, p->ride_pet->cal_attr_growth_boss(), e, nullptr);
        return;
    }
    auto pct = [&](int32_t (BaseAttr::*get)() const) {
        // Stays a double, so that the reduction is taken off before the single conversion to an
        // integer.
        return (static_cast<double>((r->*get)()) + advReadyAttr(g, get)) * (1 + advReadyAttr(e, get) / 100.0);
    };
    r->f_hp_max.v(rt::toInt32(pct(&BaseAttr::hp)));
    r->f_mp_max.v(rt::toInt32(pct(&BaseAttr::mp)));
    r->f_atk.v(rt::toInt32(pct(&BaseAttr::atk) - red.reduce_atk.v()));
    r->f_def.v(rt::toInt32(pct(&BaseAttr::def) - red.reduce_def.v()));
    r->f_dex.v(rt::toInt32(pct(&BaseAttr::dex) - red.reduce_dex.v()));
    r->f_crit_rate.v(rt::toInt32(pct(&BaseAttr::crit_rate) - red.reduce_crit.v()));
    r->f_crit_size.v(rt::toInt32(pct(&BaseAttr::crit_size)));
    r->f_crit_def.v(rt::toInt32(pct(&BaseAttr::crit_def)));
}

// Growth set + own + flat environment - reduction; mana as the caller says.
namespace {

// Example for attack: growth 50, own 200 and environment -80 sum to 170, and a reduction of 20
// leaves 150. The environment never reaches crit size or crit defence here, and reaches crit rate
// only with envCrit. f_mp_max is not written, so each caller must set it.
void advReadyFlat(BaseRole* r, const CSkillCommon& red, const BaseAttr* g, const BaseAttr* e, bool envCrit) {
    auto sum = [&](int32_t (BaseAttr::*get)() const) {
        return rt::add32(rt::add32(advReadyAttr(g, get), (r->*get)()), advReadyAttr(e, get));
    };
    r->f_hp_max.v(sum(&BaseAttr::hp));
    r->f_atk.v(rt::sub32(sum(&BaseAttr::atk), red.reduce_atk.v()));
    r->f_def.v(rt::sub32(sum(&BaseAttr::def), red.reduce_def.v()));
    r->f_dex.v(rt::sub32(sum(&BaseAttr::dex), red.reduce_dex.v()));
    int32_t crit = rt::add32(advReadyAttr(g, &BaseAttr::crit_rate), r->crit_rate());
    if (envCrit) crit = rt::add32(crit, advReadyAttr(e, &BaseAttr::crit_rate));
    r->f_crit_rate.v(rt::sub32(crit, red.reduce_crit.v()));
    r->f_crit_size.v(rt::add32(advReadyAttr(g, &BaseAttr::crit_size), r->crit_size()));
    r->f_crit_def.v(rt::add32(advReadyAttr(g, &BaseAttr::crit_def), r->crit_def()));
}

}  // namespace

void AdvFightReady::_fightReadyLand05(BaseRole* r, const CSkillCommon& red) {
    const BaseAttr* e = &AttrCenter::getInst()->land05_attr();
    opening(r, 10, e);
    BaseUserRole* u = advReadyUser(r);
    const BaseAttr* g = u ? u->cal_attr_growth_water() : nullptr;
    if (Player* p = advReadyRider(r)) {
        calPlayer(p, red, g, p->ride_pet->cal_attr_growth_water(), nullptr, e);
        return;
    }
    advReadyFlat(r, red, g, e, false);
    // The sea takes 1000 mana; a fighter with less fights with a negative
    // maximum (as on the poison maps), which only keeps it from paying for
    // skills.
    r->f_mp_max.v(rt::sub32(rt::add32(advReadyAttr(g, &BaseAttr::mp), r->mp()), 1000));
}

// Uses no growth sets, neither for the fighter nor for the ride pet. On foot the environment
// changes health, attack, defence and dex, while mana and the crit values stay as they are.
void AdvFightReady::_fightReadyLand03TX(BaseRole* r, const CSkillCommon& red) {
    const BaseAttr* e = &AttrCenter::getInst()->land03x_attr();
    opening(r, 38, e);
    if (Player* p = advReadyRider(r)) {
        calPlayer(p, red, nullptr, nullptr, nullptr, e);
        return;
    }
    r->f_hp_max.v(rt::add32(r->hp(), e->hp()));
    r->f_mp_max.v(r->mp());
    r->f_atk.v(rt::add32(rt::sub32(r->atk(), red.reduce_atk.v()), e->atk()));
    r->f_def.v(rt::add32(rt::sub32(r->def(), red.reduce_def.v()), e->def()));
    r->f_dex.v(rt::add32(rt::sub32(r->dex(), red.reduce_dex.v()), e->dex()));
    r->f_crit_rate.v(rt::sub32(r->crit_rate(), red.reduce_crit.v()));
    r->f_crit_size.v(r->crit_size());
    r->f_crit_def.v(r->crit_def());
}

void AdvFightReady::_fightReadyPoiLandX1(BaseRole* r, const CSkillCommon& red) {
    const BaseAttr* e = &AttrCenter::getInst()->land_poi_attr();
    opening(r, 38, e);
    BaseUserRole* u = advReadyUser(r);
    const BaseAttr* g = u ? u->cal_attr_growth_poi() : nullptr;
    if (Player* p = advReadyRider(r)) {
        calPlayer(p, red, g, p->ride_pet->cal_attr_growth_poi(), nullptr, e);
    } else {
        advReadyFlat(r, red, g, e, true);
        r->f_mp_max.v(rt::add32(advReadyAttr(g, &BaseAttr::mp), r->mp()));
    }
    // Taken off after both branches, so riders and fighters on foot pay alike. A sum of 1200
    // leaves 400, and 500 leaves -300.
    r->f_mp_max.v(rt::sub32(r->f_mp_max.v(), 800));
    // Must stay last, since it corrects the values both branches have written.
    _att0(r);
}

// Blends player and ride pet, then applies the environment, then the reductions. Set a grows the
// player and b the ride pet; c is an environment in percent, d a flat one, and d is ignored when c
// is given. Both ride_pet and rider_effect are dereferenced without a test, so callers pass only
// players found by advReadyRider.
void AdvFightReady::calPlayer(Player* p, const CSkillCommon& red, const BaseAttr* a, const BaseAttr* b,
                              const BaseAttr* c, const BaseAttr* d) {
    Pet* ride = p->ride_pet.get();
    ride->f_die = false;
    // The setting only decides which of the pet's two ids the fight copy carries; the stats below
    // come from the same pet either way.
    p->f_ride_mid = PlayerSet::SHOW_PET_EGG ? ride->show_mid() : ride->mid();
    const int32_t atk1 = rt::add32(p->atk(), advReadyAttr(a, &BaseAttr::atk));
    const int32_t def1 = rt::add32(p->def(), advReadyAttr(a, &BaseAttr::def));
    const int32_t dex1 = rt::add32(p->dex(), advReadyAttr(a, &BaseAttr::dex));
    const int32_t hp1 = rt::add32(p->hp(), advReadyAttr(a, &BaseAttr::hp));
    const int32_t mp1 = rt::add32(p->mp(), advReadyAttr(a, &BaseAttr::mp));
    // Crit rate loses its reduction before the environment is applied, unlike attack, defence and
    // dex. With crit 100, a reduction of 20 and a percent environment of 50, the result is 80 *
    // 1.5 = 120.
    const int32_t crit1 =
        rt::sub32(rt::add32(p->crit_rate(), advReadyAttr(a, &BaseAttr::crit_rate)), red.reduce_crit.v());
    const int32_t size1 = rt::add32(p->crit_size(), advReadyAttr(a, &BaseAttr::crit_size));
    const int32_t cdef1 = rt::add32(p->crit_def(), advReadyAttr(a, &BaseAttr::crit_def));
    const int32_t ratk = rt::add32(ride->atk(), advReadyAttr(b, &BaseAttr::atk));
    const int32_t rdef = rt::add32(ride->def(), advReadyAttr(b, &BaseAttr::def));
    const int32_t rdex = rt::add32(ride->dex(), advReadyAttr(b, &BaseAttr::dex));
    const int32_t rhp = rt::add32(ride->hp(), advReadyAttr(b, &BaseAttr::hp));
    const RiderEffect& f = *p->rider_effect;
    // The rider effect multiplies the player's share only, and half of the pet's value is added.
    // With attack 300, a factor of 1.5 and a pet attack of 81, this is 450 + 40 = 490, as the
    // shift drops the odd point.
    int32_t atk = rt::toInt32(atk1 * f.add_atk() + (ratk >> 1));
    int32_t def = rt::toInt32(def1 * f.add_def() + (rdef >> 1));
    int32_t dex = rt::toInt32(dex1 * f.add_dex() + (rdex >> 1));
    // Health takes 70 percent of the pet's value instead of half: 1000 at factor 1 with a pet of
    // 200 gives 1140.
    int32_t hp = rt::toInt32(hp1 * f.add_hp() + rhp * 0.7);
    if (c) {
        auto pct = [c](int32_t v, int32_t (BaseAttr::*get)() const) {
            return rt::toInt32(v * (1 + (c->*get)() / 100.0));
        };
        // The percentage covers the blended value, pet share included. Mana and the crit values
        // have no pet share and start from the player's sums.
        atk = pct(atk, &BaseAttr::atk);
        def = pct(def, &BaseAttr::def);
        dex = pct(dex, &BaseAttr::dex);
        hp = pct(hp, &BaseAttr::hp);
        p->f_mp_max.v(pct(mp1, &BaseAttr::mp));
        p->f_crit_rate.v(pct(crit1, &BaseAttr::crit_rate));
        p->f_crit_size.v(pct(size1, &BaseAttr::crit_size));
        p->f_crit_def.v(pct(cdef1, &BaseAttr::crit_def));
    } else if (d) {
        atk = rt::add32(atk, d->atk());
        def = rt::add32(def, d->def());
        dex = rt::add32(dex, d->dex());
        hp = rt::add32(hp, d->hp());
        p->f_mp_max.v(rt::add32(mp1, d->mp()));
        p->f_crit_rate.v(rt::add32(crit1, d->crit_rate()));
        p->f_crit_size.v(rt::add32(size1, d->crit_size()));
        p->f_crit_def.v(rt::add32(cdef1, d->crit_def()));
    } else {
        p->f_mp_max.v(mp1);
        p->f_crit_rate.v(crit1);
        p->f_crit_size.v(size1);
        p->f_crit_def.v(cdef1);
    }
    // Taken off last, so the environment's percentage does not scale the reduction.
    p->f_atk.v(rt::sub32(atk, red.reduce_atk.v()));
    p->f_def.v(rt::sub32(def, red.reduce_def.v()));
    p->f_dex.v(rt::sub32(dex, red.reduce_dex.v()));
    p->f_hp_max.v(hp);
}

// Lifts negative attack, defence and dex to 0. Health, mana and the crit values are left alone, so
// a negative mana maximum survives.
void AdvFightReady::_att0(BaseRole* r) {
    if (r->f_atk.v() < 0) r->f_atk.v(0);
    if (r->f_def.v() < 0) r->f_def.v(0);
    if (r->f_dex.v() < 0) r->f_dex.v(0);
}

// Copies the maxima as they are, so a negative f_mp_max also becomes the current mana.
void AdvFightReady::_cureReadyNormal(BaseRole* r) {
    r->f_hp(r->f_hp_max.v());
    r->f_mp(r->f_mp_max.v());
}

// Only ever lowers: 500 health under a maximum of 400 becomes 400, while 0 stays 0.
void AdvFightReady::_cureReadyCheck(BaseRole* r) {
    if (r->f_hp() > r->f_hp_max.v()) r->f_hp(r->f_hp_max.v());
    if (r->f_mp() > r->f_mp_max.v()) r->f_mp(r->f_mp_max.v());
}

}  // namespace tw
