// Buff kind 508, cure when attacked: heals the owner when attached, cuts the
// first lethal attack so that the owner keeps 10 hit points, and at its
// removal heals a share of the damage it examined.
#pragma once

#include "mod/base/VBuffData.h"
#include "utl/ValueHelp.h"

namespace tw {

class BCureFromAttacked : public VBuffData {
public:
    BCureFromAttacked() { btriger_type(3); }
    void add(BaseRole* role) override;
    void update(BaseRole*) override {}
    void remove(BaseRole* role) override;
    int32_t afterFight(BaseRole* from, BaseRole* to, const std::vector<BaseRole*>& ateam,
                       const std::vector<BaseRole*>& bteam, int32_t hurt, int32_t pFightFlag) override;
    std::string getLogModul(const std::string& from, const std::string& to, int32_t damage) override;
    std::string className() const override { return "BCureFromAttacked"; }

    ValueHelp _cure{0};         // the damage remembered from the examined attack
    bool _has_actived = false;  // an attack has been examined
};

}  // namespace tw
