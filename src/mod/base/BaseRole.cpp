/*
 * Carries a fighter through battle: its skills, its buffs, its guards and the fight copies of its
 * attributes. addSkill sorts skills by trigger type into lists, from which getSkill rolls the
 * action of a turn and trigerLazySkill fires the reactions. A buff is recorded in three places,
 * the buffs list, the newest-per-kind map buffs_dic and the counts in buff_state_count, and the
 * add, expiry and skill removal paths have to keep these in step. readyFight must run before the
 * first turn, and preFight then opens each own turn by expiring buffs before it regenerates. Hooks
 * of buffs and skills may change the lists being walked, so the loops work on copies, by index or
 * with a second lookup. Changes that a screen may show go out through notify.
 */
#include "mod/base/BaseRole.h"

#include <algorithm>

#include "dragon/binding/DgBindingUtils.h"
#include "iterface/IBuffNor.h"
#include "mod/base/VFightReport.h"
#include "mod/base/VSkillData.h"
#include "mod/conf/CCV.h"
#include "mod/conf/CSkill.h"
#include "mod/skill/CSkillCommon.h"
#include "mod/soul/SoulPlug.h"
#include "rt/core/Int32.h"
#include "rt/core/Number.h"
#include "rt/core/Random.h"

namespace tw {

namespace {

// Matches by address, so a plain pointer finds its shared_ptr entry. The iterator is stale as soon
// as the list changes, so callers search again after running a hook.
template <class L, class P>
auto findIn(L& list, const P* p) {
    return std::find_if(list.begin(), list.end(), [p](const auto& e) { return e.get() == p; });
}

// The fight copies of the attribute codes 3 to 11 (luck, 6, has none).
FValueHelp* copyOfType(BaseRole& r, int32_t type) {
    switch (type) {
        case 3: return &r.f_atk;
        case 4: return &r.f_def;
        case 5: return &r.f_dex;
        case 7: return &r.f_crit_size;
        case 8: return &r.f_crit_rate;
        case 9: return &r.f_crit_def;
        case 10: return &r.f_hpr;
        case 11: return &r.f_mpr;
        default: return nullptr;
    }
}

}  // namespace

BaseRole::BaseRole() { BaseRole::initRole(); }

// Does not run shutDown: the remove and shutdown hooks of buffs and skills run only if shutDown is
// called before destruction.
BaseRole::~BaseRole() = default;

void BaseRole::notify(const char* name) {
    if (DgBindingUtils::isWatched(this)) DgBindingUtils::propertyChanged(this, name);
}

// ---- accessors -------------------------------------------------------------

int32_t BaseRole::max_lvl() const { return CCV::INT_140; }

void BaseRole::lvl(int32_t n) {
    if (n == _lvl.v() || n <= 0 || n > max_lvl()) return;
    _lvl.v(n);
    notify("lvl");
    notify("lvl_text");
}

std::string BaseRole::lvl_text() const { return "Lv. " + rt::numberToString(lvl()); }

void BaseRole::exp(int32_t v) {
    _exp.v(v);
    notify("exp");
}

void BaseRole::f_mp(int32_t v) {
    if (v == _f_mp.v()) return;
    _f_mp.v(v);
    notify("f_mp");
}

void BaseRole::f_hp(int32_t v) {
    if (v == _f_hp.v()) return;
    _f_hp.v(v);
    notify("f_hp");
}

// Passing true does not clear f_die, so putting a dead fighter back on the ground does not revive
// it; readyFight resets f_die separately.
void BaseRole::f_ground(bool v) {
    if (!v) f_die = true;
    _f_ground = v;
    notify("f_ground");
}

// soul0 packs four values of 5 bits each, so each ranges from 0 to 31. For example 134209 = 1 +
// 2*32 + 3*1024 + 4*32768 unpacks to 1, 2, 3 and 4.
int32_t BaseRole::soul_1() const { return (soul0() >> 0) & 31; }
int32_t BaseRole::soul_2() const { return (soul0() >> 5) & 31; }
int32_t BaseRole::soul_3() const { return (soul0() >> 10) & 31; }
int32_t BaseRole::soul_4() const { return (soul0() >> 15) & 31; }

std::vector<int32_t> BaseRole::soul() const { return {soul_1(), soul_2(), soul_3(), soul_4()}; }

void BaseRole::soul(const std::vector<double>& values) {
    if (soul_plug) return;
    // Set before initSoul runs, so a nested assignment would return at the test above. shutDown
    // clears the pointer, after which an assignment counts again.
    soul_plug = SoulPlug::inst();
    soul_plug->initSoul(this, &values);
}

// ---- life ------------------------------------------------------------------

void BaseRole::initRole() {
    if (!skill_common) skill_common = CSkillCommon::getInst();
}

// Hooks run first, while the lists and the soul data are still there; only then is everything
// dropped. The fighter has no skill_common afterwards until initRole runs again.
void BaseRole::shutDown() {
    {
        // Walks a copy because remove gets this fighter and may take entries out of buffs; the
        // copy also keeps each buff alive during its hook.
        auto list = buffs;
        for (auto& b : list) b->remove(this);
    }
    for (auto* l : {&skills_nor, &skill_arr, &skill_lazy}) {
        auto list = *l;
        for (auto& s : list) s->shutdown(this);
    }
    buffs_dic.clear();
    buffs.clear();
    soul_plug = nullptr;
    _cure_skill = nullptr;
    skills_nor.clear();
    skill_arr.clear();
    skill_lazy.clear();
    f_puppets.clear();
    if (skill_common) {
        skill_common->shutdown();
        skill_common = nullptr;
    }
    soul0(0);
}

// ---- guards ----------------------------------------------------------------

BaseRole* BaseRole::getRole() {
    if (f_puppets.empty()) return this;
    BaseRole* guard = f_puppets.back();
    f_puppets.pop_back();
    VFightReport::usePuppet(this, guard);
    return guard;
}

void BaseRole::addPuppet(BaseRole* guard) {
    if (!guard) return;
    // A guard already waiting is not queued twice, so adding it again does not let it absorb a
    // second hit.
    if (std::find(f_puppets.begin(), f_puppets.end(), guard) == f_puppets.end()) f_puppets.push_back(guard);
}

void BaseRole::removePuppet(BaseRole* guard) {
    if (!guard) return;
    auto it = std::find(f_puppets.begin(), f_puppets.end(), guard);
    if (it != f_puppets.end()) f_puppets.erase(it);
}

// ---- fight -----------------------------------------------------------------

void BaseRole::readyFight() {
    f_soul.v(soul0());
    f_die = false;
    f_ground(true);
    // Buffs are dropped here without their remove hook, and buff_state_count is left as it is: the
    // counts must be replaced by the fight preparation.
    buffs.clear();
    buffs_dic.clear();
    f_puppets.clear();
    f_disabled = CCV::INT_0;
    f_round_disabled = CCV::INT_0;
    f_state = CCV::INT_0;
    f_chaos = CCV::INT_0;
    f_sleep = CCV::INT_0;
    f_silence = CCV::INT_0;
    f_enmity = CCV::INT_0;
    f_anti_sleep.v(0);
    notify("f_ready");
}

void BaseRole::preFight() {
    size_t n = buffs.size();
    // n is the size at the start, less each expired buff, so the pass does not run on into buffs
    // that a hook appends. The second test covers a hook that shortens the list.
    for (size_t j = 0; j < n && j < buffs.size(); ++j) {
        // The copy keeps the buff alive after it is erased from the list, since its kind is still
        // needed for the map lookup.
        std::shared_ptr<IBuffData> b = buffs[j];
        // The test comes before the countdown: a buff with 2 rounds left is updated on two turns
        // (2 to 1, 1 to 0) and leaves at the start of the third.
        if (b->left_round() < 1) {
            changeBuffState(b->btype(), -1);
            b->remove(this);
            auto it = findIn(buffs, b.get());
            if (it != buffs.end()) buffs.erase(it);
            // An expired buff leaves the kind map too: a pooled buff object
            // may already serve another fighter.
            auto d = buffs_dic.find(b->btype());
            if (d != buffs_dic.end() && d->second == b) buffs_dic.erase(d);
            // The next buff has moved into this slot, so the index steps back. At j = 0 the
            // unsigned value wraps round, and the ++j of the loop brings it back to 0.
            --j;
            --n;
        } else {
            if (auto* nor = b->asNor()) nor->update(this);
            b->left_round(b->left_round() - 1);
        }
    }
    // Regeneration follows the countdown, so a healing ban that has just expired no longer blocks
    // it, while poison still running halves it.
    if (f_hpr.v() > 0) cure(f_hpr.v());
    if (f_mpr.v() > 0) cureMP(f_mpr.v());
    _flushBuff();
}

int32_t BaseRole::walkBuffAft(int32_t hookType, BaseRole* attacker, BaseRole* target, const RoleList& own,
                              const RoleList& enemies, int32_t value, int32_t flags) {
    if (f_silence != 0) return value;
    // Each matching hook receives the value returned by the one before, so list order matters. The
    // size is read again on every step because a hook may add or remove buffs.
    for (size_t i = 0; i < buffs.size(); ++i) {
        std::shared_ptr<IBuffData> b = buffs[i];
        if (b->btriger_type() == hookType) value = b->afterFight(attacker, target, own, enemies, value, flags);
    }
    return value;
}

void BaseRole::removeBuff(IBuffData* buff) {
    auto it = findIn(buffs, buff);
    if (it != buffs.end()) buffs.erase(it);
    _flushBuff();
}

void BaseRole::prebeFighted() {
    if (checkBuffType(CSkill::TYPE_SLEEP) > 0) {
        // Only the remaining rounds go to 0. The buff and its count stay until the next preFight,
        // so checkBuffType still reports sleep for further hits before then.
        for (auto& b : buffs)
            if (b->btype() == CSkill::TYPE_SLEEP) b->left_round(0);
    }
}

void BaseRole::trigerLazySkill(BaseRole* source, SkillList& skills, const RoleList* a, const RoleList* b,
                               const RoleList* c, int32_t type) {
    // The size is taken once, so skills appended while one is applied do not fire in this pass.
    size_t n = skills.size();
    for (size_t i = 0; i < n && i < skills.size(); ++i) {
        // Most skills fail the kind or rate test: hold a reference only for
        // the one that fires, since applying it may change the list.
        VSkillData* peek = skills[i].get();
        if (type != 0 && peek->triger_type != type) continue;
        if (peek->cost() >= 1 && peek->cost() > f_mp()) continue;
        // The rate is a percentage: at a rate of 30 a draw of 0.25 gives 25 and fires, a draw of
        // 0.40 gives 40 and does not.
        if (rt::random() * 100 > peek->triger_rate) continue;
        std::shared_ptr<VSkillData> s = skills[i];
        // The cost is paid only when apply2 reports success, and f_mp is read after the call, so a
        // change made by the skill itself is kept.
        if (s->apply2(this, source, a, b, c)) f_mp(rt::sub32(f_mp(), s->cost()));
    }
}

// The cure skill goes before the roll: it is chosen when affordable, not banned, and a living ally
// is below the f_hp_percent share. With 0.5 and a maximum of 200, an ally at 99 qualifies and one
// at 100 does not. The pointer returned is not owning.
VSkillData* BaseRole::getSkill(const RoleList& own, const RoleList&) {
    if (_cure_skill && _cure_skill->cost() <= f_mp() && checkBuffType(CSkill::TYPE_BAN_CURE_HP) < 1) {
        for (BaseRole* m : own) {
            if (!m->f_die && m->f_hp() < m->f_hp_max.v() * f_hp_percent) return _cure_skill.get();
        }
    }
    if (skill_arr.empty()) return &VSkillData::def();
    // The first 100 points of the range belong to the default skill, the rest to the rolled skills
    // by weight. With weights 30 and 20 the total is 150, so the default skill takes 100 parts in
    // 150.
    int32_t roll = rt::toInt32(rt::random() * _skill_arr_max_rate);
    if (roll <= 99) return &VSkillData::def();
    int32_t rest = roll - 100;
    for (auto& s : skill_arr) {
        if (s->pause()) continue;
        // Takes each weight off until the rest falls below 0. With weights 30 and 20, a roll of
        // 135 leaves 35, then 5, then -15, which picks the second skill.
        int32_t rest2 = rt::toInt32(rest - s->triger_rate * s->triger_rate_scale);
        if (rest2 < 0 && s->cost() <= f_mp()) return s.get();
        // The rest is carried on even when negative, so if the skill that was hit costs too much,
        // the next affordable unpaused one takes its place. The default skill follows when none is
        // left.
        rest = rest2;
    }
    return &VSkillData::def();
}

// Rebuilds the total from the base of 100. Paused skills are left out, as getSkill skips them too,
// so this has to run after a pause or a rate changes; otherwise the roll range no longer fits the
// weights.
void BaseRole::flushSkillTrigerRate() {
    int32_t total = 100;
    for (auto& s : skill_arr) {
        if (s->lvl() != 0 && !s->pause()) total = rt::toInt32(total + s->triger_rate * s->triger_rate_scale);
    }
    _skill_arr_max_rate = total;
}

void BaseRole::addBuff(const std::shared_ptr<IBuffData>& buff) {
    if (!buff) return;
    buff->add(this);
    // The map keeps only the newest buff of a kind while the list and the count keep all of them:
    // two stacked buffs give a count of 2 and one map entry.
    buffs_dic[buff->btype()] = buff;
    buffs.push_back(buff);
    changeBuffState(buff->btype(), 1);
    _flushBuff();
}

void BaseRole::changeBuffState(int32_t type, int32_t delta) {
    // A kind not seen before starts at 0 through operator[]. An entry that drops to 0 stays in the
    // table.
    double& c = buff_state_count[type];
    c = c + delta;
}

void BaseRole::addBuffSingle(const std::shared_ptr<IBuffData>& buff) {
    if (!buff) return;
    int32_t kind = buff->btype();
    auto d = buffs_dic.find(kind);
    if (d != buffs_dic.end() && d->second) {
        std::shared_ptr<IBuffData> old = d->second;
        auto it = findIn(buffs, old.get());
        // The old buff is undone only if it is still in the list; a map entry alone does not lower
        // the count. A normal replacement takes the count from 1 to 0 and back to 1.
        if (it != buffs.end()) {
            old->remove(this);
            changeBuffState(kind, -1);
            // Searched again because remove may already have taken the buff out, which would leave
            // the earlier iterator invalid.
            it = findIn(buffs, old.get());
            if (it != buffs.end()) buffs.erase(it);
        }
    }
    changeBuffState(kind, 1);
    buffs.push_back(buff);
    buffs_dic[kind] = buff;
    buff->add(this);
    _flushBuff();
}

void BaseRole::_flushBuff() { notify("buff_bind"); }

int32_t BaseRole::checkBuffType(int32_t type) const {
    // A fighter carries a handful of kinds: walking them beats hashing (a
    // division) on this path, taken several times a turn.
    if (buff_state_count.size() <= 8) {
        for (const auto& [kind, count] : buff_state_count)
            if (kind == type) return rt::toInt32(count);
        return 0;
    }
    auto it = buff_state_count.find(type);
    return it == buff_state_count.end() ? 0 : rt::toInt32(it->second);
}

// Works as a once-only flag: the first call for a kind answers false and marks it, later calls
// answer true until the count falls to 0 or the table is replaced.
bool BaseRole::checkAndSetBuffState(int32_t type) {
    auto it = buff_state_count.find(type);
    if (it != buff_state_count.end() && it->second > 0) return true;
    buff_state_count[type] = 1;
    return false;
}

void BaseRole::addSkill(const std::shared_ptr<VSkillData>& skill) {
    if (!skill || skill->lvl() == 0) return;
    switch (skill->triger_type) {
        case CSkill::TRIGER_TYPE_NOR:
            checkSkill(skill, skills_nor, false);
            // Skills of this type take effect as soon as they are added, without a source or
            // fighter lists; the other types only wait in their list.
            skill->apply2(this, nullptr, nullptr, nullptr, nullptr);
            break;
        case CSkill::TRIGER_TYPE_MAIN: checkSkill(skill, skill_arr, true); break;
        // There is a single slot, so a later cure skill displaces the earlier one. It has no share
        // in the roll total.
        case CSkill::TRIGER_TYPE_MAIN_CURE: _cure_skill = skill; break;
        case CSkill::TRIGER_TYPE_LAZY_FROM:
        case CSkill::TRIGER_TYPE_STEADY:
        case CSkill::TRIGER_TYPE_LAZY_TO:
        case CSkill::TRIGER_TYPE_LAZY_RIDER: checkSkill(skill, skill_lazy, false); break;
        case CSkill::TRIGER_TYPE_NO: checkSkill(skill, skills_nor, false); break;
        default: break;
    }
}

void BaseRole::checkSkill(const std::shared_ptr<VSkillData>& skill, SkillList& list, bool rated) {
    if (findIn(list, skill.get()) != list.end()) return;
    if (rated) _skill_arr_max_rate = rt::toInt32(_skill_arr_max_rate + skill->triger_rate * skill->triger_rate_scale);
    list.push_back(skill);
}

void BaseRole::removeSkill(const std::shared_ptr<VSkillData>& skill) {
    // Level 0 is refused here as in addSkill, so a skill has to be removed while it still has its
    // level; lowered to 0 first, it would stay in its list.
    if (!skill || skill->lvl() == 0) return;
    // Held for the whole call: the list may have held the last reference.
    std::shared_ptr<VSkillData> keep = skill;
    switch (keep->triger_type) {
        case CSkill::TRIGER_TYPE_NOR:
        case CSkill::TRIGER_TYPE_NO: checkRemoveSkill(keep, skills_nor, false); break;
        case CSkill::TRIGER_TYPE_MAIN:
        case CSkill::TRIGER_TYPE_MAIN_CURE:
            checkRemoveSkill(keep, skill_arr, true);
            if (_cure_skill == keep) _cure_skill = nullptr;
            break;
        case CSkill::TRIGER_TYPE_LAZY_FROM:
        case CSkill::TRIGER_TYPE_STEADY:
        case CSkill::TRIGER_TYPE_LAZY_TO:
        case CSkill::TRIGER_TYPE_LAZY_RIDER: {
            checkRemoveSkill(keep, skill_lazy, false);
            // A skill of these types can itself be a buff on this fighter. It then has to leave
            // the buff records as well, or its hooks would go on running.
            if (auto* asBuff = dynamic_cast<IBuffData*>(keep.get())) {
                auto it = findIn(buffs, asBuff);
                if (it != buffs.end()) {
                    asBuff->remove(this);
                    it = findIn(buffs, asBuff);
                    if (it != buffs.end()) buffs.erase(it);
                    // Clear what attaching registered, so later lookups do not
                    // find a skill that is gone (and pooled).
                    changeBuffState(asBuff->btype(), -1);
                    auto d = buffs_dic.find(asBuff->btype());
                    if (d != buffs_dic.end() && d->second.get() == asBuff) buffs_dic.erase(d);
                }
            }
            break;
        }
        default: return;
    }
    // Comes last, when the lists no longer hold the skill, so nothing here can pick it once it is
    // shut down.
    keep->shutdown(this);
}

void BaseRole::checkRemoveSkill(const std::shared_ptr<VSkillData>& skill, SkillList& list, bool rated) {
    auto it = findIn(list, skill.get());
    if (it == list.end()) return;
    // The share must be taken off before the scale is reset: a rate of 20 at scale 2 added 40, and
    // resetting first would take off only 20 and leave 20 points that belong to no skill.
    if (rated) _skill_arr_max_rate = rt::toInt32(_skill_arr_max_rate - skill->triger_rate * skill->triger_rate_scale);
    skill->triger_rate_scale = 1;
    list.erase(it);
}

void BaseRole::addFightAttrByType(int32_t type, int32_t value) {
    switch (type) {
        case 1:
            // Current and maximum hp move together, so a bonus to the maximum does not leave the
            // fighter looking wounded. Type 2 does the same for mp.
            f_hp(rt::toInt32(static_cast<double>(f_hp()) + value));
            f_hp_max.change(value, 0);
            break;
        case 2:
            f_mp(rt::toInt32(static_cast<double>(f_mp()) + value));
            f_mp_max.change(value, 0);
            break;
        // Here value is a percentage of the persistent attributes, not of the fight copies, so
        // repeated bonuses do not compound: 10 with an atk() of 250 adds 25 each time. Mp is not
        // affected.
        case 99: {
            f_atk.change(rt::toInt32(static_cast<double>(value) * atk() / CCV::INT_100), 0);
            f_def.change(rt::toInt32(static_cast<double>(value) * def() / CCV::INT_100), 0);
            f_dex.change(rt::toInt32(static_cast<double>(value) * dex() / CCV::INT_100), 0);
            int32_t w = rt::toInt32(static_cast<double>(value) * hp() / CCV::INT_100);
            f_hp(rt::toInt32(static_cast<double>(f_hp()) + w));
            f_hp_max.change(w, 0);
            break;
        }
        default:
            if (FValueHelp* h = copyOfType(*this, type)) h->change(value, 0);
            break;
    }
}

// k may be negative, so -1 takes off attributes that were added with 1. The arithmetic is done in
// double, so a large k times an attribute does not overflow an int32_t on the way.
void BaseRole::addFight(const BaseAttr* attr, int32_t k) {
    if (!attr) return;
    auto x = [](double d) { return rt::toInt32(d); };
    double kd = k;
    f_hp(x(f_hp() + kd * attr->hp()));
    f_mp(x(f_mp() + kd * attr->mp()));
    f_hp_max.v(x(f_hp_max.v() + kd * attr->hp()));
    f_mp_max.v(x(f_mp_max.v() + kd * attr->mp()));
    f_hpr.change(x(kd * attr->hpr()), 0);
    f_mpr.change(x(kd * attr->mpr()), 0);
    f_atk.v(x(f_atk.v() + kd * attr->atk()));
    f_def.v(x(f_def.v() + kd * attr->def()));
    f_dex.v(x(f_dex.v() + kd * attr->dex()));
    f_crit_rate.v(x(f_crit_rate.v() + kd * attr->crit_rate()));
    f_crit_size.v(x(f_crit_size.v() + kd * attr->crit_size()));
    f_crit_def.v(x(f_crit_def.v() + kd * attr->crit_def()));
}

void BaseRole::fHurtHp(int32_t damage) {
    // Must be tested before the hp is reduced. The comparison is strict: 51 damage against 50 hp
    // sets f_die here, 50 against 50 does not.
    if (f_hp() < damage) f_die = true;
    _f_hp.change(rt::neg32(damage), 0);
    notify("f_hp");
}

void BaseRole::fHurtMp(int32_t amount) {
    _f_mp.change(rt::neg32(amount), 0);
    notify("f_mp");
}

// A ban stops the heal entirely, and poison halves it before the cap applies. Poisoned at 80 of
// 100 hp, a heal of 25 becomes 12 and gives 92; at 95 it stops at 100 and returns 5.
int32_t BaseRole::cure(int32_t amount) {
    if (checkBuffType(CSkill::TYPE_BAN_CURE_HP) >= 1) return CCV::INT_0;
    if (checkBuffType(CSkill::TYPE_POISON) > 0) amount = rt::sar32(amount, 1);
    int32_t max = f_hp_max.v();
    int32_t cur = f_hp();
    if (cur >= max) return 0;
    // Added in 64 bits, since a very large heal plus the current hp could overflow an int32_t and
    // slip past the cap.
    if (static_cast<int64_t>(amount) + cur > max) {
        f_hp(max);
        return max - cur;
    }
    f_hp(cur + amount);
    return amount;
}

// Same cap as cure, but with its own ban and no halving by poison. At exactly full mp it runs
// through to the end and returns 0.
int32_t BaseRole::cureMP(int32_t amount) {
    if (checkBuffType(CSkill::TYPE_BAN_CURE_MP) >= 1) return 0;
    int32_t max = f_mp_max.v();
    int32_t cur = f_mp();
    if (max < cur) return 0;
    if (static_cast<int64_t>(max) >= static_cast<int64_t>(amount) + cur) {
        f_mp(cur + amount);
        return amount;
    }
    f_mp(max);
    return max - cur;
}

// Draws a new value scaled by f_enmity_add. readyFight sets f_enmity to 0, so this has to run
// after it for the draw to last.
void BaseRole::createEnmity() { f_enmity = rt::toInt32(rt::random() * f_enmity_add.v()); }

// ---- properties ------------------------------------------------------------

const DgProperty* BaseRole::findProperty(std::string_view name) const {
    // Built on the first call and shared by all fighters, so the entries must not capture a
    // particular one; each accessor is handed the fighter.
    static const DgPropertyTable<BaseRole> table = [] {
        DgPropertyTable<BaseRole> t;
        auto intProp = [&t](const char* n, int32_t (BaseRole::*g)() const, void (BaseRole::*s)(int32_t)) {
            t.addInt(n, g, s);
        };
        // The casts choose between the getter and the setter of the same name. Calls through these
        // member pointers are still virtual, so a subclass's override is the one used.
        intProp("lvl", static_cast<int32_t (BaseRole::*)() const>(&BaseRole::lvl),
                static_cast<void (BaseRole::*)(int32_t)>(&BaseRole::lvl));
        intProp("exp", static_cast<int32_t (BaseRole::*)() const>(&BaseRole::exp),
                static_cast<void (BaseRole::*)(int32_t)>(&BaseRole::exp));
        intProp("mid", static_cast<int32_t (BaseRole::*)() const>(&BaseRole::mid),
                static_cast<void (BaseRole::*)(int32_t)>(&BaseRole::mid));
        intProp("f_team_id", static_cast<int32_t (BaseRole::*)() const>(&BaseRole::f_team_id),
                static_cast<void (BaseRole::*)(int32_t)>(&BaseRole::f_team_id));
        intProp("f_hp", static_cast<int32_t (BaseRole::*)() const>(&BaseRole::f_hp),
                static_cast<void (BaseRole::*)(int32_t)>(&BaseRole::f_hp));
        intProp("f_mp", static_cast<int32_t (BaseRole::*)() const>(&BaseRole::f_mp),
                static_cast<void (BaseRole::*)(int32_t)>(&BaseRole::f_mp));
        intProp("soul0", static_cast<int32_t (BaseRole::*)() const>(&BaseRole::soul0),
                static_cast<void (BaseRole::*)(int32_t)>(&BaseRole::soul0));
        t.add("max_lvl", [](const BaseRole& r) { return rt::Value(r.max_lvl()); });
        t.add("lvl_text", [](const BaseRole& r) { return rt::Value(r.lvl_text()); });
        t.add("loyal", [](const BaseRole& r) { return rt::Value(r.loyal()); });
        t.add("show_mid", [](const BaseRole& r) { return rt::Value(r.show_mid()); });
        t.add("fight_name", [](const BaseRole& r) { return rt::Value(r.fight_name()); });
        t.add("skill_arr_max_rate", [](const BaseRole& r) { return rt::Value(r.skill_arr_max_rate()); });
        t.add(
            "f_ground", [](const BaseRole& r) { return rt::Value(r.f_ground()); },
            [](BaseRole& r, const rt::Value& v) { r.f_ground(v.toBoolean()); });
        // This setter, like those of nickname, rtype, special and win_exp, writes the field
        // directly and announces nothing, unlike f_ground above, which goes through its accessor.
        t.add(
            "f_die", [](const BaseRole& r) { return rt::Value(r.f_die); },
            [](BaseRole& r, const rt::Value& v) { r.f_die = v.toBoolean(); });
        t.add(
            "nickname", [](const BaseRole& r) { return rt::Value(r.nickname); },
            [](BaseRole& r, const rt::Value& v) { r.nickname = v.isNullish() ? std::string() : v.toString(); });
        t.add(
            "rtype", [](const BaseRole& r) { return rt::Value(r.rtype); },
            [](BaseRole& r, const rt::Value& v) { r.rtype = v.toInt32(); });
        t.add(
            "special", [](const BaseRole& r) { return rt::Value(r.special); },
            [](BaseRole& r, const rt::Value& v) { r.special = v.toInt32(); });
        t.add(
            "win_exp", [](const BaseRole& r) { return rt::Value(r.win_exp); },
            [](BaseRole& r, const rt::Value& v) { r.win_exp = v.toInt32(); });
        t.add("f_ready", [](const BaseRole& r) { return rt::Value(r.f_ready); });
        t.add("buff_bind", [](const BaseRole& r) { return rt::Value(r.buff_bind); });
        t.add("last_fight_report", [](const BaseRole& r) {
            return r.last_fight_report ? rt::Value(std::static_pointer_cast<rt::NativeObject>(r.last_fight_report))
                                       : rt::Value(rt::Null{});
        });
        return t;
    }();
    // The fighter's own names win over those of BaseAttr, which is asked only when the table has
    // no match.
    if (const DgProperty* p = table.find(name)) return p;
    return BaseAttr::findProperty(name);
}

}  // namespace tw
