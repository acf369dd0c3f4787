// Layout: The level-cap breakthrough panel.
// Generated from its layout text; a controller extends it.
#pragma once

#include <memory>

#include "kit/core/components/View.h"
#include "game/ui/LayoutUI.h"
#include "kit/core/components/Button.h"
#include "kit/core/components/Label.h"

namespace tw {

class PlayerLvlMaxUI : public LayoutUI<View> {
public:
    static const char* const uiText;

    PlayerLvlMaxUI() : LayoutUI(uiText) {}
    std::string className() const override { return "PlayerLvlMaxUI"; }

    std::shared_ptr<Label> lb0;
    std::shared_ptr<Label> t0;
    std::shared_ptr<Label> t1;
    std::shared_ptr<Label> t2;
    std::shared_ptr<Button> btn1;
    std::shared_ptr<Label> t3;

    static const rt::PropertyTable& classProperties();
    const rt::PropertyTable& propertyTable() const override { return classProperties(); }
};

}  // namespace tw
