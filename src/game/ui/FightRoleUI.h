// Layout: One fighter's card on the battle screen.
// Generated from its layout text; a controller extends it.
#pragma once

#include <memory>

#include "kit/core/components/View.h"
#include "game/ui/LayoutUI.h"
#include "kit/core/components/Image.h"
#include "kit/core/components/Label.h"

namespace tw {

class FightRoleUI : public LayoutUI<View> {
public:
    static const char* const uiText;

    FightRoleUI() : LayoutUI(uiText) {}
    std::string className() const override { return "FightRoleUI"; }

    std::shared_ptr<Label> buff;
    std::shared_ptr<Label> mname;
    std::shared_ptr<Image> icon;
    std::shared_ptr<Image> icon2;
    std::shared_ptr<Image> bhp;
    std::shared_ptr<Image> bmp;
    std::shared_ptr<Label> hp;
    std::shared_ptr<Label> mp;
    std::shared_ptr<Label> lvl;

    static const rt::PropertyTable& classProperties();
    const rt::PropertyTable& propertyTable() const override { return classProperties(); }
};

}  // namespace tw
