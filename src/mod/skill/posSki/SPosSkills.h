// Pet skills that work outside fights only while their pet holds certain
// places of the party (the markers of iterface/iPosSki). The pet position
// service switches them; each skill only knows its own effect.
#pragma once

#include <cstdint>
#include <string>

#include "iterface/iPosSki/IPosSkill.h"
#include "mod/base/VSkillData.h"
#include "utl/ValueHelp.h"

namespace tw {

class Pet;

class PosSkillBase : public VSkillData, public virtual IPosSkill {
public:
    PosSkillBase();

    ValueHelp _actived{0};

    // Hands the owner pet to the position service, which switches this
    // skill on when the pet's place carries its marker.
    bool apply2(BaseRole* self, BaseRole* target, const RoleList* a, const RoleList* b, const RoleList* c) override;
    // Switches off all of the pet's position skills and frees its place.
    void shutdown(BaseRole* role) override;
    void applyEft(BaseRole* role, bool on) override;
    std::string className() const override { return "PosSkillBase"; }
};

// 12101 to 12103: a map incident while the pet stands in the third place.
class SPS_MapKey : public PosSkillBase, public IPosCSkill {
public:
    std::string des() const override;
    void applyEft(BaseRole* role, bool on) override;
    std::string className() const override { return "SPS_MapKey"; }
};

// 207: fewer gold and orange pets caught, in any place.
class SPS_PetCatchLow : public PosSkillBase, public IPosASkill, public IPosBSkill, public IPosCSkill,
                        public IPosRiderSkill {
public:
    std::string des() const override;
    void shutdown(BaseRole* role) override;
    void applyEft(BaseRole* role, bool on) override;
    std::string className() const override { return "SPS_PetCatchLow"; }
};

// 209 defence, 210 attack of the player while the pet is ridden.
class SPS_PlayerAttr : public PosSkillBase, public IPosRiderSkill {
public:
    std::string des() const override;
    void shutdown(BaseRole* role) override;
    void applyEft(BaseRole* role, bool on) override;
    std::string className() const override { return "SPS_PlayerAttr"; }
};

// 320: may give its pet a talent point whenever the player gains a level
// past 100, in any place.
class SPS_PetTalentExp : public PosSkillBase, public IPosASkill, public IPosBSkill, public IPosCSkill,
                         public IPosRiderSkill {
public:
    // The pet it works for (not owned: the skill leaves its pet first).
    Pet* _pet = nullptr;
    ValueHelp _last_player_lv{0};

    using VSkillData::lvl;
    // At most 30.
    void lvl(int32_t v) override;
    std::string des() const override;
    void shutdown(BaseRole* role) override;
    void applyEft(BaseRole* role, bool on) override;
    virtual void onListener(rt::Event& e);
    std::string className() const override { return "SPS_PetTalentExp"; }
};

}  // namespace tw
