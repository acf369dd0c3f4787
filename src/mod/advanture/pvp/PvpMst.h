// A hill opponent: the copy of another player (or one of their pets) rebuilt
// from the snapshot the game server hands back. The snapshot comes from
// outside, so it is first read into a clean record (PvpMst::sanitize):
// numbers only where numbers belong, the name as plain text without emoji
// (escaped where it enters markup, like every name), skills as whole
// (id, level) pairs; ids without a skill are skipped.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "mod/base/BaseRole.h"
#include "rt/core/Reset.h"
#include "rt/core/Value.h"

namespace tw {

class CSkillCommon;

class PvpMst : public BaseRole {
public:
    std::string className() const override { return "PvpMst"; }

    // Without rider bonus (the opponent player only; 0 for pets).
    int32_t atk0 = 0, def0 = 0, dex0 = 0, hp0 = 0;
    int32_t ride_mid = 0;
    int32_t _show_mid = 0;
    double hpset = std::numeric_limits<double>::quiet_NaN();

    int32_t max_lvl() const override { return 200; }
    void initRole() override;
    void shutDown() override;
    void readyFight() override;
    int32_t show_mid() const override { return _show_mid != 0 ? _show_mid : mid(); }

    // Builds the fighter from a snapshot record (sanitized first).
    virtual void init(const rt::Value& o);
    static std::shared_ptr<PvpMst> getNewInst(const rt::Value& o);

    // A clean copy of a snapshot record: a plain object with the known
    // fields only, each of its type; null when o is no object.
    static rt::Value sanitize(const rt::Value& o);

    // The one common-skill record of all opponents of a fight.
    static inline std::shared_ptr<CSkillCommon> pvp_skill_common;
    static void resetStatics() { pvp_skill_common = nullptr; }
    static inline rt::ResetHook resetHook_{rt::ResetPhase::Game, &resetStatics};
};

}  // namespace tw
