// Fight-start skills that weaken the enemy side: SR_Attr2 (51 attack, 52
// mana, 54 critical rate), SR_Attr_Mst (31003, skill dodge), SR_FrogPoison
// (53, hit and dexterity), SR_1Attr (10102, own attack up, enemy defence down,
// up to three times), SR_Attr3 (10112, a dexterity buff, up to three times),
// SR_Silence (40) and SR_BanCure (401 healing ban, 402 mana-healing ban).
#pragma once

#include "mod/base/VSkillData.h"

namespace tw {

class SR_Attr2 : public VSkillData {
public:
    SR_Attr2();
    using VSkillData::lvl;
    void lvl(int32_t v) override;
    bool apply2(BaseRole* self, BaseRole* target, const RoleList* a, const RoleList* b, const RoleList* c) override;
    std::string des() const override;
    int32_t value() const;
    std::string className() const override { return "SR_Attr2"; }

    std::string _des_type;
};

class SR_Attr_Mst : public VSkillData {
public:
    SR_Attr_Mst();
    using VSkillData::lvl;
    void lvl(int32_t v) override;
    bool apply2(BaseRole* self, BaseRole* target, const RoleList* a, const RoleList* b, const RoleList* c) override;
    std::string des() const override;
    int32_t value() const;
    std::string className() const override { return "SR_Attr_Mst"; }

    std::string _des_type;
};

class SR_FrogPoison : public VSkillData {
public:
    SR_FrogPoison();
    bool apply2(BaseRole* self, BaseRole* target, const RoleList* a, const RoleList* b, const RoleList* c) override;
    std::string des() const override;
    int32_t value() const;
    std::string className() const override { return "SR_FrogPoison"; }
};

class SR_1Attr : public VSkillData {
public:
    SR_1Attr();
    bool apply2(BaseRole* self, BaseRole* target, const RoleList* a, const RoleList* b, const RoleList* c) override;
    std::string des() const override;
    // Percent of the owner's panel attack gained.
    int32_t value() const;
    // Defence taken from every enemy.
    int32_t Evalue() const;
    std::string className() const override { return "SR_1Attr"; }
};

class SR_Attr3 : public VSkillData {
public:
    SR_Attr3();
    bool apply2(BaseRole* self, BaseRole* target, const RoleList* a, const RoleList* b, const RoleList* c) override;
    std::string des() const override;
    // The dexterity change of every enemy (negative).
    int32_t dexvalue() const;
    std::string className() const override { return "SR_Attr3"; }
};

class SR_Silence : public VSkillData {
public:
    SR_Silence();
    bool apply2(BaseRole* self, BaseRole* target, const RoleList* a, const RoleList* b, const RoleList* c) override;
    std::string des() const override;
    int32_t bround() const;
    std::string className() const override { return "SR_Silence"; }
};

class SR_BanCure : public VSkillData {
public:
    SR_BanCure();
    bool apply2(BaseRole* self, BaseRole* target, const RoleList* a, const RoleList* b, const RoleList* c) override;
    std::string des() const override;
    std::string className() const override { return "SR_BanCure"; }
};

}  // namespace tw
