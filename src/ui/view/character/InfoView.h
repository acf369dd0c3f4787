// The character screen (screen 2): level and rebirths, VIP state, the nine
// attributes (the ridden pet's share in brackets) and four panels under
// them: the worn equipment, the timed bonuses, the growth wash and the
// elements. It leads to the rebirth screens and the profession skills. All
// rules are the models'; the screen shows them and calls them.
#pragma once

#include <memory>
#include <string>

#include "game/ui/nv/Info2UI.h"

namespace tw {

class BaseAttr;
class Pet;
class SubViewStack;

class InfoView : public Info2UI {
public:
    static constexpr const char* TEXT_NO_VIP = "今天天气不错";
    static constexpr const char* TEXT_VIP_FOREVER = "永久VIP";
    static constexpr const char* TEXT_VIP_HOURS = "VIP (剩余{0}小时)";
    static constexpr const char* TEXT_VIP_DAYS = "VIP (剩余{0}天)";
    static constexpr const char* TEXT_SOUL_LOCKED = "该功能需要主角{0}转后开放";
    // Where the panels stand (inside the lower panel, left of the tabs).
    static constexpr double STACK_X = 42;
    static constexpr double STACK_Y = 455;

    std::string className() const override { return "InfoView"; }
    void initialize() override;
    void show(const rt::Value& param) override;
    void hide() override;

    // Binds the attribute labels anew to the player and the ridden pet.
    void watch();
    void _flushHp(double v);
    void _flushAtk(double v);
    void _flushDef(double v);
    void _flushDex(double v);
    void _flushCritRate(double v);
    void _flushCritSize(double v);
    void _flushCritDef(double v);
    void onClick(rt::Event& e);

    // The player's value of prop, with the ridden pet's share in brackets:
    // "120 ( +35 )", "120 ( 0 )", "120 ( -3 )"; the bare value without a pet.
    static std::string getTxt(const std::string& prop, const BaseAttr* player, const BaseAttr* rider,
                              double playerScale, double riderScale);
    // The VIP line for the VIP state now.
    static std::string vipText();

    std::shared_ptr<SubViewStack> _view_stack;
    std::shared_ptr<Pet> _rider;
};

}  // namespace tw
