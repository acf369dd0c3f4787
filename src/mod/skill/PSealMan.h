// The seal master profession. Its two skills (made by the profession, never
// by the skill registry) lower the defence and dexterity of every fighting
// unit, and cannot be paused from the profession screen.
// STAND-IN: the profession itself is still the bare base until the
// profession base lands (its own experience curve comes with it); the
// skills are complete.
#pragma once

#include "mod/base/BaseProfession.h"
#include "mod/skill/SNorAttrEftSkills.h"

namespace tw {

class PSealMan : public BaseProfession {
public:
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
