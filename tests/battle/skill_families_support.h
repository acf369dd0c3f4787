// Helpers of the skill-family tests: fighters whose attacks always hit and
// never strike critically (so one attack takes one draw, the damage spread),
// a pet stand-in with a loyalty, and a side of fighters.
#pragma once

#include <memory>
#include <vector>

#include "battle_support.h"
#include "mod/conf/CSkill.h"

namespace tw::test {

// A fighter as fighter(s), with critical strikes against it ruled out.
inline std::shared_ptr<BaseRole> plain(const FighterSpec& s) {
    auto r = fighter(s);
    r->f_crit_rate_def.v(1200);
    return r;
}

class LoyalRole : public BaseRole {
public:
    explicit LoyalRole(int32_t loyalty) : loyalty_(loyalty) { rtype = 2; }
    int32_t loyal() const override { return loyalty_; }

private:
    int32_t loyalty_;
};

struct Team {
    std::vector<std::shared_ptr<BaseRole>> roles;
    RoleList list;
    void add(const std::shared_ptr<BaseRole>& r) {
        roles.push_back(r);
        list.push_back(r.get());
    }
};

// The registry built; skills made as their classes; triggered skills fired.
class SkillFamilyTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        VSkillData::init();
    }
    template <class T>
    std::shared_ptr<T> skill(int32_t id, int32_t lvl) {
        auto t = std::dynamic_pointer_cast<T>(VSkillData::getInst(id, lvl));
        EXPECT_NE(t, nullptr) << id;
        return t;
    }
    // Fires one fighter's triggered skills of a type against a side.
    static void fire(BaseRole* r, const RoleList& own, const RoleList& foes,
                     int32_t trigger = CSkill::TRIGER_TYPE_STEADY) {
        r->trigerLazySkill(nullptr, r->skill_lazy, &own, &foes, &foes, trigger);
    }
};

// Draws of the Monte Carlo checks.
constexpr int kDraws = 100000;

// The share of n calls for which f returns true.
template <class F>
double share(int n, F f) {
    int k = 0;
    for (int i = 0; i < n; ++i)
        if (f()) ++k;
    return static_cast<double>(k) / n;
}

}  // namespace tw::test
