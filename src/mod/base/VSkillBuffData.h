// A skill that is also a buff: it sits in its owner's buff list beside the
// ordinary buffs, so passive and triggered skills can react to damage or act
// at the owner's turn starts. The base gives neutral buff behaviour: ten
// turns left whatever was written (never removed by the countdown), no
// damage hook, kind = the skill id.
#pragma once

#include "iterface/IBuffData.h"
#include "mod/base/VSkillData.h"

namespace tw {

class VSkillBuffData : public VSkillData, public virtual IBuffData {
public:
    VSkillBuffData() = default;

    // The skill's own name, level and log template serve the buff contract.
    std::string name() const override { return VSkillData::name(); }
    int32_t lvl() const override { return VSkillData::lvl(); }
    void lvl(int32_t v) override { VSkillData::lvl(v); }
    std::string getLogModul(const std::string& from, const std::string& to, int32_t damage) override {
        return VSkillData::getLogModul(from, to, damage);
    }

    int32_t left_round() const override { return 10; }
    void left_round(int32_t v) override { _left_round = v; }
    int32_t btriger_type() const override;
    int32_t btype() const override { return type; }
    void add(BaseRole*) override {}
    int32_t afterFight(BaseRole*, BaseRole*, const std::vector<BaseRole*>&, const std::vector<BaseRole*>&,
                       int32_t hurt, int32_t) override {
        return hurt;
    }
    void remove(BaseRole*) override {}

    // This skill as a buff, for attaching it to a fighter.
    std::shared_ptr<IBuffData> asBuff();

    std::string className() const override { return "VSkillBuffData"; }

    int32_t _left_round = 0;
};

}  // namespace tw
