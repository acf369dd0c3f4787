/*
 * Keeps a character's live stats in step with its level and manages the skills attached at run
 * time. The base, growth, bonus and rate setters only store their values; addAttrRate combines
 * them into _attr_base_all and adds the result to the live stats, so a recalculation has to follow
 * a change. recalculateGrowth first takes the old own part out, while recalculateAll starts from
 * reset(). Extra skill levels are kept by id and applied to the listed dynamic skills at the same
 * time, which lets a skill be found again for detaching.
 */
#include "mod/base/BaseUserRole.h"

#include "mod/base/BaseProfession.h"
#include "mod/base/VSkillData.h"
#include "mod/conf/CAgeSkill.h"
#include "mod/conf/CExp.h"
#include "mod/conf/CMstObj.h"
#include "mod/core/ExtGlobal.h"
#include "mod/talent/ProTalentCtl.h"
#include "rt/core/Int32.h"

namespace tw {

namespace {

struct Stat {
    int32_t (BaseAttr::*get)() const;
    void (BaseAttr::*set)(int32_t);
};

// Each stat name is overloaded as getter and setter. The casts pick one of each, so a loop can
// read and write a stat through one table entry.
#define TW_STAT(name) \
    Stat { static_cast<int32_t (BaseAttr::*)() const>(&BaseAttr::name), static_cast<void (BaseAttr::*)(int32_t)>(&BaseAttr::name) }

// The stats that take a percent rate, in the order they are raised.
const Stat kRated[] = {TW_STAT(hp),        TW_STAT(mp),        TW_STAT(atk),   TW_STAT(def),     TW_STAT(dex),
                       TW_STAT(crit_rate), TW_STAT(crit_size), TW_STAT(lucky), TW_STAT(crit_def)};
// The stats carried into the scaled environment sets.
const Stat kScaled[] = {TW_STAT(hp),  TW_STAT(mp),        TW_STAT(atk),       TW_STAT(def),
                        TW_STAT(dex), TW_STAT(crit_rate), TW_STAT(crit_size), TW_STAT(crit_def)};
#undef TW_STAT

}  // namespace

BaseUserRole::BaseUserRole()
    : _attr_base_all(std::make_shared<BaseAttr>()),
      _attr_rate(std::make_shared<BaseAttr>()),
      _attr_growth_normal(std::make_shared<BaseAttr>()) {}

BaseUserRole::~BaseUserRole() = default;

void BaseUserRole::addStat(BaseAttr& set, const std::string& name, int32_t value) {
    set.setProperty(name, rt::Value(rt::add32(set.getProperty(name).toInt32(), value)));
}

void BaseUserRole::growth(const CMstObj* row) {
    _growth = std::make_shared<BaseAttr>();
    if (row) {
        _growth->atk(row->atk());
        _growth->dex(row->dex());
        _growth->def(row->def());
        _growth->hp(row->hp());
    }
}

void BaseUserRole::growth(const rt::Value& source) {
    _growth = std::make_shared<BaseAttr>();
    _growth->convert(source);
}

void BaseUserRole::growth(const BaseAttr* source) {
    _growth = std::make_shared<BaseAttr>();
    _growth->convert(source);
}

// An existing set is cleared in place, so pointers handed out earlier stay valid and see the new
// values. The reset runs before fill, which must therefore not read from the same set.
void BaseUserRole::refill(std::shared_ptr<BaseAttr>& set, const std::function<void(BaseAttr&)>& fill) {
    if (set)
        set->reset();
    else
        set = std::make_shared<BaseAttr>();
    fill(*set);
}

void BaseUserRole::base(const rt::Value& source) {
    refill(_base, [&](BaseAttr& b) { b.convert(source); });
    _base_final = _base;
}

void BaseUserRole::base(const BaseAttr* source) {
    refill(_base, [&](BaseAttr& b) { b.convert(source); });
    _base_final = _base;
}

void BaseUserRole::recalculateAll() {
    reset();
    addAttrRate();
    calculateCombat();
}

void BaseUserRole::recalculateGrowth() {
    // Must come first: addAttrRate resets this record, and the amounts to take out of the live
    // stats would be lost.
    add(_attr_base_all.get(), -1);
    addAttrRate();
}

void BaseUserRole::addAttrRate() {
    double L = lvl();
    BaseAttr& own = *_attr_base_all;
    own.reset();
    own.add(_base_final.get(), 1);
    // Level 1 adds neither growth nor bonus. At level 21 the growth counts 20 times and the bonus
    // twice.
    own.add(_growth.get(), L - 1);
    own.add(_attr_growth_normal.get(), (L - 1) / 10);
    for (const Stat& s : kRated) {
        // The rate applies to the sum built above: 200 with a rate of 15 becomes 230. Direct
        // bonuses are not part of own, so the rate does not raise them.
        double v = (own.*s.get)();
        double rate = ((*_attr_rate).*s.get)();
        (own.*s.set)(rt::toInt32(v + v * rate / 100));
    }
    add(&own, 1);
}

void BaseUserRole::changeAttrRate(const BaseAttr* rates) { _attr_rate->add(rates, 1); }

void BaseUserRole::levelUp() {
    // The level goes up first because both the rescaling and the growth below read it.
    lvl(lvl() + 1);
    _flushBossTowerAttr();
    recalculateGrowth();
    calculateCombat();
}

void BaseUserRole::rebirth() {
    lvl(1);
    recalculateGrowth();
    exp(CExp::getLevelExp(lvl()));
    calculateCombat();
    save();
}

void BaseUserRole::changeAttr_normal(const std::string& name, int32_t value, bool) {
    addStat(*_attr_growth_normal, name, value);
}

void BaseUserRole::changeEnv(std::shared_ptr<BaseAttr>& set, std::shared_ptr<BaseAttr>& cal, const std::string& name,
                             int32_t value, bool flag) {
    // Both sets are created together, so a non-null cal means its source exists too;
    // _flushBossTowerAttr checks cal alone. Without flag, the scaled copy keeps its old values
    // until the next flush.
    if (!set) {
        set = std::make_shared<BaseAttr>();
        cal = std::make_shared<BaseAttr>();
    }
    addStat(*set, name, value);
    if (flag) _flushBossTowerAttr();
}

void BaseUserRole::changeAttr_boss(const std::string& name, int32_t value, bool flag) {
    changeEnv(_attr_boss, _attr_boss_cal, name, value, flag);
}
void BaseUserRole::changeAttr_water(const std::string& name, int32_t value, bool flag) {
    changeEnv(_attr_water, _attr_water_cal, name, value, flag);
}
void BaseUserRole::changeAttr_poi(const std::string& name, int32_t value, bool flag) {
    changeEnv(_attr_poi, _attr_poi_cal, name, value, flag);
}

void BaseUserRole::_flushBossTowerAttr() {
    // Tens of levels count in fractions: level 26 gives 2.5, so a stored 20 scales to 50.
    double D = (static_cast<double>(lvl()) - 1) / 10;
    auto scale = [D](const std::shared_ptr<BaseAttr>& from, const std::shared_ptr<BaseAttr>& cal) {
        if (!cal) return;
        cal->reset();
        for (const Stat& s : kScaled) ((*cal).*s.set)(rt::toInt32(D * ((*from).*s.get)()));
    };
    scale(_attr_water, _attr_water_cal);
    scale(_attr_boss, _attr_boss_cal);
    scale(_attr_poi, _attr_poi_cal);
}

std::shared_ptr<VSkillData> BaseUserRole::checkEquipSkillByID(int32_t id, int32_t lvl, bool add, int32_t group,
                                                              double rateScale) {
    if (id == 0 || lvl == 0) return nullptr;
    // Extra levels are added on both paths. A skill attached at 3 with 2 extra is requested at 5;
    // one more extra level raises both sides to 6, so detaching with 3 still matches.
    lvl = rt::add32(lvl, _getExtskillLvl(id));
    if (add) {
        int32_t cap = CAgeSkill::getMaxLv(id) < 0 ? 50 : lvl;
        auto skill = VSkillData::getRoleSkill(id, lvl, cap);
        if (!skill) return nullptr;
        _dynamic_skill_list.push_back(skill);
        skill->triger_rate_scale = rateScale;
        skill->group_type = group;
        addSkill(skill);
        return skill;
    }
    // Searching from the back detaches the latest of several equal entries. The group and
    // rateScale arguments play no part here.
    for (size_t i = _dynamic_skill_list.size(); i-- > 0;) {
        auto skill = _dynamic_skill_list[i];
        if (skill->type == id && skill->lvl() == lvl) {
            removeSkill(skill);
            _dynamic_skill_list.erase(_dynamic_skill_list.begin() + static_cast<std::ptrdiff_t>(i));
            return skill;
        }
    }
    return nullptr;
}

void BaseUserRole::dynamic_skill_list_clear(int32_t group) {
    if (group == -1) {
        for (const auto& skill : _dynamic_skill_list) removeSkill(skill);
        _dynamic_skill_list.clear();
        return;
    }
    for (size_t i = 0; i < _dynamic_skill_list.size();) {
        auto skill = _dynamic_skill_list[i];
        // After an erase the next skill moves into slot i, so the index advances only when a skill
        // is kept.
        if (skill->group_type == group) {
            removeSkill(skill);
            _dynamic_skill_list.erase(_dynamic_skill_list.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
}

void BaseUserRole::addSkillExtLvl(int32_t id, int32_t n) {
    if (n == 0) return;
    _skill_ext_lvl[id].change(n);
    for (const auto& skill : _dynamic_skill_list)
        if (skill->type == id) skill->lvl(rt::add32(skill->lvl(), n));
}

void BaseUserRole::clearExtSkillLvl() {
    // Takes the extra levels back out of the attached skills. This has to happen before the map is
    // cleared, since the amounts are read from it.
    for (const auto& [id, extra] : _skill_ext_lvl)
        for (const auto& skill : _dynamic_skill_list)
            if (skill->type == id) skill->lvl(rt::sub32(skill->lvl(), extra.v()));
    _skill_ext_lvl.clear();
}

int32_t BaseUserRole::_getExtskillLvl(int32_t id) const {
    auto it = _skill_ext_lvl.find(id);
    return it == _skill_ext_lvl.end() ? 0 : it->second.v();
}

void BaseUserRole::shutDown() {
    if (ProTalentCtl::inst) ProTalentCtl::inst->clearTalents(id());
    BaseRole::shutDown();
}

std::string BaseUserRole::fight_name() const { return ExtGlobal::annoy_pvp ? "匿名" : nickname; }

}  // namespace tw
