// The value buffs: poison, the attribute buff, the hit-point shield and cure
// when attacked.
#include "mod/base/BaseRole.h"
#include "mod/base/VFightReport.h"
#include "mod/conf/CCV.h"
#include "mod/log/Log.h"
#include "mod/skill/BAttr.h"
#include "mod/skill/BCureFromAttacked.h"
#include "mod/skill/BHPShield.h"
#include "mod/skill/BPoison.h"
#include "rt/core/Int32.h"
#include "rt/core/Number.h"

namespace tw {

// ---- poison ------------------------------------------------------------------

int32_t BPoison::phurt() const { return rt::mul32(lvl(), CCV::INT_200); }

// Damage comes from the level alone: with phurt at 200 a level, a level 3 poison takes 600 an
// update, whatever the owner's defence or maximum. The owner stands on both sides of the report
// because the buff keeps no reference to who applied it.
void BPoison::update(BaseRole* role) {
    const int32_t h = phurt();
    role->fHurtHp(h);
    VFightReport::sb(role, role, this, h, "");
}

void BPoison::remove(BaseRole*) { toPool(this); }

std::string BPoison::getLogModul(const std::string& from, const std::string&, int32_t damage) {
    return from + "受【" + name() + "】<font color=\"#dd0000\">" + rt::numberToString(damage) + "</font>伤害";
}

// ---- attribute buff ----------------------------------------------------------

void BAttr::init(int32_t btype, int32_t lvl) {
    // Objects come back here from the pool with the values of their last use. Both the map and the
    // mask are emptied, so a new buff starts with no attribute selected.
    VBuffData::init(btype, lvl);
    _save_attrs.clear();
    _dirty_type.v(CCV::INT_0);
}

void BAttr::setAttrType(int32_t type, int32_t value) {
    // One bit per attribute type, at the position of its number: type 5 is bit value 32. The mask
    // decides what apply touches; the map only holds the amounts.
    const int32_t bit = rt::shl32(1, type);
    if (value == CCV::INT_0) {
        // A zero value deselects the type. Its old amount stays in the map but is not read while
        // the bit is clear.
        if (_dirty_type.v() & bit) _dirty_type.v(_dirty_type.v() & ~bit);
        return;
    }
    _dirty_type.v(_dirty_type.v() | bit);
    // A second call for the same type replaces the amount, it does not add to it. Changing it
    // while the buff is on a role would make remove take back a different amount than add gave.
    _save_attrs[type].v(value);
}

void BAttr::apply(BaseRole* r, int32_t sign) {
    // Types outside this list are skipped even when their bit is set, so a new attribute needs an
    // entry here as well as a case below.
    static constexpr int32_t ORDER[] = {1, 2, 3, 4, 5, 8, 7, 9, 10, 11};
    for (int32_t t : ORDER) {
        if (!(_dirty_type.v() & rt::shl32(1, t))) continue;
        const double s = static_cast<double>(sign) * _save_attrs[t].v();
        switch (t) {
            case 1:
                // Types 1 and 2 move the current value together with its maximum, so the gain can
                // be used at once and does not merely raise the limit.
                r->f_hp(rt::toInt32(r->f_hp() + s));
                r->f_hp_max.v(rt::toInt32(r->f_hp_max.v() + s));
                break;
            case 2:
                r->f_mp(rt::toInt32(r->f_mp() + s));
                r->f_mp_max.v(rt::toInt32(r->f_mp_max.v() + s));
                break;
            case 3: r->f_atk.v(rt::toInt32(r->f_atk.v() + s)); break;
            case 4: r->f_def.v(rt::toInt32(r->f_def.v() + s)); break;
            case 5: r->f_dex.v(rt::toInt32(r->f_dex.v() + s)); break;
            case 7: r->f_crit_size.v(rt::toInt32(r->f_crit_size.v() + s)); break;
            case 8: r->f_crit_rate.v(rt::toInt32(r->f_crit_rate.v() + s)); break;
            case 9: r->f_crit_def.v(rt::toInt32(r->f_crit_def.v() + s)); break;
            case 10: r->f_hpr.change(rt::toInt32(s), 0); break;
            case 11: r->f_mpr.change(rt::toInt32(s), 0); break;
            default: break;
        }
    }
}

void BAttr::add(BaseRole* role) { apply(role, 1); }

void BAttr::remove(BaseRole* role) {
    // The hit points it gave go with it, without a floor: an owner that
    // already lost them stands below zero, and is not marked dead by this.
    apply(role, -1);
    // Cleared only after the reversal: apply reads this mask, and with it empty nothing would be
    // taken back.
    _dirty_type.v(CCV::INT_0);
    toPool(this);
}

// ---- hit-point shield --------------------------------------------------------

void BHPShield::setData(int32_t hp, int32_t burstTimes100) {
    _hp.v(hp);
    // The burst damage arrives multiplied by 100: 2500 is stored as 25.
    _end_hurt.v(rt::toInt32(static_cast<double>(burstTimes100) / CCV::INT_100));
    _broken = false;
}

void BHPShield::remove(BaseRole*) { toPool(this); }

int32_t BHPShield::afterFight(BaseRole* from, BaseRole* to, const std::vector<BaseRole*>&,
                              const std::vector<BaseRole*>&, int32_t hurt, int32_t) {
    // A broken shield waits for its removal; it bursts only once.
    if (_broken) return hurt;
    const int32_t v = _hp.v();
    // Shield 100 against a hit of 30 leaves 70 and lets nothing through. A hit equal to the shield
    // takes the path below: it breaks the shield and returns 0.
    if (hurt < v) {
        _hp.v(v - hurt);
        VFightReport::sb(to, to, this, hurt, "");
        return 0;
    }
    VFightReport::sb(to, to, this, v, "");
    _hp.v(0);
    left_round(0);
    _broken = true;
    const int32_t n = _end_hurt.v();
    // The burst strikes back at the attacker, not the owner, and a zero or negative burst value is
    // skipped without a report.
    if (n > 0) {
        from->fHurtHp(n);
        VFightReport::sb(to, from, nullptr, n, "护盾破裂");
    }
    // Only the excess goes on to the owner: shield 100 against a hit of 130 returns 30.
    return rt::sub32(hurt, v);
}

std::string BHPShield::getLogModul(const std::string& from, const std::string&, int32_t damage) {
    return from + "触发【" + name() + "】 减免了 " + rt::numberToString(damage) + " 伤害";
}

// ---- cure when attacked ------------------------------------------------------

void BCureFromAttacked::add(BaseRole* role) {
    // Cures once on arrival, independent of the level. _cure is not reset here; remove zeroes it
    // before the object goes back to the pool.
    role->cure(CCV::INT_10000);
    _has_actived = false;
}

int32_t BCureFromAttacked::afterFight(BaseRole*, BaseRole* to, const std::vector<BaseRole*>&,
                                      const std::vector<BaseRole*>&, int32_t hurt, int32_t) {
    // The buff reacts once. Hits of 0 or 1 pass without using up that one reaction.
    if (hurt < 2 || _has_actived) return hurt;
    const int32_t hp = to->f_hp();
    if (hp < hurt) {
        // A hit above the remaining hit points is cut to leave 10: with 500 left, a hit of 800
        // becomes 490.
        hurt = rt::sub32(hp, CCV::INT_10);
        VFightReport::sb(to, to, this, hurt, "");
    }
    // Records the hit after the cut above; remove heals a share of this number.
    if (_cure.v() < hurt) _cure.v(hurt);
    _has_actived = true;
    return hurt;
}

void BCureFromAttacked::remove(BaseRole* role) {
    // The share is 5 percent a level: a recorded 490 at level 4 gives 20 percent, so 98. If no hit
    // was recorded the heal is 0.
    const int32_t heal =
        rt::toInt32(static_cast<double>(_cure.v()) * (static_cast<double>(lvl()) * CCV::INT_5) / CCV::INT_100);
    // The log gets what cure returned, not the amount asked for.
    const int32_t healed = role->cure(heal);
    Log::addFightCure(role->nickname, role->nickname, name(), healed);
    _cure.v(CCV::INT_0);
    toPool(this);
}

std::string BCureFromAttacked::getLogModul(const std::string& from, const std::string&, int32_t) {
    return from + "触发【" + name() + "】 从濒死状态救醒了";
}

}  // namespace tw
