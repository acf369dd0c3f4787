// The common base of the six player professions: level, ability points,
// experience, up to four profession skills and the trial skill, saved as one
// row per profession kind so a profession keeps its state when the player
// changes to another and back.
//
// Levels 0 to 11 come from experience (one point a level); at 12 experience
// stops counting and each further level up to 26 is bought with profession
// upgrade items, one point a level. A point raises one skill by one level.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "db/XGameDbProfession.h"
#include "dragon/binding/DgVo.h"
#include "utl/ValueHelp.h"

namespace tw {

class BaseRole;
class SNorPlayerAttrCenter;
class VSkillData;

class BaseProfession : public DgVo {
public:
    using SkillList = std::vector<std::shared_ptr<VSkillData>>;

    // Shown when a confirmed purchase no longer matches what was offered
    // (the level, the points or the skill changed while the alert was open).
    static constexpr const char* TEXT_STALE_OFFER = "情况已有变化, 请重新操作";

    BaseProfession();
    ~BaseProfession() override;

    int32_t type = 0;
    std::string name;
    // The profession skills in slot order (slot i is column s<i> of the row).
    SkillList _skills;
    // The trial skill; never one of _skills.
    std::shared_ptr<SNorPlayerAttrCenter> _job_adv;
    ValueHelp _exp{0};   // experience still needed for the next level
    ValueHelp _ap{0};    // unspent ability points
    ValueHelp _lvl{0};
    ValueHelp _glvl{0};  // 1 once the trial has been opened

    virtual int32_t exp() const { return _exp.v(); }
    virtual int32_t ap() const { return _ap.v(); }
    virtual int32_t lvl() const { return _lvl.v(); }
    virtual int32_t glvl() const { return _glvl.v(); }
    // Only sets the grade; nothing is saved.
    virtual void glvl(int32_t v) { _glvl.v(v); }
    // What the profession screen lists: the trial skill first, when there is one.
    virtual SkillList show_data() const;
    virtual const SkillList& data() const { return _skills; }
    // May the skill rise by one level now; at level 12 and above without a
    // point it offers the purchase in an alert (and answers false).
    virtual bool checkUpSkill(const std::shared_ptr<VSkillData>& skill);
    // Spends one point on the skill (force skips checkUpSkill).
    virtual void addPoints(const std::shared_ptr<VSkillData>& skill, bool force);
    virtual void changePause(const std::shared_ptr<VSkillData>& skill, bool pause);
    // Sets the skill levels from a list of numbers (missing entries are 0).
    virtual const SkillList& getSkillByObj(const std::vector<double>& levels);
    virtual int32_t checkLvl(int32_t lvl);
    virtual void acquireExp(int32_t exp);
    virtual void save();
    virtual void setSkillType();
    // Loads the saved row; exp is the remaining experience kept with the
    // player (0: the row's own).
    virtual void initPlayerPro(int32_t exp);
    virtual std::string exp_str() const;
    // Gives back every spent point and takes the skills off the role; the
    // object is not used afterwards.
    virtual void shutdown(BaseRole* role);
    virtual bool need_item() const;
    virtual void addProfessionChallenge();
    virtual void removeProfessionChallenge();
    // The experience one level costs at the current level.
    virtual int32_t lvl_exp() const;
    virtual void initProfessionChallenge();

    // The saved row's figures.
    ProfessionSaveRow saveRow() const;

    const DgProperty* findProperty(std::string_view name) const override;
    std::string className() const override { return "BaseProfession"; }

protected:
    // What the trial of five professions shares: skill 91 at level 1 turning
    // on the map incident, then the base's set-up.
    void makeChallenge(const std::string& trialName, int32_t incident);

private:
    // The purchase confirmed in the alert: refused when the state is no
    // longer the one offered, else paid and the point spent.
    void buyPoint(const std::shared_ptr<VSkillData>& skill, int32_t offeredLvl, int32_t offeredSkillLvl);
};

}  // namespace tw
