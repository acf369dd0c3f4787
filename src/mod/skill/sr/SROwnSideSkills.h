// Fight-start skills that strengthen the owner's side: SR_Attr (313 attack,
// 314 mana, 317 nothing, 318 skill dodge), SR_Mst_Attr (31002, a boss's side
// regenerates), SR_All_Hit (31001, base hit for both sides), SR_Pvp (711,
// 712, pets in PvP) and SR_PoinsonX_FAIL (10504, dodge of poison skills).
#pragma once

#include "mod/base/VSkillData.h"

namespace tw {

class SR_Attr : public VSkillData {
public:
    SR_Attr();
    using VSkillData::lvl;
    // Stores the level, then the attribute word of the id.
    void lvl(int32_t v) override;
    bool apply2(BaseRole* self, BaseRole* target, const RoleList* a, const RoleList* b, const RoleList* c) override;
    std::string des() const override;
    int32_t value() const;
    std::string className() const override { return "SR_Attr"; }

    std::string _des_type;
};

class SR_Mst_Attr : public VSkillData {
public:
    SR_Mst_Attr();
    bool apply2(BaseRole* self, BaseRole* target, const RoleList* a, const RoleList* b, const RoleList* c) override;
    std::string className() const override { return "SR_Mst_Attr"; }
};

class SR_All_Hit : public VSkillData {
public:
    SR_All_Hit();
    bool apply2(BaseRole* self, BaseRole* target, const RoleList* a, const RoleList* b, const RoleList* c) override;
    std::string des() const override;
    std::string className() const override { return "SR_All_Hit"; }
};

class SR_Pvp : public VSkillData {
public:
    SR_Pvp();
    bool apply2(BaseRole* self, BaseRole* target, const RoleList* a, const RoleList* b, const RoleList* c) override;
    std::string des() const override;
    std::string className() const override { return "SR_Pvp"; }
};

class SR_PoinsonX_FAIL : public VSkillData {
public:
    SR_PoinsonX_FAIL();
    bool apply2(BaseRole* self, BaseRole* target, const RoleList* a, const RoleList* b, const RoleList* c) override;
    std::string getLogModul(const std::string& from, const std::string& to, int32_t damage) override;
    std::string des() const override;
    std::string className() const override { return "SR_PoinsonX_FAIL"; }
};

}  // namespace tw
