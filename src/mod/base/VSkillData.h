// The base of every skill and the registry that turns a skill id into a
// skill object. The base's apply is the attack resolution of one fighter on
// one target (hit, element factor, critical strike, damage hooks, report,
// knock-off); VSkillData::def() is the plain attack that every fighter
// shares. Skill objects come from the object pool and go back to it when
// they leave their fighter (shutdown).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "dragon/binding/DgVo.h"
#include "dragon/core/IObjectPool.h"
#include "rt/core/Error.h"
#include "utl/ValueHelp.h"

namespace tw {

class BaseRole;
using RoleList = std::vector<BaseRole*>;

// Raised by the registry for an id whose skill class is registered but not
// built yet: the skill must not silently turn into a plain attack.
class SkillClassNotBuilt : public rt::Error {
public:
    SkillClassNotBuilt(int32_t id, const std::string& cls);
    const char* name() const override { return "SkillClassNotBuilt"; }
    int32_t skillId() const { return id_; }
    const std::string& skillClass() const { return cls_; }

private:
    int32_t id_;
    std::string cls_;
};

class VSkillData : public DgVo, public IObjectPool {
public:
    VSkillData() = default;
    // From a plain object of fields (lvl and cost through their setters).
    explicit VSkillData(const rt::Value& data);
    // Copies the skill's own state (not its pool class): resets a pooled
    // instance to the state of a fresh one.
    VSkillData& operator=(const VSkillData& o);

    // ---- data ----------------------------------------------------------
    int32_t triger_type = 0;      // when the skill works (trigger types)
    int32_t triger_rate = 0;      // roll weight; percent chance for triggered skills
    int32_t profession_type = 0;  // not 0 for profession skills
    int32_t type = 0;             // the skill id
    int32_t group_type = 0;       // tag of the source that added it at run time
    bool _pause = false;
    double triger_rate_scale = 1.0;
    ValueHelp _lvl{0};
    ValueHelp _cost{0};
    int32_t tar_num = 1;
    std::string _name;
    int32_t tar_type = 1;  // 1 the enemies; other values the own side; -1 without guards
    int32_t lvl_max = 13;
    bool _ready = false;

    // ---- accessors -----------------------------------------------------
    virtual int32_t lvl() const { return _lvl.v(); }
    virtual void lvl(int32_t v) { _lvl.v(v); }
    virtual bool pause() const { return _pause; }
    // Pausing clears the readiness first.
    virtual void pause(bool v);
    virtual int32_t cost() const { return _cost.v(); }
    virtual void cost(int32_t v) { _cost.v(v); }
    // True for every trigger type but the rolled (2) and cure (4) ones.
    virtual bool is_lazy() const;
    // The stored name, else the skill table's name for the id.
    virtual std::string name() const;

    // ---- hooks ---------------------------------------------------------
    virtual void setReady(BaseRole* role, bool ready);
    // The action on one target; true when the target was hit. The base is
    // the attack resolution; with doApply false only the hit test runs.
    virtual bool apply(BaseRole* attacker, BaseRole* target, const RoleList& own, const RoleList& enemies,
                       bool doApply);
    // An effect run when a passive skill is added (all but self null) or a
    // triggered skill fires. Its mana is paid only when it returns true.
    virtual bool apply2(BaseRole* self, BaseRole* target, const RoleList* a, const RoleList* b, const RoleList* c);
    virtual std::string des() const;
    // Damage multiplier of the attack resolution.
    virtual double atk() const;
    // Undo (in subclasses) and back to the pool.
    virtual void shutdown(BaseRole* role);
    // Extra text appended to the attack log line.
    virtual std::string eft() const;
    virtual std::string getLogModul(const std::string& from, const std::string& to, int32_t damage);

    // ---- registry ------------------------------------------------------
    // The plain attack, shared by every fighter; never pooled.
    static VSkillData& def();
    // True when the id has an entry in the main map (built or not).
    static bool checkSkillId(int32_t id);
    // Builds the two maps; once at start-up (repeating it is harmless).
    static void init();
    static std::shared_ptr<VSkillData> getBossMstSkill(int32_t id, int32_t lvl);
    static std::shared_ptr<VSkillData> getMstSkill(int32_t id, int32_t lvl);
    // Ordinary skills capped at cap (age-effect ids keep lvl), then profession
    // skills at 13 and every non-passive trigger type at 45.
    static std::shared_ptr<VSkillData> getRoleSkill(int32_t id, int32_t lvl, int32_t cap);
    // Null for lvl <= 0 or an id outside the main map; SkillClassNotBuilt for
    // an id whose class is not built yet.
    static std::shared_ptr<VSkillData> getInst(int32_t id, int32_t lvl);
    // The boss map first, then the main map.
    static std::shared_ptr<VSkillData> getBossSkillInst(int32_t id, int32_t lvl);

    // Registry queries (tests, tools).
    enum class ClassState { Unknown, NotBuilt, Built };
    static ClassState classState(int32_t id, bool boss = false);
    // The registered class name of an id ("" when unknown).
    static std::string registeredClassName(int32_t id, bool boss = false);
    static std::vector<int32_t> registeredIds(bool boss = false);
    // Binds id in the main map to a class without a maker, as the registry
    // does for classes not built yet (tests of that path; init() drops it).
    static void registerUnbuilt(int32_t id, const std::string& cls);

    const DgProperty* findProperty(std::string_view name) const override;
    std::string className() const override { return "VSkillData"; }
};

}  // namespace tw
