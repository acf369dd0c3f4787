// Pop-up 31: the confirmation of raising the player's level cap: the state
// before and after, the orbs given back and the requirement, with one
// button that runs the caller's operation once. Its parameter is
// {data: the change record, cb: the operation, con: the requirement}; a
// call without the record closes it at once.
#pragma once

#include "game/ui/PlayerLvlMaxUI.h"
#include "iterface/IView.h"
#include "ui/view/frame/ScreenNode.h"

namespace tw {

class PlayerLvlMaxView : public PlayerLvlMaxUI, public IView, public ScreenNode {
public:
    static constexpr const char* TEXT_LINE = "{0}转Lv.{1} 平均转生等级 {2}/{3}";
    static constexpr double PANEL_Y = 200;

    PlayerLvlMaxView() : ScreenNode(this) {}
    std::string className() const override { return "PlayerLvlMaxView"; }
    void initialize() override;
    void show(const rt::Value& param) override;
    void hide() override;
    void onClick(rt::Event& e);

    // The line of a state: rebirths, level, average rebirth level (one
    // decimal) and the level cap (140 plus the raise).
    static std::string line(int32_t age, int32_t lvl, double avg, int32_t maxRaise);

private:
    rt::Value _cb;
};

}  // namespace tw
