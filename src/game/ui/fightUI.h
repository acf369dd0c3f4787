// Layout: The battle screen: map and level bars, flee and report buttons,
// the round counter, the player's side at the left, the enemies at the right.
// Generated from its layout text; a controller extends it.
#pragma once

#include <memory>

#include "ui/view/ViewBase.h"
#include "game/ui/LayoutUI.h"
#include "kit/core/components/Button.h"
#include "kit/core/components/Label.h"

namespace tw {

class FightRoleView;

class fightUI : public LayoutUI<ViewBase> {
public:
    static const char* const uiText;

    fightUI();
    std::string className() const override { return "fightUI"; }

    std::shared_ptr<LinkButton> pstate;
    std::shared_ptr<LinkButton> lvl;
    std::shared_ptr<Button> escape;
    std::shared_ptr<Button> fightreport;
    std::shared_ptr<Label> round;
    std::shared_ptr<FightRoleView> i1;
    std::shared_ptr<FightRoleView> i2;
    std::shared_ptr<FightRoleView> i3;
    std::shared_ptr<FightRoleView> i4;
    std::shared_ptr<FightRoleView> ei1;
    std::shared_ptr<FightRoleView> ei2;
    std::shared_ptr<FightRoleView> ei3;
    std::shared_ptr<FightRoleView> ei4;
    std::shared_ptr<Label> restlb;
    std::shared_ptr<Button> btnClose;

    static const rt::PropertyTable& classProperties();
    const rt::PropertyTable& propertyTable() const override { return classProperties(); }

protected:
    void createChildren() override;
};

}  // namespace tw
