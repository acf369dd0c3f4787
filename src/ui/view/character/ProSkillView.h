// The profession screen's skill page: the profession's skills (and its
// advance skill) with their levels, a button raising each (an ability point,
// or advancement tokens from profession level 12) and a box pausing the
// pausable ones; under them the points, the experience to the next level
// and the tokens held. It follows the player's profession of the moment.
#pragma once

#include "game/ui/ProSkillUI.h"

namespace tw {

class VSkillData;

class ProSkillView : public ProSkillUI {
public:
    static constexpr const char* TEXT_EXP = "升级需要经验:";
    static constexpr const char* TEXT_EXP_ITEMS = "职业进阶符可继续提升技能";

    std::string className() const override { return "ProSkillView"; }
    void initialize() override;
    void setVisible(bool v) override;

    void flushItems(double ignored = 0);
    void flushExp(double ignored = 0);
    void flushBtns(double ignored = 0);
    void flushAp(double ap);
    void listRender(const rt::Value& cell, int index);
    void click(rt::Event& e);
    void click2(rt::Event& e);
    void onClickTip(rt::Event& e);

    // Whether a skill's row shows its pause box.
    static bool pausable(const VSkillData& skill);

private:
    void flushExpLine();
};

}  // namespace tw
