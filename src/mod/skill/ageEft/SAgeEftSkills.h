// The player's age effects as skills: permanent bonuses (profession skill
// levels, drops and tasks of the poison land, town effects, map incidents)
// that occupy an amount of one base attribute while they work. The stored
// form packs the level (bits 0-10), the requirement rate (bits 11-20) and the
// requirement type (bits 23-25) into one integer.
#pragma once

#include <cstdint>
#include <string>

#include "iterface/IPlayerAgeEft.h"
#include "mod/base/VSkillData.h"
#include "rt/core/SaveState.h"
#include "utl/ValueHelp.h"

namespace tw {

class SPlayerAgeEftSkill : public VSkillData, public IPlayerAgeEft {
public:
    SPlayerAgeEftSkill();

    bool _actived = false;
    ValueHelp _req_type{0};  // attribute code of the requirement, 0 to 7
    ValueHelp _req_val{0};   // requirement rate in thousandths, 0 to 1023

    // The level of the map totem that governs these skills (written by it).
    static inline rt::PerSave<ValueHelp> age_npc_lv{0};

    // The base step: on only while the totem's level reaches the id's
    // minimum; true when it did so.
    bool applyAgeEft(bool on) override;
    virtual void changeLvl(int32_t v);
    virtual int32_t getDbV() const;
    std::string getEftDes() override;
    std::string getReqTypeStr() override;
    int32_t getReqType() override { return _req_type.v(); }
    virtual int32_t getReqValRate() { return _req_val.v(); }
    int32_t getReqValue() override;
    std::string getReqVStr() override;
    bool getActived() override { return _actived; }

    using VSkillData::lvl;
    int32_t lvl() const override { return VSkillData::lvl(); }
    // Unpacks a stored form (a plain level clears the requirement).
    void lvl(int32_t v) override;
    std::string des() const override;
    std::string name() const override { return VSkillData::name(); }
    std::string className() const override { return "SPlayerAgeEftSkill"; }

protected:
    bool baseStep(bool on);
};

// Named extra values of the poison land and the tasks.
class SPAE_POI_EXTVAL : public SPlayerAgeEftSkill {
public:
    bool applyAgeEft(bool on) override;
    std::string getEftDes() override;
    std::string className() const override { return "SPAE_POI_EXTVAL"; }
};

// Town effects: attribute-centre effects, an equipment skill, named values.
class SPAE_TOWN_EXTVAL : public SPlayerAgeEftSkill {
public:
    bool applyAgeEft(bool on) override;
    std::string getEftDes() override;
    std::string className() const override { return "SPAE_TOWN_EXTVAL"; }
};

// 12104 to 12114: a map incident, applied whatever the totem's level.
class SMapIncidentKey : public SPlayerAgeEftSkill {
public:
    bool applyAgeEft(bool on) override;
    std::string getEftDes() override;
    std::string className() const override { return "SMapIncidentKey"; }
};

}  // namespace tw
