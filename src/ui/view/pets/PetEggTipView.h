// The card of one stone blueprint or finished stone: name, level and
// experience, map kind, the special slot or skill, the slot grades with
// their bonuses, and the element. It redraws itself when the shown blueprint
// announces "exp" or "ext_time"; a tap on the skill line opens the skill tip.
#pragma once

#include <memory>
#include <string>

#include "game/ui/pet2tipUI.h"
#include "iterface/IViewTouchHide.h"

namespace tw {

class IValue;
class VPetEgg;

class PetEggTipView : public pet2tipUI, public IViewTouchHide {
public:
    static constexpr const char* TEXT_SKILL_TIP = "\n幻化石进阶可以提升技能等级";

    explicit PetEggTipView(bool touchHide = false);
    ~PetEggTipView() override;
    std::string className() const override { return "PetEggTipView"; }
    void initialize() override;
    bool touch_hide() const override { return _touch_hide; }
    bool ban_touch_hide() const override { return false; }
    bool ready() const { return _data != nullptr; }
    const std::shared_ptr<VPetEgg>& data() const { return _data; }

    // Shows a blueprint (null, or one without a table row: hidden).
    void flush(const std::shared_ptr<VPetEgg>& egg);
    void flushTime(const rt::Value& v);
    void _flushExp(const rt::Value& v);
    static std::string getRankAdd(const IValue& holder, int32_t grade, int32_t lvl, int32_t attr);
    void onClick(rt::Event& e);

private:
    void _flushEmpty(const VPetEgg& egg);
    void _flushActEgg(const VPetEgg& egg);
    void unbindData();

    bool _touch_hide;
    std::shared_ptr<VPetEgg> _data;
};

}  // namespace tw
