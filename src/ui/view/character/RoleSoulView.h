// The character screen's element panel: the player's points of earth,
// water, fire and wind (each step paid with one orb of its element) and the
// orbs held.
#pragma once

#include <memory>

#include "game/ui/nv/RoleSoulUI.h"

namespace tw {

class SoulUILogic;

class RoleSoulView : public RoleSoulUI {
public:
    static constexpr const char* TEXT_DES =
        "<font color=\"#00aa00\">地</font> 克制 <font color=\"#0000ff\">水</font>, <font color=\"#0000ff\">水</font> 克制 "
        "<font color=\"#dd0000\">火</font>\n<font color=\"#dd0000\">火</font> 克制 <font color=\"#ffff00\">风</font>, "
        "<font color=\"#ffff00\">风</font> 克制 <font color=\"#00aa00\">地</font>";

    RoleSoulView();
    ~RoleSoulView() override;
    std::string className() const override { return "RoleSoulView"; }
    void initialize() override;
    void setVisible(bool v) override;
    void flushUI();
    void flushItems(double ignored = 0);
    void onClick(rt::Event& e);

private:
    std::unique_ptr<SoulUILogic> _ui_logic;
};

}  // namespace tw
