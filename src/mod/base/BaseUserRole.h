// A character kept in the save (the player and the pets). Its live stats are
// one computed part, the "own" attributes (base, growth per level, the level
// bonus and the percent rates), plus every bonus that equipment, totems,
// talents and timed effects added directly with add(bonus, 1). The own part
// is swapped out and in on level changes, so the direct bonuses survive.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "mod/base/BaseRole.h"
#include "utl/ValueHelp.h"

namespace tw {

class BaseProfession;
class CMstObj;

class BaseUserRole : public BaseRole {
public:
    BaseUserRole();
    ~BaseUserRole() override;

    // ---- data ----------------------------------------------------------
    ValueHelp _id{0};
    // The own attributes last added to the live stats.
    std::shared_ptr<BaseAttr> _attr_base_all;
    // Percent rates, one per stat (10 means +10 %).
    std::shared_ptr<BaseAttr> _attr_rate;
    std::shared_ptr<BaseProfession> profession;
    ValueHelp _age{0};
    // Extra levels granted to skills by id.
    std::map<int32_t, ValueHelp> _skill_ext_lvl;
    // Extra maximum level.
    ValueHelp ext_lvl{0};
    std::shared_ptr<BaseAttr> _growth;
    std::shared_ptr<BaseAttr> _base;
    // The base after reductions: the same record as _base here (the player
    // keeps its own).
    std::shared_ptr<BaseAttr> _base_final;
    // Bonus per ten levels that always applies.
    std::shared_ptr<BaseAttr> _attr_growth_normal;
    // Bonuses per ten levels for boss fights, the deep-sea land and the poison
    // land, and their copies scaled to the current level (null until changed).
    std::shared_ptr<BaseAttr> _attr_boss, _attr_water, _attr_poi;
    std::shared_ptr<BaseAttr> _attr_boss_cal, _attr_water_cal, _attr_poi_cal;
    // Skills attached at run time.
    SkillList _dynamic_skill_list;

    // ---- accessors -----------------------------------------------------
    virtual int32_t id() const { return _id.v(); }
    virtual void id(int32_t v) { _id.v(v); }
    virtual int32_t age() const { return _age.v(); }
    virtual void age(int32_t v) { _age.v(v); }
    virtual BaseAttr* attr_growth_normal() const { return _attr_growth_normal.get(); }
    virtual BaseAttr* cal_attr_growth_boss() const { return _attr_boss_cal.get(); }
    virtual BaseAttr* cal_attr_growth_water() const { return _attr_water_cal.get(); }
    virtual BaseAttr* cal_attr_growth_poi() const { return _attr_poi_cal.get(); }

    virtual void loadReady() {}
    // Back to level 1 with a full requirement; base, growth, rates, bonuses
    // and dynamic skills stay. The rebirth count is raised by the subclasses.
    virtual void rebirth();
    virtual void levelUp();

    virtual BaseAttr* growth() const { return _growth.get(); }
    // A new growth set: a species row gives its atk, dex, def and hp.
    virtual void growth(const CMstObj* row);
    virtual void growth(const rt::Value& source);
    virtual void growth(const BaseAttr* source);
    virtual BaseAttr* base() const { return _base.get(); }
    virtual void base(const rt::Value& source);
    virtual void base(const BaseAttr* source);

    // Rebuilds the live stats from nothing: every direct bonus is lost.
    virtual void recalculateAll();
    virtual void changeAttrRate(const BaseAttr* rates);
    // Swaps the own attributes, keeping the direct bonuses; leaves combat dirty.
    virtual void recalculateGrowth();
    virtual void addAttrRate();
    virtual BaseAttr* attr_rate() const { return _attr_rate.get(); }
    virtual SkillList& dynamic_skill_list() { return _dynamic_skill_list; }
    // Detaches every dynamic skill of the group (-1: all).
    virtual void dynamic_skill_list_clear(int32_t group);
    // Attaches (add) or detaches a dynamic skill; null for id or lvl 0 and
    // for ids without a skill class. A detaching call's result is not used.
    virtual std::shared_ptr<VSkillData> checkEquipSkillByID(int32_t id, int32_t lvl, bool add, int32_t group,
                                                            double rateScale);
    virtual void addSkillExtLvl(int32_t id, int32_t n);
    virtual void clearExtSkillLvl();
    virtual int32_t _getExtskillLvl(int32_t id) const;
    // Writes the save row (the subclasses).
    virtual void save() {}
    virtual void changeAttr_normal(const std::string& name, int32_t value, bool flag);
    virtual void changeAttr_boss(const std::string& name, int32_t value, bool flag);
    virtual void changeAttr_water(const std::string& name, int32_t value, bool flag);
    virtual void changeAttr_poi(const std::string& name, int32_t value, bool flag);
    // Rescales the three environment sets to the current level.
    virtual void _flushBossTowerAttr();

    void shutDown() override;
    std::string fight_name() const override;
    std::string className() const override { return "BaseUserRole"; }

protected:
    // Adds value to one stat (by name) of an attribute set.
    static void addStat(BaseAttr& set, const std::string& name, int32_t value);
    // Resets the set (creating it when null) and fills it again.
    static void refill(std::shared_ptr<BaseAttr>& set, const std::function<void(BaseAttr&)>& fill);

private:
    void changeEnv(std::shared_ptr<BaseAttr>& set, std::shared_ptr<BaseAttr>& cal, const std::string& name,
                   int32_t value, bool flag);
};

}  // namespace tw
