// The seal master profession. Its two skills (made by the profession, never
// by the skill registry) lower the defence and dexterity of every fighting
// unit, and cannot be paused from the profession screen.
#pragma once

#include "mod/base/BaseProfession.h"
#include "mod/skill/SNorAttrEftSkills.h"

namespace tw {

class PSealMan : public BaseProfession {
public:
    PSealMan();
    // Experience counts only while no point is left unspent, a thousandth
    // of it, up to level 26; no items are ever asked for.
    void acquireExp(int32_t exp) override;
    bool need_item() const override { return false; }
    void addProfessionChallenge() override;
    int32_t lvl_exp() const override;

    // "苦修之心": defence of every fighting unit, -1800 a level.
    class a : public SNorPlayerAttrCenter {
    public:
        a();
        bool enablePause() const override { return false; }
        int32_t attr_type() const override { return 14; }
        int32_t attr_sub_type() const override { return 4; }
        int32_t attr_value() const override;
        std::string className() const override { return "PSealMan.a"; }
    };
    // "苦修之心2": dexterity of every fighting unit, -500 a level.
    class b : public SNorPlayerAttrCenter {
    public:
        b();
        bool enablePause() const override { return false; }
        int32_t attr_type() const override { return 14; }
        int32_t attr_sub_type() const override { return 5; }
        int32_t attr_value() const override;
        std::string className() const override { return "PSealMan.b"; }
    };
};

}  // namespace tw
